#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/fixed_string.hpp"
#include "console/screen.hpp"

namespace torvane {

// The exercise "Corrección de Textos_2": a passage in capitals with five
// misspelled words marked in white, which the pupil corrects one by one, in
// reading order, by typing each word again over itself.
inline constexpr std::size_t correctionPageCount = 3;
inline constexpr std::size_t correctionLineCount = 7;
inline constexpr std::size_t correctionWordCount = 5;
inline constexpr std::size_t correctionLineWidth = 45;  // longest passage line
inline constexpr std::size_t correctionSlotWidth = 10;  // columns a correction may cover
// A correction is typed over its slot and takes no more than the slot holds,
// so the echo never covers the passage beside it.
inline constexpr std::size_t correctionAnswerCapacity = correctionSlotWidth;

using CorrectionWord = FixedString<correctionSlotWidth>;
using CorrectionWords = std::array<CorrectionWord, correctionWordCount>;
using CorrectionPlaces = std::array<Position, correctionWordCount>;

// One page: its passage, drawn from column 20, row 10, and its five
// misspelled words, numbered in reading order. Misspelled word i stands in
// the passage at correctionPlaces i and is corrected to correctionCorrectWords i.
struct CorrectionPage {
    std::array<std::string_view, correctionLineCount> passage;
    CorrectionWords correctionCorrectWords;
    CorrectionWords correctionWrongWords;
    CorrectionPlaces correctionPlaces;
};

extern const std::array<CorrectionPage, correctionPageCount> correctionPages;

// The exercise, as the spelling menu runs it.
void runTextCorrection();
// Clears the screen; draws the frame, the heading and the shaded rectangle.
void drawTextCorrectionHeading();
// Writes the seven lines of a passage inside the rectangle.
void drawCorrectionPassage(const std::array<std::string_view, correctionLineCount>& passage);
// Marks the five misspelled words, then asks their corrections in order;
// returns after the fifth (with the page's feedback) or at "q".
void askCorrectionPage(const CorrectionWords& correctWords, const CorrectionWords& wrongWords,
                       const CorrectionPlaces& places);

}  // namespace torvane
