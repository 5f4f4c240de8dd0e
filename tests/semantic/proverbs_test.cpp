#include "semantic/proverbs.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "semantic/semantic_menu.hpp"
#include "shell/globals.hpp"
#include "shell/numbered.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

class Proverbs : public ExerciseTest {
protected:
    // Saying k and its explanations at their places and in their colours.
    static void expectProverbShown(const Screen& s, std::size_t k)
    {
        const auto& lines = numbered(proverbs, k).proverbLines;
        EXPECT_EQ(s.text(21, 10, 50), utf8(lines[0]));
        EXPECT_TRUE(cellsHave(s, 21, 10, 50, magenta, black));
        for (int e = 1; e <= 3; ++e) {
            EXPECT_EQ(s.text(21, 12 + e, 50), utf8(lines[e]));
            EXPECT_TRUE(cellsHave(s, 21, 12 + e, 50, brown, black));
        }
    }

    // The label and the cleared field, with the cursor in the field.
    static void expectAskedForTheLetter(const Screen& s)
    {
        EXPECT_EQ(s.text(32, 18, 17), " RESPUESTA :     ");
        EXPECT_TRUE(cellsHave(s, 32, 18, 13, black, lightGrey));  // the white background shows light grey
        EXPECT_TRUE(cellsHave(s, 45, 18, 4, red, lightGrey));
        EXPECT_EQ(s.cursor, (Position{45, 18}));
    }
};

TEST_F(Proverbs, FirstPageShowsTheBoxTheSayingItsExplanationsAndTheLabel)
{
    terminal.snapshot();
    EXPECT_EQ(run(runProverbs), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& s = terminal.snapshots[0];

    EXPECT_EQ(trimmedRows(s), R"(
 ╔════════════════════════════════════════════════════════════════════════════╗
 ║                                                                            ║
 ║                  TECLEA LA RESPUESTA (a,b,c) QUE MEJOR                     ║
 ║                  DEFINA   EL   SENTIDO   DE  LA  FRASE                     ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                   ACABAR COMO EL ROSARIO DE LA AURORA                      ║
 ║                                                                            ║
 ║                                                                            ║
 ║                   a: acabar rezando                                        ║
 ║                   b: terminar fatalmente                                   ║
 ║                   c: acabar de noche, al amanecer                          ║
 ║                                                                            ║
 ║                                                                            ║
 ║                              RESPUESTA :                                   ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ╚════════════════════════════════════════════════════════════════════════════╝
 torvane2           Teclear  'q' para salir de esta página
)");
    for (int row = 3; row <= 6; ++row) {
        EXPECT_TRUE(cellsHave(s, 20, row, 39, white, blue)) << "row " << row;
    }
    expectProverbShown(s, 1);
    expectAskedForTheLetter(s);
}

TEST_F(Proverbs, EveryPageEndsWithItsFeedbackAndTheLastWithTheScore)
{
    for (std::size_t k = 1; k <= proverbCount; ++k) {
        terminal.snapshot().typeLine(numbered(proverbKeys, k)).snapshot().type("c");
    }
    EXPECT_EQ(run(runProverbs), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 2 * proverbCount);

    for (std::size_t k = 1; k <= proverbCount; ++k) {
        SCOPED_TRACE("page " + std::to_string(k));
        const Screen& asked = terminal.snapshots[2 * k - 2];
        EXPECT_EQ(asked.text(20, 4, 39), " TECLEA LA RESPUESTA (a,b,c) QUE MEJOR ");
        expectProverbShown(asked, k);
        expectAskedForTheLetter(asked);
        EXPECT_EQ(asked.text(35, 21, 10), std::string(10, ' '));

        const Screen& answered = terminal.snapshots[2 * k - 1];
        expectProverbShown(answered, k);
        EXPECT_EQ(answered.text(45, 18, 4), utf8(numbered(proverbKeys, k)) + "   ");
        if (k < proverbCount) {
            expectCorrect(answered, {35, 21});
            expectContinuePrompt(answered);
        } else {  // the score line is written over the last page's feedback
            expectScoreAndEndPrompt(answered, 0, 0);
        }
    }
    EXPECT_EQ(errorCount, 0);
}

// Page 1 expects "b": anything else is one error, and the label and the
// cleared field are drawn again for the next attempt.
class ProverbWrongAnswer : public Proverbs, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(ProverbWrongAnswer, IsOneErrorAndTheLetterIsAskedAgain)
{
    terminal.typeLine(GetParam()).snapshot().typeLine(GetParam()).snapshot().typeLine("b").snapshot();
    EXPECT_EQ(run(runProverbs), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 3U);
    EXPECT_EQ(errorCount, 2) << "each repetition counts";
    EXPECT_EQ(wrongAnswerTones(), 2);
    for (int attempt = 0; attempt < 2; ++attempt) {
        expectAskedForTheLetter(terminal.snapshots[attempt]);
        EXPECT_EQ(terminal.snapshots[attempt].text(35, 21, 10), std::string(10, ' '));
        expectProverbShown(terminal.snapshots[attempt], 1);  // "0" brings no help here
    }
    expectCorrect(terminal.snapshots[2], {35, 21});
}

INSTANTIATE_TEST_SUITE_P(NotExactlyTheLetter, ProverbWrongAnswer,
                         ::testing::Values("B", "b)", "b)x", " b", "b ", "bb", "a", "c", "", "0", "Q"));

TEST_F(Proverbs, QOnPageFourSkipsItAndGoesOnToPageFive)
{
    for (std::size_t k = 1; k <= 3; ++k) {
        terminal.typeLine(numbered(proverbKeys, k)).type("c");
    }
    terminal.typeLine("q").snapshot().type("c").snapshot();
    EXPECT_EQ(run(runProverbs), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);

    const Screen& left = terminal.snapshots[0];
    expectProverbShown(left, 4);
    EXPECT_EQ(left.text(35, 21, 10), std::string(10, ' '));
    expectContinuePrompt(left);
    EXPECT_EQ(pageSkipCount, 1);
    EXPECT_EQ(errorCount, 0);

    const Screen& next = terminal.snapshots[1];
    expectProverbShown(next, 5);
    expectAskedForTheLetter(next);
}

TEST_F(Proverbs, IsTheSeventhOptionOfTheSemanticMenu)
{
    const Screen opened = openFromMenu(semanticFamily(), "7");
    expectProverbShown(opened, 1);
}

// In words the field follows the options: the label says what it says.
TEST_F(Proverbs, InWordsTheFieldFollowsTheOptions)
{
    EXPECT_EQ(run(runProverbs), exit_code::endOfInput);
    EXPECT_TRUE(saysInOrder(terminal.pageWords,
                            {"c: acabar de noche, al amanecer", "Tu respuesta (q para saltar la página):"}));
    EXPECT_TRUE(neverSays(terminal.pageWords, "RESPUESTA :"));
}

}  // namespace
}  // namespace torvane::testing
