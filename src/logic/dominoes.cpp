#include "logic/dominoes.hpp"

#include <string_view>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "shell/globals.hpp"
#include "shell/page.hpp"

namespace torvane {

namespace {

constexpr int headingColumn = 23;
constexpr std::string_view headingBlank = "                                      ";
constexpr std::string_view headingLine1 = " CONTINúA ESCRIBIENDO LOS NúMEROS QUE "_cp;
constexpr std::string_view headingLine2 = " CORRESPONDEN  A  LAS  FICHAS  VACíAS "_cp;
static_assert(headingBlank.size() == 38 && headingLine1.size() == 38 && headingLine2.size() == 38);

constexpr int tileColour = 2;
constexpr int numberColour = 14;
constexpr int fieldColour = 15;
constexpr int labelColumn = 30;
constexpr int tilesColumn = 22;
constexpr int firstNumberColumn = 24;
constexpr int lastNumberColumn = 40;
constexpr int tileStep = 8;

// Rows 7 and 14 hold the series labels; each series' tiles take the five rows below.
constexpr std::array<int, 2> seriesRows{7, 14};
constexpr std::array<std::string_view, 2> seriesLabels{
    " I.Serie de dominós "_cp,
    "II. Serie de dominós "_cp,
};

// clang-format off
constexpr std::array<std::string_view, 5> tileLines{
    " ┌────┐  ┌────┐  ┌────┐  ┌────┐  ┌────┐ "_cp,
    " │    │  │    │  │    │  │    │  │    │ "_cp,
    " ├────┤  ├────┤  ├────┤  ├────┤  ├────┤ "_cp,
    " │    │  │    │  │    │  │    │  │    │ "_cp,
    " └────┘  └────┘  └────┘  └────┘  └────┘ "_cp,
};
// clang-format on

// Shown numbers come in threes: tops of series I, bottoms of series I, then series II.
constexpr std::array<int, 4> numberRows{9, 11, 16, 18};

constexpr std::string_view fieldClearing = "?   ";
constexpr std::size_t answerCapacity = 5;

void drawDominoHeading()
{
    writeAt(headingColumn, 2, 15, 4, headingBlank);
    writeAt(headingColumn, 3, 15, 4, headingLine1);
    writeAt(headingColumn, 4, 15, 4, headingLine2);
    writeAt(headingColumn, 5, 15, 4, headingBlank);
}

void drawTiles()
{
    for (std::size_t series = 0; series < seriesRows.size(); ++series) {
        itemRow = static_cast<std::int16_t>(seriesRows[series]);
        writeAt(labelColumn, itemRow, tileColour, 0, seriesLabels[series]);
        for (scratchIndex = 0; scratchIndex < tileLines.size(); ++scratchIndex) {
            writeAt(tilesColumn, itemRow + 1 + scratchIndex, tileColour, 0, tileLines[scratchIndex]);
        }
    }
}

void drawShownNumbers(const DominoPage& page)
{
    itemColumn = firstNumberColumn;
    for (scratchIndex = 1; scratchIndex <= page.shownNumbers.size(); ++scratchIndex) {
        const int row = numberRows[(scratchIndex - 1) / 3];
        writeAt(itemColumn, row, numberColour, 0, page.shownNumbers[scratchIndex - 1]);
        itemColumn =
            static_cast<std::int16_t>(itemColumn == lastNumberColumn ? firstNumberColumn : itemColumn + tileStep);
    }
}

}  // namespace

void askDominoPage(const DominoPage& page)
{
    drawPageFrame();
    drawDominoHeading();
    drawTiles();
    drawShownNumbers(page);
    for (scratchIndex = 1; scratchIndex <= blankPositions.size(); ++scratchIndex) {
        const BlankPosition& place = blankPositions[scratchIndex - 1];
        const AnswerField field{place.column, place.row, fieldColour, 0, fieldClearing, answerCapacity};
        if (askAnswer(field, page.blankAnswers[scratchIndex - 1]) == AnswerOutcome::skipped) {
            return;
        }
    }
    writeAt(34, 21, feedback::correctForeground, feedback::correctBackground, feedback::correct);
}

void runDominoes()
{
    startExercise();
    askDominoPage(dominoPages[0]);
    waitForContinue();
    askDominoPage(dominoPages[1]);
    waitForContinue();
    // The score goes straight onto the last page, over its feedback.
    askDominoPage(dominoPages[2]);
    showScore();
    waitForEndOfTest();
}

}  // namespace torvane
