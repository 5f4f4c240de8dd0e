#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "shell/numbered.hpp"
#include "spelling/spelling_choice.hpp"

namespace torvane::testing {
namespace {

std::array<std::uint8_t, 3> keysOf(const SpellingChoicePage& page)
{
    return {page.keyWord1, page.keyWord2, page.keyWord3};
}

std::string_view word(std::size_t number) { return numbered(spellingChoiceWords, number); }

// The right spelling of every triple, in list order.
std::vector<std::string_view> correctWords()
{
    std::vector<std::string_view> words;
    for (const SpellingChoicePage& page : spellingChoicePages) {
        for (const std::uint8_t key : keysOf(page)) {
            words.push_back(word(key));
        }
    }
    return words;
}

// Spanish dictionary order: accents and the diaeresis do not count, ñ comes
// between n and o.
std::vector<int> collationKey(std::string_view cp437)
{
    std::vector<int> key;
    for (const char c : cp437) {
        const auto byte = static_cast<std::uint8_t>(c);
        char base = c;
        switch (byte) {
        case 0xA0: base = 'a'; break;                             // á
        case 0x82: base = 'e'; break;                             // é
        case 0xA1: base = 'i'; break;                             // í
        case 0xA2: base = 'o'; break;                             // ó
        case 0xA3:                                                // ú
        case 0x81: base = 'u'; break;                             // ü
        case 0xA4: key.push_back(2 * ('n' - 'a') + 1); continue;  // ñ
        default: break;
        }
        key.push_back(2 * (base - 'a'));
    }
    return key;
}

bool isLowerCaseSpanishLetter(char c)
{
    static constexpr std::string_view accented = "áéíóúüñ"_cp;
    return (c >= 'a' && c <= 'z') || accented.find(c) != std::string_view::npos;
}

// Insertions, deletions and substitutions from a to b.
std::size_t editDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

TEST(SpellingChoiceContent, KeepsTheFixedRowsAndTheKeyTable)
{
    const std::array<std::string_view, 12> fixedWords = {
        "abarcar",  "avarcar",   "habarcar",  "asorber", "absorber",  "agsorber",
        "atividad", "actividad", "actividaz", "genero",  "género"_cp, "jénero"_cp,
    };
    const std::array<std::size_t, 12> fixedNumbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 97, 98, 99};
    for (std::size_t i = 0; i < fixedWords.size(); ++i) {
        EXPECT_EQ(word(fixedNumbers[i]), fixedWords[i]) << "word " << fixedNumbers[i];
    }

    // clang-format off
    const std::array<std::array<int, 4>, spellingChoicePageCount> table = {{
        { 1,  1,  5,  8}, {10, 11, 15, 16}, {19, 19, 22, 25}, {28, 30, 32, 36},
        {37, 37, 40, 43}, {46, 46, 49, 54}, {55, 55, 58, 62}, {64, 64, 67, 70},
        {73, 73, 78, 79}, {82, 83, 85, 88}, {91, 93, 94, 98},
    }};
    // clang-format on
    for (std::size_t p = 0; p < table.size(); ++p) {
        const SpellingChoicePage& page = spellingChoicePages[p];
        const std::array<int, 4> row = {page.firstWord, page.keyWord1, page.keyWord2, page.keyWord3};
        EXPECT_EQ(row, table[p]) << "page " << p + 1;
    }
}

TEST(SpellingChoiceContent, EachTripleIsThreeSpellingsOfOneWord)
{
    std::set<std::string_view> seen;
    for (std::size_t n = 1; n <= spellingChoiceWordCount; ++n) {
        EXPECT_TRUE(seen.insert(word(n)).second) << "word " << n << " appears twice";
    }
    // The key is the only spelling that can match, and each wrong spelling is
    // a slip away from it (one or two letters or accents).
    for (const SpellingChoicePage& page : spellingChoicePages) {
        const auto keys = keysOf(page);
        for (std::size_t t = 0; t < keys.size(); ++t) {
            const std::size_t first = page.firstWord + 3 * t;
            for (std::size_t n = first; n < first + 3; ++n) {
                if (n == keys[t]) {
                    continue;
                }
                const std::size_t distance = editDistance(word(n), word(keys[t]));
                EXPECT_TRUE(distance >= 1 && distance <= 2)
                    << cp437ToUtf8(word(n)) << " is " << distance << " edits from " << cp437ToUtf8(word(keys[t]));
            }
        }
    }
}

TEST(SpellingChoiceContent, WordsAreLowerCaseAndFitTheirColumns)
{
    constexpr std::array<int, 3> columns = {15, 35, 55};
    constexpr int frameInside = 78;
    std::size_t longest = 0;
    for (std::size_t n = 1; n <= spellingChoiceWordCount; ++n) {
        const std::string_view text = word(n);
        SCOPED_TRACE("word " + std::to_string(n) + " " + cp437ToUtf8(text));
        EXPECT_FALSE(text.empty());
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), isLowerCaseSpanishLetter));
        EXPECT_LE(text.size(), SpellingChoiceWord::capacity());
        // A blank must stay between a word and the next column, and the last
        // column must end inside the frame.
        const std::size_t column = (n - 1) % 9 / 3;
        const int limit = column + 1 < columns.size() ? columns[column + 1] - 2 : frameInside;
        EXPECT_LE(columns[column] + static_cast<int>(text.size()) - 1, limit);
        longest = std::max(longest, text.size());
    }
    EXPECT_EQ(longest, 10U);
}

TEST(SpellingChoiceContent, CorrectWordsRunInAlphabeticalOrderFromAbarcarToGenero)
{
    const std::vector<std::string_view> words = correctWords();
    ASSERT_EQ(words.size(), 33U);
    EXPECT_EQ(words.front(), "abarcar");
    EXPECT_EQ(words.back(), "género"_cp);
    for (std::size_t i = 1; i < words.size(); ++i) {
        EXPECT_LT(collationKey(words[i - 1]), collationKey(words[i]))
            << cp437ToUtf8(words[i - 1]) << " comes before " << cp437ToUtf8(words[i]);
    }
}

TEST(SpellingChoiceContent, CollationIgnoresAccentsAndPutsEnyeAfterN)
{
    EXPECT_EQ(collationKey("árbol"_cp), collationKey("arbol"));
    EXPECT_LT(collationKey("avión"_cp), collationKey("azucar"));
    EXPECT_LT(collationKey("cuna"), collationKey("cuña"_cp));
    EXPECT_LT(collationKey("cuña"_cp), collationKey("cuota"));
    EXPECT_LT(collationKey("género"_cp), collationKey("generoso"));
}

}  // namespace
}  // namespace torvane::testing
