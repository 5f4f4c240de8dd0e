#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "shell/globals.hpp"
#include "shell/numbered.hpp"
#include "spelling/spelling_choice.hpp"
#include "spelling/spelling_menu.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

constexpr std::string_view heading = " ORTOGRAFíA DE  PALABRAS  ";
constexpr std::string_view clearing = "?                   ";
constexpr int tripleColumns[] = {15, 35, 55};

std::string word(std::size_t number) { return cp437ToUtf8(numbered(spellingChoiceWords, number)); }

std::string key(const SpellingChoicePage& page, int triple)
{
    const std::uint8_t keys[] = {page.keyWord1, page.keyWord2, page.keyWord3};
    return std::string(numbered(spellingChoiceWords, keys[triple]));  // code page 437, as typed
}

class SpellingChoice : public ExerciseTest {
protected:
    // The three right answers of a page; with `snapshots`, a snapshot before
    // each answer is typed.
    void answerPage(const SpellingChoicePage& page, bool snapshots = false)
    {
        for (int t = 0; t < 3; ++t) {
            if (snapshots) {
                terminal.snapshot();
            }
            terminal.typeLine(key(page, t));
        }
    }

    // Pages 1 to `count`, each answered right and followed by "c".
    void answerPagesAndContinue(std::size_t count)
    {
        for (std::size_t p = 0; p < count; ++p) {
            answerPage(spellingChoicePages[p]);
            terminal.type("c");
        }
    }

    // Triple t (0 to 2) of the page stands in green at its column, rows 13 to 15.
    static void expectTripleShown(const Screen& shown, const SpellingChoicePage& page, int t)
    {
        for (int w = 0; w < 3; ++w) {
            const std::string text = word(page.firstWord + 3 * t + w);
            EXPECT_EQ(shown.text(tripleColumns[t], 13 + w, 20), text + blanks(20 - characterCount(text)))
                << "triple " << t + 1 << ", word " << w + 1;
            EXPECT_TRUE(cellsHave(shown, tripleColumns[t], 13 + w, characterCount(text), 2, 0));
        }
    }

    static void expectColumnEmpty(const Screen& shown, int t)
    {
        for (int row = 13; row <= 17; ++row) {
            EXPECT_EQ(shown.text(tripleColumns[t], row, 20), blanks(20))
                << "column " << tripleColumns[t] << ", row " << row;
        }
    }

    static void expectAnswerInField(const Screen& shown, const SpellingChoicePage& page, int t)
    {
        const std::string answer = cp437ToUtf8(key(page, t));
        EXPECT_EQ(shown.text(tripleColumns[t], 17, 20), answer + blanks(20 - characterCount(answer)));
        EXPECT_TRUE(cellsHave(shown, tripleColumns[t], 17, 20, 14, 0));
    }

    static void expectNoFeedback(const Screen& shown) { EXPECT_EQ(shown.text(3, 19, 76), blanks(76)); }
};

TEST_F(SpellingChoice, FirstPageDrawsEachTripleOnlyAfterTheOneBeforeIsRight)
{
    const SpellingChoicePage& page = spellingChoicePages[0];
    answerPage(page, true);
    terminal.snapshot();  // at the continue prompt
    EXPECT_EQ(run(runSpellingChoice), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 4U);

    const Screen& first = terminal.snapshots[0];
    EXPECT_EQ(first.text(10, 2, 26), heading);
    EXPECT_TRUE(cellsHave(first, 10, 2, 26, 0, 1));
    EXPECT_EQ(first.text(2, 2, 8), "╔═══════");  // the frame on both sides of the heading
    EXPECT_EQ(first.text(36, 2, 1), "═");
    EXPECT_EQ(first.text(79, 24, 1), "╝");
    EXPECT_EQ(first.text(20, 25, 40), " Teclear  'q' para salir de esta página ");
    EXPECT_EQ(first.text(17, 5, 46), blanks(46));
    EXPECT_EQ(first.text(17, 6, 46), " ¿Cuál de estas tres palabras es la correcta? ");
    EXPECT_EQ(first.text(17, 7, 46), " Escribe en minúsculas la que es la correcta  ");
    EXPECT_EQ(first.text(17, 8, 46), blanks(46));
    for (int row = 5; row <= 8; ++row) {
        EXPECT_TRUE(cellsHave(first, 17, row, 46, 0, 6));
        EXPECT_EQ(first.at(16, row).background, 0);  // the box ends where its texts end
        EXPECT_EQ(first.at(63, row).background, 0);
    }
    EXPECT_EQ(first.text(15, 13, 8), "abarcar ");
    EXPECT_EQ(first.text(15, 14, 8), "avarcar ");
    EXPECT_EQ(first.text(15, 15, 9), "habarcar ");
    EXPECT_TRUE(cellsHave(first, 15, 13, 7, 2, 0));
    EXPECT_TRUE(cellsHave(first, 15, 15, 8, 2, 0));
    EXPECT_EQ(first.text(15, 17, 20), clearing);
    EXPECT_TRUE(cellsHave(first, 15, 17, 20, 14, 0));
    EXPECT_EQ(first.cursor, (Position{15, 17}));
    expectColumnEmpty(first, 1);
    expectColumnEmpty(first, 2);
    expectNoFeedback(first);

    const Screen& second = terminal.snapshots[1];
    EXPECT_EQ(second.text(15, 17, 20), "abarcar             ");
    EXPECT_TRUE(cellsHave(second, 15, 17, 20, 14, 0));
    EXPECT_EQ(second.text(35, 13, 9), "asorber  ");
    EXPECT_EQ(second.text(35, 14, 9), "absorber ");
    EXPECT_EQ(second.text(35, 15, 9), "agsorber ");
    EXPECT_EQ(second.text(35, 17, 20), clearing);
    EXPECT_EQ(second.cursor, (Position{35, 17}));
    expectTripleShown(second, page, 0);
    expectColumnEmpty(second, 2);
    expectNoFeedback(second);

    const Screen& third = terminal.snapshots[2];
    EXPECT_EQ(third.text(55, 13, 10), "atividad  ");
    EXPECT_EQ(third.text(55, 14, 10), "actividad ");
    EXPECT_EQ(third.text(55, 15, 10), "actividaz ");
    EXPECT_EQ(third.text(55, 17, 20), clearing);
    EXPECT_EQ(third.cursor, (Position{55, 17}));
    expectAnswerInField(third, page, 0);
    expectAnswerInField(third, page, 1);
    expectNoFeedback(third);

    const Screen& done = terminal.snapshots[3];
    for (int t = 0; t < 3; ++t) {
        expectTripleShown(done, page, t);
        expectAnswerInField(done, page, t);
    }
    expectCorrect(done, {35, 19});
    expectContinuePrompt(done);
    expectWrongAnswers(0);
    EXPECT_EQ(pageSkipCount, 0);
}

TEST_F(SpellingChoice, RightAnswersRunAllElevenPagesThenTheScoreWithoutAContinuePrompt)
{
    errorCount = 5;  // left over from an earlier exercise
    pageSkipCount = 2;
    for (std::size_t p = 0; p < spellingChoicePageCount; ++p) {
        terminal.snapshot();  // each page as it opens
        answerPage(spellingChoicePages[p]);
        snapshotAndContinue();  // its feedback, at the continue or end prompt
    }
    EXPECT_EQ(run(runSpellingChoice), std::nullopt);  // a continue prompt after page 11 would eat the last "c"
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 2 * spellingChoicePageCount);

    for (std::size_t p = 0; p < spellingChoicePageCount; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const SpellingChoicePage& page = spellingChoicePages[p];
        const Screen& opening = terminal.snapshots[2 * p];
        EXPECT_EQ(opening.text(10, 2, 26), heading);
        EXPECT_EQ(opening.text(17, 6, 46), " ¿Cuál de estas tres palabras es la correcta? ");
        expectTripleShown(opening, page, 0);
        expectColumnEmpty(opening, 1);  // the screen was cleared after the page before
        expectColumnEmpty(opening, 2);
        expectNoFeedback(opening);
        EXPECT_EQ(opening.text(3, 23, 76), blanks(76));  // no prompt left over

        const Screen& done = terminal.snapshots[2 * p + 1];
        for (int t = 0; t < 3; ++t) {
            expectTripleShown(done, page, t);
            expectAnswerInField(done, page, t);
        }
        expectCorrect(done, {35, 19});
        if (p + 1 < spellingChoicePageCount) {
            expectContinuePrompt(done);
            EXPECT_EQ(done.rowText(21).find("errores"), std::string::npos);
        }
    }

    const Screen& last = terminal.snapshots.back();
    expectEndPrompt(last);
    EXPECT_EQ(last.text(21, 21, 37), "   0 errores  0 saltos de páginas    ");  // the line ends before the last blank
    EXPECT_TRUE(cellsHave(last, 21, 21, 36, 15, 4));
    EXPECT_EQ(last.text(55, 14, 6), "género");
    expectWrongAnswers(0);
    EXPECT_EQ(pageSkipCount, 0);
    EXPECT_EQ(screen().toString(), Screen{}.toString());  // the end prompt leaves a cleared screen
}

TEST_F(SpellingChoice, SpellingMenuOptionOneRunsItAndReturnsToTheMenuAfterTheEndPrompt)
{
    terminal.type("1");
    answerPagesAndContinue(spellingChoicePageCount);  // the last "c" answers the end prompt
    terminal.snapshot().type("S");
    EXPECT_EQ(run([] { runFamilyMenu(spellingFamily()); }), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    EXPECT_NE(terminal.snapshots[0].toString().find(" EJERCICIOS ORTOGRáFICOS  "), std::string::npos);
    EXPECT_NE(terminal.snapshots[0].toString().find(" Ortografía palabras_3"), std::string::npos);
    EXPECT_EQ(errorCount, 0);
    EXPECT_EQ(pageSkipCount, 0);
}

TEST_F(SpellingChoice, QOnTheFirstTripleLeavesTheRestOfThePageUnseen)
{
    terminal.typeLine("q").snapshot().type("c").snapshot();
    EXPECT_EQ(run(runSpellingChoice), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& left = terminal.snapshots[0];
    expectContinuePrompt(left);
    expectTripleShown(left, spellingChoicePages[0], 0);
    expectColumnEmpty(left, 1);
    expectColumnEmpty(left, 2);
    expectNoFeedback(left);
    EXPECT_EQ(pageSkipCount, 1);
    expectWrongAnswers(0);

    const Screen& next = terminal.snapshots[1];
    expectTripleShown(next, spellingChoicePages[1], 0);
    EXPECT_EQ(next.text(15, 13, 5), "aora ");
}

TEST_F(SpellingChoice, QOnTheThirdTripleCountsOneSkipAndGivesNoFeedback)
{
    const SpellingChoicePage& page = spellingChoicePages[0];
    terminal.typeLine(key(page, 0)).typeLine(key(page, 1)).typeLine("q").snapshot();
    EXPECT_EQ(run(runSpellingChoice), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& left = terminal.snapshots[0];
    expectContinuePrompt(left);
    expectTripleShown(left, page, 2);
    expectNoFeedback(left);
    EXPECT_EQ(pageSkipCount, 1);
    EXPECT_EQ(errorCount, 0);
}

TEST_F(SpellingChoice, QOnTheLastPageGoesStraightToTheScore)
{
    answerPagesAndContinue(spellingChoicePageCount - 1);
    terminal.typeLine(key(spellingChoicePages.back(), 0)).typeLine("q").snapshot().type("c");
    EXPECT_EQ(run(runSpellingChoice), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& last = terminal.snapshots[0];
    expectScoreAndEndPrompt(last, 0, 1);
    EXPECT_EQ(last.text(35, 19, 10), blanks(10));
    EXPECT_EQ(last.text(35, 17, 1), "q");
    expectColumnEmpty(last, 2);
}

TEST_F(SpellingChoice, WrongAnswersAreAskedAgainAndCountedUntilRight)
{
    terminal.typeLine("avarcar").snapshot().typeLine("avarcar").typeLine("habarcar").snapshot().typeLine("abarcar");
    // Two more wrong answers on the second triple, then "q" on the third.
    terminal.typeLine("asorber").typeLine("abarcar").typeLine("absorber").typeLine("q");
    // The second page with one error, then the score after skipping the rest.
    terminal.type("c").typeLine("ahora").typeLine("").typeLine("q").type("c");
    for (std::size_t p = 2; p < spellingChoicePageCount; ++p) {
        terminal.typeLine("q");
        if (p + 1 < spellingChoicePageCount) {
            terminal.type("c");
        }
    }
    const auto code = run(runSpellingChoice);
    EXPECT_EQ(code, exit_code::endOfInput);  // the end prompt gets no key
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    for (const Screen& retry : terminal.snapshots) {
        EXPECT_EQ(retry.text(15, 17, 20), clearing);  // the wrong answer is cleared away
        EXPECT_EQ(retry.cursor, (Position{15, 17}));
        expectColumnEmpty(retry, 1);
    }
    expectWrongAnswers(6);
    EXPECT_EQ(pageSkipCount, 11);
    EXPECT_EQ(screen().text(21, 21, 37), "   6 errores  11 saltos de páginas   ");
}

// A typed answer that is not exactly the expected word, on triple 1 of page 1.
struct NearMiss {
    std::string_view name;
    std::string_view typed;
};

void PrintTo(const NearMiss& miss, std::ostream* out) { *out << '"' << cp437ToUtf8(miss.typed) << '"'; }

class SpellingChoiceExactness : public SpellingChoice, public ::testing::WithParamInterface<NearMiss> {};

TEST_P(SpellingChoiceExactness, CountsOneErrorAndAsksTheSameTripleAgain)
{
    terminal.typeLine(GetParam().typed).snapshot().typeLine("abarcar").snapshot();
    const SpellingChoicePage& page = spellingChoicePages[0];
    EXPECT_EQ(run([&] { askSpellingChoicePage(page); }), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    EXPECT_EQ(terminal.snapshots[0].text(15, 17, 20), clearing);
    expectColumnEmpty(terminal.snapshots[0], 1);
    expectTripleShown(terminal.snapshots[1], page, 1);  // the right answer then moves on
    expectWrongAnswers(1);
    EXPECT_EQ(pageSkipCount, 0);
}

INSTANTIATE_TEST_SUITE_P(NotTheWord, SpellingChoiceExactness,
                         ::testing::Values(NearMiss{"SecondSpelling", "avarcar"}, NearMiss{"ThirdSpelling", "habarcar"},
                                           NearMiss{"KeyOfTheNextTriple", "absorber"},
                                           NearMiss{"KeyOfAnotherPage", "género"_cp}, NearMiss{"Prefix", "abarca"},
                                           // Cut to 15 characters, this still differs from every word.
                                           NearMiss{"SixteenCharacters", "abarcarabarcarab"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace torvane::testing
