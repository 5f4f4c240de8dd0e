#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "shell/numbered.hpp"
#include "support/placed_words.hpp"
#include "spelling/text_correction.hpp"

namespace torvane::testing {
namespace {

constexpr int passageColumn = 20;
constexpr int passageRow = 10;

std::string pageName(std::size_t p) { return "page " + std::to_string(p + 1); }

// Capitals, with the accented vowels in small letters as capital texts have
// them: no small letter a to z.
bool isCapitalText(std::string_view text)
{
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') {
            return false;
        }
    }
    return true;
}

TEST(TextCorrectionContent, PageOneKeepsItsFixedTable)
{
    struct Row {
        std::string_view wrong, right;
        Position place;
    };
    const Row table[] = {
        {"TUBO", "TUVO", {31, 10}},    {"MALLO", "MAYOR", {45, 10}},      {"OBAS", "OBRAS", {20, 12}},
        {"ECHAS", "HECHAS", {20, 13}}, {"RETITUD", "RECTITUD", {20, 15}},
    };
    const CorrectionPage& page = correctionPages[0];
    for (std::size_t i = 1; i <= correctionWordCount; ++i) {
        SCOPED_TRACE("word " + std::to_string(i));
        EXPECT_EQ(numbered(page.correctionWrongWords, i), table[i - 1].wrong);
        EXPECT_EQ(numbered(page.correctionCorrectWords, i), table[i - 1].right);
        EXPECT_EQ(numbered(page.correctionPlaces, i), table[i - 1].place);
    }
}

// Reading each passage as drawn, the marked words are the page's misspelled
// words in table order, each found once, at the place the table gives.
TEST(TextCorrectionContent, EveryPlacePointsAtTheFirstLetterOfItsWordAsDrawn)
{
    for (std::size_t p = 0; p < correctionPages.size(); ++p) {
        SCOPED_TRACE(pageName(p));
        const CorrectionPage& page = correctionPages[p];
        std::vector<Position> found;
        std::vector<std::string_view> foundWords;
        for (const PlacedWord& word : placedWordsOf(page.passage)) {
            for (const CorrectionWord& wrong : page.correctionWrongWords) {
                if (word.text == wrong.view()) {
                    found.push_back(
                        {passageColumn + static_cast<int>(word.offset), passageRow + static_cast<int>(word.line)});
                    foundWords.push_back(word.text);
                }
            }
        }
        ASSERT_EQ(found.size(), correctionWordCount) << "each misspelled word stands once in the passage";
        for (std::size_t i = 0; i < correctionWordCount; ++i) {
            EXPECT_EQ(foundWords[i], page.correctionWrongWords[i].view()) << "word " << i + 1 << " out of order";
            EXPECT_EQ(found[i], page.correctionPlaces[i]) << cp437ToUtf8(foundWords[i]);
        }
    }
}

// A correction is a word in capitals other than the one it corrects and no
// longer than its slot. That the ten columns from a marked word's first
// letter hold that word and then blanks, end inside the rectangle and are
// covered by the correction is proven where the table is.
TEST(TextCorrectionContent, EachCorrectionIsAnotherWordInCapitalsThatFitsItsSlot)
{
    for (std::size_t p = 0; p < correctionPages.size(); ++p) {
        const CorrectionPage& page = correctionPages[p];
        for (std::size_t i = 0; i < correctionWordCount; ++i) {
            const std::string_view wrong = page.correctionWrongWords[i];
            const std::string_view right = page.correctionCorrectWords[i];
            SCOPED_TRACE(pageName(p) + ", " + cp437ToUtf8(wrong));
            EXPECT_LE(right.size(), correctionSlotWidth);
            EXPECT_NE(right, wrong);
            EXPECT_TRUE(isCapitalText(right)) << cp437ToUtf8(right);
        }
    }
}

// That every line fits the rectangle is proven where the table is.
TEST(TextCorrectionContent, PassagesAreSevenLinesOfCapitals)
{
    for (std::size_t p = 0; p < correctionPages.size(); ++p) {
        for (const std::string_view line : correctionPages[p].passage) {
            SCOPED_TRACE(pageName(p) + ": " + cp437ToUtf8(line));
            EXPECT_FALSE(line.empty());
            EXPECT_TRUE(isCapitalText(line));
            EXPECT_NE(line.front(), ' ');
        }
    }
}

TEST(TextCorrectionContent, LaterPagesHoldTheNamedMisspellings)
{
    const std::vector<std::pair<std::string_view, std::string_view>> named = {
        {"BECES", "VECES"}, {"JENERAL", "GENERAL"}, {"OMVRE", "HOMBRE"}, {"YAMA", "LLAMA"}, {"AVITAVLE", "HABITABLE"},
    };
    for (const auto& [wrong, right] : named) {
        int found = 0;
        for (std::size_t p = 1; p < correctionPages.size(); ++p) {
            for (std::size_t i = 0; i < correctionWordCount; ++i) {
                if (correctionPages[p].correctionWrongWords[i] == wrong) {
                    EXPECT_EQ(correctionPages[p].correctionCorrectWords[i], right);
                    ++found;
                }
            }
        }
        EXPECT_EQ(found, 1) << wrong;
    }
}

}  // namespace
}  // namespace torvane::testing
