#include "logic/dominoes.hpp"

#include <string_view>
#include <string>

#include "shell/exercise.hpp"

namespace torvane {

// The empty halves of tiles 4 and 5, series I then II, each top before bottom.
// clang-format off
constexpr std::array<Position, 8> blankPositions{{
    {48,  9}, {48, 11}, {56,  9}, {56, 11},
    {48, 16}, {48, 18}, {56, 16}, {56, 18},
}};

constexpr std::array<DominoPage, 3> dominoPages{{
    {{" 15", " 20", " 25",   " 64", " 32", " 16",   " 18", " 15", " 12",   " 35", " 32", " 29"},
     {"30", "8", "35", "4",     "9", "26", "6", "23"}},
    // Series II: tile 2 is tile 1 turned round, then the top goes down 9 and
    // the bottom up 9. Read as -7, -9, -11 down and +7, +9, +11 up (the halves
    // still add up to 143), the last two tiles are 48/95 and 35/108: a pupil
    // who reads it so is right too.
    {{" 15", " 17", " 20",   " 65", " 60", " 56",   " 75", " 68", " 59",   " 68", " 75", " 84"},
     {"24", "53", "29", "51",   "50", "93", "41", "102"},
     {"",   "",   "",   "",     "48", "95", "35", "108"}},
    {{"  0", "  5", "  0",   "  6", "  0", "  4",   "  1", "  0", "  6",   "  6", "  5", "  4"},
     {"3", "0", "0", "2",       "5", "3", "4", "2"}},
}};
// clang-format on

namespace {

constexpr std::array<PlacedText, 4> heading = {{
    {{23, 2}, {white, red}, "                                      "},
    {{23, 3}, {white, red}, " CONTINúA ESCRIBIENDO LOS NúMEROS QUE "_cp},
    {{23, 4}, {white, red}, " CORRESPONDEN  A  LAS  FICHAS  VACíAS "_cp},
    {{23, 5}, {white, red}, "                                      "},
}};
static_assert(heading[0].text.size() == 38 && heading[1].text.size() == 38 && heading[2].text.size() == 38);

constexpr int tileColour = green;
constexpr int numberColour = yellow;
constexpr int fieldColour = white;
constexpr int labelColumn = 30;
constexpr int tilesColumn = 22;
constexpr int firstNumberColumn = 24;
constexpr int lastNumberColumn = 40;
constexpr int tileStep = 8;

// Rows 7 and 14 hold the series labels; each series' tiles take the five rows below.
constexpr std::array<int, 2> seriesRows{7, 14};
constexpr std::array<std::string_view, 2> seriesLabels{
    " I. Serie de dominós"_cp,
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

// A tile's half holds four cells: the answer takes no more, so it never
// writes over the tile's edge (every answer has at most three digits).
constexpr std::string_view fieldClearing = "?   ";
constexpr std::size_t answerCapacity = fieldClearing.size();

void drawDominoHeading() { writeAsOne(heading); }

void drawTiles()
{
    for (std::size_t series = 0; series < seriesRows.size(); ++series) {
        itemRow = static_cast<std::int16_t>(seriesRows[series]);
        drawAt({labelColumn, itemRow}, {tileColour, black}, seriesLabels[series]);
        for (scratchIndex = 0; scratchIndex < tileLines.size(); ++scratchIndex) {
            drawAt({tilesColumn, itemRow + 1 + scratchIndex}, {tileColour, black}, tileLines[scratchIndex]);
        }
    }
}

void drawShownNumbers(const DominoPage& page)
{
    itemColumn = firstNumberColumn;
    for (scratchIndex = 1; scratchIndex <= page.shownNumbers.size(); ++scratchIndex) {
        const int row = numberRows[(scratchIndex - 1) / 3];
        drawAt({itemColumn, row}, {numberColour, black}, page.shownNumbers[scratchIndex - 1]);
        itemColumn =
            static_cast<std::int16_t>(itemColumn == lastNumberColumn ? firstNumberColumn : itemColumn + tileStep);
    }
    // In words, each series tile by tile, a line a tile: its number above and
    // its number below, as the fields name them.
    for (std::size_t series = 0; series < seriesLabels.size(); ++series) {
        console().think(ThoughtKind::text, wordsOf(seriesLabels[series]) + ":");
        for (std::size_t tile = 1; tile <= 3; ++tile) {
            const std::size_t top = 6 * series + tile;
            console().think(ThoughtKind::text, "Ficha " + std::to_string(tile) + ": " +
                                                   wordsOf(numbered(page.shownNumbers, top).view()) + " arriba y " +
                                                   wordsOf(numbered(page.shownNumbers, top + 3).view()) + " abajo.");
        }
        console().think(ThoughtKind::text, std::string(series == 0 ? "Serie I" : "Serie II") +
                                               std::string(": las fichas 4 y 5 están vacías."_cp));
    }
}

// What an empty half is, in words: "Serie I, ficha 4, número de arriba".
std::string blankHalfPurpose(std::size_t blank)
{
    const std::size_t series = (blank - 1) / 4;
    const std::size_t tile = 4 + ((blank - 1) / 2) % 2;
    return std::string(series == 0 ? "Serie I" : "Serie II") + ", ficha " + std::to_string(tile) +
           std::string((blank - 1) % 2 == 0 ? ", número de arriba"_cp : ", número de abajo"_cp);
}

}  // namespace

void askDominoPage(const DominoPage& page)
{
    drawPageFrame();
    drawDominoHeading();
    drawTiles();
    drawShownNumbers(page);
    // Where a series allows two readings, the first of its halves answered
    // decides which one the pupil follows; the other halves must follow it too.
    enum class Reading { open, table, other };
    Reading reading = Reading::open;
    for (scratchIndex = 1; scratchIndex <= blankPositions.size(); ++scratchIndex) {
        const AnswerField field{
            .place = numbered(blankPositions, scratchIndex),
            .colours = {fieldColour, black},
            .clearingText = fieldClearing,
            .capacity = answerCapacity,
        };
        const std::string_view tableForm = numbered(page.blankAnswers, scratchIndex).view();
        const std::string_view otherForm = numbered(page.otherReadingAnswers, scratchIndex).view();
        const AnswerJudge judge = otherForm.empty() || reading == Reading::table ? AnswerJudge(tableForm)
                                  : reading == Reading::other                    ? AnswerJudge(otherForm)
                                                              : AnswerJudge::eitherOf(tableForm, otherForm);
        AnswerOptions options;
        options.purpose = blankHalfPurpose(scratchIndex);
        options.accepted = [&](std::string_view answer) {
            if (!otherForm.empty() && reading == Reading::open) {
                reading = answer == otherForm ? Reading::other : Reading::table;
            }
        };
        if (askAnswer(field, judge, options) == AnswerOutcome::skipped) {
            return;
        }
    }
    writeAt({34, 21}, feedback::correctColours, feedback::correct);
}

// The score goes straight onto the last page, over its feedback.
void runDominoes() { runExercise(dominoPages, askDominoPage); }

}  // namespace torvane
