#include "operational/multiply_divide.hpp"

#include <algorithm>
#include <string>

#include "shell/exercise.hpp"

namespace torvane {

// clang-format off
constexpr std::array<ProblemPair, problemPairCount> problemPairs = {{
    // factor product missing   dividend quotient divisor
    {  6,    42,     7,         64,      8,       8},
    { 21,   210,    10,        120,     12,      10},
    { 18,   126,     7,         55,     11,       5},
    { 12,    60,     5,         72,      8,       9},
    { 60,   180,     3,         99,     33,       3},
}};
// clang-format on

namespace {

constexpr bool isExact(const ProblemPair& pair)
{
    return pair.factor * pair.missingFactor == pair.product && pair.quotient * pair.divisor == pair.dividend;
}
static_assert(std::all_of(problemPairs.begin(), problemPairs.end(), isExact));

constexpr PlacedText heading{{16, 5}, {black, blue}, arithmeticHeading};

// Where each question stands and where its answer is typed.
struct QuestionPlace {
    int row;
    std::string_view lead;
};
constexpr QuestionPlace multiplication{10, multiplicationLead};
constexpr QuestionPlace division{15, divisionLead};
constexpr int questionColumn = 5;
constexpr int answerColumn = 66;
// The twelve blanks that clear an answer before each attempt.
constexpr std::string_view answerClearing = "            ";
static_assert(answerClearing.size() == 12);

// A wrong answer here sounds twice as long as in the other exercises.
constexpr int wrongToneMs = 100;

// Writes the question in green on black and asks it until it is right or "q".
AnswerOutcome askQuestion(const QuestionPlace& place, int given, int result, std::int16_t expected)
{
    setForeground(green);
    setBackground(black);
    moveCursor(questionColumn, place.row);
    const std::string question = std::string(place.lead) + std::to_string(given) + std::string(resultLead) +
                                 std::to_string(result) + std::string(questionEnd);
    writeText(question);
    console().think(ThoughtKind::text, question);
    const AnswerField field{
        .place = {answerColumn, place.row},
        .colours = {yellow, black},
        .clearingText = "",
        .capacity = problemAnswerCapacity,
    };
    // The blanks go down in the colours current at each attempt: the question's
    // green at the first, the answer's yellow after a wrong one.
    AnswerOptions options;
    options.beforeAttempt = [&] { writeAt(answerColumn, place.row, answerClearing); };
    options.wrongToneMs = wrongToneMs;
    return askAnswer(field, AnswerJudge::number(expected), options);
}

}  // namespace

void drawArithmeticPage()
{
    clearScreen();
    drawPageFrame();
    write(heading);
}

AnswerOutcome askProblemPair(const ProblemPair& pair)
{
    if (askQuestion(multiplication, pair.factor, pair.product, pair.missingFactor) == AnswerOutcome::skipped ||
        askQuestion(division, pair.dividend, pair.quotient, pair.divisor) == AnswerOutcome::skipped) {
        return AnswerOutcome::skipped;
    }
    writeAt({34, 20}, feedback::correctColours, feedback::correct);
    return AnswerOutcome::correct;
}

void runMultiplyDivide()
{
    runExercise(problemPairs, [](const ProblemPair& pair) {
        drawArithmeticPage();
        askProblemPair(pair);
    });
}

}  // namespace torvane
