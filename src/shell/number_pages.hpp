#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "console/fixed_string.hpp"

namespace torvane {

// Two page mechanisms for exercises about writing numbers, shared by the
// ordinal numbers (spelling) and the Roman numerals (operational): the
// writing page (a column of shown
// numbers, each written out by the pupil, with help on "0") and the choice
// page (two questions of four options, answered by their letter). Each
// exercise gives its own heading and tables; places, colours, help, tones and
// feedback are the same for all.

inline constexpr std::size_t numberTextCapacity = 25;
using NumberText = FixedString<numberTextCapacity>;

inline constexpr std::size_t numberWritingItemCount = 41;
using NumberTable = std::array<NumberText, numberWritingItemCount>;

inline constexpr std::size_t writingHeadingWidth = 61;
// The cells a shown number may take before " : " ("1.000.000º").
inline constexpr std::size_t shownNumberWidth = 10;

// A correct written form of an item besides the one in the answer table,
// which stays the form that the help shows.
struct OtherAcceptedForm {
    std::uint8_t item = 0;
    NumberText form;
};

// What a writing page needs besides its item range: item k (from 1) shows
// shown[k] and expects answers[k] or one of the item's other accepted forms.
struct NumberWritingSet {
    std::string_view heading;  // writingHeadingWidth characters
    NumberTable shown;
    NumberTable answers;
    std::span<const OtherAcceptedForm> otherForms;
};

// Every correct written form of item `item`, the answer table's form first.
[[nodiscard]] std::vector<std::string_view> acceptedForms(const NumberWritingSet& set, std::size_t item);

inline constexpr std::size_t choiceOptionCount = 4;
inline constexpr std::size_t choiceQuestionCount = 2;

// Four options, labelled "a)" to "d)" in order, and the letter of the right one.
struct ChoiceQuestion {
    std::array<NumberText, choiceOptionCount> options;
    NumberText key;
};

struct ChoicePage {
    std::array<ChoiceQuestion, choiceQuestionCount> questions;
};

// A question as content tables write it: its options a to d, then its key.
[[nodiscard]] constexpr ChoiceQuestion question(const std::array<NumberText, choiceOptionCount>& options,
                                                std::string_view key)
{
    return {options, key};
}

// Draws a writing page and asks items first to last (from 1, inclusive) in
// order; returns after the last is right or as soon as the pupil types "q".
void writeNumbersPage(const NumberWritingSet& set, std::uint8_t first, std::uint8_t last);

// Draws a choice page and asks its two questions in order; " CORRECTO " when
// both are right. Returns at once on "q".
void chooseSpellingPage(const ChoicePage& page);

// One page of an exercise made of writing and choice pages: items first to
// last of its writing set, or choice page `choice` (from 1) of its table.
struct NumberExercisePage {
    std::uint8_t first = 0;
    std::uint8_t last = 0;
    std::uint8_t choice = 0;  // 0 on a writing page

    [[nodiscard]] constexpr bool isWriting() const { return choice == 0; }
};

[[nodiscard]] constexpr NumberExercisePage writingPage(std::uint8_t first, std::uint8_t last)
{
    return {first, last, 0};
}
[[nodiscard]] constexpr NumberExercisePage choicePage(std::uint8_t number) { return {0, 0, number}; }

// Asks one page of such an exercise.
void askNumberExercisePage(const NumberWritingSet& set, std::span<const ChoicePage> choicePages,
                           const NumberExercisePage& page);

// True when the pages are writing pages that run through items 1 to `items`
// in order with choice pages 1 to `choices` in order between them.
[[nodiscard]] constexpr bool coversItemsAndChoicesInOrder(std::span<const NumberExercisePage> pages, std::size_t items,
                                                          std::size_t choices)
{
    std::size_t nextItem = 1;
    std::size_t nextChoice = 1;
    for (const NumberExercisePage& page : pages) {
        if (page.isWriting()) {
            if (page.first != nextItem || page.last < page.first) {
                return false;
            }
            nextItem = page.last + 1U;
        } else {
            if (page.choice != nextChoice) {
                return false;
            }
            ++nextChoice;
        }
    }
    return nextItem == items + 1 && nextChoice == choices + 1;
}

}  // namespace torvane
