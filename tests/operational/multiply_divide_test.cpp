#include "operational/multiply_divide.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "operational/operational_menu.hpp"
#include "shell/globals.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

const std::string blanks12(12, ' ');

std::string multiplicationText(const ProblemPair& pair)
{
    return "¿ Qué número habría que multiplicar a " + std::to_string(pair.factor) + " para obtener " +
           std::to_string(pair.product) + " ?:";
}

std::string divisionText(const ProblemPair& pair)
{
    return "¿ Qué número habría que dividir a " + std::to_string(pair.dividend) + " para obtener " +
           std::to_string(pair.quotient) + " ?:";
}

class MultiplyDivide : public ExerciseTest {
protected:
    void typePage(const ProblemPair& pair)
    {
        terminal.typeLine(std::to_string(pair.missingFactor)).typeLine(std::to_string(pair.divisor));
    }

    // Wrong answers of this exercise sound 100 Hz for 100 ms.
    [[nodiscard]] int longTones() const
    {
        int count = 0;
        for (const auto& t : terminal.tones) {
            count += t.hz == 100 && t.durationMs == 100 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(MultiplyDivide, FirstPageAsksTheMissingFactorThenTheDivisor)
{
    terminal.snapshot().typeLine("7").snapshot().typeLine("8").snapshot();
    run(runMultiplyDivide);
    ASSERT_EQ(terminal.snapshots.size(), 3U);
    const Screen& asking = terminal.snapshots[0];

    EXPECT_EQ(asking.text(16, 5, 48), "ARITMÉTICA SENCILLA DE MULTIPLICACIóN Y DIVISIóN");
    EXPECT_TRUE(cellsHave(asking, 16, 5, 48, black, blue));
    EXPECT_EQ(asking.text(20, 25, 40), " Teclear  'q' para salir de esta página ") << "drawn inside the page frame";
    EXPECT_EQ(asking.text(5, 10, 61), "¿ Qué número habría que multiplicar a 6 para obtener 42 ?:   ");
    EXPECT_TRUE(cellsHave(asking, 5, 10, 58, green, black));
    EXPECT_EQ(asking.text(66, 10, 12), blanks12);
    EXPECT_TRUE(cellsHave(asking, 66, 10, 12, green, black)) << "the field is cleared in the question's colours";
    EXPECT_EQ(asking.cursor, (Position{66, 10}));
    EXPECT_EQ(asking.text(3, 15, 76), std::string(76, ' ')) << "no division question yet";

    const Screen& second = terminal.snapshots[1];
    EXPECT_EQ(second.text(66, 10, 12), padded("7", 12));
    EXPECT_TRUE(cellsHave(second, 66, 10, 1, yellow, black)) << "the right answer stays in yellow";
    EXPECT_EQ(second.text(5, 15, 56), "¿ Qué número habría que dividir a 64 para obtener 8 ?:  ");
    EXPECT_TRUE(cellsHave(second, 5, 15, 54, green, black));
    EXPECT_EQ(second.cursor, (Position{66, 15}));
    EXPECT_EQ(second.text(34, 20, 10), std::string(10, ' ')) << "no feedback before both are right";

    const Screen& done = terminal.snapshots[2];
    EXPECT_EQ(done.text(66, 15, 2), "8 ");
    EXPECT_TRUE(cellsHave(done, 66, 15, 1, yellow, black));
    expectCorrect(done, {34, 20});
    expectContinuePrompt(done);
    EXPECT_EQ(errorCount, 0);
    EXPECT_TRUE(terminal.tones.empty());
}

TEST_F(MultiplyDivide, FivePagesAnsweredRightEachEndWithCorrectAndTheLastWithTheScore)
{
    for (const ProblemPair& pair : problemPairs) {
        typePage(pair);
        snapshotAndContinue();
    }
    EXPECT_EQ(run(runMultiplyDivide), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), problemPairs.size());
    for (std::size_t p = 0; p < problemPairs.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const ProblemPair& pair = problemPairs[p];
        const Screen& shown = terminal.snapshots[p];
        const std::string multiplication = multiplicationText(pair);
        const std::string division = divisionText(pair);
        EXPECT_EQ(shown.text(5, 10, characterCount(multiplication)), multiplication);
        EXPECT_EQ(shown.text(5, 15, characterCount(division)), division);
        const std::string factor = std::to_string(pair.missingFactor);
        const std::string divisor = std::to_string(pair.divisor);
        EXPECT_EQ(shown.text(66, 10, 12), padded(factor, 12));
        EXPECT_EQ(shown.text(66, 15, 12), padded(divisor, 12));
        expectCorrect(shown, {34, 20});
    }
    const Screen& last = terminal.snapshots.back();
    expectScoreAndEndPrompt(last, 0, 0);
}

TEST_F(MultiplyDivide, WrongAnswersSoundTheLongToneEachTimeAndClearTheField)
{
    terminal.typeLine("6").typeLine("123").snapshot().typeLine("7").typeLine("9").snapshot().typeLine("8");
    terminal.snapshot();
    run(runMultiplyDivide);
    ASSERT_EQ(terminal.snapshots.size(), 3U);

    const Screen& again = terminal.snapshots[0];
    EXPECT_EQ(again.text(66, 10, 12), blanks12) << "cleared for the next attempt";
    EXPECT_TRUE(cellsHave(again, 66, 10, 12, yellow, black)) << "after an answer the blanks are the answer's colour";
    EXPECT_EQ(again.cursor, (Position{66, 10}));
    EXPECT_EQ(again.text(3, 15, 76), std::string(76, ' '));
    EXPECT_EQ(terminal.snapshots[1].cursor, (Position{66, 15})) << "a wrong divisor asks the division again";
    expectCorrect(terminal.snapshots[2], {34, 20});

    EXPECT_EQ(errorCount, 3);
    ASSERT_EQ(terminal.tones.size(), 3U);
    EXPECT_EQ(longTones(), 3) << "every wrong answer sounds 100 Hz for 100 ms";
    EXPECT_EQ(wrongAnswerTones(), 0) << "not the 50 ms tone of the other exercises";
}

// How a typed answer reads as a number, on page 1 (7) and page 2 (10).
struct Reading {
    std::size_t page;
    const char* typed;
    bool right;
};

void PrintTo(const Reading& reading, std::ostream* out)
{
    *out << "page " << reading.page << " \"" << reading.typed << '"';
}

class MultiplyDivideReading : public MultiplyDivide, public ::testing::WithParamInterface<Reading> {};

TEST_P(MultiplyDivideReading, JudgesTheMultiplicationByValue)
{
    const Reading& reading = GetParam();
    for (std::size_t p = 1; p < reading.page; ++p) {
        typePage(problemPairs[p - 1]);
        terminal.type("c");
    }
    terminal.typeLine(reading.typed).snapshot();
    run(runMultiplyDivide);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& after = terminal.snapshots[0];
    if (reading.right) {
        EXPECT_EQ(after.cursor, (Position{66, 15})) << "on to the division question";
        EXPECT_EQ(errorCount, 0);
        EXPECT_TRUE(terminal.tones.empty());
    } else {
        EXPECT_EQ(after.cursor, (Position{66, 10})) << "the same question again";
        EXPECT_EQ(after.text(3, 15, 76), std::string(76, ' '));
        EXPECT_EQ(errorCount, 1);
        EXPECT_EQ(longTones(), 1);
    }
    EXPECT_EQ(pageSkipCount, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Answers, MultiplyDivideReading, ::testing::Values(
    Reading{1, "7", true}, Reading{1, "07", true}, Reading{1, "+7", true}, Reading{1, " 7", true},
    Reading{1, "0007", true}, Reading{1, "$7", true},
    Reading{1, "   75", true},     // only four characters count: "   7"
    Reading{1, "00007", false},    // read as "0000"
    Reading{1, "7 ", false}, Reading{1, "siete", false}, Reading{1, "7.0", false}, Reading{1, "", false},
    Reading{1, "-7", false}, Reading{1, "Q", false}, Reading{1, "+", false}, Reading{1, "42", false},
    Reading{2, "$A", true}, Reading{2, "$a", true}, Reading{2, "10", true}, Reading{2, "A", false}));
// clang-format on

TEST_F(MultiplyDivide, QAtTheMultiplicationLeavesThePageWithoutTheDivision)
{
    terminal.typeLine("Q").typeLine("q").snapshot().type("c").snapshot();
    run(runMultiplyDivide);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& left = terminal.snapshots[0];
    EXPECT_EQ(left.text(66, 10, 12), padded("q", 12));
    EXPECT_EQ(left.text(3, 15, 76), std::string(76, ' ')) << "the division question is never shown";
    EXPECT_EQ(left.text(34, 20, 10), std::string(10, ' '));
    expectContinuePrompt(left);
    EXPECT_EQ(errorCount, 1) << "\"Q\" is a wrong answer";
    EXPECT_EQ(pageSkipCount, 1);

    const std::string second = multiplicationText(problemPairs[1]);
    EXPECT_EQ(terminal.snapshots[1].text(5, 10, characterCount(second)), second);
    EXPECT_EQ(terminal.snapshots[1].cursor, (Position{66, 10}));
}

TEST_F(MultiplyDivide, QAtTheLastDivisionGoesStraightToTheScore)
{
    for (std::size_t p = 0; p + 1 < problemPairs.size(); ++p) {
        typePage(problemPairs[p]);
        terminal.type("c");
    }
    terminal.typeLine(std::to_string(problemPairs.back().missingFactor)).typeLine("q").snapshot().type("c");
    EXPECT_EQ(run(runMultiplyDivide), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& last = terminal.snapshots[0];
    const std::string division = divisionText(problemPairs.back());
    EXPECT_EQ(last.text(5, 15, characterCount(division)), division) << "the score is written on page 5";
    EXPECT_EQ(last.text(34, 20, 10), std::string(10, ' '));
    expectScoreAndEndPrompt(last, 0, 1);
}

TEST_F(MultiplyDivide, ThirdOptionOfTheOperationalMenuRunsIt)
{
    const Screen opened = openFromMenuAndQuitEveryPage(operationalFamily(), "3", problemPairs.size());
    EXPECT_EQ(opened.text(16, 5, 48), "ARITMÉTICA SENCILLA DE MULTIPLICACIóN Y DIVISIóN");
}

// ---------------------------------------------------------------------------
// The content of the five pages.

TEST(MultiplyDivideContent, EveryAnswerIsTheExactQuotient)
{
    for (std::size_t p = 0; p < problemPairs.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const ProblemPair& pair = problemPairs[p];
        ASSERT_GT(pair.factor, 0);
        ASSERT_GT(pair.quotient, 0);
        EXPECT_EQ(pair.product % pair.factor, 0) << "the product is a multiple of the factor";
        EXPECT_EQ(pair.missingFactor, pair.product / pair.factor);
        EXPECT_EQ(pair.dividend % pair.quotient, 0) << "the division has no remainder";
        EXPECT_EQ(pair.divisor, pair.dividend / pair.quotient);
        EXPECT_GT(pair.missingFactor, 1);
        EXPECT_GT(pair.divisor, 1);
    }
}

TEST(MultiplyDivideContent, QuestionsEndBeforeTheirFieldAndAnswersFitIt)
{
    for (std::size_t p = 0; p < problemPairs.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const ProblemPair& pair = problemPairs[p];
        EXPECT_LT(5 + characterCount(multiplicationText(pair)), 66);
        EXPECT_LT(5 + characterCount(divisionText(pair)), 66);
        EXPECT_LE(std::to_string(pair.missingFactor).size(), problemAnswerCapacity);
        EXPECT_LE(std::to_string(pair.divisor).size(), problemAnswerCapacity);
    }
    EXPECT_EQ(cp437ToUtf8(multiplicationLead), "¿ Qué número habría que multiplicar a ");
    EXPECT_EQ(cp437ToUtf8(divisionLead), "¿ Qué número habría que dividir a ");
    EXPECT_LE(16 + characterCount(cp437ToUtf8(arithmeticHeading)), 79);
}

TEST(MultiplyDivideContent, KeepsTheGivenProblems)
{
    // factor, product, dividend, quotient of the five pages, as given.
    const int given[5][4] = {{6, 42, 64, 8}, {21, 210, 120, 12}, {18, 126, 55, 11}, {12, 60, 72, 8}, {60, 180, 99, 33}};
    for (std::size_t p = 0; p < problemPairs.size(); ++p) {
        const ProblemPair& pair = problemPairs[p];
        EXPECT_EQ((std::array<int, 4>{pair.factor, pair.product, pair.dividend, pair.quotient}),
                  (std::array<int, 4>{given[p][0], given[p][1], given[p][2], given[p][3]}))
            << "page " << p + 1;
    }
}

}  // namespace
}  // namespace torvane::testing
