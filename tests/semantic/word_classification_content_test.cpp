#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "semantic/word_classification.hpp"
#include "shell/numbered.hpp"

namespace torvane {
namespace {

// The categories of each page as the pupil reads them: label column and code.
struct Category {
    int column;
    std::string_view code;
};
constexpr std::array<std::array<Category, 6>, 2> categories = {{
    {{{5, "B"}, {17, "MI"}, {29, "A"}, {41, "F"}, {53, "L"}, {65, "C"}}},
    {{{5, "M"}, {17, "I"}, {29, "A"}, {41, "H"}, {53, "J"}, {65, "V"}}},
}};

int labelColumnOf(std::size_t page, std::string_view code)
{
    for (const Category& category : categories[page - 1]) {
        if (category.code == code) {
            return category.column;
        }
    }
    return 0;
}

TEST(WordClassificationContent, EveryWordsSlotStandsUnderTheLabelOfItsCode)
{
    for (std::size_t p = 1; p <= classificationPageCount; ++p) {
        const ClassificationPage& page = numbered(classificationPages, p);
        for (std::size_t i = 1; i <= classificationWordCount; ++i) {
            SCOPED_TRACE("page " + std::to_string(p) + ", word " + std::to_string(i) + ": " +
                         cp437ToUtf8(page.word(i)));
            EXPECT_NE(labelColumnOf(p, page.code(i)), 0) << "no category has the code " << page.code(i).view();
            EXPECT_EQ(numbered(placementSlots, i).column, labelColumnOf(p, page.code(i)));
        }
    }
}

TEST(WordClassificationContent, EachCategoryHasThreeWordsOnRows18To20InTheOrderAsked)
{
    for (std::size_t p = 1; p <= classificationPageCount; ++p) {
        std::map<std::string_view, std::vector<int>> rowsByCode;
        for (std::size_t i = 1; i <= classificationWordCount; ++i) {
            rowsByCode[numbered(classificationPages, p).code(i)].push_back(numbered(placementSlots, i).row);
        }
        ASSERT_EQ(rowsByCode.size(), 6U) << "page " << p;
        for (const auto& [code, rows] : rowsByCode) {
            EXPECT_EQ(rows, (std::vector<int>{18, 19, 20})) << "page " << p << ", code " << code;
        }
    }
}

// That every word ends before its colon is proven where the table is.
TEST(WordClassificationContent, WordsReadAsNames)
{
    for (const ClassificationPage& page : classificationPages) {
        for (std::size_t i = 1; i <= classificationWordCount; ++i) {
            const std::string_view word = page.word(i);
            SCOPED_TRACE(cp437ToUtf8(word));
            ASSERT_GE(word.size(), 3U);
            EXPECT_TRUE(word[0] >= 'A' && word[0] <= 'Z') << "a capital first, like the quoted words";
            for (const char c : word.substr(1)) {
                const auto byte = static_cast<unsigned char>(c);
                EXPECT_TRUE((byte >= 'a' && byte <= 'z') || byte >= 0x80) << "unexpected byte " << int(byte);
            }
        }
    }
}

TEST(WordClassificationContent, NoWordIsUsedTwice)
{
    std::set<std::string_view> seen;
    for (const ClassificationPage& page : classificationPages) {
        for (const auto& word : page.classWords) {
            EXPECT_TRUE(seen.insert(word).second) << cp437ToUtf8(word);
        }
    }
}

TEST(WordClassificationContent, QuotedWordsOpenBothPages)
{
    const ClassificationPage& page1 = classificationPages[0];
    const ClassificationPage& page2 = classificationPages[1];
    EXPECT_EQ(cp437ToUtf8(page1.word(1)), "Anís");
    EXPECT_EQ(page1.code(1), "B");
    EXPECT_EQ(page1.word(2), "Plomo");
    EXPECT_EQ(page1.code(2), "MI");
    EXPECT_EQ(page1.word(3), "Abedul");
    EXPECT_EQ(page1.code(3), "A");
    EXPECT_EQ(page1.word(4), "Mercurio");
    EXPECT_EQ(page1.code(4), "MI");
    EXPECT_EQ(page2.word(1), "Espejo");
    EXPECT_EQ(page2.code(1), "M");
    EXPECT_EQ(page2.word(2), "Avispa");
    EXPECT_EQ(page2.code(2), "I");
    EXPECT_EQ(cp437ToUtf8(page2.word(3)), "Búho");
    EXPECT_EQ(page2.code(3), "A");
}

}  // namespace
}  // namespace torvane
