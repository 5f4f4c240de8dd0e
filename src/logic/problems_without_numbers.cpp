#include "logic/problems_without_numbers.hpp"

#include "shell/exercise.hpp"

namespace torvane {

// ---------------------------------------------------------------------------
// The written problem

namespace {

constexpr std::string_view headingBlank = "                              ";
constexpr int headingColumn = 25;
constexpr int headingRow = 3;
static_assert(headingBlank.size() == 30);
static_assert(labelled_answer::label.size() == 26 && labelled_answer::clearingText.size() == 10);

constexpr int problemColumn = 18;
constexpr int problemRow = 10;

}  // namespace

AnswerOutcome askLabelledAnswer(const AnswerJudge& judge, std::size_t capacity)
{
    const AnswerField field{
        .place = labelled_answer::fieldPlace,
        .colours = labelled_answer::fieldColours,
        .clearingText = labelled_answer::clearingText,
        .capacity = capacity,
    };
    // The label's trailing blanks reach column 52, so rewriting it also wipes
    // the echo of a long wrong answer before the field is cleared.
    AnswerOptions options;
    // The field's own words say what the label says.
    options.beforeAttempt = [] {
        drawAt(labelled_answer::labelPlace, labelled_answer::labelColours, labelled_answer::label);
    };
    const AnswerOutcome outcome = askAnswer(field, judge, options);
    if (outcome == AnswerOutcome::correct) {
        writeAt(labelled_answer::feedbackPlace, feedback::correctColours, feedback::correct);
    }
    return outcome;
}

void drawProblemHeading(const ProblemSet& set)
{
    drawPageFrame();
    const std::array<PlacedText, 4> heading{{
        {{headingColumn, headingRow}, set.headingColours, headingBlank},
        {{headingColumn, headingRow + 1}, set.headingColours, set.headingTitle},
        {{headingColumn, headingRow + 2}, set.headingColours, set.headingPrompt},
        {{headingColumn, headingRow + 3}, set.headingColours, headingBlank},
    }};
    write(heading);
}

AnswerOutcome askWordProblem(const ProblemSet& set, std::size_t number)
{
    const WordProblem& problem = numbered(set.problems, number);
    itemRow = problemRow;
    {
        const OneThought together;  // the problem's rows are one text
        for (scratchIndex = 1; scratchIndex <= problemLineCount; ++scratchIndex) {
            const std::string_view line = numbered(problem.lines, scratchIndex).substr(0, set.lineCapacity);
            writeAt(problemColumn, itemRow, brown, black, line);
            ++itemRow;
        }
    }
    return askLabelledAnswer(
        AnswerJudge::eitherOf(numbered(set.problemKeys, number), numbered(set.otherProblemKeys, number)),
        problemKeyCapacity);
}

// No page of its own clears the screen, and the score follows problem 5 on
// its own page, over its " CORRECTO ".
void runWordProblems(const ProblemSet& set)
{
    runExercise(problemCount, [&set](std::size_t number) {
        drawProblemHeading(set);
        askWordProblem(set, number);
    });
}

// ---------------------------------------------------------------------------
// Problems without numbers

// clang-format off
constexpr ProblemSet problemsWithoutNumbers{
    .headingColours = {yellow, magenta},
    .headingTitle   = "    PROBLEMAS SIN NúMEROS     "_cp,
    .headingPrompt  = " ESCRIBE SU SOLUCIóN CORRECTA "_cp,
    .lineCapacity   = 55,
    .problems = {{
        // Every pair played once and every match had a loser: 'c' won two, 'b' one, 'a' none.
        {{" Los equipos 'a', 'b' y 'c' jugaron una vez cada",
          " uno contra los otros dos. El equipo 'a' perdió"_cp,
          " contra 'b' y contra 'c', y 'b' perdió contra 'c'."_cp,
          " ¿Qué equipo ganó más partidos?"_cp}},
        // The same subjects for all, so passing fewer is failing more: d > c > a > b.
        {{" Los alumnos 'a', 'b', 'c' y 'd' tienen las mismas",
          " asignaturas. El alumno 'a' suspendió más que 'b'"_cp,
          " y menos que 'c', y 'd' aprobó menos que 'c'."_cp,
          " ¿Quién suspendió más asignaturas?"_cp}},
        // Two red, then Ana's unknown one, then a black one: the white one is hers.
        {{" Luis metió dos bolas rojas en un saco vacío."_cp,
          " Ana metió después una bola sin decir su color y"_cp,
          " luego otra negra. En el saco hay una bola blanca.",
          " ¿De qué color es la primera bola que metió Ana?"_cp}},
        // The same stretch for both, but 'b' also goes up and down.
        {{" Camino de 'a':  __________  (todo recto)",
          " ",
          " Camino de 'b':  └────┴────  (sube y baja)"_cp,
          " ¿Quién ha andado el camino más largo, 'a' o 'b'?"_cp}},
        // 'b' set off later from the same place and is already further on.
        {{" Del mismo sitio salió primero 'a' y después 'b'."_cp,
          " Ahora 'a' va por aquí: **********"_cp,
          "       'b' va por aquí: **=**=**=**=**=**"_cp,
          " ¿Quién ha ido más despacio, 'a' o 'b'?"_cp}},
    }},
    .problemKeys = {"c", "d", "blanca", "b", "a"},
    // "¿De qué color es...?" is answered with the colour's name as often as
    // with the ball's agreement.
    .otherProblemKeys = {"", "", "blanco", "", ""},
};
// clang-format on
static_assert(linesFit(problemsWithoutNumbers));
static_assert(problemsWithoutNumbers.headingTitle.size() == 30 && problemsWithoutNumbers.headingPrompt.size() == 30);

void runProblemsWithoutNumbers() { runWordProblems(problemsWithoutNumbers); }

}  // namespace torvane
