// Every exercise of every family opens from its menu in the built program and
// is left again with "q" on each of its pages.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/program_steps.hpp"
#include "e2e/pty_program.hpp"
#include "support/quits_per_page.hpp"

namespace torvane::testing {
namespace {

constexpr const char* endPrompt = "FIN DE ESTA PRUEBA. Pulsa tecla 'c' para regresar al menú...";

bool shows(const VtermScreen& terminal, const char* text) { return static_cast<bool>(anyRowContains(text)(terminal)); }

// Every page left as the exercises' contract says, with its "q" and then "c"
// at the continue prompt, until the end-of-test prompt, whose "c" leads back
// to the family menu. Each key is typed once the screen before it shows.
::testing::AssertionResult leaveWithQ(PtyProgram& program, const std::string& identifier)
{
    const int quits = quitsPerPage(identifier);
    for (int page = 1; page <= 100; ++page) {
        for (int quit = 0; quit < quits; ++quit) {
            program.send("q\r");
        }
        const auto prompt = program.waitUntil(
            [](const VtermScreen& terminal) {
                return shows(terminal, continuePrompt) || shows(terminal, endPrompt)
                           ? ::testing::AssertionSuccess()
                           : ::testing::AssertionFailure() << "no prompt yet";
            },
            identifier + ", page " + std::to_string(page) + ": its prompt");
        if (!prompt) {
            return prompt;
        }
        const bool atTheEnd = shows(program.screen(), endPrompt);
        program.send("c");
        if (atTheEnd) {
            return program.waitUntil(anyRowContains(familyMenuExit), identifier + ": its family menu again");
        }
        if (auto next = program.waitUntil(
                [](const VtermScreen& terminal) {
                    return !shows(terminal, continuePrompt) ? ::testing::AssertionSuccess()
                                                            : ::testing::AssertionFailure() << "still the prompt";
                },
                identifier + ", page " + std::to_string(page + 1));
            !next) {
            return next;
        }
    }
    return ::testing::AssertionFailure() << identifier << " never reached its end-of-test prompt";
}

TEST(ProgramExercises, EveryOptionOfEveryFamilyRunsItsExerciseAndComesBack)
{
    PtyProgram program;
    ASSERT_TRUE(reachMainMenu(program));
    struct Family {
        char key;
        const char* identifier;
    };
    for (const Family family : {Family{'1', "ortografia"}, Family{'2', "semantica"}, Family{'3', "operaciones"},
                                Family{'4', "logica"}}) {
        program.send(std::string(1, family.key));
        ASSERT_TRUE(program.waitUntil(anyRowContains(familyMenuExit), std::string("family menu ") + family.key));
        for (const char option : {'1', '2', '3', '4', '5', '6', '7'}) {
            const std::string exercise = family.identifier + std::string("-") + option;
            program.send(std::string(1, option));
            ASSERT_TRUE(program.waitUntil(exercisePageInsteadOfTheMenu, exercise + ": its first page"));
            ASSERT_TRUE(leaveWithQ(program, exercise));
        }
        program.send("s");
        ASSERT_TRUE(program.waitUntil(anyRowContains(" Ejercicios lógicos"), "the main menu"));
    }
    program.send("s");
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(0));
    EXPECT_TRUE(terminalRestored(program));
    EXPECT_EQ(program.errorOutput(), "");
}

}  // namespace
}  // namespace torvane::testing

namespace torvane::testing {
namespace {

// Typed far past its field, over a passage being corrected, an answer stays
// in its ten-cell slot: the rest of the page reads exactly as before.
TEST(ProgramExercises, AnAnswerTypedFarPastItsFieldLeavesThePageUnchanged)
{
    PtyProgram program;
    ASSERT_TRUE(reachMainMenu(program));
    program.send("13");  // spelling, then correcting texts
    ASSERT_TRUE(program.waitUntil(rowContains(10, "TUBO"), "the first passage"));
    ASSERT_TRUE(program.waitUntil(
        [](const VtermScreen& terminal) {
            return terminal.cursor() == Position{31, 10} ? ::testing::AssertionSuccess()
                                                         : ::testing::AssertionFailure() << "not at the first field";
        },
        "the cursor on the first misspelt word"));
    const auto cells = [&] {
        std::vector<char32_t> shown;
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                shown.push_back(program.screen().cell(column, row).character);
            }
        }
        return shown;
    };
    std::vector<char32_t> expected = cells();
    for (int column = 31; column <= 40; ++column) {
        expected[static_cast<std::size_t>(9 * 80 + column - 1)] = U'W';  // the slot, row 10
    }
    ASSERT_TRUE(program.sendAndWaitUntilRead(std::string(130, 'W')));
    ASSERT_TRUE(program.waitUntil(rowContains(10, "WWWWWWWWWW"), "the slot full"));
    EXPECT_TRUE(cells() == expected) << program.screen().text();
}

}  // namespace
}  // namespace torvane::testing
