#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "logic/crosswords.hpp"
#include "logic/logic_menu.hpp"
#include "shell/globals.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

// The eleven grid lines from column 13, rows 9 to 19, as text.
std::string gridText(const Screen& shown)
{
    std::string text;
    for (int row = 9; row <= 19; ++row) {
        text += shown.text(13, row, 55) + "\n";
    }
    return text;
}

std::string answerOf(std::size_t page) { return std::string(crossingAnswers[page - 1].view()); }

using Crosswords = ExerciseTest;

TEST_F(Crosswords, FirstPageShowsTheHeadingTheChoicesAndTheGridWithItsSeries)
{
    terminal.snapshot();
    EXPECT_EQ(run(runCrosswords), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& page = terminal.snapshots[0];

    EXPECT_EQ(page.text(5, 2, 72), " COMPLETA EL CRUCE DE PALABRAS, ELIGIENDO ENTRE LAS RESPUESTAS POSIBLES,");
    EXPECT_EQ(page.text(5, 3, 72), " DE  TAL   FORMA  QUE   QUEDEN   COMPLETAS   CON   UNA  úNICA  PALABRA  ");
    EXPECT_EQ(page.text(5, 4, 72), " TANTO LA SERIE VERTICAL COMO LA HORIZONTAL, Y SIN QUE PIERDAN SENTIDO. ");
    for (int row = 2; row <= 4; ++row) {
        EXPECT_TRUE(cellsHave(page, 5, row, 72, yellow, blue)) << "row " << row;
    }
    EXPECT_EQ(page.text(2, 2, 3), "╔══") << "the frame's edge beside the box";
    EXPECT_EQ(page.text(20, 25, 40), " Teclear  'q' para salir de esta página ");

    EXPECT_EQ(page.text(3, 7, 76), "    Respuestas posibles: clara,  dalia,  mercedes, margarita, pensamiento   ");
    EXPECT_TRUE(cellsHave(page, 7, 7, 70, white, black));

    EXPECT_EQ(gridText(page),
              " ┌────────────┬────────────┬────────────┬────────────┐ \n"
              " │            │cristina    │            │            │ \n"
              " ├────────────┼────────────┼────────────┼────────────┤ \n"
              " │            │ana         │            │            │ \n"
              " ├────────────┼────────────┼────────────┼────────────┤ \n"
              " │            │maría       │            │            │ \n"
              " ├────────────┼────────────┼────────────┼────────────┤ \n"
              " │tulipán     │?           │amapola     │clavel      │ \n"
              " ├────────────┼────────────┼────────────┼────────────┤ \n"
              " │            │adela       │            │            │ \n"
              " └────────────┴────────────┴────────────┴────────────┘ \n");
    EXPECT_TRUE(cellsHave(page, 13, 9, 55, green, black));
    EXPECT_TRUE(cellsHave(page, 13, 19, 55, green, black));
    EXPECT_TRUE(cellsHave(page, 27, 16, 1, green, black));
    EXPECT_TRUE(cellsHave(page, 28, 10, 8, yellow, black)) << "cristina";
    EXPECT_TRUE(cellsHave(page, 15, 16, 7, yellow, black)) << "tulipán";
    EXPECT_TRUE(cellsHave(page, 54, 16, 6, yellow, black)) << "clavel";
    EXPECT_TRUE(cellsHave(page, 28, 16, 12, white, black)) << "the crossing cell";
    EXPECT_EQ(page.cursor, (Position{28, 16}));
    EXPECT_EQ(page.text(3, 21, 76), std::string(76, ' '));
}

TEST_F(Crosswords, EveryPageTakesItsWordInTheCrossingCellThenTheScoreCoversTheLast)
{
    for (std::size_t p = 1; p <= crosswordPageCount; ++p) {
        terminal.snapshot().typeLine(answerOf(p)).snapshot().type("c");
    }
    EXPECT_EQ(run(runCrosswords), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 2 * crosswordPageCount);

    const std::array<Position, 4> crossings{{{28, 16}, {54, 12}, {28, 16}, {41, 14}}};
    const std::array<std::string_view, 4> choices{
        "clara,  dalia,  mercedes, margarita, pensamiento ",
        "sidra,  vinagre, cerveza, gasolina, electricidad",
        "metro,  unidad,   medida,  longitud,  hectómetro",
        "tenis,  botas,  ciclismo,  voleibol,  equitación",
    };
    for (std::size_t p = 1; p <= crosswordPageCount; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const Screen& asking = terminal.snapshots[2 * (p - 1)];
        const Screen& done = terminal.snapshots[2 * (p - 1) + 1];
        const Position cell = crossings[p - 1];
        EXPECT_EQ(asking.text(7, 7, 21 + characterCount(choices[p - 1])),
                  "Respuestas posibles: " + std::string(choices[p - 1]));
        EXPECT_EQ(asking.text(cell.column, cell.row, 12), "?           ");
        EXPECT_EQ(asking.cursor, cell);
        const std::string answer = answerOf(p);
        EXPECT_EQ(done.text(cell.column, cell.row, 12), answer + std::string(12 - answer.size(), ' '))
            << "the answer stays in the cell";
        EXPECT_TRUE(cellsHave(done, cell.column, cell.row, 12, white, black));
        if (p < crosswordPageCount) {
            expectCorrect(done);
            expectContinuePrompt(done);
        } else {
            EXPECT_EQ(done.text(21, 21, 36), "   0 errores  0 saltos de páginas   ") << "over the CORRECTO";
            EXPECT_TRUE(cellsHave(done, 21, 21, 36, white, red));
            EXPECT_FALSE(done.at(34, 21).blink);
            expectEndPrompt(done);
        }
    }
    EXPECT_EQ(errorCount, 0);
}

// Texts that are not "margarita", the word of page 1.
class CrosswordsNearMiss : public Crosswords, public ::testing::WithParamInterface<const char*> {};

TEST_P(CrosswordsNearMiss, IsOneErrorAndTheCellIsAskedAgain)
{
    terminal.typeLine(GetParam()).snapshot().typeLine("margarita").snapshot();
    run(runCrosswords);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& again = terminal.snapshots[0];
    EXPECT_EQ(again.text(28, 16, 12), "?           ");
    EXPECT_EQ(again.cursor, (Position{28, 16}));
    EXPECT_EQ(again.text(34, 21, 10), std::string(10, ' '));
    expectCorrect(terminal.snapshots[1]);
    expectWrongAnswers(1);
    EXPECT_EQ(pageSkipCount, 0);
}

// "clara" and "pensamiento" fit one series only; the last is cut to its first
// twelve characters, which are not the word either.
INSTANTIATE_TEST_SUITE_P(ExactComparison, CrosswordsNearMiss,
                         ::testing::Values("Margarita", "MARGARITA", " margarita", "margarita ", "margaritas", "Dalia",
                                           "clara", "pensamiento", "", "Q", "margarita    margarita"));

// A second choice that completes both series is as right as the table's word.
// Heard, the page is its choices, each series in the order a sighted pupil
// reads it with the crossing cell as "hueco", and what the gap asks for.
TEST_F(Crosswords, TheWordsSayTheChoicesAndBothSeriesWithTheirGap)
{
    EXPECT_EQ(run(runCrosswords), exit_code::endOfInput);
    const std::vector<std::string> said = thoughtWords(terminal.pageWords);
    ASSERT_GE(said.size(), 5U);
    EXPECT_EQ(std::vector<std::string>(said.end() - 5, said.end()),
              (std::vector<std::string>{
                  "Respuestas posibles: clara, dalia, mercedes, margarita, pensamiento.",
                  "De arriba abajo: cristina, ana, maría, hueco, adela.",
                  "De izquierda a derecha: tulipán, hueco, amapola, clavel.",
                  "La palabra del hueco va en las dos series.",
                  "Tu respuesta (q para saltar la página):",
              }));
}

TEST_F(Crosswords, ASecondChoiceThatFitsBothSeriesIsRight)
{
    terminal.typeLine("dalia").snapshot().type("c").typeLine("gasolina").type("c").typeLine("hectómetro"_cp).snapshot();
    EXPECT_EQ(run(runCrosswords), exit_code::endOfInput);
    EXPECT_EQ(errorCount, 0);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    for (const Screen& page : terminal.snapshots) {
        EXPECT_EQ(page.text(34, 21, 10), " CORRECTO ");
    }
}

TEST_F(Crosswords, AWrongAnswerRepeatedCountsEveryTime)
{
    terminal.typeLine("clara").typeLine("clara").typeLine("clara").typeLine("margarita").snapshot();
    run(runCrosswords);
    expectWrongAnswers(3);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    expectCorrect(terminal.snapshots[0]);
}

TEST_F(Crosswords, QLeavesAPageWithoutFeedbackAndTheNextPageUsesItsOwnCells)
{
    terminal.typeLine("q").snapshot().type("c").snapshot();
    run(runCrosswords);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& left = terminal.snapshots[0];
    EXPECT_EQ(left.text(28, 16, 12), "q           ");
    EXPECT_EQ(left.text(34, 21, 10), std::string(10, ' '));
    expectContinuePrompt(left);
    EXPECT_EQ(pageSkipCount, 1);
    EXPECT_EQ(errorCount, 0);

    const Screen& second = terminal.snapshots[1];
    EXPECT_EQ(gridText(second),
              " ┌────────────┬────────────┬────────────┬────────────┐ \n"
              " │            │            │            │carbón      │ \n"
              " ├────────────┼────────────┼────────────┼────────────┤ \n"
              " │agua        │vino        │tinta       │?           │ \n"
              " ├────────────┼────────────┼────────────┼────────────┤ \n"
              " │            │            │            │madera      │ \n"
              " ├────────────┼────────────┼────────────┼────────────┤ \n"
              " │            │            │            │cartón      │ \n"
              " ├────────────┼────────────┼────────────┼────────────┤ \n"
              " │            │            │            │papel       │ \n"
              " └────────────┴────────────┴────────────┴────────────┘ \n");
    EXPECT_EQ(second.cursor, (Position{54, 12}));
}

TEST_F(Crosswords, QOnTheLastPageGoesStraightToTheScore)
{
    for (std::size_t p = 1; p < crosswordPageCount; ++p) {
        terminal.typeLine(answerOf(p)).type("c");
    }
    terminal.snapshot().typeLine("q").snapshot().type("c");
    EXPECT_EQ(run(runCrosswords), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    EXPECT_EQ(gridText(terminal.snapshots[0]),
              " ┌────────────┬────────────┬────────────┬────────────┐ \n"
              " │            │            │fútbol      │            │ \n"
              " ├────────────┼────────────┼────────────┼────────────┤ \n"
              " │            │            │baloncesto  │            │ \n"
              " ├────────────┼────────────┼────────────┼────────────┤ \n"
              " │raqueta     │red         │?           │pista       │ \n"
              " ├────────────┼────────────┼────────────┼────────────┤ \n"
              " │            │            │natación    │            │ \n"
              " ├────────────┼────────────┼────────────┼────────────┤ \n"
              " │            │            │balonmano   │            │ \n"
              " └────────────┴────────────┴────────────┴────────────┘ \n");
    const Screen& end = terminal.snapshots[1];
    expectScoreAndEndPrompt(end, 0, 1);
}

TEST_F(Crosswords, OptionTwoOfTheLogicMenuRunsIt)
{
    const Screen opened = openFromMenuAndQuitEveryPage(logicFamily(), "2", crosswordPageCount);
    EXPECT_EQ(opened.text(7, 7, 21), "Respuestas posibles: ");
}

// ---------------------------------------------------------------------------
// The content: each page's series as the grid holds them, read cell by cell.

struct Series {
    int gridColumn;                         // of the vertical series, from 1
    std::array<std::string_view, 5> down;   // top to bottom; "" is the crossing
    int gridRow;                            // of the horizontal series, from 1
    std::array<std::string_view, 4> along;  // left to right; "" is the crossing
    std::string_view answer;
};

// clang-format off
const std::array<Series, crosswordPageCount> series{{
    {2, {"cristina", "ana", "maría", "", "adela"},              4, {"tulipán", "", "amapola", "clavel"},             "margarita"},
    {4, {"carbón", "", "madera", "cartón", "papel"},            2, {"agua", "vino", "tinta", ""},                    "gasolina"},
    {2, {"peseta", "milla", "litro", "", "gramo"},              4, {"centímetro", "", "kilómetro", "milímetro"},     "metro"},
    {3, {"fútbol", "baloncesto", "", "natación", "balonmano"},  3, {"raqueta", "red", "", "pista"},                  "tenis"},
}};
// clang-format on

int screenColumn(int gridColumn) { return 15 + 13 * (gridColumn - 1); }
int screenRow(int gridRow) { return 10 + 2 * (gridRow - 1); }

TEST(CrosswordsContent, EveryWordSitsInItsCellAndBothSeriesPassThroughTheCrossing)
{
    for (std::size_t p = 0; p < crosswordPageCount; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const CrosswordPage& page = crosswordPages[p];
        const Series& s = series[p];
        std::vector<std::string> words;
        std::vector<Position> cells;
        Position crossingDown{};
        Position crossingAlong{};
        for (int r = 1; r <= 5; ++r) {
            const Position cell{screenColumn(s.gridColumn), screenRow(r)};
            if (s.down[r - 1].empty()) {
                crossingDown = cell;
            } else {
                words.emplace_back(s.down[r - 1]);
                cells.push_back(cell);
            }
        }
        for (int c = 1; c <= 4; ++c) {
            const Position cell{screenColumn(c), screenRow(s.gridRow)};
            if (s.along[c - 1].empty()) {
                crossingAlong = cell;
            } else {
                words.emplace_back(s.along[c - 1]);
                cells.push_back(cell);
            }
        }
        ASSERT_EQ(words.size(), 7U);
        EXPECT_EQ(crossingDown, crossingAlong) << "the one cell both series pass through";
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(cp437ToUtf8(page.words[i].view()), words[i]) << "word " << i + 1;
            EXPECT_EQ((Position{page.cellColumns[i], page.cellRows[i]}), cells[i]) << "word " << i + 1;
            EXPECT_LE(characterCount(words[i]), 12) << words[i] << " fits its cell";
        }
        EXPECT_EQ((Position{page.cellColumns[7], page.cellRows[7]}), crossingDown);
        EXPECT_EQ(cp437ToUtf8(crossingAnswers[p].view()), s.answer);
    }
}

TEST(CrosswordsContent, TheCrossingWordIsOneOfThePossibleAnswers)
{
    for (std::size_t p = 0; p < crosswordPageCount; ++p) {
        const std::string list = cp437ToUtf8(possibleAnswers[p].view());
        SCOPED_TRACE(list);
        std::set<std::string> choices;
        std::size_t start = 0;
        while (start <= list.size()) {
            const std::size_t comma = std::min(list.find(',', start), list.size());
            std::string choice = list.substr(start, comma - start);
            choice.erase(0, choice.find_first_not_of(' '));
            choice.erase(choice.find_last_not_of(' ') + 1);
            choices.insert(choice);
            start = comma + 1;
        }
        EXPECT_EQ(choices.size(), 5U);
        EXPECT_TRUE(choices.contains(cp437ToUtf8(crossingAnswers[p].view())));
        EXPECT_LE(7 + 21 + characterCount(list) - 1, 78) << "the list ends inside the frame";
        for (const CrosswordWord& word : crosswordPages[p].words) {
            EXPECT_FALSE(choices.contains(cp437ToUtf8(word.view()))) << "a word of the grid is no choice";
        }
    }
}

// Which choices a pupil could put in each series; those that fit both are
// exactly the accepted answers. A choice of one series only tempts without
// being a second answer.
struct ChoicesThatFit {
    std::set<std::string> down;
    std::set<std::string> along;
};

// clang-format off
const std::array<ChoicesThatFit, crosswordPageCount> choicesThatFit{{
    {{"clara", "dalia", "mercedes", "margarita"},           // girls' names
     {"dalia", "margarita", "pensamiento"}},                // flowers
    {{"gasolina"},                                          // things that burn
     {"sidra", "vinagre", "cerveza", "gasolina"}},          // liquids
    {{"metro", "hectómetro"},                               // units of measure
     {"metro", "hectómetro"}},                              // units of length
    {{"tenis", "ciclismo", "voleibol", "equitación"},       // sports
     {"tenis"}},                                            // what raqueta, red and pista belong to
}};
// clang-format on

TEST(CrosswordsContent, TheChoicesThatFitBothSeriesAreTheAcceptedAnswers)
{
    for (std::size_t p = 0; p < crosswordPageCount; ++p) {
        const std::string list = cp437ToUtf8(possibleAnswers[p].view());
        SCOPED_TRACE(list);
        const ChoicesThatFit& fit = choicesThatFit[p];
        std::set<std::string> both;
        for (const std::string& choice : fit.down) {
            EXPECT_NE(list.find(choice), std::string::npos) << choice;
            if (fit.along.contains(choice)) {
                both.insert(choice);
            }
        }
        for (const std::string& choice : fit.along) {
            EXPECT_NE(list.find(choice), std::string::npos) << choice;
        }
        std::set<std::string> accepted{cp437ToUtf8(crossingAnswers[p].view())};
        if (!otherCrossingAnswers[p].empty()) {
            accepted.insert(cp437ToUtf8(otherCrossingAnswers[p].view()));
        }
        EXPECT_EQ(both, accepted);
    }
}

TEST_F(Crosswords, TheDrawnGridHasEachWordInsideTheLinesOfItsCell)
{
    for (std::size_t p = 0; p < crosswordPageCount; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        clearScreen();
        terminal.reset();
        EXPECT_EQ(run([p] { askCrosswordPage(crosswordPages[p], p + 1); }), exit_code::endOfInput);
        const CrosswordPage& page = crosswordPages[p];
        for (std::size_t i = 0; i < 8; ++i) {
            const int column = page.cellColumns[i];
            const int row = page.cellRows[i];
            EXPECT_EQ(screen().text(column - 1, row, 1), "│") << "entry " << i + 1;
            EXPECT_EQ(screen().text(column + 12, row, 1), "│") << "entry " << i + 1;
            EXPECT_EQ(screen().text(column, row - 1, 12), "────────────") << "entry " << i + 1;
            EXPECT_EQ(screen().text(column, row + 1, 12), "────────────") << "entry " << i + 1;
        }
    }
}

}  // namespace
}  // namespace torvane::testing
