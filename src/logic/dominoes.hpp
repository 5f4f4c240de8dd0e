#pragma once

#include <array>
#include <cstdint>

#include "console/fixed_string.hpp"

namespace torvane {

// One page of dominoes: two series of five tiles. The first three tiles of
// each series show their numbers, the last two are left for the pupil.
struct DominoPage {
    // Right-aligned in three characters and written as they stand: tops of
    // series I tiles 1-3, their bottoms, then the same for series II.
    std::array<FixedString<4>, 12> shownNumbers;
    // Expected answers in the order the empty halves are asked (see
    // blankPositions), digits only.
    std::array<FixedString<5>, 8> blankAnswers;
};

struct BlankPosition {
    std::int16_t column;
    std::int16_t row;
};

// The empty halves of tiles 4 and 5, series I then II, each top before bottom.
// clang-format off
inline constexpr std::array<BlankPosition, 8> blankPositions{{
    {48,  9}, {48, 11}, {56,  9}, {56, 11},
    {48, 16}, {48, 18}, {56, 16}, {56, 18},
}};
// clang-format on

// The three pages in the order they are shown.
// clang-format off
inline constexpr std::array<DominoPage, 3> dominoPages{{
    {{" 15", " 20", " 25",   " 64", " 32", " 16",   " 18", " 15", " 12",   " 35", " 32", " 29"},
     {"30", "8", "35", "4",     "9", "26", "6", "23"}},
    {{" 15", " 17", " 20",   " 65", " 60", " 56",   " 75", " 68", " 59",   " 68", " 75", " 84"},
     {"24", "53", "29", "51",   "50", "93", "41", "102"}},
    {{"  0", "  5", "  0",   "  6", "  0", "  4",   "  1", "  0", "  6",   "  6", "  5", "  4"},
     {"3", "0", "0", "2",       "5", "3", "4", "2"}},
}};
// clang-format on

// Draws one page inside the page frame and asks its eight empty halves in
// order; returns when all are right or the pupil leaves the page with "q".
void askDominoPage(const DominoPage& page);

// The dominoes exercise: three pages, then the score.
void runDominoes();

}  // namespace torvane
