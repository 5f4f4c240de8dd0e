#include "spelling/singular_plural.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "shell/globals.hpp"
#include "shell/numbered.hpp"
#include "spelling/spelling_menu.hpp"
#include "support/exercise_steps.hpp"
#include "support/word_list_checks.hpp"

namespace torvane::testing {
namespace {

using word_list::rows;

constexpr std::string_view prompt = " ?                   ";
constexpr word_list::Places places{
    .wordColumn = 30, .fieldColumn = 42, .fieldWidth = 20, .promptForeground = brown, .answerForeground = red};

class WordListTest : public ExerciseTest {
protected:
    static WordListWords shown(std::size_t page) { return numbered(singularPluralShown, page); }
    static WordListWords answers(std::size_t page) { return numbered(singularPluralAnswers, page); }

    void answerPage(std::size_t page) { typeLines(answers(page)); }

    // Word i (0 to 5) of the page stands in white at column 30 with its
    // right answer in red on light grey at column 42, the rest of its field
    // in the prompt's brown.
    static void expectAnswered(const Screen& s, std::size_t page, std::size_t i)
    {
        const std::string_view answer = answers(page)[i];
        word_list::expectAnswered(s, places, i, shown(page)[i], answer);
        EXPECT_TRUE(cellsHave(s, 42 + width(answer), rows[i], 20 - width(answer), brown, black));
    }

    static void expectFeedback(const Screen& s) { word_list::expectCorrectInList(s); }
};

// ---------------------------------------------------------------------------
// The word-list page, through the layout of singular and plural: what the
// page does for every exercise made of it is checked here, once.

TEST_F(WordListTest, ShowsEachWordOnlyAfterTheOneBeforeIsRight)
{
    for (std::size_t i = 0; i < 6; ++i) {
        terminal.snapshot().typeLine(answers(1)[i]);
    }
    terminal.snapshot();
    EXPECT_EQ(run([] { askWordListPage(shown(1), answers(1), singularPluralLayout); }), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 6U);

    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE("word " + std::to_string(i + 1));
        const Screen& s = terminal.snapshots[i];
        for (std::size_t done = 0; done < i; ++done) {
            expectAnswered(s, 1, done);
        }
        const int row = rows[i];
        const std::string_view word = shown(1)[i];
        EXPECT_EQ(s.text(30, row, width(word)), utf8(word));
        EXPECT_TRUE(cellsHave(s, 30, row, width(word), white, black));
        EXPECT_EQ(s.text(41, row, 21), prompt);
        EXPECT_TRUE(cellsHave(s, 41, row, 21, brown, black));
        EXPECT_EQ(s.cursor, (Position{42, row}));  // typing starts on the question mark
        for (std::size_t later = i + 1; later < 6; ++later) {
            expectRowEmpty(s, rows[later]);
        }
        expectRowEmpty(s, 20);
    }
    EXPECT_EQ(itemColumn, 25);
    for (std::size_t i = 0; i < 6; ++i) {
        expectAnswered(screen(), 1, i);
    }
    expectFeedback(screen());
    EXPECT_EQ(errorCount, 0);
    EXPECT_EQ(pageSkipCount, 0);
}

TEST_F(WordListTest, AWrongAttemptSoundsCountsAndIsBlankedByThePrompt)
{
    terminal.typeLine("librOS").snapshot();
    terminal.typeLine("libros").typeLine("sofas").snapshot();
    terminal.typeLine("sofás"_cp).snapshot();
    EXPECT_EQ(run([] { askWordListPage(shown(1), answers(1), singularPluralLayout); }), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 3U);

    const Screen& retry = terminal.snapshots[0];
    EXPECT_EQ(retry.text(30, 8, 5), "libro");
    EXPECT_EQ(retry.text(41, 8, 21), prompt);
    EXPECT_TRUE(cellsHave(retry, 41, 8, 21, brown, black));
    EXPECT_EQ(retry.cursor, (Position{42, 8}));
    expectRowEmpty(retry, 10);

    const Screen& secondRetry = terminal.snapshots[1];
    expectAnswered(secondRetry, 1, 0);
    EXPECT_EQ(secondRetry.text(41, 10, 21), prompt);
    EXPECT_EQ(secondRetry.cursor, (Position{42, 10}));
    expectRowEmpty(secondRetry, 12);

    expectAnswered(terminal.snapshots[2], 1, 1);
    expectWrongAnswers(2);
    EXPECT_EQ(pageSkipCount, 0);
}

// An answer takes at most fifteen characters, all inside the prompt, which
// blanks them for the next attempt; every key past them rings the bell.
TEST_F(WordListTest, ThePromptBlanksALongAnswerWhollyForTheNextAttempt)
{
    terminal.typeLine("abcdefghijklmnopqrstuv").snapshot();  // 22 characters
    EXPECT_EQ(run([] { askWordListPage(shown(1), answers(1), singularPluralLayout); }), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    EXPECT_EQ(terminal.snapshots[0].text(41, 8, 23), std::string(prompt) + "  ");
    EXPECT_EQ(terminal.bellCount, 7);
    EXPECT_EQ(errorCount, 1);
}

TEST_F(WordListTest, QLeavesThePageWithItsLaterWordsUnseen)
{
    terminal.typeLine("libros").typeLine("sofás"_cp).typeLine("x").typeLine("q");
    AnswerOutcome outcome = AnswerOutcome::correct;
    EXPECT_EQ(run([&] { outcome = askWordListPage(shown(1), answers(1), singularPluralLayout); }), std::nullopt);
    EXPECT_EQ(outcome, AnswerOutcome::skipped);
    EXPECT_EQ(pageSkipCount, 1);
    EXPECT_EQ(errorCount, 1);
    const Screen& s = screen();
    expectAnswered(s, 1, 0);
    expectAnswered(s, 1, 1);
    EXPECT_EQ(s.text(30, 12, 4), "café");  // the word asked keeps the "q" typed beside it
    EXPECT_EQ(s.text(41, 12, 21), " q" + blanks(19));
    EXPECT_TRUE(cellsHave(s, 42, 12, 1, red, lightGrey));
    for (const int row : {14, 16, 18, 20}) {
        expectRowEmpty(s, row);
    }
}

TEST_F(WordListTest, AcceptsEveryFormGivenForAnAnswerAndKeepsFifteenTypedCharacters)
{
    // A page of its own: a fifteen-character answer, and two with a second form.
    const std::array<WordListWord, 6> testShown = {"uno", "dos", "tres", "cuatro", "cinco", "seis"};
    const std::array<WordListWord, 6> testAnswers = {"abcdefghijklmno", "b", "c", "b", "e", "f"};
    const std::array<AlsoAccepted, 2> alsoAccepted = {{{"b", "bb"}, {"f", "ff"}}};
    terminal.typeLine("abcdefghijklmnop");                 // the sixteenth is not kept: right
    terminal.typeLine("bb");                               // the second form of "b"
    terminal.typeLine("bb").typeLine("cc").typeLine("c");  // "bb" belongs to "b" only
    terminal.typeLine("b");                                // the table's form stays right
    terminal.typeLine("ff").typeLine("e");                 // not where "e" is expected
    terminal.typeLine("ff");
    EXPECT_EQ(run([&] { askWordListPage(testShown, testAnswers, singularPluralLayout, alsoAccepted); }), std::nullopt);
    EXPECT_EQ(errorCount, 3);
    EXPECT_EQ(screen().text(42, 8, 20), "abcdefghijklmno     ");  // what was kept stays in view
    expectFeedback(screen());
}

// ---------------------------------------------------------------------------
// Singular and plural

TEST_F(WordListTest, FirstPageShowsTheInstructionBoxAndTheFirstWord)
{
    terminal.snapshot();
    EXPECT_EQ(run(runSingularPlural), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& s = terminal.snapshots[0];
    EXPECT_EQ(trimmedRows(s), R"(
 ╔═══════                                                            ═════════╗
 ║        ESCRIBE EN  minúsculas, EN  SINGULAR  SI  LA  PALABRA  QUE          ║
 ║        APARECE ESTá EN PLURAL. O EN PLURAL SI APARECE EN SINGULAR          ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                           libro       ?                                    ║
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
 ║                                                                            ║
 ║                                                                            ║
 ╚════════════════════════════════════════════════════════════════════════════╝
 torvane2           Teclear  'q' para salir de esta página
)");
    for (int row = 2; row <= 5; ++row) {
        EXPECT_TRUE(cellsHave(s, 10, row, 60, red, lightGrey)) << row;
        EXPECT_EQ(s.at(9, row).background, black) << row;  // the box ends where its texts end
        EXPECT_EQ(s.at(70, row).background, black) << row;
    }
    EXPECT_TRUE(cellsHave(s, 30, 8, 5, white, black));
    EXPECT_TRUE(cellsHave(s, 41, 8, 21, brown, black));
    EXPECT_EQ(s.cursor, (Position{42, 8}));
}

TEST_F(WordListTest, FourPagesAnsweredRightEachEndWithTheirFeedbackThenTheScore)
{
    errorCount = 4;  // left over from an earlier exercise
    for (std::size_t page = 1; page <= singularPluralPageCount; ++page) {
        terminal.snapshot();
        answerPage(page);
        snapshotAndContinue();
    }
    EXPECT_EQ(run(runSingularPlural), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 2 * singularPluralPageCount);

    for (std::size_t page = 1; page <= singularPluralPageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const Screen& opening = terminal.snapshots[2 * (page - 1)];
        EXPECT_EQ(opening.text(10, 3, 60), " ESCRIBE EN  minúsculas, EN  SINGULAR  SI  LA  PALABRA  QUE ");
        EXPECT_EQ(opening.text(30, 8, width(shown(page)[0])), utf8(shown(page)[0]));
        expectRowEmpty(opening, 10);  // the page before was cleared away
        expectRowEmpty(opening, 20);

        const Screen& done = terminal.snapshots[2 * page - 1];
        for (std::size_t i = 0; i < 6; ++i) {
            expectAnswered(done, page, i);
        }
        expectFeedback(done);
        if (page < singularPluralPageCount) {
            expectContinuePrompt(done);
        } else {
            expectScoreAndEndPrompt(done, 0, 0);
        }
    }
}

TEST_F(WordListTest, AnInvariableWordIsAnsweredAsItIsShown)
{
    answerPage(1);
    terminal.type("c").typeLine("crises").typeLine("crisi").typeLine("crisis").snapshot();
    EXPECT_EQ(run(runSingularPlural), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    expectAnswered(terminal.snapshots[0], 2, 0);
    EXPECT_EQ(terminal.snapshots[0].text(30, 10, 5), "peces");
    EXPECT_EQ(errorCount, 2);
}

TEST_F(WordListTest, ScoreCountsEveryWrongAnswerAndEverySkippedPage)
{
    terminal.typeLine("Libros").typeLine("libros ").typeLine("Q").typeLine("").typeLine("q").type("c");
    answerPage(2);
    terminal.type("c").typeLine("q").type("c");
    terminal.typeLine("vírgenes"_cp).typeLine("raiz").typeLine("q").snapshot().type("c");
    EXPECT_EQ(run(runSingularPlural), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& last = terminal.snapshots[0];
    expectScoreAndEndPrompt(last, 5, 3);
    EXPECT_EQ(last.text(30, 20, 20), blanks(20));  // a skipped page has no feedback
    expectAnswered(last, 4, 0);
    EXPECT_EQ(wrongAnswerTones(), 5);
}

TEST_F(WordListTest, IsTheSecondOptionOfTheSpellingMenu)
{
    const Screen opened = openFromMenu(spellingFamily(), "2");
    EXPECT_EQ(opened.text(10, 3, 60), " ESCRIBE EN  minúsculas, EN  SINGULAR  SI  LA  PALABRA  QUE ");
    EXPECT_EQ(opened.text(30, 8, 5), "libro");
}

}  // namespace
}  // namespace torvane::testing
