#include "logic/analogies.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "logic/logic_menu.hpp"
#include "shell/globals.hpp"
#include "shell/numbered.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

constexpr std::string_view label = " RESPUESTA :    ";

class AnalogiesTest : public ExerciseTest {
protected:
    // The analogy of item n stands in the half that starts at `column`.
    static void expectAnalogyShown(const Screen& s, int column, std::size_t n)
    {
        const AnalogyItem& item = numbered(analogyItems, n);
        EXPECT_EQ(s.text(column, 10, 30), utf8(item.statement()));
        EXPECT_TRUE(cellsHave(s, column, 10, 30, black, blue));
        for (std::size_t k = 1; k <= 3; ++k) {
            const int row = 12 + static_cast<int>(k);
            EXPECT_EQ(s.text(column, row, 30), utf8(item.option(k)));
            EXPECT_TRUE(cellsHave(s, column, row, 30, white, black));
        }
    }

    // The half that starts at `column` is empty: nothing drawn there yet.
    static void expectHalfEmpty(const Screen& s, int column)
    {
        for (const int row : {10, 13, 14, 15, 18, 20}) {
            EXPECT_EQ(s.text(column, row, 30), std::string(30, ' ')) << "row " << row;
        }
    }

    // The label and the empty field of an item being asked.
    static void expectAsking(const Screen& s, int column)
    {
        EXPECT_EQ(s.text(column, 18, 18), std::string(label) + "  ");
        EXPECT_TRUE(cellsHave(s, column, 18, 14, black, lightGrey));
        EXPECT_TRUE(cellsHave(s, column + 14, 18, 4, red, lightGrey));
        EXPECT_EQ(s.cursor, (Position{column + 14, 18}));
    }

    void answerPages(std::size_t count)
    {
        for (std::size_t n = 1; n <= 2 * count; ++n) {
            terminal.typeLine(numbered(analogyKeys, n));
            if (n % 2 == 0) {
                terminal.type("c");
            }
        }
    }
};

TEST_F(AnalogiesTest, FirstPageDrawsTheHeadingBoxAndOnlyTheLeftAnalogy)
{
    writeAt(5, 22, 7, 0, "marca");  // the menu's cleared screen is drawn on as it stands
    terminal.snapshot();
    EXPECT_EQ(run(runAnalogies), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& s = terminal.snapshots[0];

    EXPECT_EQ(trimmedRows(s), R"(
 ╔════════════════════════════════════════════════════════════════════════════╗
 ║                                                                            ║
 ║                          TECLEAR LA  RESPUESTA                             ║
 ║                          MáS  ADECUADA (a,b,c)                             ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║        MONTE es a VALLE como ...                                           ║
 ║                                                                            ║
 ║                                                                            ║
 ║        a: mar es a río                                                     ║
 ║        b: elevado es a profundo                                            ║
 ║        c: gigante es a enano                                               ║
 ║                                                                            ║
 ║                                                                            ║
 ║        RESPUESTA :                                                         ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║  marca                                                                     ║
 ║                                                                            ║
 ╚════════════════════════════════════════════════════════════════════════════╝
 torvane2           Teclear  'q' para salir de esta página
)");
    for (int row = 3; row <= 6; ++row) {
        EXPECT_TRUE(cellsHave(s, 28, row, 23, cyan, blue)) << "heading row " << row;
    }
    expectAnalogyShown(s, 10, 1);
    expectAsking(s, 10);
    expectHalfEmpty(s, 45);
}

TEST_F(AnalogiesTest, TheRightAnalogyIsDrawnAfterTheLeftOneAndEachPageEndsWithTwoCorrect)
{
    for (std::size_t p = 1; p <= 4; ++p) {
        terminal.snapshot().typeLine(numbered(analogyKeys, 2 * p - 1));
        terminal.snapshot().typeLine(numbered(analogyKeys, 2 * p));
        snapshotAndContinue();
    }
    EXPECT_EQ(run(runAnalogies), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 12U);

    for (std::size_t p = 1; p <= 4; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const Screen& left = terminal.snapshots[3 * (p - 1)];
        EXPECT_EQ(left.text(29, 4, 21), "TECLEAR LA  RESPUESTA");
        expectAnalogyShown(left, 10, 2 * p - 1);
        expectAsking(left, 10);
        expectHalfEmpty(left, 45);
        EXPECT_EQ(left.text(18, 20, 10), std::string(10, ' '));

        const Screen& right = terminal.snapshots[3 * (p - 1) + 1];
        expectAnalogyShown(right, 10, 2 * p - 1);
        EXPECT_EQ(right.text(10, 18, 18), " RESPUESTA :  " + utf8(numbered(analogyKeys, 2 * p - 1)) + "   ")
            << "the left answer stays in its field, over the label's last blanks";
        expectCorrect(right, {18, 20});
        expectAnalogyShown(right, 45, 2 * p);
        expectAsking(right, 45);
        EXPECT_EQ(right.text(53, 20, 10), std::string(10, ' '));

        const Screen& done = terminal.snapshots[3 * (p - 1) + 2];
        expectCorrect(done, {18, 20});
        expectCorrect(done, {53, 20});
        if (p < 4) {
            expectContinuePrompt(done);
            EXPECT_EQ(done.text(21, 21, 36), std::string(36, ' '));
        } else {
            // The score comes at once, on the last page's screen under its feedback.
            expectScoreAndEndPrompt(done, 0, 0);
            expectAnalogyShown(done, 10, 7);
            expectAnalogyShown(done, 45, 8);
        }
    }
    expectWrongAnswers(0);
}

TEST_F(AnalogiesTest, QOnTheLeftAnalogyLeavesOnlyItAndTheRightOneIsAskedAtOnce)
{
    terminal.typeLine("q").snapshot().typeLine("b").snapshot().type("c");
    terminal.typeLine("q").typeLine("q").snapshot().type("c").snapshot();
    EXPECT_EQ(run(runAnalogies), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 4U);

    const Screen& right = terminal.snapshots[0];
    EXPECT_EQ(right.text(10, 18, 18), " RESPUESTA :  q   ");
    EXPECT_EQ(right.text(18, 20, 10), std::string(10, ' ')) << "no feedback after q";
    expectAnalogyShown(right, 45, 2);
    expectAsking(right, 45);

    const Screen& firstDone = terminal.snapshots[1];
    EXPECT_EQ(firstDone.text(18, 20, 10), std::string(10, ' '));
    expectCorrect(firstDone, {53, 20});
    expectContinuePrompt(firstDone);

    const Screen& bothLeft = terminal.snapshots[2];
    expectAnalogyShown(bothLeft, 10, 3);
    expectAnalogyShown(bothLeft, 45, 4);
    EXPECT_EQ(bothLeft.text(18, 20, 10), std::string(10, ' '));
    EXPECT_EQ(bothLeft.text(53, 20, 10), std::string(10, ' '));
    expectContinuePrompt(bothLeft);

    EXPECT_EQ(pageSkipCount, 3);
    EXPECT_EQ(errorCount, 0);
    expectAnalogyShown(terminal.snapshots[3], 10, 5);
}

// "q" leaves the analogy, not the page, and the words say so: the field
// says what "q" does, the outcome what it did, and the right analogy follows.
TEST_F(AnalogiesTest, TheWordsSayThatQLeavesTheAnalogy)
{
    terminal.typeLine("q");
    EXPECT_EQ(run(runAnalogies), exit_code::endOfInput);
    std::vector<std::string> said;
    for (const Thought& thought : terminal.pageWords.thoughts) {
        said.push_back(utf8(thought.words) + (thought.typed.empty() ? "" : " " + thought.typed));
    }
    const std::string purpose = "Tu respuesta (q para saltar la analogía):";
    ASSERT_GE(said.size(), 7U);
    EXPECT_EQ(std::vector<std::string>(said.end() - 7, said.end()),
              (std::vector<std::string>{purpose + " q", "Has saltado esta analogía.", "PáJARO es a PEZ como ...",
                                        "a: nadar es a volar", "b: aire es a agua", "c: ligero es a pesado", purpose}));
}

// The score counts the skips as the analogies they are: two a page.
TEST_F(AnalogiesTest, TheScoreInWordsCountsTheAnalogiesSkipped)
{
    for (int page = 1; page <= 4; ++page) {
        terminal.typeLine("q").typeLine("q");
        if (page < 4) {
            terminal.type("c");
        }
    }
    EXPECT_EQ(run(runAnalogies), exit_code::endOfInput);
    std::vector<std::string> scores;
    for (const Thought& thought : terminal.pageWords.thoughts) {
        if (thought.kind == ThoughtKind::score) {
            scores.push_back(utf8(thought.words));
        }
    }
    EXPECT_EQ(scores, (std::vector<std::string>{"Resultado: 0 errores y 8 analogías saltadas."}));
    EXPECT_EQ(pageSkipCount, 8);
}

TEST_F(AnalogiesTest, QOnTheLastLeftAnalogyStillAsksTheRightOneBeforeTheScore)
{
    answerPages(3);
    terminal.typeLine("q").snapshot().typeLine("x").typeLine("c").snapshot().type("c");
    EXPECT_EQ(run(runAnalogies), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 2U);

    expectAsking(terminal.snapshots[0], 45);
    const Screen& last = terminal.snapshots[1];
    EXPECT_EQ(last.text(18, 20, 10), std::string(10, ' '));
    expectCorrect(last, {53, 20});
    expectScoreAndEndPrompt(last, 1, 1);
}

// Item 1 expects "b": the letter alone, in lower case.
class WrongLetterTest : public AnalogiesTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(WrongLetterTest, CountsOneErrorRewritesTheLabelAndAsksAgain)
{
    terminal.typeLine(GetParam()).snapshot().typeLine("b").snapshot();
    EXPECT_EQ(run(runAnalogies), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);

    expectWrongAnswers(1);
    const Screen& retry = terminal.snapshots[0];
    expectAsking(retry, 10);
    EXPECT_EQ(retry.text(18, 20, 10), std::string(10, ' '));
    expectHalfEmpty(retry, 45);
    expectCorrect(terminal.snapshots[1], {18, 20});
}

// Only the first two characters typed are judged: "bxyz" is "bx", still wrong.
// "c" is right for item 1 too (below).
INSTANTIATE_TEST_SUITE_P(NotTheLetterAlone, WrongLetterTest,
                         ::testing::Values("B", "b:", "b ", " b", "b)", "", "a", "C", "c ", "bb", "Q", "0", "bxyz"));

// Item 1 also takes its second right option, "c", at once and without an error;
// item 2, which has no second one, still counts its "c" as wrong.
TEST_F(AnalogiesTest, TheSecondRightOptionOfItemOneIsAccepted)
{
    terminal.typeLine("c").snapshot().typeLine("c").typeLine("b").snapshot();
    EXPECT_EQ(run(runAnalogies), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);

    const Screen& first = terminal.snapshots[0];
    expectCorrect(first, {18, 20});
    EXPECT_EQ(first.text(10, 18, 18), " RESPUESTA :  c   ");
    expectAsking(first, 45);
    expectCorrect(terminal.snapshots[1], {53, 20});
    expectWrongAnswers(1);
}

TEST_F(AnalogiesTest, TheSameWrongLetterTwiceCountsTwoErrors)
{
    terminal.typeLine("a").typeLine("a").snapshot().typeLine("b");
    EXPECT_EQ(run(runAnalogies), exit_code::endOfInput);
    expectWrongAnswers(2);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    expectAsking(terminal.snapshots[0], 10);
}

TEST_F(AnalogiesTest, IsTheThirdOptionOfTheLogicMenu)
{
    const Screen opened = openFromMenu(logicFamily(), "3");
    EXPECT_EQ(opened.text(29, 4, 21), "TECLEAR LA  RESPUESTA");
    EXPECT_EQ(opened.text(11, 10, 5), "MONTE");
}

// "q" leaves only the analogy asked, and the words say so.
TEST_F(AnalogiesTest, InWordsQLeavesTheAnalogy)
{
    terminal.typeLine("q");
    EXPECT_EQ(run(runAnalogies), exit_code::endOfInput);
    const std::string field = "Tu respuesta (q para saltar la analogía):";
    EXPECT_TRUE(saysInOrder(terminal.pageWords, {field + " q", "Has saltado esta analogía.",
                                                 utf8(wordsOf(numbered(analogyItems, 2).statement().view())), field}));
    EXPECT_TRUE(neverSays(terminal.pageWords, "Has saltado esta página."));
    EXPECT_TRUE(neverSays(terminal.pageWords, "RESPUESTA :"));
}

}  // namespace
}  // namespace torvane::testing
