#pragma once

#include "terminal/terminal_setup.hpp"

namespace torvane {

// Asks terminfo what the terminal on stdout can do, and the environment what
// terminal it is, and chooses how to drive it. A terminal that terminfo does
// not know gets the safe choice: 8 colours and no erase in colour.
[[nodiscard]] TerminalSetup queryTerminalSetup();

}  // namespace torvane
