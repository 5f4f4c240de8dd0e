#include "spelling/accents_1.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "shell/globals.hpp"
#include "spelling/spelling_menu.hpp"
#include "support/exercise_steps.hpp"
#include "support/word_list_checks.hpp"

namespace torvane::testing {
namespace {

constexpr std::string_view prompt = " ?              ";
constexpr word_list::Places places{
    .wordColumn = 28, .fieldColumn = 39, .fieldWidth = 15, .promptForeground = blue, .answerForeground = blue};
constexpr std::uint8_t mediumShade = 177;

class Accents1Test : public ExerciseTest {
protected:
    void answerPage(std::size_t page) { typeLines(wordListPage(accents1Answers, page)); }

    // The shaded outline from column 25 to 55 and row 6 to 20, in yellow on
    // black, except where the feedback covers columns 30 to 49 of row 20.
    static void expectRectangle(const Screen& s, bool feedbackShown)
    {
        for (int column = 25; column <= 55; ++column) {
            const bool covered = feedbackShown && column >= 30 && column <= 49;
            for (const int row : {6, 20}) {
                if (row == 20 && covered) {
                    continue;
                }
                EXPECT_EQ(s.at(column, row).character, mediumShade) << column << ", " << row;
                EXPECT_TRUE(cellsHave(s, column, row, 1, yellow, black));
            }
        }
        for (int row = 7; row <= 19; ++row) {
            for (const int column : {25, 55}) {
                EXPECT_EQ(s.at(column, row).character, mediumShade) << column << ", " << row;
                EXPECT_TRUE(cellsHave(s, column, row, 1, yellow, black));
            }
        }
    }

    // Word i (0 to 5) in white at column 28, its answer in blue on light
    // grey at column 39 after the prompt's blank at 38.
    static void expectAnswered(const Screen& s, std::size_t page, std::size_t i)
    {
        word_list::expectAnswered(s, places, i, wordListPage(accents1Shown, page)[i],
                                  wordListPage(accents1Answers, page)[i]);
    }
};

TEST_F(Accents1Test, FirstPageShowsTheBoxTheRectangleAndTheFirstWord)
{
    terminal.snapshot();
    EXPECT_EQ(run(runAccents1), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& s = terminal.snapshots[0];
    EXPECT_EQ(trimmedRows(s), R"(
 ╔══                                                                     ═════╗
 ║   VUELVE A ESCRIBIR CORRECTAMENTE EN minúsculas CADA PALABRA QUE VAYA      ║
 ║   APARECIENDO PERO COLOCáNDOLE  EL  'ACENTO'  SI ES QUE DEBE LLEVARLO      ║
 ║                                                                            ║
 ║                      ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒                       ║
 ║                      ▒                             ▒                       ║
 ║                      ▒  tunel      ?               ▒                       ║
 ║                      ▒                             ▒                       ║
 ║                      ▒                             ▒                       ║
 ║                      ▒                             ▒                       ║
 ║                      ▒                             ▒                       ║
 ║                      ▒                             ▒                       ║
 ║                      ▒                             ▒                       ║
 ║                      ▒                             ▒                       ║
 ║                      ▒                             ▒                       ║
 ║                      ▒                             ▒                       ║
 ║                      ▒                             ▒                       ║
 ║                      ▒                             ▒                       ║
 ║                      ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒                       ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ╚════════════════════════════════════════════════════════════════════════════╝
 torvane2           Teclear  'q' para salir de esta página
)");
    for (int row = 2; row <= 5; ++row) {
        EXPECT_TRUE(cellsHave(s, 5, row, 69, black, lightGrey)) << row;
        EXPECT_EQ(s.at(4, row).background, black);
        EXPECT_EQ(s.at(74, row).background, black);
    }
    expectRectangle(s, false);
    EXPECT_TRUE(cellsHave(s, 28, 8, 5, white, black));
    EXPECT_TRUE(cellsHave(s, 38, 8, 16, blue, black));
    EXPECT_EQ(s.cursor, (Position{39, 8}));
}

TEST_F(Accents1Test, NinePagesAnsweredRightEachEndWithTheirFeedbackOnTheRectangleThenTheScore)
{
    for (std::size_t page = 1; page <= accents1PageCount; ++page) {
        terminal.snapshot();
        answerPage(page);
        snapshotAndContinue();
    }
    EXPECT_EQ(run(runAccents1), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 2 * accents1PageCount);

    for (std::size_t page = 1; page <= accents1PageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const Screen& opening = terminal.snapshots[2 * (page - 1)];
        const std::string_view first = wordListPage(accents1Shown, page)[0];
        EXPECT_EQ(opening.text(5, 3, 69), " VUELVE A ESCRIBIR CORRECTAMENTE EN minúsculas CADA PALABRA QUE VAYA ");
        EXPECT_EQ(opening.text(26, 8, 12), "  " + utf8(first) + blanks(10 - width(first)));
        EXPECT_EQ(opening.text(38, 8, 16), prompt);
        EXPECT_EQ(opening.text(26, 10, 29), blanks(29));  // the page before was cleared away
        expectRectangle(opening, false);

        const Screen& done = terminal.snapshots[2 * page - 1];
        for (std::size_t i = 0; i < 6; ++i) {
            expectAnswered(done, page, i);
        }
        word_list::expectCorrectInList(done);
        expectRectangle(done, true);
        if (page < accents1PageCount) {
            expectContinuePrompt(done);
        } else {
            expectScoreAndEndPrompt(done, 0, 0);
        }
    }
    EXPECT_EQ(errorCount, 0);
}

TEST_F(Accents1Test, AWordWithoutAnAccentIsTypedUnchanged)
{
    terminal.typeLine("túnel"_cp).typeLine("vóz"_cp).typeLine("voz").snapshot();
    EXPECT_EQ(run(runAccents1), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    expectAnswered(terminal.snapshots[0], 1, 1);
    EXPECT_EQ(errorCount, 1);
}

// Word 1 of page 1 is "túnel": only that spelling is right.
class Accents1NearMiss : public Accents1Test, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(Accents1NearMiss, CountsOneErrorAndBlanksTheAttempt)
{
    terminal.typeLine(GetParam()).snapshot().typeLine("túnel"_cp).snapshot();
    EXPECT_EQ(run(runAccents1), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& retry = terminal.snapshots[0];
    EXPECT_EQ(retry.text(38, 8, 18), std::string(prompt) + " ▒");  // up to the rectangle's edge
    EXPECT_TRUE(cellsHave(retry, 38, 8, 16, blue, black));
    EXPECT_EQ(retry.cursor, (Position{39, 8}));
    expectAnswered(terminal.snapshots[1], 1, 0);
    expectWrongAnswers(1);
}

INSTANTIATE_TEST_SUITE_P(NotTheSpelling, Accents1NearMiss,
                         ::testing::Values("tunel", "tunél"_cp, "túnél"_cp, "Túnel"_cp, "TUNEL", "túnel "_cp,
                                           "tùnel"_cp, "túnelestúnelest"_cp /* fifteen characters */));

TEST_F(Accents1Test, IsTheFifthOptionOfTheSpellingMenu)
{
    const Screen opened = openFromMenu(spellingFamily(), "5");
    EXPECT_EQ(opened.text(28, 8, 5), "tunel");
    EXPECT_EQ(opened.at(25, 6).character, mediumShade);
}

}  // namespace
}  // namespace torvane::testing
