#include "logic/problems_with_numbers.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "console/program_exit.hpp"
#include "shell/numbered.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

// The lines of a problem as one text, each followed by a blank.
std::string wholeText(const WordProblem& problem)
{
    std::string whole;
    for (const std::string_view line : problem.lines) {
        whole += utf8(line);
        whole += ' ';
    }
    return whole;
}

std::string keyOf(std::size_t number) { return std::string(numbered(problemsWithNumbers.problemKeys, number)); }

class ProblemsWithNumbers : public ExerciseTest {};

// The written-problem page itself is checked with the problems without
// numbers; here, this set's heading, lines and answers on it.
TEST_F(ProblemsWithNumbers, FiveProblemsAnsweredRightAsThePupilSeesThem)
{
    // Problem 1 leaves its last two lines empty, and they write nothing.
    writeAt(18, 12, lightGrey, black, "marca");

    terminal.snapshot();
    for (std::size_t n = 1; n <= problemCount; ++n) {
        terminal.typeLine(keyOf(n)).snapshot();
        if (n < problemCount) {
            terminal.type("c").snapshot();
        }
    }
    EXPECT_EQ(run(runProblemsWithNumbers), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 10U);

    const Screen& first = terminal.snapshots[0];
    EXPECT_EQ(first.text(25, 3, 30), std::string(30, ' '));
    EXPECT_EQ(first.text(25, 4, 30), "    PROBLEMAS CON NúMEROS     ");
    EXPECT_EQ(first.text(25, 5, 30), " ESCRIBE SU SOLUCIóN CORRECTA ");
    EXPECT_EQ(first.text(25, 6, 30), std::string(30, ' '));
    for (int row = 3; row <= 6; ++row) {
        EXPECT_TRUE(cellsHave(first, 25, row, 30, cyan, blue)) << "heading row " << row;
    }
    EXPECT_EQ(first.text(18, 10, 50), " Un escritor nació en el año 1547 y murió 69 años ");
    EXPECT_EQ(first.text(18, 11, 50), " después. ¿En qué año murió?                      ");
    EXPECT_TRUE(cellsHave(first, 18, 10, 49, brown, black));
    EXPECT_TRUE(cellsHave(first, 18, 11, 28, brown, black));
    EXPECT_EQ(first.text(18, 12, 5), "marca");
    EXPECT_TRUE(cellsHave(first, 18, 12, 5, lightGrey, black));
    EXPECT_EQ(first.text(18, 13, 50), std::string(50, ' '));
    EXPECT_EQ(first.text(27, 18, 26), " RESPUESTA :              ");
    EXPECT_TRUE(cellsHave(first, 39, 18, 10, red, lightGrey));
    EXPECT_EQ(first.cursor, (Position{39, 18}));

    for (std::size_t n = 1; n <= problemCount; ++n) {
        SCOPED_TRACE("problem " + std::to_string(n));
        const Screen& asking = terminal.snapshots[2 * n - 2];
        const WordProblem& problem = numbered(problemsWithNumbers.problems, n);
        for (std::size_t k = 0; k < problemLineCount; ++k) {
            const std::string_view line = problem.lines[k];
            if (!line.empty()) {
                EXPECT_EQ(asking.text(18, 10 + static_cast<int>(k), static_cast<int>(line.size())), utf8(line));
            }
        }
        EXPECT_EQ(asking.text(3, 21, 76), std::string(76, ' '));

        const Screen& answered = terminal.snapshots[2 * n - 1];
        EXPECT_EQ(answered.text(39, 18, 10), keyOf(n) + std::string(10 - keyOf(n).size(), ' '));
        if (n < problemCount) {
            expectCorrect(answered);
            expectContinuePrompt(answered);
        } else {
            expectScoreAndEndPrompt(answered, 0, 0);
            EXPECT_EQ(answered.text(18, 10, static_cast<int>(problem.lines[0].size())), utf8(problem.lines[0]))
                << "the score is on problem 5's page";
        }
    }
}

struct WrongNumber {
    const char* name;
    const char* typed;

    friend void PrintTo(const WrongNumber& wrong, std::ostream* out) { *out << '"' << wrong.typed << '"'; }
};

class ProblemsWithNumbersExactAnswer : public ProblemsWithNumbers, public ::testing::WithParamInterface<WrongNumber> {};

// "1616" is a text to match, not a number to compute.
TEST_P(ProblemsWithNumbersExactAnswer, IsWrongForProblemOne)
{
    terminal.typeLine(GetParam().typed).snapshot().typeLine("1616").snapshot();

    EXPECT_EQ(run(runProblemsWithNumbers), exit_code::endOfInput);
    expectWrongAnswers(1);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    EXPECT_EQ(terminal.snapshots[0].text(39, 18, 10), std::string(10, ' '));
    EXPECT_EQ(terminal.snapshots[0].cursor, (Position{39, 18}));
    EXPECT_EQ(terminal.snapshots[1].text(34, 21, 10), " CORRECTO ");
}

INSTANTIATE_TEST_SUITE_P(Answers, ProblemsWithNumbersExactAnswer,
                         ::testing::Values(WrongNumber{"ThousandsSeparator", "1.616"},
                                           WrongNumber{"LeadingZero", "01616"}, WrongNumber{"LeadingBlank", " 1616"},
                                           WrongNumber{"TrailingBlank", "1616 "}, WrongNumber{"WithUnit", "1616 años"},
                                           WrongNumber{"Sign", "+1616"}, WrongNumber{"NineCharacters", "161600000"},
                                           WrongNumber{"Hexadecimal", "$650"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---------------------------------------------------------------------------
// Content

TEST(ProblemsWithNumbersContent, KeysAndHeadingAreTheGivenOnes)
{
    const std::array<std::string_view, problemCount> keys{"1616", "600", "443", "6", "10"};
    for (std::size_t n = 1; n <= problemCount; ++n) {
        EXPECT_EQ(keyOf(n), numbered(keys, n)) << "problem " << n;
    }
    EXPECT_EQ(problemsWithNumbers.lineCapacity, 50U);
    EXPECT_EQ(problemsWithNumbers.headingColours, (Colours{cyan, blue}));
}

// That every line fits its 50 characters is proven where the table is.
TEST(ProblemsWithNumbersContent, EachProblemUsesItsLinesAndEndsWithItsQuestion)
{
    const std::array<std::size_t, problemCount> linesUsed{2, 3, 3, 4, 4};
    for (std::size_t n = 1; n <= problemCount; ++n) {
        const WordProblem& problem = numbered(problemsWithNumbers.problems, n);
        std::size_t used = 0;
        for (std::size_t k = 0; k < problemLineCount; ++k) {
            const std::string_view line = problem.lines[k];
            SCOPED_TRACE("problem " + std::to_string(n) + ", line " + std::to_string(k + 1) + ": " + utf8(line));
            if (line.empty()) {
                continue;
            }
            EXPECT_EQ(used, k) << "the empty lines come last";
            ++used;
            EXPECT_EQ(line[0], ' ');
            EXPECT_NE(line.back(), ' ');
        }
        EXPECT_EQ(used, numbered(linesUsed, n)) << "problem " << n;
        // One question, last: nothing ends a sentence after its opening mark.
        const std::string whole = wholeText(problem);
        const std::size_t opening = whole.find("¿");
        ASSERT_NE(opening, std::string::npos) << "problem " << n;
        EXPECT_EQ(whole.find("¿", opening + 1), std::string::npos) << "problem " << n;
        EXPECT_EQ(whole.find_first_of(".?", opening), whole.find_last_not_of(' ')) << "problem " << n;
        EXPECT_EQ(whole[whole.find_last_not_of(' ')], '?') << "problem " << n;
    }
}

// The numbers written in digits in a text, thousands written with a full stop.
std::vector<long> numbersIn(std::string_view line)
{
    std::vector<long> numbers;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] < '0' || line[i] > '9') {
            ++i;
            continue;
        }
        long value = 0;
        for (; i < line.size(); ++i) {
            if (line[i] >= '0' && line[i] <= '9') {
                value = value * 10 + (line[i] - '0');
            } else if (line[i] == '.' && i + 3 < line.size() &&
                       line.substr(i + 1, 3).find_first_not_of("0123456789") == std::string_view::npos) {
                continue;  // a thousands stop inside the number
            } else {
                break;
            }
        }
        numbers.push_back(value);
    }
    return numbers;
}

// Each problem's arithmetic, from the numbers its text gives.
struct Arithmetic {
    std::size_t problem;
    std::vector<long> digits;             // the numbers written in digits, in order
    std::vector<std::string_view> words;  // the numbers written in words, as they stand in the text
    std::function<long(const std::vector<long>&)> solve;
};

TEST(ProblemsWithNumbersContent, EachKeyIsTheArithmeticOfItsNumbers)
{
    const std::vector<Arithmetic> problems{
        {1, {1547, 69}, {}, [](const auto& v) { return v[0] + v[1]; }},
        // ida y vuelta: each journey there and back, dos veces por semana
        {2, {150}, {"ida y vuelta", "dos veces"}, [](const auto& v) { return v[0] * 2 * 2; }},
        {3, {525, 82}, {}, [](const auto& v) { return v[0] - v[1]; }},
        // azules, rojos y verdes; blancos y negros
        {4, {}, {"azules, rojos y", "verdes, y capuchones", "blancos y negros"}, [](const auto&) { return 3 * 2; }},
        {5, {56260, 5626}, {}, [](const auto& v) { return v[0] % v[1] == 0 ? v[0] / v[1] : -1; }},
    };
    for (const Arithmetic& arithmetic : problems) {
        SCOPED_TRACE("problem " + std::to_string(arithmetic.problem));
        const WordProblem& problem = numbered(problemsWithNumbers.problems, arithmetic.problem);
        std::vector<long> found;
        for (const std::string_view line : problem.lines) {
            for (const long number : numbersIn(line)) {
                found.push_back(number);
            }
        }
        EXPECT_EQ(found, arithmetic.digits);
        const std::string whole = wholeText(problem);
        for (const std::string_view words : arithmetic.words) {
            EXPECT_NE(whole.find(words), std::string::npos) << words;
        }
        const std::string key = keyOf(arithmetic.problem);
        EXPECT_EQ(key.find_first_not_of("0123456789"), std::string::npos) << "digits only: " << key;
        EXPECT_NE(key[0], '0');
        EXPECT_EQ(key, std::to_string(arithmetic.solve(found))) << "the arithmetic of the text gives the key";
    }
}

TEST(ProblemsWithNumbersContent, ThousandsAreWrittenWithAFullStop)
{
    const std::string whole = wholeText(numbered(problemsWithNumbers.problems, 5));
    EXPECT_NE(whole.find("56.260 pesetas"), std::string::npos);
    EXPECT_NE(whole.find("5.626 pesetas"), std::string::npos);
    EXPECT_NE(wholeText(numbered(problemsWithNumbers.problems, 3)).find("525 pesetas"), std::string::npos);
    EXPECT_NE(wholeText(numbered(problemsWithNumbers.problems, 2)).find("150 km"), std::string::npos);
}

}  // namespace
}  // namespace torvane::testing
