#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "e2e/expected_screens.hpp"
#include "e2e/pty_program.hpp"
#include "support/quits_per_page.hpp"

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

inline constexpr const char* continuePrompt = "Pulsa tecla 'c' para continuar...";
inline constexpr const char* familyMenuExit = " SALIR al menú general";

// An exercise's page has taken the place of the family menu. The frame's
// "torvane2" alone is no sign: the end-of-test prompt left it on the screen,
// and the menu is drawn over it cell by cell, so it may still be there.
inline ::testing::AssertionResult exercisePageInsteadOfTheMenu(const VtermScreen& terminal)
{
    if (anyRowContains(familyMenuExit)(terminal)) {
        return ::testing::AssertionFailure() << "still the family menu";
    }
    return anyRowContains("torvane2")(terminal);
}

// From the main menu, the exercise named by its identifier ("logica-1") run
// to its score with every one of its `pages` pages left with its "q" (after
// `firstAnswer` and Return on the first page, if given), each continue
// prompt with "c"; the score line must read `score`, and its "c" leads back
// to the family menu. Each key is typed once the screen before it shows.
inline ::testing::AssertionResult skipThroughExercise(PtyProgram& program, const std::string& identifier, int pages,
                                                      std::string_view score, std::string_view firstAnswer = {})
{
    static constexpr std::pair<std::string_view, char> familyKeys[] = {
        {"ortografia-", '1'}, {"semantica-", '2'}, {"operaciones-", '3'}, {"logica-", '4'}};
    char familyKey = 0;
    std::string_view option;
    for (const auto& [prefix, key] : familyKeys) {
        if (identifier.starts_with(prefix)) {
            familyKey = key;
            option = std::string_view(identifier).substr(prefix.size());
        }
    }
    if (familyKey == 0 || option.size() != 1) {
        return ::testing::AssertionFailure() << "no exercise is named " << identifier;
    }
    program.send(std::string(1, familyKey));
    if (auto menu = program.waitUntil(anyRowContains(familyMenuExit), identifier + ": its family menu"); !menu) {
        return menu;
    }
    program.send(option);
    if (auto first = program.waitUntil(exercisePageInsteadOfTheMenu, identifier + ": its first page"); !first) {
        return first;
    }
    if (!firstAnswer.empty()) {
        program.send(std::string(firstAnswer) + "\r");
    }
    for (int page = 1; page <= pages; ++page) {
        for (int quit = 0; quit < quitsPerPage(identifier); ++quit) {
            program.send("q\r");
        }
        if (page == pages) {
            break;
        }
        const std::string where = identifier + ", page " + std::to_string(page);
        if (auto prompt = program.waitUntil(anyRowContains(continuePrompt), where + ": the continue prompt"); !prompt) {
            return prompt;
        }
        program.send("c");
        if (auto next = program.waitUntil(
                [](const VtermScreen& terminal) {
                    return !anyRowContains(continuePrompt)(terminal) ? ::testing::AssertionSuccess()
                                                                     : ::testing::AssertionFailure() << "still the prompt";
                },
                identifier + ", page " + std::to_string(page + 1));
            !next) {
            return next;
        }
    }
    if (auto shown = program.waitUntil(anyRowContains(score), identifier + ": its score"); !shown) {
        return shown;
    }
    program.send("c");
    return program.waitUntil(anyRowContains(familyMenuExit), identifier + ": its family menu again");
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
