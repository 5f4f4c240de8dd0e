#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "semantic/word_exclusion.hpp"

namespace torvane {
namespace {

// That every word carries its place as its prefix ("1.", "2.", "3.") and ends
// before the divider or edge that closes its group is proven where the table
// is; after the prefix stands a word in small letters.
TEST(WordExclusionContent, EveryWordIsInSmallLettersAfterItsPlace)
{
    for (std::size_t p = 1; p <= exclusionPageCount; ++p) {
        for (std::size_t g = 1; g <= exclusionGroupCount; ++g) {
            for (std::size_t place = 1; place <= 3; ++place) {
                const std::string_view word = exclusionPages[p - 1].groupWord(g, place);
                SCOPED_TRACE("page " + std::to_string(p) + ", group " + std::to_string(g) + ": " + cp437ToUtf8(word));
                for (const char c : word.substr(2)) {
                    const auto byte = static_cast<unsigned char>(c);
                    EXPECT_TRUE((byte >= 'a' && byte <= 'z') || byte >= 0x80) << "unexpected byte " << int(byte);
                }
            }
        }
    }
}

// That every answer is "1", "2" or "3" is proven where the table is.
TEST(WordExclusionContent, AnswersVaryOnEveryPage)
{
    for (std::size_t p = 1; p <= exclusionPageCount; ++p) {
        std::set<std::string_view> onPage;
        for (std::size_t g = 1; g <= exclusionGroupCount; ++g) {
            onPage.insert(exclusionPages[p - 1].oddWordNumber(g));
        }
        EXPECT_GE(onPage.size(), 2U) << "page " << p << " always has the odd word in one place";
    }
}

TEST(WordExclusionContent, NoWordIsUsedTwice)
{
    std::set<std::string_view> seen;
    for (const ExclusionPage& page : exclusionPages) {
        for (const auto& word : page.groupWords) {
            EXPECT_TRUE(seen.insert(word.view().substr(2)).second) << cp437ToUtf8(word);
        }
    }
}

struct QuotedWord {
    std::size_t page;
    std::size_t word;  // counted from 1, row by row
    std::string_view text;
};

TEST(WordExclusionContent, QuotedRowsAreThere)
{
    // clang-format off
    constexpr QuotedWord quoted[] = {
        {1, 1, "1.remover"},
        {1, 5, "2.elevar"},
        {1, 9, "3.retorcer"},
        {2, 1, "1.lejos"},
        {3, 1, "1.directo"},
        {4, 1, "1.frecuente"},
    };
    // clang-format on
    for (const QuotedWord& q : quoted) {
        EXPECT_EQ(exclusionPages[q.page - 1].word(q.word).view(), q.text) << "page " << q.page << ", word " << q.word;
    }
    EXPECT_EQ(exclusionPages[0].oddWordNumber(1).view(), "2");
}

}  // namespace
}  // namespace torvane
