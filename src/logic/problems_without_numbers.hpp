#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/colour.hpp"
#include "console/fixed_string.hpp"
#include "shell/page.hpp"

namespace torvane {

// ---------------------------------------------------------------------------
// The written problem: five pages, each with a heading box, a problem of four
// lines and one answer typed under a " RESPUESTA :" label. Every exercise
// that uses it gives its own ProblemSet; the page and the way of asking are
// the same for all.

inline constexpr std::size_t problemCount = 5;
inline constexpr std::size_t problemLineCount = 4;
inline constexpr std::size_t problemKeyCapacity = 8;  // typed characters that count

using ProblemKey = FixedString<problemKeyCapacity>;

// One problem: four lines written as they stand (a line may be empty), the
// question last.
struct WordProblem {
    std::array<std::string_view, problemLineCount> lines;
};

// The constants of one written-problem exercise.
struct ProblemSet {
    Colours headingColours;
    std::string_view headingTitle;   // second line of the heading box, 30 characters
    std::string_view headingPrompt;  // third line, 30 characters
    std::size_t lineCapacity = 0;    // characters of a problem line that are written
    std::array<WordProblem, problemCount> problems;
    std::array<ProblemKey, problemCount> problemKeys;
    // A second accepted answer where the question allows one (empty where none).
    std::array<ProblemKey, problemCount> otherProblemKeys{};
};

// Whether every line of the set fits its line capacity, as content must.
[[nodiscard]] constexpr bool linesFit(const ProblemSet& set)
{
    for (const WordProblem& problem : set.problems) {
        for (const std::string_view line : problem.lines) {
            if (line.size() > set.lineCapacity) {
                return false;
            }
        }
    }
    return true;
}

// The answer under the " RESPUESTA :" label on row 18: the label is written
// anew before every attempt, the ten-character field follows it at column 39,
// and a right answer writes " CORRECTO " on row 21.
namespace labelled_answer {
inline constexpr Position labelPlace{27, 18};
inline constexpr Colours labelColours{black, white};  // the white background shows light grey
inline constexpr std::string_view label = " RESPUESTA :              ";
inline constexpr Position fieldPlace{39, 18};
inline constexpr Colours fieldColours{red, white};
inline constexpr std::string_view clearingText = "          ";
inline constexpr Position feedbackPlace{34, 21};
}  // namespace labelled_answer

// Asks one answer under the label until it is right or "q"; writes
// " CORRECTO " when it is right.
AnswerOutcome askLabelledAnswer(const AnswerJudge& judge, std::size_t capacity);

// The frame and the set's heading box, on the current screen.
void drawProblemHeading(const ProblemSet& set);
// Writes problem `number` (1 to 5) of the set and asks its answer.
AnswerOutcome askWordProblem(const ProblemSet& set, std::size_t number);
// The whole exercise of a set: five pages, the score on the last one.
void runWordProblems(const ProblemSet& set);

// ---------------------------------------------------------------------------
// Problems without numbers: questions of reasoning, answered by a letter or
// a word.

extern const ProblemSet problemsWithoutNumbers;

// The exercise, as the logic menu runs it.
void runProblemsWithoutNumbers();

}  // namespace torvane
