#include "shell/globals.hpp"

namespace torvane {

namespace {
constexpr char noMenuChoice = 0;  // matches no hot key, so a menu first opens on its last option
}

char menuChoice = noMenuChoice;
std::int16_t errorCount = 0;
std::int16_t pageSkipCount = 0;
std::int16_t itemColumn = 0;
std::int16_t itemRow = 0;
std::uint8_t scratchIndex = 0;
std::uint8_t groupIndex = 0;

void resetGlobals()
{
    menuChoice = noMenuChoice;
    errorCount = 0;
    pageSkipCount = 0;
    itemColumn = 0;
    itemRow = 0;
    scratchIndex = 0;
    groupIndex = 0;
}

}  // namespace torvane
