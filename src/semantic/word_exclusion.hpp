#pragma once

#include <array>
#include <cstddef>

#include "console/fixed_string.hpp"

namespace torvane {

// One page of the odd-word-out exercise: four groups of three numbered words.
// Word k (1 to 12) is the ((k - 1) / 4 + 1)-th word of group ((k - 1) % 4) + 1,
// so the table reads as the screen does, one row of four groups after another.
struct ExclusionPage {
    std::array<FixedString<15>, 12> groupWords;
    std::array<FixedString<2>, 4> oddWordNumbers;  // "1", "2" or "3" for groups 1 to 4

    // Word k, counted from 1.
    [[nodiscard]] constexpr const FixedString<15>& word(std::size_t k) const { return groupWords[k - 1]; }
    // Word `place` (1 to 3) of group g (1 to 4).
    [[nodiscard]] constexpr const FixedString<15>& groupWord(std::size_t g, std::size_t place) const
    {
        return word(g + 4 * (place - 1));
    }
    // The answer of group g, counted from 1.
    [[nodiscard]] constexpr const FixedString<2>& oddWordNumber(std::size_t g) const { return oddWordNumbers[g - 1]; }
};

inline constexpr std::size_t exclusionPageCount = 4;
inline constexpr std::size_t exclusionGroupCount = 4;

extern const std::array<ExclusionPage, exclusionPageCount> exclusionPages;

// The odd-word-out exercise, as the semantic menu runs it.
void runWordExclusion();
// Clears the screen and draws the frame, heading, shaded grid and instructions.
void drawExclusionPage();
// Writes words first to last (counted from 1) of the page on the given row,
// from column 15, 15 columns apart, in the current colours.
void drawWordRow(const ExclusionPage& page, std::size_t first, std::size_t last, int row);
// Asks the four answers of the page in order and writes the completion line
// once all four are right; stops at "q".
void askExclusionRow(const ExclusionPage& page);

}  // namespace torvane
