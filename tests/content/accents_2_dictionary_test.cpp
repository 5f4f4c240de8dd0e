#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/dictionary_check.hpp"
#include "spelling/accents_2_restored.hpp"
#include "support/placed_words.hpp"

namespace torvane::testing {
namespace {

// Each passage as the pupil finishes it, every picked-out letter in place:
// a word left without the accent it needs ("jardin", "podria") is unknown.
// Words split across lines with a hyphen would reach the dictionary in two
// halves; the passages break none.
TEST(SpanishDictionary, KnowsEveryWordOfTheAccentsPassagesAsFinished)
{
    std::vector<std::vector<std::string>> finished;
    for (const Accents2Page& page : accents2Pages) {
        finished.push_back(finishedPassage(page));
    }
    std::vector<std::string_view> words;
    for (const std::vector<std::string>& passage : finished) {
        std::vector<std::string_view> lines(passage.begin(), passage.end());
        for (const std::string_view line : lines) {
            EXPECT_EQ(line.find('-'), std::string_view::npos);
        }
        for (const PlacedWord& word : placedWordsOf(lines)) {
            words.push_back(word.text);
        }
    }
    ASSERT_GT(words.size(), 3 * 50U);
    EXPECT_TRUE(dictionaryKnowsAll(words));
}

// A picked-out vowel that takes its accent must not leave, without it,
// another word: the pupil's plain vowel would then be right too.
TEST(SpanishDictionary, RejectsEveryPickedOutWordThatNeedsItsAccentWrittenWithout)
{
    std::vector<std::string> plain;
    for (const RestoredPassage& passage : restoredAccents2Passages) {
        for (const PickedVowel& pick : passage.picks) {
            if (withoutAccents(pick.word.substr(pick.vowel, 1)) != pick.word.substr(pick.vowel, 1)) {
                plain.push_back(withoutAccents(pick.word));
            }
        }
    }
    ASSERT_EQ(plain.size(), 4U + 7U + 5U);
    EXPECT_TRUE(dictionaryRejectsAll({plain.begin(), plain.end()}));
}

}  // namespace
}  // namespace torvane::testing
