#pragma once

#include <array>
#include <cstddef>

#include "shell/number_pages.hpp"

namespace torvane {

// Roman numerals: four writing pages of numbers to write as Roman numerals in
// capitals, followed by two, two, two and five choice pages, each question
// offering four numerals for one number. Made of the writing and choice pages
// of the ordinal numbers, with its own heading and tables.

inline constexpr std::size_t romanChoicePageCount = 11;
inline constexpr std::size_t romanPageCount = 15;

extern const NumberWritingSet romanSet;
extern const std::array<ChoicePage, romanChoicePageCount> romanChoicePages;
extern const std::array<NumberExercisePage, romanPageCount> romanPageOrder;

// The exercise, as the operational menu runs it.
void runRomanNumerals();

}  // namespace torvane
