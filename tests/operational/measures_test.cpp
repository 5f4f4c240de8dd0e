/*
 * Checks the question page twice over: first alone, on a small table with its own style, then
 * through the whole measures exercise. A test queues keys and snapshots on the scripted terminal
 * first, and only then runs the code, which plays them back as it reads input; the checks compare
 * the stored screens, the live screen and the global counters. Question numbers count from 1 while
 * the tables count from 0. The last part leaves the screen aside and compares the question table
 * with answers calculated from a separate table of units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "console/key.hpp"
#include "operational/measures.hpp"
#include "operational/operational_menu.hpp"
#include "shell/globals.hpp"
#include "support/exercise_steps.hpp"
#include "support/question_page_checks.hpp"

namespace torvane::testing {
namespace {

constexpr std::string_view label = " RESPUESTA :              ";

using question_page::expectAnswerRow;

// ---------------------------------------------------------------------------
// The question page, through a style of its own: three lines in yellow on green.

constexpr QuestionStyle threeLines{.lineCount = 3, .lineColours = {yellow, green}};

// Item 1 holds an empty second line and a fourth line beyond the style's three, so one question
// shows both that a gap is skipped and that the line count is obeyed. Item 2 has a second accepted
// answer that is no prefix or variant spelling of the first.
const std::array<QuestionItem, 2> sampleItems{{
    {{" first  ", "", " third  ", " fourth "}, "uno"},
    {{" only "}, "abcdef", "ABC"},
}};

using QuestionPage = ExerciseTest;

// The script has three stops: a snapshot while the untouched question is waiting, one after the
// wrong "dos", and the end of the run after "uno". The last state is read from the live screen,
// since nothing is drawn after the right answer returns.
TEST_F(QuestionPage, WritesTheStylesLinesFromRowTenAndAsksUnderTheLabel)
{
    // Marks rows 10 to 13 beforehand in a colour the style does not use. A row the page skips
    // still shows the marks, whereas on an empty screen a skipped row and a row written with
    // blanks could look alike.
    for (int row = 10; row <= 13; ++row) {
        writeAt(18, row, cyan, black, "########");
    }
    terminal.snapshot().typeLine("dos").snapshot().typeLine("uno");
    EXPECT_EQ(run([] { askQuestionItem(threeLines, sampleItems, 1); }), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 2U);

    const Screen& asking = terminal.snapshots[0];
    EXPECT_EQ(asking.text(18, 10, 8), " first  ");
    EXPECT_TRUE(cellsHave(asking, 18, 10, 8, yellow, green));
    EXPECT_EQ(asking.text(18, 11, 8), "########") << "an empty line writes nothing";
    EXPECT_TRUE(cellsHave(asking, 18, 11, 8, cyan, black));
    EXPECT_EQ(asking.text(18, 12, 8), " third  ");
    EXPECT_TRUE(cellsHave(asking, 18, 12, 8, yellow, green));
    EXPECT_EQ(asking.text(18, 13, 8), "########") << "the style writes three lines only";
    expectAnswerRow(asking, "");
    EXPECT_EQ(asking.cursor, (Position{39, 18}));
    EXPECT_EQ(asking.text(34, 21, 10), std::string(10, ' '));

    const Screen& again = terminal.snapshots[1];
    expectAnswerRow(again, "");  // a wrong answer is cleared and the label stays
    EXPECT_EQ(again.cursor, (Position{39, 18}));
    EXPECT_EQ(again.text(34, 21, 10), std::string(10, ' '));

    const Screen& done = screen();
    expectAnswerRow(done, "uno");
    expectCorrect(done);
    expectWrongAnswers(1);
    // Rows 10, 11 and 12 belong to the three lines, so the next is 13. The empty line on row 11
    // still takes up its row.
    EXPECT_EQ(itemRow, 13) << "the row after the last line written";
}

TEST_F(QuestionPage, AcceptsTheOtherFormAsWellAsTheAnswer)
{
    // The answers are "abcdef" and "ABC", so "abc" fails against both: it is only part of one and
    // differs in case from the other.
    terminal.typeLine("abc").typeLine("ABC");
    EXPECT_EQ(run([] { askQuestionItem(threeLines, sampleItems, 2); }), std::nullopt);
    expectCorrect(screen());
    expectAnswerRow(screen(), "ABC");
    // Without this the feedback and the answer left by the first run could satisfy the checks on
    // the second.
    clearScreen();
    terminal.typeLine("abcdef");
    EXPECT_EQ(run([] { askQuestionItem(threeLines, sampleItems, 2); }), std::nullopt);
    expectCorrect(screen());
    // The counter runs on through both questions, so a total of 1 also proves that neither
    // accepted form was counted as an error.
    EXPECT_EQ(errorCount, 1) << "\"abc\" only";
}

TEST_F(QuestionPage, QEndsTheQuestionWithoutFeedback)
{
    terminal.typeLine("q");
    // An empty result means the question returned by itself; running out of input would give
    // endOfInput instead.
    EXPECT_EQ(run([] { askQuestionItem(threeLines, sampleItems, 1); }), std::nullopt);
    EXPECT_EQ(pageSkipCount, 1);
    EXPECT_EQ(errorCount, 0);
    // The typed letter stays in the field, as leaving the question does not clear it.
    EXPECT_EQ(screen().text(39, 18, 1), "q");
    EXPECT_EQ(screen().text(34, 21, 10), std::string(10, ' '));
}

TEST_F(QuestionPage, AQuestionNumberOutsideTheTableAsksNothing)
{
    // The table has two items, so valid numbers are 1 and 2; 0 and 3 are the nearest on either
    // side. 0 matters most, because subtracting 1 from an unsigned zero wraps round to a huge
    // index.
    for (const std::size_t k : {std::size_t{0}, std::size_t{3}}) {
        EXPECT_EQ(run([k] { askQuestionItem(threeLines, sampleItems, k); }), std::nullopt);
    }
    // No keys are queued here, so any attempt to read would also show up as endOfInput. The
    // comparison with a fresh screen covers every row, not just those of the question.
    EXPECT_EQ(terminal.keysRead, 0);
    EXPECT_EQ(screen().toString(), Screen{}.toString());
}

// ---------------------------------------------------------------------------
// Length, weight and volume: through them, what the question page does in a
// whole exercise ("q" on a page, wrong answers asked again) is checked once.

class Measures : public ExerciseTest {
protected:
    // Queues only the answer and its Enter; the key that leaves the page must be queued
    // separately.
    void typeRightAnswer(std::size_t k) { terminal.typeLine(measureItems[k - 1].answer.view()); }

    // Both ends are included, and the script is left on the page after the last: answerPages(1, 8)
    // brings the exercise to question 9.
    void answerPages(std::size_t from, std::size_t to)
    {
        question_page::answerQuestions(terminal, measureItems, from, to);
    }
};

// The tabs do not depend on the question, so this check holds for every page of the exercise.
void expectTabs(const Screen& shown)
{
    EXPECT_EQ(shown.text(10, 2, 12), "   TIEMPO   ");
    EXPECT_EQ(shown.text(26, 2, 12), "  LONGITUD  ");
    EXPECT_EQ(shown.text(43, 2, 12), "    PESO    ");
    EXPECT_EQ(shown.text(59, 2, 12), "  VOLUMEN   ");
    for (const int column : {10, 26, 43, 59}) {
        EXPECT_TRUE(cellsHave(shown, column, 2, 12, yellow, magenta)) << "tab at " << column;
    }
}

TEST_F(Measures, FirstPageShowsTheTabsTheQuestionAndTheEmptyField)
{
    // With no keys queued the exercise stops at its first read, which leaves exactly one screen
    // and the endOfInput result.
    terminal.snapshot();
    EXPECT_EQ(run(runMeasures), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& page = terminal.snapshots[0];

    expectTabs(page);
    EXPECT_EQ(page.text(2, 2, 8), "╔═══════") << "the frame's edge around the tabs";
    EXPECT_EQ(page.text(22, 2, 4), "════");
    EXPECT_TRUE(cellsHave(page, 22, 2, 4, blue, black));
    EXPECT_EQ(page.text(20, 25, 40), " Teclear  'q' para salir de esta página ");

    EXPECT_EQ(page.text(18, 10, 34), " ¿ Cuántos cm tienen dos metros ? ");
    EXPECT_TRUE(cellsHave(page, 18, 10, 34, white, blue));
    // The question covers columns 18 to 51 (18 + 34 - 1). This check and the next take the rest of
    // the row inside the frame, 3 to 17 and 52 to 78, so colour or text spilling past either end
    // is caught.
    EXPECT_EQ(page.text(3, 10, 15), std::string(15, ' '));
    EXPECT_EQ(page.text(52, 10, 27), std::string(27, ' '));
    EXPECT_EQ(page.text(3, 11, 76), std::string(76, ' ')) << "a one-line question leaves row 11 untouched";
    EXPECT_TRUE(cellsHave(page, 3, 11, 76, yellow, black));
    expectAnswerRow(page, "");
    EXPECT_EQ(page.cursor, (Position{39, 18}));
    EXPECT_EQ(page.text(3, 21, 76), std::string(76, ' '));
}

TEST_F(Measures, ATwoLineQuestionFillsRowsTenAndElevenAsARectangle)
{
    // Question 9 is the one reached, and its text takes two lines.
    answerPages(1, 8);
    terminal.snapshot();
    run(runMeasures);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& page = terminal.snapshots[0];
    EXPECT_EQ(page.text(18, 10, 53), " ¿Cuál es el símbolo de la unidad que es la milésima ");
    // The shorter line is filled with blanks up to the 53 characters of the first, so both end at
    // column 70. Columns 17 and 71, just outside, must keep the page's own colours.
    EXPECT_EQ(page.text(18, 11, 53), " parte del gramo?                                    ");
    EXPECT_TRUE(cellsHave(page, 18, 10, 53, white, blue));
    EXPECT_TRUE(cellsHave(page, 18, 11, 53, white, blue));
    EXPECT_TRUE(cellsHave(page, 17, 10, 1, yellow, black));
    EXPECT_TRUE(cellsHave(page, 71, 11, 1, yellow, black));
    EXPECT_EQ(page.text(3, 12, 76), std::string(76, ' '));
}

TEST_F(Measures, EveryPageShowsItsQuestionAndCorrectThenTheScoreCoversTheLast)
{
    // Each question leaves two snapshots, before and after its answer, at indexes 2(k - 1) and 2(k
    // - 1) + 1: question 1 has 0 and 1, question 14 has 26 and 27.
    for (std::size_t k = 1; k <= measureItemCount; ++k) {
        terminal.snapshot();
        typeRightAnswer(k);
        snapshotAndContinue();
    }
    EXPECT_EQ(run(runMeasures), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 2 * measureItemCount);

    for (std::size_t k = 1; k <= measureItemCount; ++k) {
        SCOPED_TRACE("question " + std::to_string(k));
        const QuestionItem& item = measureItems[k - 1];
        const Screen& asking = terminal.snapshots[2 * (k - 1)];
        const Screen& done = terminal.snapshots[2 * (k - 1) + 1];
        expectTabs(asking);
        for (int line = 0; line < 2; ++line) {
            const std::string expected = cp437ToUtf8(item.lines[line].view());
            if (!expected.empty()) {
                // The width is counted in characters, not bytes: "¿" and accented letters take one
                // screen cell but two bytes in UTF-8.
                EXPECT_EQ(asking.text(18, 10 + line, characterCount(expected)), expected);
            }
        }
        expectAnswerRow(asking, "");
        expectAnswerRow(done, cp437ToUtf8(item.answer.view()));
        // On the last page the score takes columns 21 to 56 of row 21 and so hides the feedback
        // that starts at column 34; that is why the last question has checks of its own.
        if (k < measureItemCount) {
            expectCorrect(done);
            expectContinuePrompt(done);
        } else {
            EXPECT_EQ(done.text(21, 21, 36), "   0 errores  0 saltos de páginas   ") << "over the CORRECTO";
            EXPECT_TRUE(cellsHave(done, 21, 21, 36, white, red));
            expectEndPrompt(done);
        }
    }
    EXPECT_EQ(errorCount, 0);
    EXPECT_TRUE(terminal.tones.empty());
}

TEST_F(Measures, AWrongAnswerRepeatedCountsEachTimeAndKeepsTheQuestion)
{
    // The same wrong text is sent twice on purpose: a count of 2 shows that a repeated mistake is
    // not treated as one.
    terminal.typeLine("20").snapshot().typeLine("20").snapshot().typeLine("200").snapshot();
    run(runMeasures);
    ASSERT_EQ(terminal.snapshots.size(), 3U);
    for (const std::size_t s : {0U, 1U}) {
        const Screen& again = terminal.snapshots[s];
        EXPECT_EQ(again.text(18, 10, 34), " ¿ Cuántos cm tienen dos metros ? ");
        expectAnswerRow(again, "");
        EXPECT_EQ(again.cursor, (Position{39, 18}));
        EXPECT_EQ(again.text(34, 21, 10), std::string(10, ' '));
    }
    expectCorrect(terminal.snapshots[2]);
    expectWrongAnswers(2);
    EXPECT_EQ(terminal.tones.size(), 2U);
}

// Texts that only look like "200", the answer of question 1.
class MeasuresNearMiss : public Measures, public ::testing::WithParamInterface<const char*> {};

// The right answer follows each near miss, so the second snapshot proves that the same question
// was still being asked. A capital "Q" must be an error and not a skip, which the last check
// holds.
TEST_P(MeasuresNearMiss, IsOneErrorAndTheSameQuestionAgain)
{
    terminal.typeLine(GetParam()).snapshot().typeLine("200").snapshot();
    run(runMeasures);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    EXPECT_EQ(terminal.snapshots[0].text(34, 21, 10), std::string(10, ' '));
    EXPECT_EQ(terminal.snapshots[0].toString().find("AYUDA"), std::string::npos) << "no help, not even on \"0\"";
    expectCorrect(terminal.snapshots[1]);
    expectWrongAnswers(1);
    EXPECT_EQ(pageSkipCount, 0);
}

INSTANTIATE_TEST_SUITE_P(ExactComparison, MeasuresNearMiss,
                         ::testing::Values("200 ", " 200", "200cm", "200 cm", "0200", "doscientos", "2OO", "Q", "",
                                           "200000000", "0"));

// Only eight typed characters are kept, and every answer is shorter than
// that, so a long line is simply wrong; its first eight are echoed, the rest
// ring the bell, and the next attempt starts from a cleared field.
TEST_F(MeasuresNearMiss, ALineLongerThanTheFieldKeepsEightCharactersAndIsJudgedWrong)
{
    // Enter is sent apart from the digits so that the first snapshot shows the field before it is
    // judged. Of ten characters eight are kept, and the other two give the two bells.
    terminal.type("2000000000").snapshot().press(Key::character(keys::enter)).snapshot();
    run(runMeasures);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    EXPECT_EQ(terminal.snapshots[0].text(39, 18, 14), "20000000      ");
    EXPECT_EQ(terminal.bellCount, 2);
    EXPECT_EQ(terminal.snapshots[1].text(39, 18, 14), std::string(14, ' '));
    EXPECT_EQ(terminal.snapshots[1].cursor, (Position{39, 18}));
    EXPECT_EQ(errorCount, 1);
}

TEST_F(Measures, TheLitreSymbolIsRightInSmallAndCapitalLetters)
{
    for (const char* symbol : {"l", "L"}) {
        SCOPED_TRACE(symbol);
        // Each symbol needs a full run from question 1. Without the resets the second pass would
        // start with the first one's two errors and its snapshot, and both counts would fail.
        resetGlobals();
        terminal.reset();
        answerPages(1, 12);
        terminal.typeLine("litro").typeLine("l.").typeLine(symbol).snapshot();
        run(runMeasures);
        ASSERT_EQ(terminal.snapshots.size(), 1U);
        EXPECT_EQ(terminal.snapshots[0].text(18, 10, 32), " ¿Cuál es el símbolo del litro? ");
        expectCorrect(terminal.snapshots[0]);
        EXPECT_EQ(errorCount, 2);
    }
}

TEST_F(Measures, QOnTheFirstQuestionSkipsOnlyThatPage)
{
    // The first snapshot catches the page after it was left, waiting for "c"; the second catches
    // the next question before anything is typed.
    terminal.typeLine("q").snapshot().type("c").snapshot();
    run(runMeasures);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& left = terminal.snapshots[0];
    EXPECT_EQ(left.text(34, 21, 10), std::string(10, ' ')) << "no CORRECTO";
    expectContinuePrompt(left);
    EXPECT_EQ(pageSkipCount, 1);
    EXPECT_EQ(errorCount, 0);

    const Screen& second = terminal.snapshots[1];
    expectTabs(second);
    EXPECT_EQ(second.text(18, 10, 42), " ¿Cuántos minutos tiene una hora y media? ");
    expectAnswerRow(second, "");
}

TEST_F(Measures, QInTheMiddleAndOnTheLastQuestionCountEachAndEndAtTheScore)
{
    // Question 7 is skipped, and question 14 gets one wrong answer before it is skipped too, hence
    // one error and two skips.
    answerPages(1, 6);
    terminal.typeLine("q").type("c");
    answerPages(8, 13);
    terminal.typeLine("5").typeLine("q").snapshot().type("c");
    EXPECT_EQ(run(runMeasures), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& end = terminal.snapshots[0];
    EXPECT_EQ(end.text(18, 10, 42), " ¿Cuántos milímetros tiene un centímetro? ") << "the score is on page 14";
    expectScoreAndEndPrompt(end, 1, 2);
    // The score overwrites the text at this place, so the blink attribute is what is left to tell
    // whether feedback was shown.
    EXPECT_FALSE(end.at(34, 21).blink) << "no CORRECTO under the score";
}

TEST_F(Measures, OptionSixOfTheOperationalMenuRunsIt)
{
    const Screen opened = openFromMenuAndQuitEveryPage(operationalFamily(), "6", measureItemCount);
    expectTabs(opened);
}

// ---------------------------------------------------------------------------
// The content, against an oracle of its own: each answer worked out from the
// quantities the question names, with the units' sizes in this table.

enum class Dimension { time, length, mass, volume };

// Sizes within a dimension share one base unit, so any two of them can be divided; across
// dimensions the quotient means nothing.
struct Unit {
    Dimension dimension;
    double size;  // in seconds, millimetres, milligrams or millilitres
    std::string_view name;
    std::string_view symbol;
};

// clang-format off
const std::map<std::string_view, Unit> units{
    {"s",   {Dimension::time,   1,       "segundo",    "s"}},
    {"min", {Dimension::time,   60,      "minuto",     "min"}},
    {"h",   {Dimension::time,   3600,    "hora",       "h"}},
    {"d",   {Dimension::time,   86400,   "día",        "d"}},
    {"mm",  {Dimension::length, 1,       "milímetro",  "mm"}},
    {"cm",  {Dimension::length, 10,      "centímetro", "cm"}},
    {"m",   {Dimension::length, 1000,    "metro",      "m"}},
    {"km",  {Dimension::length, 1e6,     "kilómetro",  "km"}},
    {"mg",  {Dimension::mass,   1,       "miligramo",  "mg"}},
    {"g",   {Dimension::mass,   1e3,     "gramo",      "g"}},
    {"kg",  {Dimension::mass,   1e6,     "kilogramo",  "kg"}},
    {"t",   {Dimension::mass,   1e9,     "tonelada",   "t"}},
    {"cl",  {Dimension::volume, 10,      "centilitro", "cl"}},
    {"l",   {Dimension::volume, 1000,    "litro",      "l"}},
};
// clang-format on

// How many `to` make `amount` of `from`.
double convert(double amount, std::string_view from, std::string_view to)
{
    // An unknown key throws, which fails the test. Mixed dimensions are only reported, and a
    // number is still returned.
    const Unit& a = units.at(from);
    const Unit& b = units.at(to);
    EXPECT_EQ(a.dimension, b.dimension) << from << " to " << to;
    // For an hour and a half in minutes: 1.5 * 3600 / 60 = 90.
    return amount * a.size / b.size;
}

// The unit of the same dimension that is `fraction` of `of`.
const Unit& unitThatIs(double fraction, std::string_view of)
{
    const Unit& whole = units.at(of);
    for (const auto& [key, unit] : units) {
        // The doubles are compared exactly. For a thousandth of "kg", 1e6 * 1e-3 gives 1000, the
        // size of "g". A new fraction must give the table's figure without rounding error to be
        // found.
        if (unit.dimension == whole.dimension && unit.size == whole.size * fraction) {
            return unit;
        }
    }
    // The failure does not stop the test, so a valid reference must still be returned. It points
    // into the constant table and outlives the call.
    ADD_FAILURE() << "no such unit";
    return whole;
}

std::string number(double value)
{
    // The cast below drops decimals, so 2.5 would quietly become "2"; this check reports such a
    // value first.
    EXPECT_EQ(value, std::floor(value)) << "a whole number";
    return std::to_string(static_cast<long>(value));
}

// The phrases are looked up as exact text, capitals and accents included. The answers must be
// listed in the table's order, the main one first and the other form after it.
struct MeasureCase {
    std::size_t item;
    std::vector<std::string_view> named;  // what the question says, as it says it
    std::vector<std::string> answers;     // worked out here
    Dimension dimension;                  // the tab the question belongs under
};

std::vector<MeasureCase> measureCases()
{
    using enum Dimension;
    // Three entries do not simply convert one unit to another. Question 8 divides litres by
    // litres, 6 / 0.5 = 12; question 11 multiplies first, 8 * 15 = 120 cm; questions 9, 12 and 13
    // take a symbol or a name from the table instead of a number.
    return {
        {1, {"cm", "dos metros"}, {number(convert(2, "m", "cm"))}, length},
        {2, {"minutos", "una hora y media"}, {number(convert(1.5, "h", "min"))}, time},
        {3, {"kg", "una tonelada"}, {number(convert(1, "t", "kg"))}, mass},
        {4, {"centilitros", "un litro"}, {number(convert(1, "l", "cl"))}, volume},
        {5, {"metros", "tres kilómetros y medio"}, {number(convert(3.5, "km", "m"))}, length},
        {6, {"segundos", "cinco minutos"}, {number(convert(5, "min", "s"))}, time},
        {7, {"gramos", "medio kilogramo"}, {number(convert(0.5, "kg", "g"))}, mass},
        {8, {"6 litros", "medio litro"}, {number(6 / 0.5)}, volume},
        {9, {"símbolo", "milésima", "del gramo"}, {std::string(unitThatIs(1e-3, "g").symbol)}, mass},
        {10, {"horas", "dos días y medio"}, {number(convert(2.5, "d", "h"))}, time},
        {11, {"Ocho lápices", "15 cm", "centímetros"}, {number(convert(8 * 15, "cm", "cm"))}, length},
        {12, {"milésima parte del kilogramo", "nombre"}, {std::string(unitThatIs(1e-3, "kg").name)}, mass},
        {13, {"símbolo del litro"}, {std::string(units.at("l").symbol), "L"}, volume},  // both forms stand
        {14, {"milímetros", "un centímetro"}, {number(convert(1, "cm", "mm"))}, length},
    };
}

std::string questionText(const QuestionItem& item)
{
    std::string text;
    for (const QuestionLine& line : item.lines) {
        // Lines are joined as they are, margins included, so a phrase broken across two lines has
        // two blanks at the join. That is why question 9 is searched for "milésima" and "del
        // gramo" separately.
        text += cp437ToUtf8(line.view());
    }
    return text;
}

TEST(MeasuresContent, EachAnswerIsWorkedOutFromTheQuestion)
{
    const auto cases = measureCases();
    // A question added to the table without a case here stops the test at this point.
    ASSERT_EQ(cases.size(), measureItemCount);
    std::map<Dimension, int> perTab;
    for (const MeasureCase& c : cases) {
        const QuestionItem& item = measureItems[c.item - 1];
        SCOPED_TRACE("question " + std::to_string(c.item) + ": " + questionText(item));
        for (const std::string_view named : c.named) {
            EXPECT_NE(questionText(item).find(named), std::string::npos) << named;
        }
        std::vector<std::string> accepted{cp437ToUtf8(item.answer.view())};
        if (!item.otherForm.empty()) {
            accepted.push_back(cp437ToUtf8(item.otherForm.view()));
        }
        // The whole list is compared, so a second form that no case expects fails just as a wrong
        // answer does.
        EXPECT_EQ(accepted, c.answers);
        ++perTab[c.dimension];
    }
    for (const Dimension d : {Dimension::time, Dimension::length, Dimension::mass, Dimension::volume}) {
        // A tab without questions reads as 0 here, because the map creates the missing entry, and
        // so fails the check.
        EXPECT_GE(perTab[d], 3) << "every tab has its questions";
    }
}

TEST(MeasuresContent, TheGivenQuestionsStandAsTheyAre)
{
    // Compared in CP437, as the table stores it, with no conversion to UTF-8 in between.
    EXPECT_EQ(measureItems[0].lines[0].view(), " ¿ Cuántos cm tienen dos metros ? "_cp);
    EXPECT_TRUE(measureItems[0].lines[1].empty());
    EXPECT_EQ(measureItems[0].answer.view(), "200");
    // The symbol without a full stop and the nouns in small letters.
    EXPECT_EQ(measureItems[2].lines[0].view(), " ¿ A cuántos kg equivale una tonelada ? "_cp);
    EXPECT_EQ(measureItems[2].answer.view(), "1000");
    EXPECT_EQ(measureItems[8].answer.view(), "mg");
    EXPECT_FALSE(measureItems[8].lines[1].empty()) << "two lines";
}

// The questions given with blanks inside their signs (1 and 3) keep them;
// every other question writes "¿" and "?" against its first and last words,
// as the RAE does, and opens each question it closes.
TEST(MeasuresContent, QuestionSignsArePairedAndAttachedBeyondTheGivenQuestions)
{
    for (std::size_t k = 1; k <= measureItemCount; ++k) {
        const std::string text = questionText(measureItems[k - 1]);
        SCOPED_TRACE("question " + std::to_string(k) + ": " + text);
        std::size_t opening = 0;
        // "¿" takes two bytes in UTF-8. Moving on by one byte lands inside the sign just found,
        // where no new match can start, so each sign is counted once.
        for (std::size_t at = text.find("¿"); at != std::string::npos; at = text.find("¿", at + 1)) {
            ++opening;
        }
        // Counting single bytes is enough for "?", since an ASCII byte never occurs inside a
        // longer UTF-8 character.
        EXPECT_EQ(opening, static_cast<std::size_t>(std::count(text.begin(), text.end(), '?')));
        if (k == 1 || k == 3) {
            continue;
        }
        EXPECT_EQ(text.find("¿ "), std::string::npos);
        EXPECT_EQ(text.find(" ?"), std::string::npos);
    }
}

// That every question fits the measures' style (its lines, none too many, of
// one length) is proven where the table is.
TEST(MeasuresContent, LinesAndAnswersFitTheirPlaces)
{
    for (std::size_t k = 1; k <= measureItemCount; ++k) {
        const QuestionItem& item = measureItems[k - 1];
        SCOPED_TRACE("question " + std::to_string(k));
        for (const QuestionLine& line : item.lines) {
            // The stored text has one byte per screen cell, so its size is its width. From column
            // 18 a line may hold up to 61 characters before passing column 78.
            EXPECT_LE(18 + static_cast<int>(line.size()) - 1, 78) << "inside the frame";
            if (!line.empty()) {
                EXPECT_EQ(line.view().front(), ' ');
                EXPECT_EQ(line.view().back(), ' ') << "a margin, and no text cut at 60 characters";
            }
        }
        EXPECT_FALSE(item.answer.empty());
        EXPECT_LT(item.answer.size(), QuestionAnswer::capacity() + 1);
        // The comparison is exact, so a blank inside or around a stored answer would have to be
        // typed by the pupil too.
        EXPECT_EQ(item.answer.view().find(' '), std::string_view::npos);
    }
}

// In words the field follows the question: the label says what it says.
TEST_F(Measures, InWordsTheFieldFollowsTheQuestion)
{
    // The words are gathered while the page is shown, so no answer is needed and the run ends at
    // the first read.
    EXPECT_EQ(run(runMeasures), exit_code::endOfInput);
    EXPECT_TRUE(saysInOrder(terminal.pageWords,
                            {"¿ Cuántos cm tienen dos metros ?", "Tu respuesta (q para saltar la página):"}));
    // The label drawn on the screen must not be spoken as well, or the field would be announced
    // twice.
    EXPECT_TRUE(neverSays(terminal.pageWords, "RESPUESTA :"));
}

}  // namespace
}  // namespace torvane::testing
