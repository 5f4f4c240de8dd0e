#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/expected_screens.hpp"
#include "e2e/pty_program.hpp"

namespace torvane::testing {

// The title screen and the main menu as the program first shows them.
inline const std::vector<Screen>& titleAndMainMenu()
{
    static const std::vector<Screen> screens = expectedScreens("c");
    return screens;
}

// Waits for the whole title screen, types "c" and waits for the main menu,
// the grid's (1, 1) at terminal cell (originColumn + 1, originRow + 1).
inline ::testing::AssertionResult reachMainMenu(PtyProgram& program, int originColumn = 0, int originRow = 0)
{
    if (auto title = program.waitUntil(showsGrid(titleAndMainMenu()[0], originColumn, originRow), "the title screen");
        !title) {
        return title;
    }
    program.send("c");
    return program.waitUntil(showsGrid(titleAndMainMenu()[1], originColumn, originRow), "the main menu");
}

// The program has given the terminal back: main screen, cursor shown, and
// the line mode and echo it found.
inline ::testing::AssertionResult terminalRestored(const PtyProgram& program)
{
    const VtermScreen& terminal = program.screen();
    if (terminal.altScreen()) {
        return ::testing::AssertionFailure() << "the terminal is still on the alternate screen";
    }
    if (!terminal.cursorVisible()) {
        return ::testing::AssertionFailure() << "the cursor is still hidden";
    }
    return sameTerminalModes(program.initialAttributes(), program.currentAttributes());
}

// Waits for the program's first frame: it has set up the terminal.
inline ScreenCondition onAlternateScreen()
{
    return [](const VtermScreen& terminal) {
        return terminal.altScreen() ? ::testing::AssertionSuccess()
                                    : ::testing::AssertionFailure() << "still on the main screen";
    };
}

}  // namespace torvane::testing
