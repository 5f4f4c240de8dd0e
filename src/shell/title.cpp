#include "shell/title.hpp"

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "shell/globals.hpp"
#include "shell/page.hpp"

namespace torvane {

// T, O, R, V, A, N and E in full blocks. The N has both its uprights and its
// diagonal in the middle rows, so that it cannot be read as an "n" or an "R".
// clang-format off
const std::array<std::string_view, 35> titleGlyphs = {
    "███"_cp, "███"_cp, "██ "_cp, "█ █"_cp, " █ "_cp, "█ █"_cp, "███"_cp,
    " █ "_cp, "█ █"_cp, "█ █"_cp, "█ █"_cp, "█ █"_cp, "███"_cp, "█  "_cp,
    " █ "_cp, "█ █"_cp, "██ "_cp, "█ █"_cp, "███"_cp, "███"_cp, "██ "_cp,
    " █ "_cp, "█ █"_cp, "█ █"_cp, "█ █"_cp, "█ █"_cp, "█ █"_cp, "█  "_cp,
    " █ "_cp, "███"_cp, "█ █"_cp, " █ "_cp, "█ █"_cp, "█ █"_cp, "███"_cp,
};
// clang-format on

namespace {

constexpr std::uint8_t fullBlock = 219;

}  // namespace

void soundStartUp()
{
    tone(100);
    pause(100);
    silence();
}

void showTitleScreen()
{
    clearScreen();
    console().think(ThoughtKind::heading, "TORVANE2");
    for (int k = 0; k <= 4; ++k) {
        itemColumn = 28;
        for (scratchIndex = 1; scratchIndex <= 7; ++scratchIndex) {
            setForeground(8 - scratchIndex);
            writeAt(itemColumn, 5 + k, titleGlyphs[static_cast<std::size_t>(7 * k + scratchIndex - 1)]);
            itemColumn = static_cast<std::int16_t>(itemColumn + 4);
            pause(100);
        }
    }
    // Part of the drawing, as the blocks are: no words.
    setForeground(15);
    setBackground(0);
    moveCursor(29, 11);
    writeText("          -I I-           ");
    setForeground(6);
    outlineAt(25, 3, 57, 17, fullBlock);
    drawPageFrame();
    waitForContinue();
}

}  // namespace torvane
