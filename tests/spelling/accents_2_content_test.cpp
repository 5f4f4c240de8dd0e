#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "shell/numbered.hpp"
#include "spelling/accents_2.hpp"
#include "spelling/accents_2_restored.hpp"
#include "support/placed_words.hpp"

namespace torvane::testing {
namespace {

constexpr int passageColumn = 15;
constexpr int passageRow = 10;
constexpr int rectangleRight = 70;

std::string pageName(std::size_t p) { return "page " + std::to_string(p + 1); }

bool isAccented(std::string_view letter)
{
    return letter.size() == 1 && std::string_view("áéíóú"_cp).find(letter[0]) != std::string_view::npos;
}

TEST(Accents2Content, PageOneKeepsItsFixedTable)
{
    struct Row {
        Position place;
        std::string_view shown, expected;
    };
    const Row table[] = {
        {{33, 12}, "a", "a"},    {{49, 12}, "a", "á"_cp}, {{64, 13}, "i", "i"}, {{28, 14}, "u", "ú"_cp},
        {{48, 14}, "e", "e"},    {{25, 15}, "u", "ú"_cp}, {{43, 15}, "u", "u"}, {{25, 17}, "e", "e"},
        {{28, 18}, "o", "ó"_cp}, {{37, 18}, "a", "a"},
    };
    const Accents2Page& page = accents2Pages[0];
    for (std::size_t i = 1; i <= accents2ItemCount; ++i) {
        SCOPED_TRACE("place " + std::to_string(i));
        EXPECT_EQ(numbered(page.accents2Places, i), table[i - 1].place);
        EXPECT_EQ(numbered(page.accents2Shown, i), table[i - 1].shown);
        EXPECT_EQ(numbered(page.accents2Letters, i), table[i - 1].expected);
    }
}

// The passage is the restored text with its accents left out, line for line.
TEST(Accents2Content, EachPassageIsItsWrittenTextWithoutTheAccents)
{
    const std::size_t lineCounts[] = {9, 7, 9};
    for (std::size_t p = 0; p < accents2Pages.size(); ++p) {
        SCOPED_TRACE(pageName(p));
        const auto& restored = restoredAccents2Passages[p].lines;
        ASSERT_EQ(restored.size(), lineCounts[p]);
        for (std::size_t line = 0; line < accents2MaxLines; ++line) {
            const std::string_view shown = accents2Pages[p].passage[line];
            if (line >= restored.size()) {
                EXPECT_TRUE(shown.empty()) << "line " << line + 1;
                continue;
            }
            EXPECT_EQ(cp437ToUtf8(shown), cp437ToUtf8(withoutAccents(restored[line])));
            EXPECT_LT(passageColumn + static_cast<int>(shown.size()) - 1, rectangleRight);
        }
    }
}

// Once every picked-out letter is right, the passage is the written text
// with all its accents: no word that takes one is left without it.
TEST(Accents2Content, EveryWordThatTakesAnAccentIsAPickedOne)
{
    for (std::size_t p = 0; p < accents2Pages.size(); ++p) {
        SCOPED_TRACE(pageName(p));
        const std::vector<std::string> finished = finishedPassage(accents2Pages[p]);
        const auto& restored = restoredAccents2Passages[p].lines;
        ASSERT_EQ(finished.size(), restored.size());
        for (std::size_t line = 0; line < finished.size(); ++line) {
            EXPECT_EQ(cp437ToUtf8(finished[line]), cp437ToUtf8(restored[line])) << "line " << line + 1;
        }
    }
}

// Each picked-out vowel, found in its word in reading order in the written
// text, stands on the screen at the table's place, is shown without accent
// and is expected as written. That the passage shows that vowel there is
// proven where the table is.
TEST(Accents2Content, EveryPlacePointsAtTheVowelOfItsWordAsDrawn)
{
    for (std::size_t p = 0; p < accents2Pages.size(); ++p) {
        const Accents2Page& page = accents2Pages[p];
        const RestoredPassage& restored = restoredAccents2Passages[p];
        const std::vector<PlacedWord> words = placedWordsOf(restored.lines);
        std::size_t next = 0;
        for (std::size_t i = 0; i < accents2ItemCount; ++i) {
            const PickedVowel& pick = restored.picks[i];
            SCOPED_TRACE(pageName(p) + ", place " + std::to_string(i + 1) + ": " + cp437ToUtf8(pick.word));
            while (next < words.size() && words[next].text != pick.word) {
                ++next;
            }
            ASSERT_LT(next, words.size()) << "the word is not in the text after the place before";
            const PlacedWord& word = words[next++];
            ASSERT_LT(pick.vowel, word.text.size());
            const Position place{passageColumn + static_cast<int>(word.offset + pick.vowel),
                                 passageRow + static_cast<int>(word.line)};
            EXPECT_EQ(page.accents2Places[i], place);
            const std::string written(1, word.text[pick.vowel]);
            EXPECT_EQ(page.accents2Letters[i].view(), written);
            EXPECT_EQ(page.accents2Shown[i].view(), withoutAccents(written));
        }
    }
}

TEST(Accents2Content, EveryPageMixesLettersWithAndWithoutAccent)
{
    const int accentedCounts[] = {4, 7, 5};
    for (std::size_t p = 0; p < accents2Pages.size(); ++p) {
        int accented = 0;
        for (const MarkedLetter& letter : accents2Pages[p].accents2Letters) {
            accented += isAccented(letter) ? 1 : 0;
        }
        EXPECT_EQ(accented, accentedCounts[p]) << pageName(p);
    }
}

}  // namespace
}  // namespace torvane::testing
