#include "semantic/look_alike_words.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "semantic/semantic_menu.hpp"
#include "shell/globals.hpp"
#include "shell/numbered.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

int itemRow(std::size_t i) { return 9 + static_cast<int>(i); }

// Item i's line as it is written: its number, ": " and the sentence.
std::string itemLine(const LookAlikePage& page, std::size_t i)
{
    return std::to_string(i) + ": " + utf8(page.sentence(i));
}

class LookAlikeWordsTest : public ExerciseTest {
protected:
    void answerPage(std::size_t p, std::size_t count = lookAlikeItemCount)
    {
        for (std::size_t i = 1; i <= count; ++i) {
            terminal.typeLine(numbered(lookAlikePages, p).answer(i));
        }
    }
};

TEST_F(LookAlikeWordsTest, FirstPageShowsTheHeadingTheFirstPairAndOnlyTheFirstSentence)
{
    writeAt(5, 12, 7, 0, "marca");  // whatever the menu left is cleared
    terminal.snapshot();
    EXPECT_EQ(run(runLookAlikeWords), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& s = terminal.snapshots[0];

    EXPECT_EQ(trimmedRows(s), R"(
 ╔═══════ESCRIBE LA PALABRA ADECUADA ELIGIENDO ENTRE  DOS  POSIBLES═══════════╗
 ║       PALABRAS PARECIDAS DE TAL FORMA QUE LA FRASE TENGA SENTIDO           ║
 ║                                                                            ║
 ║            PALABRAS A ELEGIR:  ablando        hablando                     ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║1: La gente se entiende ............                                        ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ╚════════════════════════════════════════════════════════════════════════════╝
 torvane2           Teclear  'q' para salir de esta página
)");
    EXPECT_TRUE(cellsHave(s, 10, 2, 58, 15, 4));
    EXPECT_TRUE(cellsHave(s, 10, 3, 58, 15, 4));
    EXPECT_TRUE(cellsHave(s, 15, 5, 19, 2, 0));
    EXPECT_TRUE(cellsHave(s, 35, 5, 14, 15, 0));
    EXPECT_TRUE(cellsHave(s, 50, 5, 14, 15, 0));
    EXPECT_TRUE(cellsHave(s, 3, 10, characterCount(itemLine(lookAlikePages[0], 1)), 14, 0));
    EXPECT_TRUE(cellsHave(s, 60, 10, 18, 2, 0));
    EXPECT_EQ(s.cursor, (Position{60, 10}));
}

TEST_F(LookAlikeWordsTest, EachItemShowsItsPairAndAddsItsSentenceUnderThoseAnswered)
{
    const LookAlikePage& page = lookAlikePages[0];
    for (std::size_t i = 1; i <= lookAlikeItemCount; ++i) {
        terminal.snapshot().typeLine(page.answer(i));
    }
    terminal.snapshot();
    EXPECT_EQ(run(runLookAlikeWords), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), lookAlikeItemCount + 1);

    for (std::size_t k = 1; k <= lookAlikeItemCount; ++k) {
        SCOPED_TRACE("item " + std::to_string(k));
        const Screen& s = terminal.snapshots[k - 1];
        // The pair of the item being asked, each word over 14 blanks that
        // wipe out a longer word of the item before.
        EXPECT_EQ(s.text(35, 5, 14), padded(utf8(page.pair(k)[0]), 14));
        EXPECT_EQ(s.text(50, 5, 14), padded(utf8(page.pair(k)[1]), 14));
        EXPECT_TRUE(cellsHave(s, 35, 5, 14, 15, 0));
        EXPECT_TRUE(cellsHave(s, 50, 5, 14, 15, 0));
        EXPECT_EQ(s.cursor, (Position{60, itemRow(k)}));
        EXPECT_EQ(s.text(60, itemRow(k), 18), std::string(18, ' '));
        EXPECT_TRUE(cellsHave(s, 60, itemRow(k), 18, 2, 0));
        for (std::size_t j = 1; j <= lookAlikeItemCount; ++j) {
            const std::string line = itemLine(page, j);
            if (j <= k) {
                EXPECT_EQ(s.text(3, itemRow(j), characterCount(line)), line);
                EXPECT_TRUE(cellsHave(s, 3, itemRow(j), characterCount(line), 14, 0));
            } else {
                EXPECT_EQ(s.text(3, itemRow(j), 76), std::string(76, ' ')) << "item " << j << " is not shown yet";
            }
            if (j < k) {
                EXPECT_EQ(s.text(60, itemRow(j), 18), padded(utf8(page.answer(j)), 18));
                EXPECT_TRUE(cellsHave(s, 60, itemRow(j), static_cast<int>(page.answer(j).size()), 2, 0));
            }
        }
        EXPECT_EQ(s.text(34, 21, 10), std::string(10, ' '));
    }

    const Screen& done = terminal.snapshots.back();
    EXPECT_EQ(trimmedRows(done, 10, 18),
              R"( ║1: La gente se entiende ............                     hablando           ║
 ║2: Mi hermana ............ fiebre toda la noche.         tuvo               ║
 ║3: El caballo saltó la ............ de la granja.        valla              ║
 ║4: Este jersey está ............ de lana.                hecho              ║
 ║5: El vaso se ............ al suelo y se rompió.         cayó               ║
 ║6: Voy a ............ queso para la pasta.               rallar             ║
 ║7: La ............ nos da leche cada mañana.             vaca               ║
 ║8: Caminamos ............ la plaza del pueblo.           hasta              ║
 ║9: La oveja come ............ en el prado.               hierba             ║
)");
    EXPECT_EQ(done.text(35, 5, 14), padded(utf8("hierva"), 14)) << "the last pair stays";
    expectCorrect(done);
    expectContinuePrompt(done);
    expectWrongAnswers(0);
}

TEST_F(LookAlikeWordsTest, EveryPageStartsAfreshAndEndsWithCorrectTheLastWithTheScore)
{
    for (std::size_t p = 1; p <= lookAlikePageCount; ++p) {
        terminal.snapshot();
        answerPage(p);
        snapshotAndContinue();
    }
    EXPECT_EQ(run(runLookAlikeWords), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 2 * lookAlikePageCount);

    constexpr std::array<std::pair<std::string_view, std::string_view>, 3> firstPairs = {{
        {"ablando", "hablando"},
        {"constar", "costar"},
        {"hola", "ola"},
    }};
    for (std::size_t p = 1; p <= lookAlikePageCount; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const Screen& drawn = terminal.snapshots[2 * (p - 1)];
        EXPECT_EQ(drawn.text(10, 2, 58), "ESCRIBE LA PALABRA ADECUADA ELIGIENDO ENTRE  DOS  POSIBLES");
        EXPECT_EQ(drawn.text(15, 5, 19), "PALABRAS A ELEGIR: ");
        EXPECT_EQ(drawn.text(35, 5, 14), padded(utf8(firstPairs[p - 1].first), 14));
        EXPECT_EQ(drawn.text(50, 5, 14), padded(utf8(firstPairs[p - 1].second), 14));
        EXPECT_EQ(drawn.text(3, 10, characterCount(itemLine(lookAlikePages[p - 1], 1))),
                  itemLine(lookAlikePages[p - 1], 1));
        for (int row = 11; row <= 18; ++row) {
            EXPECT_EQ(drawn.text(3, row, 76), std::string(76, ' ')) << "row " << row;
        }
        EXPECT_EQ(drawn.cursor, (Position{60, 10}));

        const Screen& finished = terminal.snapshots[2 * p - 1];
        for (std::size_t i = 1; i <= lookAlikeItemCount; ++i) {
            const LookAlikePage& page = lookAlikePages[p - 1];
            EXPECT_EQ(finished.text(3, itemRow(i), characterCount(itemLine(page, i))), itemLine(page, i));
            EXPECT_EQ(finished.text(60, itemRow(i), 18), padded(utf8(page.answer(i)), 18));
        }
        if (p < lookAlikePageCount) {
            expectCorrect(finished);
            expectContinuePrompt(finished);
        } else {
            // The score follows on the same screen, over the last page's feedback.
            expectScoreAndEndPrompt(finished, 0, 0);
        }
    }
}

TEST_F(LookAlikeWordsTest, TheOtherWordOfThePairIsWrongEveryTimeItIsTyped)
{
    terminal.typeLine("ablando").typeLine("ablando").snapshot().typeLine("hablando").snapshot();
    EXPECT_EQ(run(runLookAlikeWords), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);

    expectWrongAnswers(2);
    const Screen& retry = terminal.snapshots[0];
    EXPECT_EQ(retry.cursor, (Position{60, 10}));
    EXPECT_EQ(retry.text(60, 10, 18), std::string(18, ' '));
    EXPECT_EQ(retry.text(3, 11, 76), std::string(76, ' ')) << "item 2 waits for the right word";
    EXPECT_EQ(retry.text(35, 5, 14), padded(utf8("ablando"), 14));
    const Screen& next = terminal.snapshots[1];
    EXPECT_EQ(next.cursor, (Position{60, 11}));
    EXPECT_EQ(next.text(35, 5, 14), padded(utf8("tubo"), 14));
}

// "hola" opens page 3; the item takes that word exactly as it is written.
class NotExactlyHolaTest : public LookAlikeWordsTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(NotExactlyHolaTest, IsWrong)
{
    answerPage(1);
    terminal.type("c");
    answerPage(2);
    terminal.type("c").typeLine(GetParam()).snapshot().typeLine("hola").snapshot();
    EXPECT_EQ(run(runLookAlikeWords), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    expectWrongAnswers(1);
    EXPECT_EQ(terminal.snapshots[0].cursor, (Position{60, 10}));
    EXPECT_EQ(terminal.snapshots[1].cursor, (Position{60, 11}));
}

// The last one is cut to ten characters, "hola      ", and is still not "hola".
INSTANTIATE_TEST_SUITE_P(LookAlikeWords, NotExactlyHolaTest,
                         ::testing::Values("Hola", "HOLA", "ola", "hola ", " hola", "holaa", "hola.", "", "Q",
                                           "hola      x"));

// Heard, the dots of a sentence would say nothing, or "punto" twelve times:
// the page's words say the place of the missing word as a gap.
TEST_F(LookAlikeWordsTest, TheWordsSayEachSentenceWithItsGap)
{
    answerPage(1, 2);
    EXPECT_EQ(run(runLookAlikeWords), exit_code::endOfInput);
    std::vector<std::string> sentences;
    for (const Thought& thought : terminal.pageWords.thoughts) {
        if (thought.kind == ThoughtKind::text && thought.words.size() > 2 && thought.words[1] == ':') {
            sentences.push_back(utf8(thought.words));
        }
    }
    EXPECT_EQ(sentences, (std::vector<std::string>{"1: La gente se entiende (hueco)",
                                                   "2: Mi hermana (hueco) fiebre toda la noche.",
                                                   "3: El caballo saltó la (hueco) de la granja."}));
}

TEST_F(LookAlikeWordsTest, QuitOnItemFiveLeavesItemsSixToNineUnshownAndTheNextPageComplete)
{
    answerPage(1, 4);
    terminal.typeLine("q").snapshot().type("c").snapshot();
    EXPECT_EQ(run(runLookAlikeWords), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    EXPECT_EQ(pageSkipCount, 1);
    EXPECT_EQ(errorCount, 0);

    const Screen& left = terminal.snapshots[0];
    const LookAlikePage& page = lookAlikePages[0];
    EXPECT_EQ(left.text(3, 14, characterCount(itemLine(page, 5))), itemLine(page, 5)) << "item 5 was shown";
    EXPECT_EQ(left.text(60, 14, 18), padded(utf8("q"), 18));
    for (int row = 15; row <= 18; ++row) {
        EXPECT_EQ(left.text(3, row, 76), std::string(76, ' ')) << "row " << row;
    }
    EXPECT_EQ(left.text(34, 21, 10), std::string(10, ' ')) << "no CORRECTO";
    expectContinuePrompt(left);

    const Screen& next = terminal.snapshots[1];
    EXPECT_EQ(next.text(35, 5, 14), padded(utf8("constar"), 14));
    EXPECT_EQ(next.text(3, 10, characterCount(itemLine(lookAlikePages[1], 1))), itemLine(lookAlikePages[1], 1));
    EXPECT_EQ(next.cursor, (Position{60, 10}));
}

TEST_F(LookAlikeWordsTest, IsTheThirdOptionOfTheSemanticMenu)
{
    const Screen opened = openFromMenu(semanticFamily(), "3");
    EXPECT_EQ(opened.text(10, 2, 58), "ESCRIBE LA PALABRA ADECUADA ELIGIENDO ENTRE  DOS  POSIBLES");
    EXPECT_EQ(opened.text(35, 5, 7), "ablando");
}

// In words the pair is one choice and the run of dots a gap.
TEST_F(LookAlikeWordsTest, InWordsThePairIsAChoiceAndTheDotsAGap)
{
    terminal.typeLine("hablando");
    EXPECT_EQ(run(runLookAlikeWords), exit_code::endOfInput);
    EXPECT_TRUE(saysInOrder(terminal.pageWords, {"ablando o hablando", "1: La gente se entiende (hueco)",
                                                 "Tu respuesta (q para saltar la página): hablando", "Correcto.",
                                                 "tubo o tuvo", "2: Mi hermana (hueco) fiebre toda la noche."}));
}

}  // namespace
}  // namespace torvane::testing
