#pragma once

#include <array>
#include <cstddef>

#include "shell/number_pages.hpp"

namespace torvane {

// ---------------------------------------------------------------------------
// Writing ordinal numbers: four writing pages of ordinals ("7º" is written
// "séptimo"), each followed by two choice pages of spellings of an ordinal.

inline constexpr std::size_t ordinalChoicePageCount = 8;
inline constexpr std::size_t ordinalPageCount = 12;

extern const NumberWritingSet ordinalSet;
extern const std::array<ChoicePage, ordinalChoicePageCount> ordinalChoicePages;
extern const std::array<NumberExercisePage, ordinalPageCount> ordinalPageOrder;

// The exercise, as the spelling menu runs it.
void runOrdinalNumbers();

}  // namespace torvane
