#include "operational/counting_backwards.hpp"

#include <string>

#include "shell/exercise.hpp"

namespace torvane {

// The start and end numbers of a rule stand right-aligned in three places.
// clang-format off
constexpr std::array<CountdownPage, countdownPageCount> countdownPages = {{
    {{"De 7 en 7, comenzando en  49 hasta   0", ""},
     {49, 42, 35, 28, 21, 14, 7, 0}},
    {{"De 4 en 4, comenzando en 102 hasta  74", ""},
     {102, 98, 94, 90, 86, 82, 78, 74}},
    {{"De 4 en 4, comenzando en 216 hasta 204",
      "y  de  este  hasta  el  164 de 10 en 10"},
     {216, 212, 208, 204, 194, 184, 174, 164}},
    {{"De 15 en 15, comenzando en 985 hasta 940",
      "y  de  este  hasta  el  780 de 40 en 40"},
     {985, 970, 955, 940, 900, 860, 820, 780}},
}};
// clang-format on

namespace {

constexpr bool countsDown(const CountdownPage& page)
{
    for (std::size_t k = 1; k < page.terms.size(); ++k) {
        if (page.terms[k] >= page.terms[k - 1]) {
            return false;
        }
    }
    return page.terms.back() >= 0 && page.terms.front() <= 9999;  // every term fits the four typed characters
}
static_assert(std::all_of(countdownPages.begin(), countdownPages.end(), countsDown));

constexpr std::array<PlacedText, 3> banner = {{
    {{21, 2}, {black, magenta}, "                                      "},
    {{21, 3}, {black, magenta}, countdownHeading},
    {{21, 4}, {black, magenta}, "                                      "},
}};
static_assert(banner[0].text.size() == 38 && banner[1].text.size() == 38 && banner[2].text.size() == 38);

constexpr int ruleColumn = 21;
constexpr int ruleRow = 6;
constexpr int firstTermRow = 10;
constexpr int labelColumn = 35;
constexpr int answerColumn = 38;
// The fifteen blanks that clear an answer before each attempt.
constexpr std::string_view answerClearing = "               ";
static_assert(answerClearing.size() == 15);

void showRule(const CountdownPage& page)
{
    for (std::size_t line = 0; line < page.rule.size(); ++line) {
        if (!page.rule[line].empty()) {
            writeAt(ruleColumn, ruleRow + static_cast<int>(line), white, black, page.rule[line]);
        }
    }
}

}  // namespace

void drawCountdownPage()
{
    clearScreen();
    drawPageFrame();
    write(banner);
}

AnswerOutcome askCountdownTerms(const std::array<std::int16_t, 8>& terms)
{
    itemRow = firstTermRow;
    setForeground(yellow);
    setBackground(black);
    for (scratchIndex = 1; scratchIndex <= terms.size(); ++scratchIndex) {
        const AnswerField field{
            .place = {answerColumn, itemRow},
            .colours = {yellow, black},
            .clearingText = answerClearing,
            .capacity = countdownAnswerCapacity,
        };
        // The term's number and ": " in green before the field, at every
        // attempt; in words the field says which term it is.
        AnswerOptions options;
        options.beforeAttempt = [] {
            setForeground(green);
            moveCursor(labelColumn, itemRow);
            writeText(std::to_string(scratchIndex) + ": ");
        };
        options.purpose = std::string("Número "_cp) + std::to_string(scratchIndex);
        if (askAnswer(field, AnswerJudge::number(numbered(terms, scratchIndex)), options) == AnswerOutcome::skipped) {
            return AnswerOutcome::skipped;
        }
        ++itemRow;
    }
    writeAt({34, 20}, feedback::correctColours, feedback::correct);
    return AnswerOutcome::correct;
}

void runCountingBackwards()
{
    runExercise(countdownPages, [](const CountdownPage& page) {
        drawCountdownPage();
        showRule(page);
        askCountdownTerms(page.terms);
    });
}

}  // namespace torvane
