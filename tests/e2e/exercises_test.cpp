// Every exercise of every family opens from its menu in the built program and
// is left again with "q" on each of its pages.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/program_steps.hpp"
#include "e2e/pty_program.hpp"

namespace torvane::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* continuePrompt = "Pulsa tecla 'c' para continuar...";
constexpr const char* endPrompt = "FIN DE ESTA PRUEBA. Pulsa tecla 'c' para regresar al menú...";
constexpr const char* familyMenuExit = " SALIR al menú general";
// The last row of every exercise's page while it asks: the sign that a page
// is drawn whole, since the rows are sent in order and a prompt replaces it.
constexpr const char* pageFooter = "Teclear  'q' para salir de esta página";

bool shows(const VtermScreen& terminal, const char* text) { return static_cast<bool>(anyRowContains(text)(terminal)); }

// "q" until a prompt shows (an exercise may need more than one "q" to leave
// a page), "c" at each continue prompt, and "c" at the end-of-test prompt.
::testing::AssertionResult leaveWithQ(PtyProgram& program, const std::string& exercise)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        program.send("q\r");
        const auto prompt = program.waitUntil(
            [](const VtermScreen& terminal) {
                return shows(terminal, continuePrompt) || shows(terminal, endPrompt)
                           ? ::testing::AssertionSuccess()
                           : ::testing::AssertionFailure() << "no prompt yet";
            },
            exercise + ": a prompt", 2s);
        if (!prompt) {
            continue;  // the page asks more than one item that "q" leaves
        }
        const bool atTheEnd = shows(program.screen(), endPrompt);
        program.send("c");
        if (atTheEnd) {
            // The whole menu, down to the last row, where the prompt was.
            return program.waitUntil(
                [](const VtermScreen& terminal) {
                    return shows(terminal, familyMenuExit) && !shows(terminal, endPrompt)
                               ? ::testing::AssertionSuccess()
                               : ::testing::AssertionFailure() << "not the whole family menu yet";
                },
                exercise + ": its family menu again");
        }
        if (auto next = program.waitUntil(anyRowContains(pageFooter), exercise + ": the next page"); !next) {
            return next;
        }
    }
    return ::testing::AssertionFailure() << exercise << " never reached its end-of-test prompt";
}

TEST(ProgramExercises, EveryOptionOfEveryFamilyRunsItsExerciseAndComesBack)
{
    PtyProgram program;
    ASSERT_TRUE(reachMainMenu(program));
    for (const char family : {'1', '2', '3', '4'}) {
        program.send(std::string(1, family));
        ASSERT_TRUE(program.waitUntil(anyRowContains(familyMenuExit), std::string("family menu ") + family));
        for (const char option : {'1', '2', '3', '4', '5', '6', '7'}) {
            const std::string exercise = std::string("exercise ") + family + "." + option;
            program.send(std::string(1, option));
            ASSERT_TRUE(program.waitUntil(anyRowContains(pageFooter), exercise + ": its first page"));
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
