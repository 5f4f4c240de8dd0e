#include "shell/number_pages.hpp"

#include <algorithm>
#include <string>

#include "shell/exercise.hpp"

namespace torvane {

namespace {

// The places of a writing page. Every item row is laid out from itemColumn:
// the shown number, " : " after it, then the answer field.
struct WritingLayout {
    Position headingPlace;
    Colours headingColours;
    std::string_view rule;
    PlacedText helpHint;
    int itemColumn;
    int firstItemRow;
    int shownOffset;
    int separatorOffset;
    int fieldOffset;
    Colours numberColours;
    std::string_view separator;
    Colours fieldColours;
    std::string_view clearingText;
    Position helpPlace;
    Colours helpColours;
    std::string_view helpLabel;
};

constexpr WritingLayout writing{
    .headingPlace = {10, 3},
    .headingColours = {brown, black},
    .rule = "=============================================================",
    .helpHint = {{19, 6}, {brown, black}, "Si deseas ayuda teclea '0' y pulsa <RETURN>"},
    .itemColumn = 20,
    .firstItemRow = 10,
    .shownOffset = 9,
    .separatorOffset = 19,
    .fieldOffset = 22,
    .numberColours = {green, black},
    .separator = " : ",
    .fieldColours = {yellow, black},
    .clearingText = "                           ",
    .helpPlace = {32, 8},
    .helpColours = {white, black},
    .helpLabel = "AYUDA >> ",
};

static_assert(writing.rule.size() == writingHeadingWidth);
static_assert(writing.clearingText.size() == 27);
// The help line is blanked over the widest help: the label and a full answer.
constexpr int helpWidth = static_cast<int>(writing.helpLabel.size() + numberTextCapacity);
static_assert(writing.helpPlace.column + helpWidth - 1 < 79, "the help stays inside the frame");
// A shown number of its widest ends before " : ".
static_assert(writing.separatorOffset - writing.shownOffset == shownNumberWidth);

// The places of a choice page: question q stands at questionColumns[q], its
// options on rows 10 to 13 and its answer field on row 15.
struct ChoiceLayout {
    std::array<PlacedText, 3> instructionBox;
    std::array<int, choiceQuestionCount> questionColumns;
    int firstOptionRow;
    Colours optionColours;
    Colours rightOptionColours;
    int fieldRow;
    Colours fieldColours;
    std::string_view clearingText;
    Position feedbackPlace;
};

constexpr Colours boxColours{yellow, blue};
constexpr ChoiceLayout choice{
    .instructionBox = {{
        {{16, 4}, boxColours, "                                                     "},
        {{16, 5}, boxColours, " ESCRIBE LA LETRA (a,b,c,d) DE LA RESPUESTA ADECUADA "},
        {{16, 6}, boxColours, "                                                     "},
    }},
    .questionColumns = {16, 45},
    .firstOptionRow = 10,
    .optionColours = {brown, black},
    .rightOptionColours = {white, black},
    .fieldRow = 15,
    .fieldColours = {yellow, black},
    .clearingText = "                         ",
    .feedbackPlace = {35, 18},
};

consteval bool instructionBoxIsEvenlyWide()
{
    return std::all_of(choice.instructionBox.begin(), choice.instructionBox.end(),
                       [](const PlacedText& line) { return line.text.size() == 53; });
}
static_assert(instructionBoxIsEvenlyWide());
// A choice is read into a number text: its clearing covers all it may hold,
// and the second question's field ends inside the frame.
static_assert(choice.clearingText.size() == numberTextCapacity);
static_assert(choice.questionColumns[0] + numberTextCapacity < choice.questionColumns[1]);
static_assert(choice.questionColumns[1] + numberTextCapacity < 79);

constexpr std::array<std::string_view, choiceOptionCount> optionLabels = {"a) ", "b) ", "c) ", "d) "};
// A labelled option of question 1 ends before question 2 begins.
static_assert(choice.questionColumns[0] + 3 + static_cast<int>(numberTextCapacity) <= choice.questionColumns[1]);

void blankHelpLine()
{
    setForeground(writing.helpColours.foreground);
    setBackground(writing.helpColours.background);
    repeatAt(writing.helpPlace.column, writing.helpPlace.row, ' ', helpWidth);
}

void writeOption(int column, std::size_t index, Colours colours, std::string_view text)
{
    writeAt({column, choice.firstOptionRow + static_cast<int>(index)}, colours,
            std::string(optionLabels[index]) + std::string(text));
}

// The option that a key letter names: 0 to 3, or choiceOptionCount for any other text.
std::size_t optionIndexOf(std::string_view key)
{
    const auto found = std::find(optionLabels.begin(), optionLabels.end(), std::string(key) + ") ");
    return static_cast<std::size_t>(found - optionLabels.begin());
}

}  // namespace

std::vector<std::string_view> acceptedForms(const NumberWritingSet& set, std::size_t item)
{
    std::vector<std::string_view> forms{numbered(set.answers, item).view()};
    for (const OtherAcceptedForm& other : set.otherForms) {
        if (other.item == item) {
            forms.push_back(other.form.view());
        }
    }
    return forms;
}

void writeNumbersPage(const NumberWritingSet& set, std::uint8_t first, std::uint8_t last)
{
    clearScreen();
    drawPageFrame();
    write(PlacedText{writing.headingPlace, writing.headingColours, set.heading});
    write(
        PlacedText{{writing.headingPlace.column, writing.headingPlace.row + 1}, writing.headingColours, writing.rule});
    write(writing.helpHint);
    itemColumn = static_cast<std::int16_t>(writing.itemColumn);
    itemRow = static_cast<std::int16_t>(writing.firstItemRow);
    last = static_cast<std::uint8_t>(std::min<std::size_t>(last, numberWritingItemCount));
    if (first == 0 || first > last) {
        return;
    }
    for (scratchIndex = first;; ++scratchIndex) {
        const std::size_t item = scratchIndex;
        const std::string_view answer = numbered(set.answers, item);
        blankHelpLine();
        writeAt({itemColumn + writing.shownOffset, itemRow}, writing.numberColours,
                numbered(set.shown, item).view().substr(0, shownNumberWidth));
        writeAt({itemColumn + writing.separatorOffset, itemRow}, writing.numberColours, writing.separator);
        const AnswerField field{
            .place = {itemColumn + writing.fieldOffset, itemRow},
            .colours = writing.fieldColours,
            .clearingText = writing.clearingText,
            .capacity = numberTextCapacity,
        };
        const AnswerOptions options{
            .beforeAttempt = {},
            .help =
                [answer] {
                    blankHelpLine();
                    drawAt(writing.helpPlace, writing.helpColours,
                           std::string(writing.helpLabel) + std::string(answer));
                    sayHelp(answer);
                    setForeground(writing.fieldColours.foreground);
                    setBackground(writing.fieldColours.background);
                },
        };
        if (askAnswer(field, AnswerJudge::anyOf(acceptedForms(set, item)), options) == AnswerOutcome::skipped) {
            return;
        }
        ++itemRow;
        if (scratchIndex == last) {
            break;
        }
    }
}

void chooseSpellingPage(const ChoicePage& page)
{
    clearScreen();
    drawPageFrame();
    write(choice.instructionBox);
    for (std::size_t q = 0; q < choiceQuestionCount; ++q) {
        const ChoiceQuestion& question = page.questions[q];
        const int column = choice.questionColumns[q];
        for (std::size_t o = 0; o < choiceOptionCount; ++o) {
            writeOption(column, o, choice.optionColours, question.options[o]);
        }
        const AnswerField field{
            .place = {column, choice.fieldRow},
            .colours = choice.fieldColours,
            .clearingText = choice.clearingText,
            .capacity = numberTextCapacity,
        };
        if (askAnswer(field, question.key) == AnswerOutcome::skipped) {
            return;
        }
        const std::size_t right = optionIndexOf(question.key);
        if (right < choiceOptionCount) {
            writeOption(column, right, choice.rightOptionColours, question.options[right]);
        }
    }
    writeAt(choice.feedbackPlace, feedback::correctColours, feedback::correct);
}

void askNumberExercisePage(const NumberWritingSet& set, std::span<const ChoicePage> choicePages,
                           const NumberExercisePage& page)
{
    if (page.isWriting()) {
        writeNumbersPage(set, page.first, page.last);
    } else if (page.choice <= choicePages.size()) {
        chooseSpellingPage(choicePages[page.choice - 1U]);
    }
}

}  // namespace torvane
