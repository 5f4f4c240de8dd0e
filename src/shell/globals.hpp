#pragma once

#include <cstdint>

namespace torvane {

// The program-wide working variables that the shell and every exercise share.
extern char menuChoice;             // hot key chosen last in any menu
extern std::int16_t errorCount;     // wrong answers in the running exercise
extern std::int16_t pageSkipCount;  // pages left with "q" in the running exercise
extern std::int16_t itemColumn;     // screen column of the current item
extern std::int16_t itemRow;        // screen row of the current item
extern std::uint8_t scratchIndex;   // loop counter; the page frame and title overwrite it
extern std::uint8_t groupIndex;     // second loop counter

// Puts every shared variable back to its value at program start.
void resetGlobals();

}  // namespace torvane
