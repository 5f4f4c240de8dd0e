#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "content/dictionary_check.hpp"
#include "spelling/missing_letters.hpp"
#include "support/placed_words.hpp"

namespace torvane::testing {
namespace {

// The slip a pupil makes at each gap, page by page: the other letter of the
// pair, or nothing where the letter is one that is easily left out (h, the
// first c of cc, the g of gn, the s of sc, the c of ct).
// clang-format off
const std::array<std::array<std::string_view, missingLetterPhraseCount>, missingLetterPageCount> slips = {{
    {"s", "x", "s", "v", "J", "", "", "", ""},
    {"v", "g", "n", "s", "", "ll", "", "s", "s"},
    {"g", "", "v", "b", "s", "", "ll", "m", "s"},
}};
// clang-format on

// The word of phrase i that holds the gap, with `fill` in it.
std::string gapWord(std::string_view phrase, std::string_view fill)
{
    const std::size_t gap = phrase.find('_');
    std::size_t start = gap;
    while (start > 0 && isSpanishLetter(phrase[start - 1])) {
        --start;
    }
    std::size_t end = gap + 1;
    while (end < phrase.size() && isSpanishLetter(phrase[end])) {
        ++end;
    }
    return std::string(phrase.substr(start, gap - start)) + std::string(fill) +
           std::string(phrase.substr(gap + 1, end - gap - 1));
}

TEST(SpanishDictionary, KnowsEveryWordOfTheCompletedPhrases)
{
    std::vector<std::string> words;
    for (const MissingLetterPage& page : missingLetterPages) {
        for (std::size_t i = 0; i < missingLetterPhraseCount; ++i) {
            std::string phrase(page.missingLetterPhrases[i].view());
            phrase.replace(phrase.find('_'), 1, page.missingLetterAnswers[i].view());
            for (const PlacedWord& word : placedWordsOf(std::string_view(phrase))) {
                words.emplace_back(word.text);
            }
        }
    }
    ASSERT_GT(words.size(), 27 * 4U);
    EXPECT_TRUE(dictionaryKnowsAll(viewsOf(words)));
}

TEST(SpanishDictionary, RejectsEveryGapFilledWithThePupilsSlip)
{
    std::vector<std::string> words;
    for (std::size_t p = 0; p < missingLetterPageCount; ++p) {
        for (std::size_t i = 0; i < missingLetterPhraseCount; ++i) {
            EXPECT_NE(slips[p][i], missingLetterPages[p].missingLetterAnswers[i].view());
            words.push_back(gapWord(missingLetterPages[p].missingLetterPhrases[i], slips[p][i]));
        }
    }
    EXPECT_TRUE(
        dictionaryRejectsAll(viewsOf(words), {
                                                 {"ato",
                                                  "page 1, a fixed gap: \"ato\" (from atar) cannot follow \"asistieron "
                                                  "al\", so the phrase still takes only \"acto\""},
                                             }));
}

// No other letter either makes a word that the phrase could hold, so each
// gap has exactly one right letter.
TEST(SpanishDictionary, NoOtherLetterFillsAGapWithAWordThatFitsThePhrase)
{
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzñáéíóú"_cp;
    std::vector<std::string> words;
    for (const MissingLetterPage& page : missingLetterPages) {
        for (std::size_t i = 0; i < missingLetterPhraseCount; ++i) {
            const std::string_view answer = page.missingLetterAnswers[i];
            for (const char letter : letters) {
                const std::string fill(1, letter);
                if (lowerCase(answer) != fill) {
                    words.push_back(gapWord(page.missingLetterPhrases[i], fill));
                }
            }
        }
    }
    EXPECT_TRUE(dictionaryRejectsAll(
        viewsOf(words),
        {
            {"Arciona", "a surname the dictionary lists; no verb to begin \"... el interruptor de la luz\""},
            {"alto", "one attends an act, not \"al alto del colegio\"; only \"acto\" fits"},
            {"apto", "an adjective, which cannot follow \"asistieron al\""},
            {"auto", "one attends (asiste a) an act, never a car; only \"acto\" fits"},
            {"atto", "a prefix of measures in the dictionary, not a word of its own"},
            {"ayto", "an abbreviation (ayuntamiento), not a word"},
        }));
}

}  // namespace
}  // namespace torvane::testing
