#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "content/dictionary_check.hpp"
#include "semantic/word_exclusion.hpp"

namespace torvane::testing {
namespace {

// The words of the odd-word-out groups, without their "1." to "3." numbers.
std::vector<std::string_view> exclusionWords()
{
    std::vector<std::string_view> words;
    for (const ExclusionPage& page : exclusionPages) {
        for (const auto& numbered : page.groupWords) {
            words.push_back(numbered.view().substr(2));
        }
    }
    return words;
}

TEST(SpanishDictionary, KnowsEveryWordOfTheOddWordOut)
{
    const auto words = exclusionWords();
    ASSERT_EQ(words.size(), 48U);
    EXPECT_TRUE(dictionaryKnowsAll(words));
}

}  // namespace
}  // namespace torvane::testing
