#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "logic/letter_series.hpp"
#include "logic/logic_menu.hpp"
#include "shell/globals.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

constexpr std::array<int, 3> seriesRows{10, 13, 16};
constexpr std::array<int, 4> fieldColumns{46, 51, 56, 61};

std::string lineOf(std::size_t page, std::size_t g) { return cp437ToUtf8(seriesPages[page].seriesLines[g].view()); }

class LetterSeries : public ExerciseTest {
protected:
    void typeSeries(std::size_t page, std::size_t g, std::size_t count = 4)
    {
        for (std::size_t k = 0; k < count; ++k) {
            terminal.typeLine(seriesPages[page].seriesAnswers[g][k].view());
        }
    }

    void typePage(std::size_t page)
    {
        for (std::size_t g = 0; g < 3; ++g) {
            typeSeries(page, g);
        }
    }
};

TEST_F(LetterSeries, FirstPageShowsTheHeadingAndOnlyTheFirstSeries)
{
    terminal.snapshot();
    EXPECT_EQ(run(runLetterSeries), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& page = terminal.snapshots[0];

    EXPECT_EQ(page.text(27, 2, 26), std::string(26, ' '));
    EXPECT_EQ(page.text(27, 3, 26), " CONTINúA   EL  ORDEN  DE ");
    EXPECT_EQ(page.text(27, 4, 26), " LAS   SIGUIENTES  SERIES ");
    EXPECT_EQ(page.text(27, 5, 26), std::string(26, ' '));
    for (int row = 2; row <= 5; ++row) {
        EXPECT_TRUE(cellsHave(page, 27, row, 26, black, magenta)) << "row " << row;
    }
    EXPECT_EQ(page.text(2, 2, 25), "╔════════════════════════") << "the frame's edge beside the box";
    EXPECT_EQ(page.text(20, 25, 40), " Teclear  'q' para salir de esta página ");

    EXPECT_EQ(page.text(3, 10, 12), std::string(12, ' '));
    EXPECT_EQ(page.text(15, 10, 30), " 1:   a  b  c  d  a  e  f  g  ");
    EXPECT_EQ(page.text(45, 10, 21), "      _    _    _    ") << "the first field cleared over its underscore";
    EXPECT_EQ(page.text(66, 10, 13), std::string(13, ' '));
    EXPECT_TRUE(cellsHave(page, 15, 10, 30, green, black));
    EXPECT_EQ(page.text(21, 10, 1), "a");
    EXPECT_EQ(page.text(42, 10, 1), "g");
    EXPECT_TRUE(cellsHave(page, 45, 10, 1, black, lightGrey));
    EXPECT_TRUE(cellsHave(page, 46, 10, 4, red, lightGrey)) << "the field covers its underscore";
    EXPECT_TRUE(cellsHave(page, 50, 10, 16, black, lightGrey));
    EXPECT_EQ(page.cursor, (Position{46, 10}));
    for (const int row : {13, 16}) {
        EXPECT_EQ(page.text(3, row, 76), std::string(76, ' ')) << "series below are not drawn yet";
    }
    EXPECT_EQ(page.text(3, 21, 76), std::string(76, ' '));
}

// Heard, each of the four fields of a series says which blank of which series it asks for.
TEST_F(LetterSeries, EachFieldInWordsSaysWhichOfTheFourLettersItAsksFor)
{
    terminal.typeLine("a").typeLine("h").typeLine("i").typeLine("j");
    EXPECT_EQ(run(runLetterSeries), exit_code::endOfInput);
    std::vector<std::string> said;
    for (const Thought& thought : terminal.pageWords.thoughts) {
        if (thought.kind == ThoughtKind::field) {
            said.push_back(utf8(thought.words) + (thought.typed.empty() ? "" : " " + thought.typed));
        }
    }
    EXPECT_EQ(said, (std::vector<std::string>{
                        "Serie 1, hueco 1 (q para saltar la página): a", "Serie 1, hueco 2 (q para saltar la página): h",
                        "Serie 1, hueco 3 (q para saltar la página): i", "Serie 1, hueco 4 (q para saltar la página): j",
                        "Serie 2, hueco 1 (q para saltar la página):"}));
}

TEST_F(LetterSeries, EachRightLetterStaysAndTheNextSeriesComesOnlyWhenOneIsComplete)
{
    // One run: letters one by one, a snapshot before each.
    for (std::size_t k = 0; k < 4; ++k) {
        terminal.snapshot().typeLine(seriesPages[0].seriesAnswers[0][k].view());
    }
    terminal.snapshot();
    run(runLetterSeries);
    ASSERT_EQ(terminal.snapshots.size(), 5U);
    const std::vector<std::string> letters{"a", "h", "i", "j"};
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("answer " + std::to_string(k + 1));
        const Screen& asking = terminal.snapshots[k];
        EXPECT_EQ(asking.cursor, (Position{fieldColumns[k], 10}));
        EXPECT_EQ(asking.text(fieldColumns[k], 10, 4), "    ");
        for (std::size_t done = 0; done < k; ++done) {
            EXPECT_EQ(asking.text(fieldColumns[done], 10, 4), letters[done] + "   ");
            EXPECT_TRUE(cellsHave(asking, fieldColumns[done], 10, 4, red, lightGrey));
        }
        for (std::size_t later = k + 1; later < 4; ++later) {
            EXPECT_EQ(asking.text(fieldColumns[later], 10, 1), "_");
        }
        EXPECT_EQ(asking.text(3, 13, 76), std::string(76, ' '));
    }
    const Screen& second = terminal.snapshots[4];
    EXPECT_EQ(second.text(45, 10, 21), " a    h    i    j    ");
    EXPECT_EQ(second.text(15, 13, 30), " 2:   b  c  d  e  b  f  g  h  ");
    EXPECT_TRUE(cellsHave(second, 15, 13, 30, green, black));
    EXPECT_EQ(second.text(45, 13, 21), "      _    _    _    ");
    EXPECT_EQ(second.cursor, (Position{46, 13}));
    EXPECT_EQ(second.text(3, 16, 76), std::string(76, ' '));
    EXPECT_EQ(second.text(34, 21, 10), std::string(10, ' ')) << "no feedback before the twelfth letter";
}

TEST_F(LetterSeries, EveryPageEndsWithCorrectAndTheScoreCoversTheLast)
{
    for (std::size_t p = 0; p < seriesPageCount; ++p) {
        terminal.snapshot();
        typePage(p);
        snapshotAndContinue();
    }
    EXPECT_EQ(run(runLetterSeries), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 2 * seriesPageCount);
    for (std::size_t p = 0; p < seriesPageCount; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const Screen& asking = terminal.snapshots[2 * p];
        const Screen& done = terminal.snapshots[2 * p + 1];
        EXPECT_EQ(asking.text(15, 10, 30), lineOf(p, 0));
        EXPECT_EQ(asking.text(27, 3, 26), " CONTINúA   EL  ORDEN  DE ");
        for (std::size_t g = 0; g < 3; ++g) {
            EXPECT_EQ(done.text(15, seriesRows[g], 30), lineOf(p, g));
            std::string typed = " ";
            for (const SeriesLetter& letter : seriesPages[p].seriesAnswers[g]) {
                typed += cp437ToUtf8(letter.view()) + "    ";
            }
            EXPECT_EQ(done.text(45, seriesRows[g], 21), typed);
        }
        if (p + 1 < seriesPageCount) {
            expectCorrect(done);
            expectContinuePrompt(done);
        } else {
            EXPECT_EQ(done.text(21, 21, 36), "   0 errores  0 saltos de páginas   ") << "over the CORRECTO";
            EXPECT_TRUE(cellsHave(done, 21, 21, 36, white, red));
            EXPECT_FALSE(done.at(34, 21).blink);
            expectEndPrompt(done);
        }
    }
    EXPECT_EQ(errorCount, 0);
}

TEST_F(LetterSeries, TheEnyeIsTheOneCodePageCharacterAndNotAnN)
{
    typePage(0);
    terminal.type("c");
    typeSeries(1, 0, 3);
    terminal.snapshot().typeLine("n").typeLine("N").typeLine("Ñ"_cp).typeLine("ñ"_cp).snapshot();
    run(runLetterSeries);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    EXPECT_EQ(terminal.snapshots[0].cursor, (Position{61, 10}));
    EXPECT_EQ(terminal.snapshots[1].text(61, 10, 1), "ñ");
    EXPECT_EQ(terminal.snapshots[1].cursor, (Position{46, 13}));
    EXPECT_EQ(errorCount, 3);
}

// Texts that are not "a", the first letter asked.
class LetterSeriesNearMiss : public LetterSeries, public ::testing::WithParamInterface<const char*> {};

TEST_P(LetterSeriesNearMiss, IsOneErrorAndTheSameFieldAgain)
{
    terminal.typeLine(GetParam()).snapshot().typeLine("a").snapshot();
    run(runLetterSeries);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    EXPECT_EQ(terminal.snapshots[0].cursor, (Position{46, 10}));
    EXPECT_EQ(terminal.snapshots[0].text(46, 10, 4), "    ");
    EXPECT_EQ(terminal.snapshots[1].cursor, (Position{51, 10}));
    expectWrongAnswers(1);
    EXPECT_EQ(pageSkipCount, 0);
}

// Only two typed characters are judged, so "aa" and "a b" are both wrong.
INSTANTIATE_TEST_SUITE_P(ExactComparison, LetterSeriesNearMiss,
                         ::testing::Values("A", " a", "a ", "aa", "a b", "á", "", "Q"));

TEST_F(LetterSeries, AWrongLetterRepeatedCountsEveryTime)
{
    terminal.typeLine("b").typeLine("b").typeLine("b").typeLine("a").snapshot();
    run(runLetterSeries);
    expectWrongAnswers(3);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    EXPECT_EQ(terminal.snapshots[0].cursor, (Position{51, 10}));
}

TEST_F(LetterSeries, QInTheFirstSeriesLeavesTheOthersUndrawn)
{
    terminal.typeLine("a").typeLine("q").snapshot().type("c").snapshot();
    run(runLetterSeries);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& left = terminal.snapshots[0];
    EXPECT_EQ(left.text(45, 10, 21), " a    q    _    _    ");
    for (const int row : {13, 16}) {
        EXPECT_EQ(left.text(3, row, 76), std::string(76, ' ')) << "row " << row;
    }
    EXPECT_EQ(left.text(34, 21, 10), std::string(10, ' '));
    expectContinuePrompt(left);
    EXPECT_EQ(pageSkipCount, 1);

    const Screen& second = terminal.snapshots[1];
    EXPECT_EQ(second.text(15, 10, 30), " 1:   a  g  l  b  h  m  c  i  ");
    EXPECT_EQ(second.cursor, (Position{46, 10}));
}

TEST_F(LetterSeries, QInTheMiddleSeriesKeepsWhatWasAnsweredAndLeavesTheLastUndrawn)
{
    typeSeries(0, 0);
    typeSeries(0, 1, 2);
    terminal.typeLine("q").snapshot().type("c");
    run(runLetterSeries);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& left = terminal.snapshots[0];
    EXPECT_EQ(left.text(45, 10, 21), " a    h    i    j    ");
    EXPECT_EQ(left.text(45, 13, 21), " b    i    q    _    ");
    EXPECT_EQ(left.text(3, 16, 76), std::string(76, ' '));
    EXPECT_EQ(left.text(34, 21, 10), std::string(10, ' '));
    expectContinuePrompt(left);
}

TEST_F(LetterSeries, QOnTheLastPageGoesStraightToTheScore)
{
    typePage(0);
    terminal.type("c");
    typePage(1);
    terminal.type("c");
    typeSeries(2, 0);
    terminal.typeLine("q").snapshot().type("c");
    EXPECT_EQ(run(runLetterSeries), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& end = terminal.snapshots[0];
    EXPECT_EQ(end.text(15, 13, 30), lineOf(2, 1));
    EXPECT_EQ(end.text(3, 16, 76), std::string(76, ' '));
    expectScoreAndEndPrompt(end, 0, 1);
}

TEST_F(LetterSeries, OptionFiveOfTheLogicMenuRunsIt)
{
    const Screen opened = openFromMenuAndQuitEveryPage(logicFamily(), "5", seriesPageCount);
    EXPECT_EQ(opened.text(27, 4, 26), " LAS   SIGUIENTES  SERIES ");
}

// ---------------------------------------------------------------------------
// The content: each series is twelve terms of a rule over the Spanish
// alphabet, eight shown and four asked.

constexpr std::array<std::string_view, 27> alphabet{"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                    "j", "k", "l", "m", "n", "ñ", "o", "p", "q",
                                                    "r", "s", "t", "u", "v", "w", "x", "y", "z"};

struct SeriesRule {
    const char* rule;
    int (*term)(int i);  // the alphabet index of term i, from 0
};

// clang-format off
const std::array<std::array<SeriesRule, 3>, seriesPageCount> rules{{
    {{{"an a, then three letters on from the last", [](int i) { return i % 4 == 0 ? 0 : 1 + i / 4 * 3 + i % 4 - 1; }},
      {"a b, then three letters on from the last",  [](int i) { return i % 4 == 0 ? 1 : 2 + i / 4 * 3 + i % 4 - 1; }},
      {"each letter, then the one two on",          [](int i) { return i / 2 + (i % 2) * 2; }}}},
    {{{"three series from a, g and l, each up one",   [](int i) { return i / 3 + std::array{0, 6, 11}[i % 3]; }},
      {"three series from d, j and ñ, each down one", [](int i) { return 3 - i / 3 + std::array{0, 6, 11}[i % 3]; }},
      {"pairs: c b a down and g h i up, in turns",    [](int i) { return i / 2 % 2 == 0 ? 2 - i / 4 : 6 + i / 4; }}}},
    {{{"a b c d up, each followed by z y x w twice", [](int i) { return i % 3 == 0 ? i / 3 : 26 - i / 3; }},
      {"six h, then six i",                          [](int i) { return 7 + i / 6; }},
      {"a c e g i k up and l j h f d b down, in turns", [](int i) { return i % 2 == 0 ? i : 12 - i; }}}},
}};
// clang-format on

TEST(LetterSeriesContent, EachSeriesContinuesItsRuleOverTheSpanishAlphabet)
{
    for (std::size_t p = 0; p < seriesPageCount; ++p) {
        for (std::size_t g = 0; g < 3; ++g) {
            const SeriesRule& rule = rules[p][g];
            SCOPED_TRACE("page " + std::to_string(p + 1) + ", series " + std::to_string(g + 1) + ": " + rule.rule);
            std::string shown = " ";
            shown += static_cast<char>('1' + g);
            shown += ":   ";
            for (int i = 0; i < 8; ++i) {
                shown += std::string(alphabet.at(static_cast<std::size_t>(rule.term(i)))) + "  ";
            }
            EXPECT_EQ(lineOf(p, g), shown);  // its 30 characters are proven where the table is
            for (int i = 8; i < 12; ++i) {
                EXPECT_EQ(cp437ToUtf8(seriesPages[p].seriesAnswers[g][static_cast<std::size_t>(i - 8)].view()),
                          alphabet.at(static_cast<std::size_t>(rule.term(i))))
                    << "term " << i + 1;
            }
        }
    }
}

TEST(LetterSeriesContent, TheGivenSeriesStandAsTheyAre)
{
    // Page 2, series 1 ends on the letter after "n"; series 2 passes it going down.
    EXPECT_EQ(cp437ToUtf8(seriesPages[1].seriesAnswers[0][3].view()), "ñ");
    EXPECT_EQ(lineOf(1, 1), " 2:   d  j  ñ  c  i  n  b  h  ");
    EXPECT_EQ(lineOf(0, 0), " 1:   a  b  c  d  a  e  f  g  ");
    EXPECT_EQ(lineOf(2, 2), " 3:   a  l  c  j  e  h  g  f  ");
}

// In words a series says its letters one by one and the blanks after them,
// and each field its series and its blank.
TEST_F(LetterSeries, InWordsASeriesSaysItsLettersAndItsBlanks)
{
    typeLines(std::array{"a", "h", "i", "j"});
    EXPECT_EQ(run(runLetterSeries), exit_code::endOfInput);
    EXPECT_TRUE(saysInOrder(
        terminal.pageWords,
        {"Serie 1: a, b, c, d, a, e, f, g; siguen 4 huecos.", "Serie 1, hueco 1 (q para saltar la página): a",
         "Serie 1, hueco 4 (q para saltar la página): j", "Correcto.",
         "Serie 2: b, c, d, e, b, f, g, h; siguen 4 huecos.", "Serie 2, hueco 1 (q para saltar la página):"}));
}

}  // namespace
}  // namespace torvane::testing
