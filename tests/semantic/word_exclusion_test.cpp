#include "semantic/word_exclusion.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "semantic/semantic_menu.hpp"
#include "shell/globals.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

constexpr std::string_view completionLine = "   REALIZADO  CORRECTAMENTE   ";

class WordExclusionTest : public ExerciseTest {
protected:
    // Types the four right answers of page p (counted from 1).
    void answerPage(std::size_t p)
    {
        for (std::size_t g = 1; g <= exclusionGroupCount; ++g) {
            terminal.typeLine(exclusionPages[p - 1].oddWordNumber(g));
        }
    }

    // The shaded bottom line of the rectangle, where the completion line goes.
    static bool bottomLineIsShaded(const Screen& s)
    {
        for (int column = 8; column <= 75; ++column) {
            if (s.at(column, 15).character != 176) {
                return false;
            }
        }
        return true;
    }

    static void expectCompletionLine(const Screen& s)
    {
        EXPECT_EQ(s.text(28, 15, 30), completionLine);
        EXPECT_TRUE(cellsHave(s, 28, 15, 30, 14, 4, true));
        // The rectangle's line goes on either side of it.
        EXPECT_EQ(s.at(27, 15).character, 176);
        EXPECT_EQ(s.at(58, 15).character, 176);
    }
};

TEST_F(WordExclusionTest, FirstPageIsDrawnWithItsGridWordsAndFirstField)
{
    terminal.snapshot();
    EXPECT_EQ(run(runWordExclusion), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& s = terminal.snapshots[0];

    EXPECT_EQ(trimmedRows(s), R"(
 ╔══════════════════════INDICAR  LA  PALABRA  QUE  SOBRA══════════════════════╗
 ║                      ********************************                      ║
 ║                                                                            ║
 ║     ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░   ║
 ║     ░                   │              │              │                ░   ║
 ║     ░                   │              │              │                ░   ║
 ║     ░      1.remover    │ 1.comenzar   │ 1.llorar     │ 1.subir        ░   ║
 ║     ░                   │              │              │                ░   ║
 ║     ░      2.elevar     │ 2.empezar    │ 2.reír       │ 2.bajar        ░   ║
 ║     ░                   │              │              │                ░   ║
 ║     ░      3.retorcer   │ 3.terminar   │ 3.sonreír    │ 3.ascender     ░   ║
 ║     ░                   │              │              │                ░   ║
 ║     ░      ?            │              │              │                ░   ║
 ║     ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░   ║
 ║                                                                            ║
 ║               De cada tres palabras hay una que sobra , que                ║
 ║               no tiene significado común con las otras dos.                ║
 ║                                                                            ║
 ║               ESCRIBE  EL  NúMERO  DE LA PALABRA QUE  SOBRA                ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ╚════════════════════════════════════════════════════════════════════════════╝
 torvane2           Teclear  'q' para salir de esta página
)");

    EXPECT_TRUE(cellsHave(s, 25, 2, 32, 1, 0));
    EXPECT_TRUE(cellsHave(s, 25, 3, 32, 1, 0));
    EXPECT_TRUE(cellsHave(s, 8, 5, 68, 2, 0));
    EXPECT_TRUE(cellsHave(s, 8, 15, 68, 2, 0));
    for (int row = 6; row <= 14; ++row) {
        SCOPED_TRACE(row);
        for (const int column : {8, 28, 43, 58, 75}) {
            EXPECT_TRUE(cellsHave(s, column, row, 1, 2, 0));
        }
    }
    for (const int row : {17, 18, 20}) {
        EXPECT_TRUE(cellsHave(s, 18, row, 45, 14, 0));
    }
    for (std::size_t g = 1; g <= 4; ++g) {
        for (std::size_t place = 1; place <= 3; ++place) {
            const auto& word = exclusionPages[0].groupWord(g, place);
            EXPECT_TRUE(cellsHave(s, 15 * static_cast<int>(g), 6 + 2 * static_cast<int>(place),
                                  static_cast<int>(word.size()), 14, 0));
        }
    }
    // Only the first field is open, with the cursor on its question mark.
    EXPECT_TRUE(cellsHave(s, 15, 14, 5, 15, 0));
    EXPECT_EQ(s.cursor, (Position{15, 14}));
}

// The groups stand in columns: heard row by row, "1.remover, 1.comenzar,
// 1.llorar" mixes four groups. The words say each group down its column,
// and each field names the group it asks about.
TEST_F(WordExclusionTest, TheWordsSayEachGroupDownItsColumnAndTheFieldNamesIt)
{
    terminal.typeLine("2");
    EXPECT_EQ(run(runWordExclusion), exit_code::endOfInput);
    std::vector<std::string> said;
    for (const Thought& thought : terminal.pageWords.thoughts) {
        said.push_back(utf8(thought.words) + (thought.typed.empty() ? "" : " " + thought.typed));
    }
    ASSERT_GE(said.size(), 7U);
    EXPECT_EQ(std::vector<std::string>(said.end() - 7, said.end()),
              (std::vector<std::string>{
                  "Grupo 1: 1. remover, 2. elevar, 3. retorcer.",
                  "Grupo 2: 1. comenzar, 2. empezar, 3. terminar.",
                  "Grupo 3: 1. llorar, 2. reír, 3. sonreír.",
                  "Grupo 4: 1. subir, 2. bajar, 3. ascender.",
                  "Grupo 1 (q para saltar la página): 2",
                  "Correcto.",
                  "Grupo 2 (q para saltar la página):",
              }));
}

TEST_F(WordExclusionTest, EachFieldOpensUnderItsGroupAndOnlyTheFourthAnswerCompletesThePage)
{
    const std::array<int, 4> fieldColumns = {15, 30, 45, 60};
    for (std::size_t g = 1; g <= 4; ++g) {
        terminal.snapshot().typeLine(exclusionPages[0].oddWordNumber(g));
    }
    terminal.snapshot();
    EXPECT_EQ(run(runWordExclusion), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 5U);

    for (std::size_t g = 1; g <= 4; ++g) {
        SCOPED_TRACE(g);
        const Screen& s = terminal.snapshots[g - 1];
        const int column = fieldColumns[g - 1];
        EXPECT_EQ(s.cursor, (Position{column, 14}));
        EXPECT_EQ(s.text(column, 14, 5), "?    ");
        EXPECT_TRUE(cellsHave(s, column, 14, 5, 15, 0));
        if (g < 4) {
            EXPECT_EQ(s.text(fieldColumns[g], 14, 5), "     ");  // the next group is not asked yet
        }
        EXPECT_TRUE(bottomLineIsShaded(s));
        // The answers given stay in their fields.
        for (std::size_t done = 1; done < g; ++done) {
            EXPECT_EQ(s.text(fieldColumns[done - 1], 14, 5), utf8(exclusionPages[0].oddWordNumber(done)) + "    ");
        }
    }

    const Screen& done = terminal.snapshots[4];
    expectCompletionLine(done);
    expectContinuePrompt(done);
    EXPECT_TRUE(cellsHave(done, 22, 23, 35, 15, 1));
    expectWrongAnswers(0);
}

TEST_F(WordExclusionTest, FourPagesAnsweredRightEndWithANilScore)
{
    for (std::size_t p = 1; p <= exclusionPageCount; ++p) {
        terminal.snapshot();  // the page as drawn
        answerPage(p);
        terminal.snapshot();  // the finished page with its prompt
        terminal.type("c");
    }
    EXPECT_EQ(run(runWordExclusion), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 2 * exclusionPageCount);

    const std::array<std::string_view, 4> firstWords = {"1.remover", "1.lejos", "1.directo", "1.frecuente"};
    for (std::size_t p = 1; p <= exclusionPageCount; ++p) {
        SCOPED_TRACE(p);
        const Screen& drawn = terminal.snapshots[2 * (p - 1)];
        const ExclusionPage& page = exclusionPages[p - 1];
        EXPECT_EQ(drawn.text(25, 2, 32), "INDICAR  LA  PALABRA  QUE  SOBRA");
        EXPECT_EQ(drawn.text(15, 8, static_cast<int>(firstWords[p - 1].size())), firstWords[p - 1]);
        for (std::size_t g = 1; g <= 4; ++g) {
            for (std::size_t place = 1; place <= 3; ++place) {
                const std::string word = utf8(page.groupWord(g, place));
                const int column = 15 * static_cast<int>(g);
                const int row = 6 + 2 * static_cast<int>(place);
                EXPECT_EQ(drawn.text(column, row, static_cast<int>(page.groupWord(g, place).size())), word);
                EXPECT_TRUE(cellsHave(drawn, column, row, static_cast<int>(page.groupWord(g, place).size()), 14, 0));
            }
        }
        EXPECT_EQ(drawn.cursor, (Position{15, 14}));

        const Screen& finished = terminal.snapshots[2 * p - 1];
        expectCompletionLine(finished);
        if (p < exclusionPageCount) {
            expectContinuePrompt(finished);
            EXPECT_EQ(finished.text(20, 25, 40), std::string(40, ' '));  // the footer gives way to the prompt
        } else {
            expectScoreAndEndPrompt(finished, 0, 0);
        }
    }
    expectWrongAnswers(0);
    EXPECT_EQ(pageSkipCount, 0);
}

// Group 1 of page 1 expects "2": anything else is an error, asked again.
class WrongAnswerTest : public WordExclusionTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(WrongAnswerTest, CountsOneErrorWithItsToneAndAsksTheSameGroupAgain)
{
    terminal.typeLine(GetParam()).snapshot().typeLine("2").snapshot();
    EXPECT_EQ(run(runWordExclusion), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);

    expectWrongAnswers(1);
    EXPECT_EQ(pageSkipCount, 0);
    const Screen& retry = terminal.snapshots[0];
    EXPECT_EQ(retry.cursor, (Position{15, 14}));
    EXPECT_EQ(retry.text(15, 14, 5), "?    ");  // the wrong text is cleared away
    EXPECT_EQ(terminal.snapshots[1].cursor, (Position{30, 14}));
}

INSTANTIATE_TEST_SUITE_P(NotExactlyTheNumber, WrongAnswerTest,
                         ::testing::Values("2.", "1", "3", "0", "2x", "22x", "22"));

TEST_F(WordExclusionTest, AnswersAreCutToTwoCharacters)
{
    // A page of its own whose answers need the whole two-character field.
    ExclusionPage page = exclusionPages[0];
    page.oddWordNumbers = {"22", "2", "3x", "1"};
    terminal.typeLine("22x");  // judged as "22": right
    terminal.typeLine("2x");   // judged as "2x", not "2": wrong
    terminal.typeLine("2");
    terminal.typeLine("3x");
    terminal.typeLine("1");
    drawExclusionPage();
    EXPECT_EQ(run([&] { askExclusionRow(page); }), std::nullopt);
    EXPECT_EQ(errorCount, 1);
    expectCompletionLine(console().screen());
}

TEST_F(WordExclusionTest, QuitOnTheSecondGroupLeavesThePageUnfinished)
{
    terminal.typeLine("2").typeLine("q").snapshot().type("c").snapshot();
    EXPECT_EQ(run(runWordExclusion), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);

    EXPECT_EQ(pageSkipCount, 1);
    expectWrongAnswers(0);
    const Screen& left = terminal.snapshots[0];
    expectContinuePrompt(left);
    EXPECT_TRUE(bottomLineIsShaded(left));     // no completion line
    EXPECT_EQ(left.text(45, 14, 5), "     ");  // groups 3 and 4 never opened
    EXPECT_EQ(left.text(60, 14, 5), "     ");

    const Screen& next = terminal.snapshots[1];
    EXPECT_EQ(next.text(15, 8, 7), "1.lejos");
    EXPECT_EQ(next.cursor, (Position{15, 14}));
}

TEST_F(WordExclusionTest, QuitOnTheLastPageGoesStraightToTheScore)
{
    terminal.typeLine("x");  // one wrong answer on page 1
    for (std::size_t p = 1; p <= 3; ++p) {
        answerPage(p);
        terminal.type("c");
    }
    terminal.typeLine("q").snapshot().type("c");
    EXPECT_EQ(run(runWordExclusion), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 1U);

    const Screen& s = terminal.snapshots[0];
    EXPECT_EQ(s.text(15, 8, 11), "1.frecuente");
    EXPECT_TRUE(bottomLineIsShaded(s));
    EXPECT_EQ(s.text(30, 14, 5), "     ");
    expectScoreAndEndPrompt(s, 1, 1);
}

TEST_F(WordExclusionTest, IsTheFirstOptionOfTheSemanticMenu)
{
    const Screen opened = openFromMenu(semanticFamily(), "1");
    EXPECT_EQ(opened.text(25, 2, 32), "INDICAR  LA  PALABRA  QUE  SOBRA");
    EXPECT_EQ(opened.text(15, 8, 9), "1.remover");
}

// The groups stand in columns that the grid's rows cross: in words each
// group is said whole, and each field by its group.
TEST_F(WordExclusionTest, InWordsEachGroupIsSaidWholeAndEachFieldByItsGroup)
{
    answerPage(1);
    continueToNextPage();
    terminal.typeLine("1");
    EXPECT_EQ(run(runWordExclusion), exit_code::endOfInput);
    // The words of page 2 at its second field.
    EXPECT_TRUE(saysInOrder(terminal.pageWords, {
                                                    "Grupo 1: 1. lejos, 2. distante, 3. cerca.",
                                                    "Grupo 2: 1. lento, 2. rápido, 3. veloz.",
                                                    "Grupo 3: 1. alegre, 2. triste, 3. contento.",
                                                    "Grupo 4: 1. ancho, 2. amplio, 3. estrecho.",
                                                    "Grupo 1 (q para saltar la página): 1",
                                                    "Incorrecto.",
                                                    "Grupo 1 (q para saltar la página):",
                                                }));
    EXPECT_TRUE(neverSays(terminal.pageWords, "1.lejos"));
}

}  // namespace
}  // namespace torvane::testing
