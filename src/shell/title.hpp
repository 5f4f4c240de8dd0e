#pragma once

#include <array>
#include <string_view>

namespace torvane {

// Seven block letters, 3 columns by 5 rows each, read as 5 rows of 7 entries:
// entries 1 to 7 are the top row of the seven letters, 8 to 14 the next row.
extern const std::array<std::string_view, 35> titleGlyphs;

// The start-up tone.
void soundStartUp();
// Draws the animated title screen and waits for "c" or "C".
void showTitleScreen();

}  // namespace torvane
