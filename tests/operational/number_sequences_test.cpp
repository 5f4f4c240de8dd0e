#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "operational/number_sequences.hpp"
#include "operational/operational_menu.hpp"
#include "shell/globals.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

// Where the cell of index i (from 0) of a page stands on the screen.
Position cellPlace(std::size_t i) { return {15 + 10 * static_cast<int>(i % 6), 7 + 2 * static_cast<int>(i / 6)}; }

// The places of a page's blanks, read from its cells row by row.
std::vector<Position> blankPlacesOf(const SequencePage& page)
{
    std::vector<Position> places;
    for (std::size_t i = 0; i < page.cells.size(); ++i) {
        if (page.cells[i].view() == "? ") {
            places.push_back(cellPlace(i));
        }
    }
    return places;
}

// The box of a sequences page, rows 5 to 15 from column 8, as text.
std::string boxText(const Screen& screen) { return regionText(screen, 8, 5, 15, 68); }

// Number sequences introduces the blank grid: besides its own screens, its
// tests drive the grid's shared behaviour (blanks asked in reading order, a
// wrong answer asked again, "q" on any blank) for every exercise made of it.
using NumberSequences = ExerciseTest;

TEST_F(NumberSequences, FirstPageShowsHeadingBoxAndSeries)
{
    terminal.snapshot();
    EXPECT_EQ(run(runNumberSequences), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& page = terminal.snapshots[0];

    EXPECT_EQ(page.text(23, 2, 34), " CONTINúA ESTA  SERIE DE  NúMEROS ");
    EXPECT_EQ(page.text(23, 3, 34), " ******************************** ");
    EXPECT_TRUE(cellsHave(page, 23, 2, 34, 1, 0));
    EXPECT_TRUE(cellsHave(page, 23, 3, 34, 1, 0));
    EXPECT_EQ(page.text(20, 25, 40), " Teclear  'q' para salir de esta página ") << "drawn inside the page frame";

    EXPECT_EQ(boxText(page),
              "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
              "░                                                                  ░\n"
              "░      100       97        95        ?         ?         87        ░\n"
              "░                                                                  ░\n"
              "░      85        ?         ?         77        ?         72        ░\n"
              "░                                                                  ░\n"
              "░      ?         67        ?         62        ?         57        ░\n"
              "░                                                                  ░\n"
              "░      ?         52        50        47        ?         42        ░\n"
              "░                                                                  ░\n"
              "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n");
    EXPECT_TRUE(cellsHave(page, 8, 5, 68, 2, 0));
    EXPECT_TRUE(cellsHave(page, 8, 15, 68, 2, 0));
    for (int row = 5; row <= 15; ++row) {
        EXPECT_TRUE(cellsHave(page, 8, row, 1, 2, 0));
        EXPECT_TRUE(cellsHave(page, 75, row, 1, 2, 0));
    }

    // Every cell is yellow, but the first blank, which is being asked in white.
    const SequencePage& first = sequencePages[0];
    for (std::size_t i = 0; i < first.cells.size(); ++i) {
        const Position place = cellPlace(i);
        if (place == Position{45, 7}) {
            continue;
        }
        EXPECT_TRUE(cellsHave(page, place.column, place.row, static_cast<int>(first.cells[i].size()), yellow, 0))
            << "cell " << i + 1;
    }
    EXPECT_EQ(page.text(45, 7, 6), "?     ");
    EXPECT_TRUE(cellsHave(page, 45, 7, 6, white, 0));
    EXPECT_EQ(page.cursor, (Position{45, 7}));
}

TEST_F(NumberSequences, AskedBlankTurnsWhiteAndARightAnswerStaysWhite)
{
    terminal.snapshot().typeLine("92").snapshot();
    run(runNumberSequences);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& before = terminal.snapshots[0];
    const Screen& after = terminal.snapshots[1];

    EXPECT_EQ(before.text(55, 7, 2), "? ");
    EXPECT_TRUE(cellsHave(before, 55, 7, 2, yellow, 0)) << "the second blank waits in yellow";

    EXPECT_EQ(after.text(45, 7, 6), "92    ");
    EXPECT_TRUE(cellsHave(after, 45, 7, 6, white, 0)) << "the right answer stays in white";
    EXPECT_EQ(after.text(55, 7, 6), "?     ");
    EXPECT_TRUE(cellsHave(after, 55, 7, 6, white, 0)) << "the next blank is asked in white";
    EXPECT_EQ(after.cursor, (Position{55, 7}));
    EXPECT_EQ(errorCount, 0);
    EXPECT_TRUE(terminal.tones.empty()) << "a right answer sounds nothing";
}

TEST_F(NumberSequences, CompletionMessageOnlyAfterTheTenthBlank)
{
    typeLines(answersFrom(sequencePages[0].answers, 0, 9));
    terminal.snapshot();
    typeLines(answersFrom(sequencePages[0].answers, 9, 10));
    terminal.snapshot();
    run(runNumberSequences);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& atTenth = terminal.snapshots[0];
    const Screen& done = terminal.snapshots[1];

    EXPECT_EQ(atTenth.cursor, (Position{55, 13}));
    EXPECT_EQ(atTenth.text(25, 15, 30), repeated(lightShade, 30)) << "no message before the last blank";
    EXPECT_TRUE(cellsHave(atTenth, 25, 15, 30, 2, 0));

    EXPECT_EQ(done.text(25, 15, 30), "SERIE COMPLETADA CORRECTAMENTE");
    EXPECT_TRUE(cellsHave(done, 25, 15, 30, yellow, 4, true));
    EXPECT_EQ(done.text(24, 15, 1), lightShade);
    EXPECT_EQ(done.text(55, 15, 1), lightShade);
    EXPECT_EQ(done.text(55, 13, 6), "45    ");
    expectContinuePrompt(done);
}

TEST_F(NumberSequences, ThreeRightPagesEndWithAZeroScoreAndNoContinueAfterTheLast)
{
    for (std::size_t page = 0; page < 3; ++page) {
        typeLines(sequencePages[page].answers);
        snapshotAndContinue();
    }
    EXPECT_EQ(run(runNumberSequences), std::nullopt) << "one 'c' after the last page is enough to return";
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 3U);

    const std::string firstTerms[] = {"100", "50 ", "140"};
    for (std::size_t page = 0; page < 3; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const Screen& shown = terminal.snapshots[page];
        EXPECT_EQ(shown.text(15, 7, 3), firstTerms[page]);
        EXPECT_EQ(shown.text(25, 15, 30), "SERIE COMPLETADA CORRECTAMENTE");
        const auto places = blankPlacesOf(sequencePages[page]);
        for (std::size_t k = 0; k < places.size(); ++k) {
            const std::string_view answer = sequencePages[page].answers[k].view();
            EXPECT_EQ(shown.text(places[k].column, places[k].row, static_cast<int>(answer.size())), answer);
            EXPECT_TRUE(cellsHave(shown, places[k].column, places[k].row, 6, white, 0));
        }
    }
    for (std::size_t page = 0; page < 2; ++page) {
        expectContinuePrompt(terminal.snapshots[page]);
    }

    // After the last page, the score and the end prompt on the page itself.
    const Screen& last = terminal.snapshots[2];
    expectScoreAndEndPrompt(last, 0, 0);
    EXPECT_EQ(wrongAnswerTones(), 0);
}

TEST_F(NumberSequences, QAtTheFirstBlankLeavesPageOneAndPageTwoAsksItsOwnBlanks)
{
    terminal.typeLine("q").snapshot().type("c").snapshot();
    typeLines(sequencePages[1].answers);
    snapshotAndContinue();
    typeLines(sequencePages[2].answers);
    snapshotAndContinue();
    EXPECT_EQ(run(runNumberSequences), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 4U);

    const Screen& left = terminal.snapshots[0];
    const auto pageOne = blankPlacesOf(sequencePages[0]);
    EXPECT_EQ(left.text(45, 7, 6), "q     ");
    for (std::size_t k = 1; k < pageOne.size(); ++k) {
        EXPECT_EQ(left.text(pageOne[k].column, pageOne[k].row, 2), "? ") << "blank " << k + 1;
        EXPECT_TRUE(cellsHave(left, pageOne[k].column, pageOne[k].row, 2, yellow, 0)) << "blank " << k + 1;
    }
    EXPECT_EQ(left.text(25, 15, 30), repeated(lightShade, 30)) << "no completion message";
    expectContinuePrompt(left);

    // Page 2 starts with an empty blank list: its first question is at its
    // own first blank, and its ten answers land on its own ten blanks.
    const auto pageTwo = blankPlacesOf(sequencePages[1]);
    const Screen& second = terminal.snapshots[1];
    EXPECT_EQ(second.text(15, 7, 2), "50");
    EXPECT_EQ(second.cursor, pageTwo[0]);
    EXPECT_EQ(second.text(pageTwo[0].column, pageTwo[0].row, 6), "?     ");
    EXPECT_EQ(terminal.snapshots[2].text(25, 15, 30), "SERIE COMPLETADA CORRECTAMENTE");

    EXPECT_EQ(pageSkipCount, 1);
    EXPECT_EQ(errorCount, 0);
    expectScore(terminal.snapshots[3], 0, 1);
}

TEST_F(NumberSequences, QOnTheLastPageGoesStraightToTheScore)
{
    answerPagesAndContinue(sequencePages, 2, [](const SequencePage& page) { return page.answers; });
    typeLines(answersFrom(sequencePages[2].answers, 0, 3));
    terminal.typeLine("q").snapshot().type("c");
    EXPECT_EQ(run(runNumberSequences), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 1U);

    const Screen& last = terminal.snapshots[0];
    EXPECT_EQ(last.text(15, 7, 3), "140") << "the score is written on page 3";
    EXPECT_EQ(last.text(25, 15, 30), repeated(lightShade, 30));
    const auto places = blankPlacesOf(sequencePages[2]);
    for (std::size_t k = 4; k < places.size(); ++k) {
        EXPECT_EQ(last.text(places[k].column, places[k].row, 2), "? ") << "blank " << k + 1;
    }
    expectScoreAndEndPrompt(last, 0, 1);
}

TEST_F(NumberSequences, BlanksAreAskedInReadingOrder)
{
    for (std::size_t page = 0; page < 3; ++page) {
        typeLines(sequencePages[page].answers, Snapshots::beforeEach);
        terminal.type("c");
    }
    EXPECT_EQ(run(runNumberSequences), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 30U);

    // Page 1 spelt out: two blanks on row 7, three on rows 9 and 11, two on 13.
    const std::vector<Position> pageOne = {{45, 7},  {55, 7},  {25, 9},  {35, 9},  {55, 9},
                                           {15, 11}, {35, 11}, {55, 11}, {15, 13}, {55, 13}};
    EXPECT_EQ(blankPlacesOf(sequencePages[0]), pageOne);
    EXPECT_EQ(sequencePages[0].answers[0].view(), "92");
    for (std::size_t page = 0; page < 3; ++page) {
        const auto places = blankPlacesOf(sequencePages[page]);
        for (std::size_t k = 0; k < 10; ++k) {
            const Screen& asking = terminal.snapshots[page * 10 + k];
            EXPECT_EQ(asking.cursor, places[k]) << "page " << page + 1 << ", blank " << k + 1;
            EXPECT_EQ(asking.text(places[k].column, places[k].row, 1), "?");
            EXPECT_TRUE(cellsHave(asking, places[k].column, places[k].row, 1, white, 0));
        }
    }
}

TEST_F(NumberSequences, ThreeWrongAnswersCountThreeErrorsAndThreeTones)
{
    terminal.typeLine("91").snapshot().typeLine("93").typeLine("9").typeLine("92").snapshot();
    terminal.typeLine("q").type("c").typeLine("q").type("c").typeLine("q").snapshot().type("c");
    EXPECT_EQ(run(runNumberSequences), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 3U);
    expectAskedAgain(terminal.snapshots[0], {45, 7}, "?     ");
    EXPECT_EQ(terminal.snapshots[1].cursor, (Position{55, 7})) << "the right answer moves on";
    expectWrongAnswers(3);
    EXPECT_EQ(pageSkipCount, 3);
    expectScore(terminal.snapshots[2], 3, 3);
}

// Answers that only look like "92".
class NumberSequencesNearMiss : public NumberSequences, public ::testing::WithParamInterface<const char*> {};

TEST_P(NumberSequencesNearMiss, IsAWrongAnswer)
{
    terminal.typeLine(GetParam()).snapshot().typeLine("92").snapshot();
    run(runNumberSequences);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    EXPECT_EQ(terminal.snapshots[0].cursor, (Position{45, 7})) << "the same blank is asked again";
    EXPECT_EQ(terminal.snapshots[1].cursor, (Position{55, 7}));
    expectWrongAnswers(1);
    EXPECT_EQ(pageSkipCount, 0) << "only a lower-case q leaves the page";
}

INSTANTIATE_TEST_SUITE_P(ExactComparison, NumberSequencesNearMiss, ::testing::Values("092", "93", "92920"));

TEST_F(NumberSequences, FirstOptionOfTheOperationalMenuRunsIt)
{
    const Screen opened = openFromMenuAndQuitEveryPage(operationalFamily(), "1", 3);
    EXPECT_EQ(opened.text(23, 2, 34), " CONTINúA ESTA  SERIE DE  NúMEROS ");
}

// ---------------------------------------------------------------------------
// The blank grid mechanism, with the sequences style and with another one.

using BlankGridMechanism = ExerciseTest;

// A second style with the values of a different exercise: a wider marker, a
// field beside the marker's edge and a message of its own.
constexpr BlankGridStyle otherStyle{4, " ? ", 2, 1, " HECHO ", {21, 16}};

TEST_F(BlankGridMechanism, DrawCellRowRecordsBlanksInLayoutOrder)
{
    // Only the exact marker is a blank: "?", " ? " and "?  " are plain cells.
    const std::array<std::string_view, 12> cells = {"? ", "1",  "?",   "? ", " ? ", "? ",
                                                    "7",  "? ", "?  ", "10", "11",  "? "};
    groupIndex = 0;
    setForeground(3);
    BlankGrid grid(numberSequencesStyle);
    grid.drawCellRow(cells, 7, 12, 9);
    grid.drawCellRow(cells, 1, 6, 4);
    grid.drawCellRow(cells, 3, 2, 20);  // first after last: nothing

    EXPECT_EQ(groupIndex, 5);
    const std::vector<Position> recorded(grid.blankList().begin(), grid.blankList().begin() + groupIndex);
    EXPECT_EQ(recorded, (std::vector<Position>{{25, 9}, {65, 9}, {15, 4}, {45, 4}, {65, 4}}));
    EXPECT_EQ(screen().text(15, 9, 53), "7         ?         ?         10        11        ?  ");
    EXPECT_EQ(screen().text(15, 4, 53), "?         1         ?         ?          ?        ?  ");
    EXPECT_TRUE(cellsHave(screen(), 15, 9, 1, 3, 0)) << "cells are written in the current colours";
    EXPECT_TRUE(cellsHave(screen(), 65, 4, 2, 3, 0));
    EXPECT_EQ(screen().rowText(20), std::string(80, ' '));
}

TEST_F(BlankGridMechanism, CellsAreCutToTheirCapacity)
{
    const std::array<std::string_view, 2> cells = {"1234", "? x"};
    groupIndex = 0;
    BlankGrid grid(numberSequencesStyle);
    grid.drawCellRow(cells, 1, 2, 7);
    EXPECT_EQ(screen().text(15, 7, 14), "123       ? x ");
    EXPECT_EQ(groupIndex, 0) << "\"? x\" is not the marker";
}

TEST_F(BlankGridMechanism, AnswersAreCutToFiveCharacters)
{
    const std::array<std::string_view, 2> cells = {" ? ", " ? "};
    const std::array<std::string_view, 2> answers = {"12345", "0,5"};
    groupIndex = 0;
    BlankGrid grid(otherStyle);
    grid.drawCellRow(cells, 1, 2, 8);
    terminal.typeLine("123456").typeLine("0,50").typeLine("0,5");
    EXPECT_EQ(grid.fillBlanks(answers), AnswerOutcome::correct);
    EXPECT_EQ(errorCount, 1) << "\"123456\" is judged as \"12345\"; \"0,50\" is wrong";
}

TEST_F(BlankGridMechanism, AnotherStyleAsksBesideItsMarkerAndWritesItsOwnMessage)
{
    const std::array<std::string_view, 6> cells = {" 2 ", " ? ", " 8 ", " ? ", " 6 ", " ? "};
    const std::array<std::string_view, 2> answers = {"2", "4"};
    groupIndex = 0;
    BlankGrid grid(otherStyle);
    grid.drawCellRow(cells, 1, 6, 8);
    EXPECT_EQ(groupIndex, 3);
    terminal.snapshot().typeLine("2").snapshot().typeLine("4");
    EXPECT_EQ(grid.fillBlanks(answers), AnswerOutcome::correct);

    EXPECT_EQ(terminal.snapshots[0].cursor, (Position{26, 8})) << "on the marker's question mark";
    EXPECT_EQ(terminal.snapshots[1].cursor, (Position{46, 8}));
    EXPECT_EQ(screen().text(25, 8, 7), " 2     ");
    EXPECT_EQ(screen().text(65, 8, 3), " ? ") << "only the style's count of blanks is asked";
    EXPECT_EQ(screen().text(21, 16, 7), " HECHO ");
    EXPECT_TRUE(cellsHave(screen(), 21, 16, 7, yellow, 4, true));
    EXPECT_EQ(screen().text(25, 15, 30), std::string(30, ' ')) << "nothing at the sequences' place";
}

TEST_F(BlankGridMechanism, QEndsTheFillingWithoutTheMessage)
{
    const std::array<std::string_view, 2> cells = {"? ", "? "};
    const std::array<std::string_view, 2> answers = {"1", "2"};
    groupIndex = 0;
    constexpr BlankGridStyle twoBlanks{3, "? ", 2, 0, "LISTO", {25, 15}};
    BlankGrid grid(twoBlanks);
    grid.drawCellRow(cells, 1, 2, 7);
    terminal.typeLine("1").typeLine("q");
    EXPECT_EQ(grid.fillBlanks(answers), AnswerOutcome::skipped);
    EXPECT_EQ(pageSkipCount, 1);
    EXPECT_TRUE(terminal.finished()) << "no blank asked after the q";
    EXPECT_EQ(screen().text(25, 15, 30), std::string(30, ' '));
}

// ---------------------------------------------------------------------------
// The content of the three pages.

// Each page's rule, as a pupil would state it, for the terms numbered from 0.
struct PageRule {
    const char* rule;
    int (*term)(int k);
};
const PageRule pageRules[] = {
    {"from 100, take away 3 and 2 in turn", [](int k) { return 100 - 5 * (k / 2) - 3 * (k % 2); }},
    {"from 50, add 2, 6 and 7 over and over",
     [](int k) {
         constexpr int withinCycle[] = {0, 2, 8};
         return 50 + 15 * (k / 3) + withinCycle[k % 3];
     }},
    {"two series in turn: up by 7 from 140 and up by 5 from 137",
     [](int k) { return k % 2 == 0 ? 140 + 7 * (k / 2) : 137 + 5 * (k / 2); }},
};

bool isDecimal(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos && text[0] != '0';
}

TEST(SequenceContent, EveryPageKeepsItsFormAndItsRule)
{
    ASSERT_EQ(sequencePages.size(), std::size(pageRules));
    for (std::size_t p = 0; p < sequencePages.size(); ++p) {
        const SequencePage& page = sequencePages[p];
        SCOPED_TRACE("page " + std::to_string(p + 1) + ": " + pageRules[p].rule);

        std::vector<std::string> series;
        std::size_t blank = 0;
        for (const SequenceCell& cell : page.cells) {
            EXPECT_LE(cell.size(), 3U);
            if (cell.view() == "? ") {
                ASSERT_LT(blank, page.answers.size()) << "more blanks than answers";
                series.push_back(page.answers[blank++].str());
            } else {
                EXPECT_TRUE(isDecimal(cell)) << cell.str();
                series.push_back(cell.str());
            }
        }
        EXPECT_EQ(blank, 10U) << "exactly ten blanks";
        for (const BlankAnswer& answer : page.answers) {
            EXPECT_LE(answer.size(), 5U);
            EXPECT_TRUE(isDecimal(answer)) << answer.str();
        }

        // Filled with its answers, the page is the series its rule makes, and
        // every term fits a cell of three characters.
        for (int k = 0; k < 24; ++k) {
            const int term = pageRules[p].term(k);
            EXPECT_LE(std::to_string(term).size(), 3U) << "term " << k + 1;
            EXPECT_EQ(series[static_cast<std::size_t>(k)], std::to_string(term)) << "term " << k + 1;
        }

        // Every row keeps some terms to read the rule from and has a blank.
        for (std::size_t row = 0; row < 4; ++row) {
            int blanks = 0;
            for (std::size_t i = row * 6; i < row * 6 + 6; ++i) {
                blanks += page.cells[i].view() == "? " ? 1 : 0;
            }
            EXPECT_GE(blanks, 1) << "row " << row + 1;
            EXPECT_LE(blanks, 3) << "row " << row + 1;
        }
    }
}

TEST(SequenceContent, PagesBeginWithTheirGivenTerms)
{
    const std::array<std::array<std::string_view, 4>, 3> starts = {{
        {"100", "97", "95", "? "},
        {"50", "52", "58", "65"},
        {"140", "137", "147", "142"},
    }};
    for (std::size_t p = 0; p < 3; ++p) {
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(sequencePages[p].cells[i].view(), starts[p][i]) << "page " << p + 1 << ", cell " << i + 1;
        }
    }
    EXPECT_EQ(textsOf(sequencePages[0].answers),
              (std::array<std::string_view, 10>{"92", "90", "82", "80", "75", "70", "65", "60", "55", "45"}));
}

}  // namespace
}  // namespace torvane::testing
