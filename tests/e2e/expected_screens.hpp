#pragma once

#include <string_view>
#include <vector>

#include "console/key.hpp"
#include "console/screen.hpp"

namespace torvane::testing {

// The grids the program shows at each of its key waits, from the same
// program code run on the scripted terminal: element 0 is the screen at the
// first wait, element i the one at the wait after the i-th key.
[[nodiscard]] std::vector<Screen> expectedScreens(const std::vector<Key>& keys);
// The same for keys that are plain characters.
[[nodiscard]] std::vector<Screen> expectedScreens(std::string_view keys);

}  // namespace torvane::testing
