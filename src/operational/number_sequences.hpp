#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/colour.hpp"
#include "console/fixed_string.hpp"
#include "console/screen.hpp"
#include "shell/page.hpp"

namespace torvane {

// ---------------------------------------------------------------------------
// The blank grid: a page of cells in rows of six, some of them blanks. The
// blanks are collected while the rows are drawn and then asked one by one, in
// the order in which they were drawn. Every exercise that uses it gives its
// own style; the geometry and the way of asking are the same for all.

// The constants of one use of the blank grid.
struct BlankGridStyle {
    std::size_t cellCapacity = 0;  // characters of one cell that are drawn
    std::string_view blankMarker;  // a cell with exactly this text is a blank
    std::uint8_t blankCount = 0;   // blanks asked on every page
    int fieldOffset = 0;           // columns from a blank's cell to its answer field
    std::string_view doneMessage;  // written when the last blank of a page is right
    Position donePlace;
    // The page in words says each drawn row as a list, a blank as "hueco" and
    // its number; a page that says its cells in its own way sets false.
    bool saysRows = true;
};

namespace blank_grid {
inline constexpr int firstColumn = 15;
inline constexpr int columnStep = 10;
inline constexpr std::size_t cellsPerRow = 6;
inline constexpr std::size_t maxBlanks = 10;      // places the blank list holds
inline constexpr std::size_t answerCapacity = 5;  // typed characters that count
// A blank in the page's words: "hueco 3".
[[nodiscard]] std::string blankInWords(std::size_t number);
inline constexpr std::string_view clearingText = "?     ";
inline constexpr Colours fieldColours{white, black};
}  // namespace blank_grid

using BlankAnswer = FixedString<blank_grid::answerCapacity>;

// The places of a page's blanks in layout order; how many are recorded is
// kept in the shared counter groupIndex.
using BlankList = std::array<Position, blank_grid::maxBlanks>;

// Cells first to last (numbered from 1) of a page, drawn on one screen row.
struct CellRowPlace {
    std::uint8_t first = 1;
    std::uint8_t last = 1;
    std::int16_t row = 1;
};

// One page of a blank grid, made afresh for every page: making it empties the
// blank list and sets its count, groupIndex, to 0.
class BlankGrid {
public:
    explicit BlankGrid(const BlankGridStyle& style);

    // Writes cells first to last (numbered from 1) on the screen row, at
    // columns 15, 25, 35... in the current colours, and records the blanks.
    void drawCellRow(std::span<const std::string_view> cells, std::uint8_t first, std::uint8_t last, std::int16_t row);
    // Draws every row of a table of row places, in order.
    void drawCellRows(std::span<const std::string_view> cells, std::span<const CellRowPlace> rows);

    // Asks the style's number of blanks in blank-list order, each against the
    // answer of the same number; `skipped` as soon as the pupil types "q".
    // When all are right, writes the style's message.
    AnswerOutcome fillBlanks(std::span<const std::string_view> answers);

    [[nodiscard]] const BlankList& blankList() const { return blankList_; }

private:
    BlankGridStyle style_;
    BlankList blankList_{};
};

// The texts of a content table of fixed strings, as the blank grid takes them.
template <std::size_t Capacity, std::size_t N>
[[nodiscard]] constexpr std::array<std::string_view, N> textsOf(const std::array<FixedString<Capacity>, N>& table)
{
    std::array<std::string_view, N> texts{};
    for (std::size_t i = 0; i < N; ++i) {
        texts[i] = table[i].view();
    }
    return texts;
}

// ---------------------------------------------------------------------------
// Number sequences: a series of 24 terms in four rows of six with ten terms
// missing, which the pupil types in reading order.

inline constexpr BlankGridStyle numberSequencesStyle{
    3, "? ", 10, 0, "SERIE COMPLETADA CORRECTAMENTE", {25, 15},
};

inline constexpr std::size_t sequenceCellCount = 24;
inline constexpr std::size_t sequencePageCount = 3;

using SequenceCell = FixedString<numberSequencesStyle.cellCapacity>;

struct SequencePage {
    std::array<SequenceCell, sequenceCellCount> cells;                 // layout order; "? " is a blank
    std::array<BlankAnswer, numberSequencesStyle.blankCount> answers;  // in the order of the blanks
};

extern const std::array<SequencePage, sequencePageCount> sequencePages;

// The exercise: three pages, then the score.
void runNumberSequences();
// Clears the screen and draws the heading and the box of a sequences page.
void drawSequencesPage();

}  // namespace torvane
