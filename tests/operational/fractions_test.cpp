#include "operational/fractions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "operational/operational_menu.hpp"
#include "shell/globals.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

// The screen rows of the six rows of cells.
constexpr int cellRows[] = {7, 8, 9, 12, 13, 14};

// Where the cell of index i (from 0) of a page stands on the screen.
Position cellPlace(std::size_t i) { return {15 + 10 * static_cast<int>(i % 6), cellRows[i / 6]}; }

// The places of a page's blanks, read from its cells row by row.
std::vector<Position> blankPlacesOf(const FractionPage& page)
{
    std::vector<Position> places;
    for (std::size_t i = 0; i < page.cells.size(); ++i) {
        if (page.cells[i].view() == " ? ") {
            places.push_back(cellPlace(i));
        }
    }
    return places;
}

// The box of a fractions page, rows 5 to 16 from column 13, as text.
std::string boxText(const Screen& screen) { return regionText(screen, 13, 5, 16, 58); }

// Fractions is the blank grid in its own style: its box, its cells, asking on
// the question mark of " ? " and its message. What the grid does the same in
// every style (wrong answers asked again, "q" on any blank or page) is checked
// once, through number sequences.
using Fractions = ExerciseTest;

TEST_F(Fractions, FirstPageShowsHeadingBoxAndEqualitiesAndAsksOnTheQuestionMark)
{
    terminal.snapshot();
    EXPECT_EQ(run(runFractions), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& page = terminal.snapshots[0];

    EXPECT_EQ(page.text(23, 2, 36), " COMPLETA LAS SIGUIENTES FRACCIONES ");
    EXPECT_EQ(page.text(23, 3, 36), " ********************************** ");
    EXPECT_TRUE(cellsHave(page, 23, 2, 36, 1, 0));
    EXPECT_TRUE(cellsHave(page, 23, 3, 36, 1, 0));
    EXPECT_EQ(page.text(20, 25, 40), " Teclear  'q' para salir de esta página ") << "drawn inside the page frame";

    EXPECT_EQ(boxText(page),
              "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
              "░                  │                   │                 ░\n"
              "░  2               │   8               │   6             ░\n"
              "░ ───=       ?     │  ───=       ?     │  ───=       2   ░\n"
              "░  1               │   4               │   ?             ░\n"
              "░__________________│___________________│_________________░\n"
              "░                  │                   │                 ░\n"
              "░  ?               │   ?               │   ?             ░\n"
              "░ ───=       3     │  ───=       2     │  ───=       4   ░\n"
              "░  2               │   1               │   2             ░\n"
              "░                  │                   │                 ░\n"
              "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n");
    for (int row = 5; row <= 16; ++row) {
        EXPECT_TRUE(cellsHave(page, 13, row, 1, green, 0)) << "row " << row;
        EXPECT_TRUE(cellsHave(page, 70, row, 1, green, 0)) << "row " << row;
    }
    EXPECT_TRUE(cellsHave(page, 13, 5, 58, green, 0));
    EXPECT_TRUE(cellsHave(page, 13, 10, 58, green, 0));
    EXPECT_TRUE(cellsHave(page, 13, 16, 58, green, 0));
    for (int row = 6; row <= 15; ++row) {
        EXPECT_TRUE(cellsHave(page, 32, row, 1, green, 0)) << "row " << row;
        EXPECT_TRUE(cellsHave(page, 52, row, 1, green, 0)) << "row " << row;
    }

    // Every cell is yellow, but the first blank, which is being asked in
    // white from its question mark on.
    const FractionPage& first = fractionPages[0];
    for (std::size_t i = 0; i < first.cells.size(); ++i) {
        const Position place = cellPlace(i);
        if (place == Position{25, 8}) {
            continue;
        }
        EXPECT_TRUE(cellsHave(page, place.column, place.row, static_cast<int>(first.cells[i].size()), yellow, 0))
            << "cell " << i + 1;
    }
    EXPECT_TRUE(cellsHave(page, 25, 8, 1, yellow, 0));
    EXPECT_EQ(page.text(26, 8, 6), "?     ");
    EXPECT_TRUE(cellsHave(page, 26, 8, 6, white, 0));
    EXPECT_EQ(page.cursor, (Position{26, 8}));
}

TEST_F(Fractions, BlanksAreAskedInReadingOrderOnTheirQuestionMarks)
{
    for (std::size_t page = 0; page < fractionPages.size(); ++page) {
        typeLines(fractionPages[page].answers, Snapshots::beforeEach);
        terminal.type("c");
    }
    EXPECT_EQ(run(runFractions), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 18U);

    // Page 1 spelt out: the two results of row 8, then the denominator of row 9.
    const std::vector<Position> pageOne = {{25, 8}, {45, 8}, {55, 9}, {15, 12}, {35, 12}, {55, 12}};
    EXPECT_EQ(blankPlacesOf(fractionPages[0]), pageOne);
    for (std::size_t page = 0; page < fractionPages.size(); ++page) {
        const auto places = blankPlacesOf(fractionPages[page]);
        ASSERT_EQ(places.size(), 6U);
        for (std::size_t k = 0; k < 6; ++k) {
            const Screen& asking = terminal.snapshots[page * 6 + k];
            const Position questionMark{places[k].column + 1, places[k].row};
            EXPECT_EQ(asking.cursor, questionMark) << "page " << page + 1 << ", blank " << k + 1;
            EXPECT_EQ(asking.text(questionMark.column, questionMark.row, 6), "?     ");
            EXPECT_TRUE(cellsHave(asking, questionMark.column, questionMark.row, 6, white, 0));
        }
    }
}

// Each equality said as a child reads it aloud: the fraction by its
// numerator and denominator, a sentence of its own for what it equals, each
// blank by the number its field is asked by.
TEST_F(Fractions, TheWordsSayEachEqualityByNumeratorAndDenominator)
{
    EXPECT_EQ(run(runFractions), exit_code::endOfInput);
    const std::vector<std::string> said = thoughtWords(terminal.pageWords);
    ASSERT_GE(said.size(), 7U);
    EXPECT_EQ(std::vector<std::string>(said.end() - 7, said.end()),
              (std::vector<std::string>{
                  "Fracción 1: numerador 2 y denominador 1. Es igual a hueco 1.",
                  "Fracción 2: numerador 8 y denominador 4. Es igual a hueco 2.",
                  "Fracción 3: numerador 6 y denominador hueco 3. Es igual a 2.",
                  "Fracción 4: numerador hueco 4 y denominador 2. Es igual a 3.",
                  "Fracción 5: numerador hueco 5 y denominador 1. Es igual a 2.",
                  "Fracción 6: numerador hueco 6 y denominador 2. Es igual a 4.",
                  "Hueco 1 (q para saltar la página):",
              }));
}

TEST_F(Fractions, ThreeRightPagesShowTheirMessageAndEndWithTheScore)
{
    for (std::size_t page = 0; page < fractionPages.size(); ++page) {
        typeLines(answersFrom(fractionPages[page].answers, 0, 5));
        terminal.snapshot();
        typeLines(answersFrom(fractionPages[page].answers, 5, 6));
        snapshotAndContinue();
    }
    EXPECT_EQ(run(runFractions), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 6U);

    for (std::size_t page = 0; page < fractionPages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const Screen& atSixth = terminal.snapshots[2 * page];
        const Screen& done = terminal.snapshots[2 * page + 1];
        EXPECT_EQ(atSixth.text(13, 16, 58), repeated(lightShade, 58)) << "no message before the sixth blank";

        EXPECT_EQ(done.text(21, 16, 38), " FRACCIONES COMPLETADAS CORRECTAMENTE ");
        EXPECT_TRUE(cellsHave(done, 21, 16, 38, yellow, red, true));
        EXPECT_EQ(done.text(20, 16, 1), lightShade);
        EXPECT_EQ(done.text(59, 16, 1), lightShade);
        const auto places = blankPlacesOf(fractionPages[page]);
        for (std::size_t k = 0; k < places.size(); ++k) {
            const std::string_view answer = fractionPages[page].answers[k].view();
            const int column = places[k].column + 1;
            EXPECT_EQ(done.text(column, places[k].row, 6), padded(answer, 6));
            EXPECT_TRUE(cellsHave(done, column, places[k].row, 6, white, 0)) << "answers stay in white";
        }
    }
    for (std::size_t page = 0; page < 2; ++page) {
        expectContinuePrompt(terminal.snapshots[2 * page + 1]);
    }
    const Screen& last = terminal.snapshots.back();
    expectScoreAndEndPrompt(last, 0, 0);
    EXPECT_TRUE(terminal.tones.empty());
}

// Answers that only look like the "2" of the first blank: the comparison is
// exact text.
class FractionsNearMiss : public Fractions, public ::testing::WithParamInterface<const char*> {};

TEST_P(FractionsNearMiss, IsAWrongAnswer)
{
    terminal.typeLine(GetParam()).snapshot().typeLine("2").snapshot();
    run(runFractions);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    expectAskedAgain(terminal.snapshots[0], {26, 8}, "?     ");
    EXPECT_EQ(terminal.snapshots[1].cursor, (Position{46, 8}));
    expectWrongAnswers(1);
    EXPECT_EQ(pageSkipCount, 0);
}

INSTANTIATE_TEST_SUITE_P(ExactComparison, FractionsNearMiss,
                         ::testing::Values("2,0", " 2", "2 ", "02", "+2", "$2", "2/1", "dos", "Q", ""));

TEST_F(Fractions, FifthOptionOfTheOperationalMenuRunsIt)
{
    const Screen opened = openFromMenuAndQuitEveryPage(operationalFamily(), "5", 3);
    EXPECT_EQ(opened.text(23, 2, 36), " COMPLETA LAS SIGUIENTES FRACCIONES ");
}

// ---------------------------------------------------------------------------
// The content of the three pages.

// A number as the pupil reads it, p / 10^k for "p" with k decimals after a
// decimal comma: {p, 10^k}. Nothing for a text that is no such number.
std::optional<std::pair<long, long>> decimalValue(const std::string& text)
{
    static const std::regex form(R"((\d+)(?:,(\d+))?)");
    std::smatch m;
    if (!std::regex_match(text, m, form)) {
        return std::nullopt;
    }
    long scale = 1;
    for (std::size_t k = 0; k < m[2].str().size(); ++k) {
        scale *= 10;
    }
    return std::pair<long, long>{std::stol(m[1].str() + m[2].str()), scale};
}

// A number cell: a leading blank, the number, and a trailing blank where it fits.
std::optional<std::pair<long, long>> cellValue(const std::string& cell)
{
    static const std::regex form(R"( (\d+(?:,\d+)?) ?)");
    std::smatch m;
    if (cell.size() > 4 || !std::regex_match(cell, m, form)) {
        return std::nullopt;
    }
    return decimalValue(m[1]);
}

// The page's cells with every blank replaced by its answer (" 4 "), in UTF-8.
std::vector<std::string> filledCells(const FractionPage& page, std::size_t& blanks)
{
    std::vector<std::string> cells;
    blanks = 0;
    for (const FractionCell& cell : page.cells) {
        if (cell.view() == " ? ") {
            std::string filled = " ";
            filled += page.answers[blanks++].view();
            cells.push_back(padded(filled, 3));
        } else {
            cells.push_back(cp437ToUtf8(cell));
        }
    }
    return cells;
}

TEST(FractionContent, EveryEqualityHoldsWithItsAnswers)
{
    for (std::size_t p = 0; p < fractionPages.size(); ++p) {
        const FractionPage& page = fractionPages[p];
        std::size_t blanks = 0;
        const std::vector<std::string> cells = filledCells(page, blanks);
        ASSERT_EQ(blanks, 6U) << "page " << p + 1 << ": exactly six blanks";
        for (std::size_t band = 0; band < 2; ++band) {
            for (std::size_t compartment = 0; compartment < 3; ++compartment) {
                SCOPED_TRACE("page " + std::to_string(p + 1) + ", band " + std::to_string(band + 1) + ", compartment " +
                             std::to_string(compartment + 1));
                const auto at = [&](std::size_t row, std::size_t side) -> const std::string& {
                    return cells[(band * 3 + row) * 6 + compartment * 2 + side];
                };
                const auto raw = [&](std::size_t row, std::size_t side) {
                    return page.cells[(band * 3 + row) * 6 + compartment * 2 + side].view();
                };
                int blanksHere = 0;
                for (std::size_t row = 0; row < 3; ++row) {
                    for (std::size_t side = 0; side < 2; ++side) {
                        blanksHere += raw(row, side) == " ? " ? 1 : 0;
                    }
                }
                EXPECT_EQ(blanksHere, 1) << "one number missing per equality";

                // The left side is a fraction a/b whose bar carries the "=".
                EXPECT_EQ(at(1, 0), "───=");
                const auto a = cellValue(at(0, 0));
                const auto b = cellValue(at(2, 0));
                ASSERT_TRUE(a && b) << at(0, 0) << " / " << at(2, 0);
                ASSERT_EQ(a->second, 1);
                ASSERT_EQ(b->second, 1);
                ASSERT_GT(a->first, 0);
                ASSERT_GT(b->first, 0);

                if (at(1, 1) == "───") {
                    // a/b = c/d: cross-multiplication.
                    const auto c = cellValue(at(0, 1));
                    const auto d = cellValue(at(2, 1));
                    ASSERT_TRUE(c && d) << at(0, 1) << " / " << at(2, 1);
                    ASSERT_EQ(c->second, 1);
                    ASSERT_EQ(d->second, 1);
                    ASSERT_GT(d->first, 0);
                    EXPECT_EQ(a->first * d->first, b->first * c->first)
                        << a->first << "/" << b->first << " = " << c->first << "/" << d->first;
                } else {
                    // a/b = v, with v written on the bar row.
                    EXPECT_EQ(at(0, 1), "");
                    EXPECT_EQ(at(2, 1), "");
                    const auto v = cellValue(at(1, 1));
                    ASSERT_TRUE(v) << at(1, 1);
                    EXPECT_EQ(a->first * v->second, v->first * b->first)
                        << a->first << "/" << b->first << " = " << at(1, 1);
                }
            }
        }
    }
}

TEST(FractionContent, CellsAnswersAndFieldsFitTheirPlaces)
{
    // The compartment lines and the box's right edge.
    const int dividers[] = {32, 52, 70};
    for (std::size_t p = 0; p < fractionPages.size(); ++p) {
        const FractionPage& page = fractionPages[p];
        for (std::size_t i = 0; i < page.cells.size(); ++i) {
            const Position place = cellPlace(i);
            const int divider = dividers[(i % 6) / 2];
            EXPECT_LE(page.cells[i].size(), 4U);
            EXPECT_LT(place.column + static_cast<int>(page.cells[i].size()) - 1, divider)
                << "page " << p + 1 << ", cell " << i + 1;
            if (page.cells[i].view() == " ? ") {
                // The field's clearing text, six characters from the question mark.
                EXPECT_LT(place.column + 1 + 6 - 1, divider) << "page " << p + 1 << ", cell " << i + 1;
            }
        }
        for (const BlankAnswer& answer : page.answers) {
            EXPECT_TRUE(decimalValue(answer.str())) << "page " << p + 1 << ": " << answer.str();
            EXPECT_LE(answer.size(), 5U);
            EXPECT_TRUE(answer.view().front() != '0' || answer.view().substr(0, 2) == "0,")
                << "no leading zeros: " << answer.str();
        }
    }
}

TEST(FractionContent, PageOneKeepsItsGivenEqualities)
{
    EXPECT_EQ(textsOf(fractionPages[0].answers), (std::array<std::string_view, 6>{"2", "2", "3", "6", "2", "8"}));
    EXPECT_EQ(cp437ToUtf8(fractionPages[0].cells[6]), "───=");
    EXPECT_EQ(fractionPages[0].cells[11].view(), " 2 ");
}

}  // namespace
}  // namespace torvane::testing
