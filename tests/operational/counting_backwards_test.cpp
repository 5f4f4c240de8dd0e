#include "operational/counting_backwards.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "operational/operational_menu.hpp"
#include "shell/globals.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

const std::string emptyRow(76, ' ');  // columns 3 to 78, inside the frame

class CountingBackwards : public ExerciseTest {
protected:
    void typeTerms(std::size_t page, std::size_t from = 0, std::size_t to = 8)
    {
        for (std::size_t k = from; k < to; ++k) {
            terminal.typeLine(std::to_string(countdownPages[page].terms[k]));
        }
    }

    void typePagesBefore(std::size_t page)
    {
        for (std::size_t p = 0; p < page; ++p) {
            typeTerms(p);
            terminal.type("c");
        }
    }
};

TEST_F(CountingBackwards, FirstPageShowsTheBannerTheRuleAndAsksTheFirstTerm)
{
    terminal.snapshot();
    run(runCountingBackwards);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& page = terminal.snapshots[0];

    EXPECT_EQ(page.text(21, 2, 38), std::string(38, ' '));
    EXPECT_EQ(page.text(21, 3, 38), " CUENTA HACIA ATRáS SEGúN LA CONSIGNA ");
    EXPECT_EQ(page.text(21, 4, 38), std::string(38, ' '));
    for (int row = 2; row <= 4; ++row) {
        EXPECT_TRUE(cellsHave(page, 21, row, 38, black, magenta)) << "row " << row;
    }
    EXPECT_EQ(page.text(20, 2, 1), "═") << "the banner lies on the frame's top edge";
    EXPECT_EQ(page.text(59, 2, 1), "═");
    EXPECT_EQ(page.text(20, 25, 40), " Teclear  'q' para salir de esta página ");

    EXPECT_EQ(page.text(21, 6, 39), "De 7 en 7, comenzando en  49 hasta   0 ");
    EXPECT_TRUE(cellsHave(page, 21, 6, 38, white, black));
    EXPECT_EQ(page.text(3, 7, 76), emptyRow) << "page 1 has a one-line rule";

    EXPECT_EQ(page.text(35, 10, 18), padded("1: ", 18));
    EXPECT_TRUE(cellsHave(page, 35, 10, 3, green, black));
    EXPECT_TRUE(cellsHave(page, 38, 10, 15, yellow, black));
    EXPECT_EQ(page.cursor, (Position{38, 10}));
    for (int row = 11; row <= 20; ++row) {
        EXPECT_EQ(page.text(3, row, 76), emptyRow) << "row " << row;
    }
}

// Heard, each field says which number of the count it asks for.
TEST_F(CountingBackwards, EachFieldInWordsSaysWhichNumberOfTheCountItAsksFor)
{
    terminal.typeLine("49");
    EXPECT_EQ(run(runCountingBackwards), exit_code::endOfInput);
    std::vector<std::string> fields;
    for (const Thought& thought : terminal.pageWords.thoughts) {
        if (thought.kind == ThoughtKind::field) {
            fields.push_back(utf8(thought.words) + (thought.typed.empty() ? "" : " " + thought.typed));
        }
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"Número 1 (q para saltar la página): 49",
                                                "Número 2 (q para saltar la página):"}));
}

TEST_F(CountingBackwards, FourPagesAnsweredRightFillTheirRowsAndEndWithTheScore)
{
    for (std::size_t p = 0; p < countdownPages.size(); ++p) {
        typeTerms(p);
        snapshotAndContinue();
    }
    EXPECT_EQ(run(runCountingBackwards), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), countdownPages.size());

    for (std::size_t p = 0; p < countdownPages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const CountdownPage& content = countdownPages[p];
        const Screen& shown = terminal.snapshots[p];
        EXPECT_EQ(shown.text(21, 6, static_cast<int>(content.rule[0].size())), cp437ToUtf8(content.rule[0]));
        EXPECT_TRUE(cellsHave(shown, 21, 6, static_cast<int>(content.rule[0].size()), white, black));
        if (content.rule[1].empty()) {
            EXPECT_EQ(shown.text(3, 7, 76), emptyRow);
        } else {
            EXPECT_EQ(shown.text(21, 7, static_cast<int>(content.rule[1].size())), cp437ToUtf8(content.rule[1]));
            EXPECT_TRUE(cellsHave(shown, 21, 7, static_cast<int>(content.rule[1].size()), white, black));
        }
        for (int k = 1; k <= 8; ++k) {
            const int row = 9 + k;
            const std::string term = std::to_string(content.terms[static_cast<std::size_t>(k - 1)]);
            EXPECT_EQ(shown.text(35, row, 18), padded(std::to_string(k) + ": " + term, 18)) << "row " << row;
            EXPECT_TRUE(cellsHave(shown, 35, row, 3, green, black)) << "row " << row;
            EXPECT_TRUE(cellsHave(shown, 38, row, static_cast<int>(term.size()), yellow, black)) << "row " << row;
        }
        expectCorrect(shown, {34, 20});
    }
    for (std::size_t p = 0; p + 1 < countdownPages.size(); ++p) {
        expectContinuePrompt(terminal.snapshots[p]);
    }
    const Screen& last = terminal.snapshots.back();
    expectScoreAndEndPrompt(last, 0, 0);
}

TEST_F(CountingBackwards, TheStartingNumberComesFirstAndAWrongTermIsAskedAgain)
{
    terminal.typeLine("42").snapshot().typeLine("42").typeLine("49").snapshot();
    run(runCountingBackwards);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& again = terminal.snapshots[0];
    EXPECT_EQ(again.cursor, (Position{38, 10}));
    EXPECT_EQ(again.text(35, 10, 18), padded("1: ", 18)) << "the field is cleared";
    EXPECT_EQ(again.text(3, 11, 76), emptyRow);
    const Screen& next = terminal.snapshots[1];
    EXPECT_EQ(next.text(35, 10, 5), "1: 49");
    EXPECT_EQ(next.text(35, 11, 3), "2: ");
    EXPECT_EQ(next.cursor, (Position{38, 11}));
    expectWrongAnswers(2);
}

// The last term of page 1 is 0. Only a number worth 0 is right there: a text
// that is no number is wrong, as it is at every other term, and "q" leaves.
struct ZeroTerm {
    const char* typed;
    bool right;
};

void PrintTo(const ZeroTerm& term, std::ostream* out) { *out << '"' << term.typed << '"'; }

class CountingBackwardsZero : public CountingBackwards, public ::testing::WithParamInterface<ZeroTerm> {};

TEST_P(CountingBackwardsZero, IsRightOnlyForANumberWorthZero)
{
    typeTerms(0, 0, 7);
    terminal.typeLine(GetParam().typed).snapshot();
    run(runCountingBackwards);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& after = terminal.snapshots[0];
    if (GetParam().right) {
        EXPECT_EQ(after.text(34, 20, 10), " CORRECTO ");
        EXPECT_EQ(errorCount, 0);
        EXPECT_TRUE(terminal.tones.empty());
    } else {
        EXPECT_EQ(after.cursor, (Position{38, 17})) << "the eighth term is asked again";
        EXPECT_EQ(after.text(34, 20, 10), std::string(10, ' '));
        expectWrongAnswers(1);
    }
    EXPECT_EQ(pageSkipCount, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EighthTermOfPageOne, CountingBackwardsZero, ::testing::Values(
    ZeroTerm{"0", true}, ZeroTerm{"00", true}, ZeroTerm{"+0", true}, ZeroTerm{"-0", true}, ZeroTerm{" 0", true},
    ZeroTerm{"$0", true}, ZeroTerm{"0000", true},
    ZeroTerm{"", false}, ZeroTerm{" ", false}, ZeroTerm{"siete", false}, ZeroTerm{"cero", false},
    ZeroTerm{"O", false}, ZeroTerm{"0 ", false}, ZeroTerm{"+", false}, ZeroTerm{"Q", false}, ZeroTerm{"7", false}));
// clang-format on

TEST_F(CountingBackwards, QOnTheZeroTermLeavesThePage)
{
    typeTerms(0, 0, 7);
    terminal.typeLine("").typeLine("siete").typeLine("q").snapshot();
    run(runCountingBackwards);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    expectContinuePrompt(terminal.snapshots[0]);
    EXPECT_EQ(terminal.snapshots[0].text(34, 20, 10), std::string(10, ' '));
    EXPECT_EQ(errorCount, 2) << "the empty line and \"siete\" are wrong, not 0";
    EXPECT_EQ(wrongAnswerTones(), 2);
    EXPECT_EQ(pageSkipCount, 1);
}

// Terms are compared by value, on the second term of page 2 (98).
struct ByValue {
    const char* typed;
    bool right;
};

void PrintTo(const ByValue& term, std::ostream* out) { *out << '"' << term.typed << '"'; }

class CountingBackwardsByValue : public CountingBackwards, public ::testing::WithParamInterface<ByValue> {};

TEST_P(CountingBackwardsByValue, ComparesTheNumber)
{
    typePagesBefore(1);
    typeTerms(1, 0, 1);
    terminal.typeLine(GetParam().typed).snapshot();
    run(runCountingBackwards);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    EXPECT_EQ(terminal.snapshots[0].cursor, (Position{38, GetParam().right ? 12 : 11}));
    EXPECT_EQ(errorCount, GetParam().right ? 0 : 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SecondTermOfPageTwo, CountingBackwardsByValue, ::testing::Values(
    ByValue{"98", true}, ByValue{"098", true}, ByValue{" 98", true}, ByValue{"+98", true}, ByValue{"$62", true},
    ByValue{"0098", true},
    ByValue{"  985", true},   // only four characters count: "  98"
    ByValue{"00098", false},  // read as "0009"
    ByValue{"98 ", false}, ByValue{"9 8", false}, ByValue{"98.0", false}, ByValue{"102", false},
    ByValue{"-98", false}));
// clang-format on

TEST_F(CountingBackwards, TheStepChangesAfterTheFourthTermOfPageThree)
{
    typePagesBefore(2);
    typeTerms(2, 0, 4);
    terminal.typeLine("200").snapshot().typeLine("194").snapshot();
    run(runCountingBackwards);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    EXPECT_EQ(terminal.snapshots[0].cursor, (Position{38, 14})) << "200 keeps the first step, which has ended";
    EXPECT_EQ(terminal.snapshots[1].cursor, (Position{38, 15}));
    EXPECT_EQ(terminal.snapshots[1].text(35, 14, 6), "5: 194");
    EXPECT_EQ(errorCount, 1);
}

TEST_F(CountingBackwards, QMidPageLeavesTheRemainingRowsEmpty)
{
    typeTerms(0, 0, 2);
    terminal.typeLine("q").snapshot().type("c").snapshot();
    run(runCountingBackwards);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& left = terminal.snapshots[0];
    EXPECT_EQ(left.text(35, 11, 5), "2: 42");
    EXPECT_EQ(left.text(35, 12, 4), "3: q");
    for (int row = 13; row <= 20; ++row) {
        EXPECT_EQ(left.text(3, row, 76), emptyRow) << "row " << row;
    }
    expectContinuePrompt(left);
    EXPECT_EQ(pageSkipCount, 1);

    const Screen& second = terminal.snapshots[1];
    EXPECT_EQ(second.text(21, 6, 38), "De 4 en 4, comenzando en 102 hasta  74");
    EXPECT_EQ(second.text(35, 10, 3), "1: ");
    EXPECT_EQ(second.cursor, (Position{38, 10})) << "page 2 starts again at row 10";
}

TEST_F(CountingBackwards, QOnTheLastPageGoesStraightToTheScore)
{
    typePagesBefore(3);
    typeTerms(3, 0, 5);
    terminal.typeLine("q").snapshot().type("c");
    EXPECT_EQ(run(runCountingBackwards), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& last = terminal.snapshots[0];
    EXPECT_EQ(last.text(21, 6, 40), "De 15 en 15, comenzando en 985 hasta 940") << "the score is written on page 4";
    EXPECT_EQ(last.text(35, 14, 6), "5: 900");
    EXPECT_EQ(last.text(3, 16, 76), emptyRow);
    EXPECT_EQ(last.text(34, 20, 10), std::string(10, ' '));
    expectScoreAndEndPrompt(last, 0, 1);
}

TEST_F(CountingBackwards, SecondOptionOfTheOperationalMenuRunsIt)
{
    const Screen opened = openFromMenuAndQuitEveryPage(operationalFamily(), "2", countdownPages.size());
    EXPECT_EQ(opened.text(21, 3, 38), " CUENTA HACIA ATRáS SEGúN LA CONSIGNA ");
}

// ---------------------------------------------------------------------------
// The content of the four pages.

// The terms a rule describes, read from its text as a pupil reads it: "De s
// en s, comenzando en a hasta b", then perhaps "y de este hasta el c de t en t".
// The comma stands right after the step and a blank after it.
std::vector<int> termsOfRule(const std::string& first, const std::string& second)
{
    static const std::regex firstLine(R"(De (\d+) en (\d+), comenzando en +(\d+) hasta +(\d+))");
    static const std::regex secondLine(R"(y +de +este +hasta +el +(\d+) de (\d+) en (\d+))");
    std::smatch m;
    if (!std::regex_match(first, m, firstLine) || m[1] != m[2]) {
        ADD_FAILURE() << "unreadable rule: " << first;
        return {};
    }
    const int step = std::stoi(m[1]);
    const int start = std::stoi(m[3]);
    const int stop = std::stoi(m[4]);
    std::vector<int> terms;
    for (int n = start; n >= stop; n -= step) {
        terms.push_back(n);
    }
    EXPECT_EQ(terms.back(), stop) << "the count reaches its end: " << first;
    if (second.empty()) {
        return terms;
    }
    if (!std::regex_match(second, m, secondLine) || m[2] != m[3]) {
        ADD_FAILURE() << "unreadable rule: " << second;
        return {};
    }
    const int end = std::stoi(m[1]);
    const int nextStep = std::stoi(m[2]);
    for (int n = stop - nextStep; n >= end; n -= nextStep) {
        terms.push_back(n);
    }
    EXPECT_EQ(terms.back(), end) << "the count reaches its end: " << second;
    return terms;
}

TEST(CountdownContent, EveryPageHoldsTheEightTermsOfItsRule)
{
    for (std::size_t p = 0; p < countdownPages.size(); ++p) {
        const CountdownPage& page = countdownPages[p];
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::vector<int> expected = termsOfRule(cp437ToUtf8(page.rule[0]), cp437ToUtf8(page.rule[1]));
        const std::vector<int> terms(page.terms.begin(), page.terms.end());
        EXPECT_EQ(terms, expected);
        for (const int term : terms) {
            EXPECT_LE(std::to_string(term).size(), countdownAnswerCapacity);
        }
        for (const auto& line : page.rule) {
            EXPECT_LE(21 + line.size() - 1, 78U) << "inside the frame";
        }
    }
}

TEST(CountdownContent, RulesRightAlignTheirStartAndEndInThreePlaces)
{
    static const std::regex form(R"(De \d+ en \d+, comenzando en ( {0,2}\d+) hasta ( {0,2}\d+))");
    for (const CountdownPage& page : countdownPages) {
        const std::string line = cp437ToUtf8(page.rule[0]);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, form)) << line;
        EXPECT_EQ(m[1].length(), 3) << line;
        EXPECT_EQ(m[2].length(), 3) << line;
    }
}

// In words each field says which term it asks; its label says nothing more.
TEST_F(CountingBackwards, InWordsEachFieldSaysItsTerm)
{
    terminal.typeLine("49");
    EXPECT_EQ(run(runCountingBackwards), exit_code::endOfInput);
    EXPECT_TRUE(saysInOrder(terminal.pageWords, {"Número 1 (q para saltar la página): 49", "Correcto.",
                                                 "Número 2 (q para saltar la página):"}));
    EXPECT_TRUE(neverSays(terminal.pageWords, "1:"));
    EXPECT_TRUE(neverSays(terminal.pageWords, "2:"));
}

}  // namespace
}  // namespace torvane::testing
