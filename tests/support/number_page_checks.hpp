#pragma once

// What a writing page and a choice page show once they are done, checked
// the same way for every exercise made of them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "console/screen.hpp"
#include "shell/numbered.hpp"
#include "shell/number_pages.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing::number_pages {

inline constexpr std::string_view rule = "=============================================================";
inline constexpr std::string_view helpHint = "Si deseas ayuda teclea '0' y pulsa <RETURN>";
inline constexpr std::string_view choiceInstruction = " ESCRIBE LA LETRA (a,b,c,d) DE LA RESPUESTA ADECUADA ";
inline constexpr std::string_view optionLabels[] = {"a) ", "b) ", "c) ", "d) "};
inline constexpr int questionColumns[] = {16, 45};

// The right answers of items `first` to `last` of a writing set, in order.
inline std::vector<std::string_view> answersOf(const NumberWritingSet& set, std::size_t first, std::size_t last)
{
    std::vector<std::string_view> answers;
    for (std::size_t k = first; k <= last; ++k) {
        answers.emplace_back(numbered(set.answers, k));
    }
    return answers;
}

// The keys of a choice page's two questions, in order.
inline std::vector<std::string_view> keysOf(const ChoicePage& page)
{
    std::vector<std::string_view> keys;
    for (const ChoiceQuestion& question : page.questions) {
        keys.emplace_back(question.key);
    }
    return keys;
}

// The heading, its rule and the help hint, in brown on black.
inline void expectWritingHeading(const Screen& shown, std::string_view headingUtf8)
{
    EXPECT_EQ(shown.text(10, 3, 61), headingUtf8);
    EXPECT_TRUE(cellsHave(shown, 10, 3, 61, brown, black));
    EXPECT_EQ(shown.text(10, 4, 61), rule);
    EXPECT_TRUE(cellsHave(shown, 10, 4, 61, brown, black));
    EXPECT_EQ(shown.text(19, 6, 43), helpHint);
    EXPECT_TRUE(cellsHave(shown, 19, 6, 43, brown, black));
}

// Item k of the set on `row`: its number in green at column 29, " : " at
// column 39, and `typed` (code page 437) in yellow in its field at column 42.
inline void expectItemRow(const Screen& shown, const NumberWritingSet& set, std::size_t k, int row,
                          std::string_view typed)
{
    const std::string number = cp437ToUtf8(numbered(set.shown, k));
    EXPECT_EQ(shown.text(29, row, 10), padded(number, 10)) << "item " << k;
    EXPECT_TRUE(cellsHave(shown, 29, row, characterCount(number), green, black)) << "item " << k;
    EXPECT_EQ(shown.text(39, row, 3), " : ");
    EXPECT_TRUE(cellsHave(shown, 39, row, 3, green, black));
    EXPECT_EQ(shown.text(42, row, 27), padded(cp437ToUtf8(typed), 27)) << "item " << k;
    EXPECT_TRUE(cellsHave(shown, 42, row, 27, yellow, black)) << "item " << k;
}

// A writing page with items first to last answered right, on rows 10 on,
// and nothing below them.
inline void expectWritingPageDone(const Screen& shown, const NumberWritingSet& set, std::size_t first, std::size_t last)
{
    expectWritingHeading(shown, cp437ToUtf8(set.heading));
    int row = 10;
    for (std::size_t k = first; k <= last; ++k, ++row) {
        expectItemRow(shown, set, k, row, numbered(set.answers, k));
    }
    for (; row <= 22; ++row) {
        EXPECT_EQ(shown.text(3, row, 76), blanks(76)) << "row " << row;
    }
    EXPECT_EQ(shown.text(32, 8, 34), blanks(34)) << "no help left over";
}

inline void expectChoiceBox(const Screen& shown)
{
    EXPECT_EQ(shown.text(16, 4, 53), blanks(53));
    EXPECT_EQ(shown.text(16, 5, 53), choiceInstruction);
    EXPECT_EQ(shown.text(16, 6, 53), blanks(53));
    for (int row = 4; row <= 6; ++row) {
        EXPECT_TRUE(cellsHave(shown, 16, row, 53, yellow, blue));
        EXPECT_EQ(shown.at(15, row).background, black);
        EXPECT_EQ(shown.at(69, row).background, black);
    }
}

// The four options of question q (0 or 1) at its column, rows 10 to 13: the
// one at `highlighted` (0 to 3, or -1 for none) in white, the others in brown.
inline void expectOptions(const Screen& shown, const ChoicePage& page, int q, int highlighted)
{
    const int column = questionColumns[q];
    for (int o = 0; o < 4; ++o) {
        const std::string line = std::string(optionLabels[o]) + cp437ToUtf8(page.questions[q].options[o]);
        EXPECT_EQ(shown.text(column, 10 + o, characterCount(line) + 1), line + " ") << "question " << q + 1;
        EXPECT_TRUE(cellsHave(shown, column, 10 + o, characterCount(line), o == highlighted ? white : brown, black))
            << "question " << q + 1 << ", option " << o + 1;
    }
}

inline int keyIndex(const ChoicePage& page, int q) { return page.questions[q].key.view()[0] - 'a'; }

// " CORRECTO " of a choice page, at column 35 of row 18.
inline void expectChoiceCorrect(const Screen& shown) { expectCorrect(shown, {35, 18}); }

// A choice page with both questions answered right: each right option in
// white, the keys in their fields and " CORRECTO ".
inline void expectChoicePageDone(const Screen& shown, const ChoicePage& page)
{
    expectChoiceBox(shown);
    for (int q = 0; q < 2; ++q) {
        expectOptions(shown, page, q, keyIndex(page, q));
        EXPECT_EQ(shown.text(questionColumns[q], 15, 10), padded(std::string(page.questions[q].key.view()), 10));
        EXPECT_TRUE(cellsHave(shown, questionColumns[q], 15, 10, yellow, black));
    }
    expectChoiceCorrect(shown);
}

}  // namespace torvane::testing::number_pages
