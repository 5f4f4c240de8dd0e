#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "semantic/look_alike_words.hpp"
#include "shell/numbered.hpp"

namespace torvane {
namespace {

constexpr std::string_view gap = "............";

std::string where(std::size_t p, std::size_t i)
{
    return "page " + std::to_string(p) + ", item " + std::to_string(i) + ": " +
           cp437ToUtf8(numbered(lookAlikePages, p).sentence(i));
}

// That each answer is one word of its pair is proven where the table is.
TEST(LookAlikeWordsContent, EachPairIsTwoDifferentWordsInSmallLetters)
{
    for (std::size_t p = 1; p <= lookAlikePageCount; ++p) {
        const LookAlikePage& page = numbered(lookAlikePages, p);
        for (std::size_t i = 1; i <= lookAlikeItemCount; ++i) {
            SCOPED_TRACE(where(p, i));
            const auto& pair = page.pair(i);
            EXPECT_NE(pair[0].view(), pair[1].view());
            for (const auto& word : pair) {
                EXPECT_FALSE(word.empty());
                for (const char c : word.view()) {
                    const auto byte = static_cast<unsigned char>(c);
                    EXPECT_TRUE((byte >= 'a' && byte <= 'z') || byte >= 0x80) << "a word in lower case: " << int(byte);
                }
            }
        }
    }
}

// That each sentence, after "9: " from column 3, ends before the answer field
// at column 60 is proven where the table is.
TEST(LookAlikeWordsContent, EachSentenceHasExactlyOneGap)
{
    for (std::size_t p = 1; p <= lookAlikePageCount; ++p) {
        for (std::size_t i = 1; i <= lookAlikeItemCount; ++i) {
            SCOPED_TRACE(where(p, i));
            const std::string_view sentence = numbered(lookAlikePages, p).sentence(i);
            const std::size_t at = sentence.find(gap);
            ASSERT_NE(at, std::string_view::npos);
            EXPECT_EQ(sentence.find("..", at + gap.size()), std::string_view::npos) << "a second gap";
            EXPECT_EQ(sentence.find(".."), at) << "a gap before";
            EXPECT_TRUE(at + gap.size() == sentence.size() || sentence[at + gap.size()] == ' ')
                << "the gap is one run of twelve dots";
            EXPECT_TRUE(at == 0 || sentence[at - 1] == ' ');
        }
    }
}

TEST(LookAlikeWordsContent, AnswersFitTheirTenCharactersAndVaryInPlace)
{
    for (std::size_t p = 1; p <= lookAlikePageCount; ++p) {
        const LookAlikePage& page = numbered(lookAlikePages, p);
        int first = 0;
        for (std::size_t i = 1; i <= lookAlikeItemCount; ++i) {
            EXPECT_LE(page.answer(i).size(), 10U);
            first += page.answer(i) == page.pair(i)[0] ? 1 : 0;
        }
        EXPECT_GE(first, 2) << "page " << p << ": the right word is nearly always second";
        EXPECT_LE(first, 7) << "page " << p << ": the right word is nearly always first";
    }
}

TEST(LookAlikeWordsContent, NoPairIsUsedTwice)
{
    std::set<std::string_view> seen;
    for (const LookAlikePage& page : lookAlikePages) {
        for (const auto& pair : page.wordPairs) {
            for (const auto& word : pair) {
                EXPECT_TRUE(seen.insert(word).second) << cp437ToUtf8(word);
            }
        }
    }
}

TEST(LookAlikeWordsContent, QuotedItemsOpenTheThreePages)
{
    const LookAlikePage& page1 = lookAlikePages[0];
    EXPECT_EQ(page1.pair(1)[0], "ablando");
    EXPECT_EQ(page1.pair(1)[1], "hablando");
    EXPECT_EQ(page1.sentence(1), "La gente se entiende ............");
    EXPECT_EQ(page1.answer(1), "hablando");
    EXPECT_EQ(lookAlikePages[1].pair(1)[0], "constar");
    EXPECT_EQ(lookAlikePages[1].pair(1)[1], "costar");
    EXPECT_EQ(lookAlikePages[2].pair(1)[0], "hola");
    EXPECT_EQ(lookAlikePages[2].pair(1)[1], "ola");
    EXPECT_EQ(lookAlikePages[2].answer(1), "hola");
}

}  // namespace
}  // namespace torvane
