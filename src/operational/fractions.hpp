#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/cp437.hpp"
#include "console/fixed_string.hpp"
#include "operational/number_sequences.hpp"

namespace torvane {

// Fractions: six small equalities in a box of three compartments and two
// bands, one number missing in each, typed in reading order. Built on the
// blank grid with six rows of cells.
inline constexpr BlankGridStyle fractionsStyle{
    .cellCapacity = 4,
    .blankMarker = " ? ",
    .blankCount = 6,
    .fieldOffset = 1,  // the field starts on the marker's question mark
    .doneMessage = " FRACCIONES COMPLETADAS CORRECTAMENTE ",
    .donePlace = {21, 16},
    .saysRows = false,  // a fraction is said by its numerator and denominator
};

inline constexpr std::size_t fractionCellCount = 36;
inline constexpr std::size_t fractionPageCount = 3;

using FractionCell = FixedString<fractionsStyle.cellCapacity>;

// The cells in layout order, six per row: rows 1 to 3 are the numerators, the
// bars and the denominators of the upper band, rows 4 to 6 those of the lower
// band. Each compartment holds one equality in two adjacent cells: a fraction
// whose bar carries the "=", then either a second fraction or, on the bar row,
// the value of the first. " ? " is a blank.
struct FractionPage {
    std::array<FractionCell, fractionCellCount> cells;
    std::array<BlankAnswer, fractionsStyle.blankCount> answers;  // in the order of the blanks
};

extern const std::array<FractionPage, fractionPageCount> fractionPages;

inline constexpr std::string_view fractionsHeading = " COMPLETA LAS SIGUIENTES FRACCIONES ";

// The exercise: three pages, then the score.
void runFractions();
// Clears the screen and draws the heading and the box of a fractions page.
void drawFractionsPage();

}  // namespace torvane
