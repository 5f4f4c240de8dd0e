#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "operational/dates.hpp"
#include "operational/operational_menu.hpp"
#include "shell/globals.hpp"
#include "support/exercise_steps.hpp"
#include "support/question_page_checks.hpp"

namespace torvane::testing {
namespace {

void expectTabs(const Screen& shown)
{
    EXPECT_EQ(shown.text(11, 2, 8), " FECHAS ");
    EXPECT_EQ(shown.text(36, 2, 8), "  AÑOS  ");
    EXPECT_EQ(shown.text(60, 2, 8), " SIGLOS ");
    for (const int column : {11, 36, 60}) {
        EXPECT_TRUE(cellsHave(shown, column, 2, 8, yellow, magenta)) << "tab at " << column;
    }
    EXPECT_EQ(shown.text(19, 2, 17), "═════════════════") << "the frame's edge between the tabs";
}

using question_page::expectAnswerRow;

// Dates is the question page with its own questions; what the page does the
// same in every exercise ("q", wrong answers asked again) is checked through
// the measures.
class Dates : public ExerciseTest {
protected:
    void answerPages(std::size_t from, std::size_t to)
    {
        question_page::answerQuestions(terminal, dateItems, from, to);
    }
};

TEST_F(Dates, FirstPageShowsTheTabsAOneLineQuestionAndTheField)
{
    terminal.snapshot();
    EXPECT_EQ(run(runDates), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& page = terminal.snapshots[0];
    expectTabs(page);
    EXPECT_EQ(page.text(20, 25, 40), " Teclear  'q' para salir de esta página ");
    EXPECT_EQ(page.text(18, 10, 32), " ¿ Cuántos años tiene un siglo ?");
    EXPECT_TRUE(cellsHave(page, 18, 10, 32, brown, black));
    EXPECT_EQ(page.text(3, 10, 15), std::string(15, ' '));
    EXPECT_EQ(page.text(50, 10, 29), std::string(29, ' '));
    for (int row = 11; row <= 17; ++row) {
        EXPECT_EQ(page.text(3, row, 76), std::string(76, ' ')) << "row " << row;
    }
    expectAnswerRow(page, "");
    EXPECT_EQ(page.cursor, (Position{39, 18}));
    EXPECT_EQ(page.text(3, 21, 76), std::string(76, ' '));
}

TEST_F(Dates, AChoiceFillsFourRowsAndTakesOnlyItsSmallLetter)
{
    answerPages(1, 8);
    terminal.snapshot();
    for (const char* wrong : {"B", "b: XIX", "XIX", "b ", " b", "2"}) {
        terminal.typeLine(wrong);
    }
    terminal.typeLine("b").snapshot();
    run(runDates);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& page = terminal.snapshots[0];
    EXPECT_EQ(page.text(18, 10, 53), " Escribe (a,b,c) a qué siglo corresponde el año 1899:");
    EXPECT_EQ(page.text(18, 11, 53), std::string(21, ' ') + "a: XVIII" + std::string(24, ' '));
    EXPECT_EQ(page.text(18, 12, 53), std::string(21, ' ') + "b: XIX" + std::string(26, ' '));
    EXPECT_EQ(page.text(18, 13, 53), std::string(21, ' ') + "c: XVII" + std::string(25, ' '));
    for (int row = 10; row <= 13; ++row) {
        EXPECT_TRUE(cellsHave(page, 18, row, 53, brown, black)) << "row " << row;
    }
    expectAnswerRow(page, "");

    const Screen& done = terminal.snapshots[1];
    expectAnswerRow(done, "b");
    expectCorrect(done);
    expectWrongAnswers(6);
}

TEST_F(Dates, EveryPageShowsItsLinesAndCorrectThenTheScoreCoversTheLast)
{
    for (std::size_t k = 1; k <= dateItemCount; ++k) {
        terminal.snapshot().typeLine(dateItems[k - 1].answer.view());
        snapshotAndContinue();
    }
    EXPECT_EQ(run(runDates), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 2 * dateItemCount);
    for (std::size_t k = 1; k <= dateItemCount; ++k) {
        SCOPED_TRACE("question " + std::to_string(k));
        const QuestionItem& item = dateItems[k - 1];
        const Screen& asking = terminal.snapshots[2 * (k - 1)];
        const Screen& done = terminal.snapshots[2 * (k - 1) + 1];
        expectTabs(asking);
        for (int line = 0; line < 4; ++line) {
            const std::string expected = cp437ToUtf8(item.lines[line].view());
            const int row = 10 + line;
            if (expected.empty()) {
                EXPECT_EQ(asking.text(3, row, 76), std::string(76, ' ')) << "row " << row;
            } else {
                EXPECT_EQ(asking.text(18, row, characterCount(expected)), expected);
                EXPECT_TRUE(cellsHave(asking, 18, row, characterCount(expected), brown, black));
            }
        }
        expectAnswerRow(asking, "");
        expectAnswerRow(done, cp437ToUtf8(item.answer.view()));
        if (k < dateItemCount) {
            expectCorrect(done);
            expectContinuePrompt(done);
        } else {
            expectScoreAndEndPrompt(done, 0, 0);
        }
    }
}

// Texts that only look like "100", the answer of question 1.
class DatesNearMiss : public Dates, public ::testing::WithParamInterface<const char*> {};

TEST_P(DatesNearMiss, IsOneErrorAndTheSameQuestionAgain)
{
    terminal.typeLine(GetParam()).snapshot().typeLine("100").snapshot();
    run(runDates);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    EXPECT_EQ(terminal.snapshots[0].text(34, 21, 10), std::string(10, ' '));
    expectAnswerRow(terminal.snapshots[0], "");
    expectCorrect(terminal.snapshots[1]);
    EXPECT_EQ(errorCount, 1);
    EXPECT_EQ(pageSkipCount, 0);
}

INSTANTIATE_TEST_SUITE_P(ExactComparison, DatesNearMiss,
                         ::testing::Values("100 ", " 100", "cien", "C", "100 años", "Q", ""));

TEST_F(Dates, OptionSevenOfTheOperationalMenuRunsIt)
{
    const Screen opened = openFromMenuAndQuitEveryPage(operationalFamily(), "7", dateItemCount);
    expectTabs(opened);
}

// ---------------------------------------------------------------------------
// The content, against an oracle of its own.

std::string questionText(const QuestionItem& item)
{
    std::string text;
    for (const QuestionLine& line : item.lines) {
        text += cp437ToUtf8(line.view());
    }
    return text;
}

// A year of the calendar: a number and whether it is before Christ.
struct Year {
    int number;
    bool beforeChrist;

    // The year named as the questions name it: "año 30 a. C.", "año 1899".
    [[nodiscard]] std::string named() const { return "año " + std::to_string(number) + (beforeChrist ? " a. C." : ""); }
    [[nodiscard]] std::string namedWithEra() const
    {
        return "año " + std::to_string(number) + (beforeChrist ? " a. C." : " d. C.");
    }
};

// Years from one to the other, counted on a line that has no year 0: the
// year 1 a. C. is followed at once by the year 1 d. C.
int yearsFrom(Year from, Year to)
{
    const auto onTheLine = [](Year y) { return y.beforeChrist ? 1 - y.number : y.number; };
    return onTheLine(to) - onTheLine(from);
}

std::string roman(int value)
{
    // clang-format off
    static constexpr std::array<std::pair<int, std::string_view>, 13> numerals{{
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"},
        {50, "L"}, {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"},
    }};
    // clang-format on
    std::string text;
    for (const auto& [size, numeral] : numerals) {
        for (; value >= size; value -= size) {
            text += numeral;
        }
    }
    return text;
}

// The century of a year in Roman numerals: years 1 to 100 are the first
// century, 101 to 200 the second, and so on, on both sides of the birth of
// Christ; a century before Christ says so.
std::string centuryOf(Year year) { return roman((year.number - 1) / 100 + 1) + (year.beforeChrist ? " a. C." : ""); }

TEST(DatesOracle, CountsNoYearZeroAndCenturiesEndInTheirHundredthYear)
{
    EXPECT_EQ(yearsFrom({50, true}, {50, false}), 99);
    EXPECT_EQ(yearsFrom({1, true}, {1, false}), 1);
    EXPECT_EQ(yearsFrom({120, true}, {35, true}), 85);
    EXPECT_EQ(centuryOf({1899, false}), "XIX");
    EXPECT_EQ(centuryOf({1900, false}), "XIX");
    EXPECT_EQ(centuryOf({1901, false}), "XX");
    EXPECT_EQ(centuryOf({2000, false}), "XX");
    EXPECT_EQ(centuryOf({1, true}), "I a. C.");
    EXPECT_EQ(centuryOf({400, false}), "IV");
    EXPECT_EQ(roman(1999), "MCMXCIX");
}

TEST(DatesContent, PeriodsHaveTheirYears)
{
    const std::map<std::string, int> periods{
        {"un siglo", 100}, {"un bienio", 2}, {"un lustro", 5}, {"una década", 10}, {"un milenio", 1000}};
    for (std::size_t k = 1; k < 6; ++k) {
        const QuestionItem& item = dateItems[k - 1];
        const std::string text = questionText(item);
        SCOPED_TRACE(text);
        // The first as it was given, the others with their signs attached.
        const std::string start = k == 1 ? " ¿ Cuántos años tiene " : " ¿Cuántos años tiene ";
        const std::string end = k == 1 ? " ?" : "?";
        EXPECT_EQ(text.rfind(start, 0), 0U);
        int found = 0;
        for (const auto& [period, years] : periods) {
            if (text == start + period + end) {
                ++found;
                EXPECT_EQ(item.answer.view(), std::to_string(years));
            }
        }
        EXPECT_EQ(found, 1);
        EXPECT_TRUE(item.lines[1].empty() && item.lines[2].empty() && item.lines[3].empty());
    }
}

TEST(DatesContent, SpansAcrossTheBirthOfChristAreCountedWithoutYearZero)
{
    struct Span {
        std::size_t item;
        Year from;
        Year to;
    };
    const std::array<Span, 3> spans{{
        {6, {30, true}, {20, false}},
        {7, {63, true}, {14, false}},
        {8, {120, true}, {35, true}},
    }};
    for (const Span& span : spans) {
        const QuestionItem& item = dateItems[span.item - 1];
        const std::string text = questionText(item);
        SCOPED_TRACE(text);
        EXPECT_NE(text.find(span.from.namedWithEra()), std::string::npos);
        EXPECT_NE(text.find(span.to.namedWithEra()), std::string::npos);
        EXPECT_EQ(item.answer.view(), std::to_string(yearsFrom(span.from, span.to)));
        EXPECT_FALSE(item.lines[1].empty()) << "two to four lines";
    }
    // A road, not a person, so that no pupil answers with an age, which is
    // a year short of the span when the birthday has not come yet.
    EXPECT_NE(questionText(dateItems[6]).find("calzada romana se construyó en el año 63 a. C."), std::string::npos);
    EXPECT_NE(questionText(dateItems[6]).find("años pasaron entre una fecha y la otra?"), std::string::npos);
}

// The question given with blanks inside its signs (1) keeps them; every
// other question writes "¿" and "?" against its first and last words, as the
// RAE does, and opens each question it closes.
TEST(DatesContent, QuestionSignsArePairedAndAttachedBeyondTheGivenQuestion)
{
    for (std::size_t k = 1; k <= dateItemCount; ++k) {
        const std::string text = questionText(dateItems[k - 1]);
        SCOPED_TRACE("question " + std::to_string(k) + ": " + text);
        std::size_t opening = 0;
        for (std::size_t at = text.find("¿"); at != std::string::npos; at = text.find("¿", at + 1)) {
            ++opening;
        }
        EXPECT_EQ(opening, static_cast<std::size_t>(std::count(text.begin(), text.end(), '?')));
        EXPECT_EQ(opening, k < firstDateChoice ? 1U : 0U) << "the choices ask with \"Escribe\"";
        if (k == 1) {
            continue;
        }
        EXPECT_EQ(text.find("¿ "), std::string::npos);
        EXPECT_EQ(text.find(" ?"), std::string::npos);
    }
}

// An option line: 21 blanks, its letter, ": " and the option.
std::string optionOf(const QuestionLine& line, char letter)
{
    const std::string text = cp437ToUtf8(line.view());
    const std::string start = std::string(21, ' ') + letter + ": ";
    EXPECT_EQ(text.rfind(start, 0), 0U) << text;
    const std::string rest = text.substr(std::min(text.size(), start.size()));
    return rest.substr(0, rest.find_last_not_of(' ') + 1);
}

TEST(DatesContent, EachChoiceHasExactlyOneRightOption)
{
    struct Choice {
        std::size_t item;
        bool asksTheCentury;  // of the year; otherwise the year of the century
        Year year;            // the year asked, when the century is asked
        std::string century;  // the century asked, when a year is asked
    };
    const std::array<Choice, 4> choices{{
        {9, true, {1899, false}, ""},
        {10, true, {1492, false}, ""},
        {11, false, {}, "XVIII"},
        {12, true, {250, true}, ""},
    }};
    for (const Choice& choice : choices) {
        const QuestionItem& item = dateItems[choice.item - 1];
        const std::string first = cp437ToUtf8(item.lines[0].view());
        SCOPED_TRACE(first);
        EXPECT_EQ(first.rfind(" Escribe (a,b,c) ", 0), 0U);
        EXPECT_GE(choice.item, firstDateChoice);
        const std::string asked = choice.asksTheCentury ? choice.year.named() + ":" : "siglo " + choice.century + ":";
        EXPECT_EQ(first.substr(first.size() - asked.size()), asked);

        std::string right;
        for (int option = 0; option < 3; ++option) {
            const char letter = static_cast<char>('a' + option);
            const std::string shown = optionOf(item.lines[1 + option], letter);
            bool isRight = false;
            if (choice.asksTheCentury) {
                isRight = shown == centuryOf(choice.year);
            } else {
                isRight = centuryOf({std::stoi(shown), false}) == choice.century;
            }
            if (isRight) {
                right += letter;
            }
        }
        EXPECT_EQ(right.size(), 1U) << "right options: " << right;
        EXPECT_EQ(item.answer.view(), right);
    }
}

TEST(DatesContent, LinesAndAnswersFitTheirPlaces)
{
    for (std::size_t k = 1; k <= dateItemCount; ++k) {
        const QuestionItem& item = dateItems[k - 1];
        SCOPED_TRACE("question " + std::to_string(k));
        EXPECT_TRUE(fitsQuestionStyle(item, datesStyle));
        EXPECT_TRUE(item.otherForm.empty());
        for (const QuestionLine& line : item.lines) {
            EXPECT_LE(18 + static_cast<int>(line.size()) - 1, 78) << "inside the frame";
            if (!line.empty()) {
                const char last = line.view().back();
                EXPECT_TRUE(last == ' ' || last == '?' || last == ':') << "no text cut at 60 characters";
            }
        }
        EXPECT_FALSE(item.answer.empty());
        EXPECT_EQ(item.answer.view().find(' '), std::string_view::npos);
    }
    EXPECT_EQ(dateItems[0].lines[0].view(), " ¿ Cuántos años tiene un siglo ?"_cp);
    EXPECT_EQ(dateItems[0].answer.view(), "100");
}

}  // namespace
}  // namespace torvane::testing
