#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "content/dictionary_check.hpp"
#include "shell/numbered.hpp"
#include "spelling/ordinal_numbers.hpp"

namespace torvane::testing {
namespace {

bool contains(const std::vector<std::string>& words, const std::string& word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Every word of every accepted answer and of every right option.
std::vector<std::string> rightWords()
{
    std::vector<std::string> words;
    for (std::size_t k = 1; k <= numberWritingItemCount; ++k) {
        for (const std::string_view form : acceptedForms(ordinalSet, k)) {
            appendWordsOf(words, form);
        }
    }
    for (const ChoicePage& page : ordinalChoicePages) {
        for (const ChoiceQuestion& question : page.questions) {
            const std::size_t key = static_cast<std::size_t>(question.key.view()[0] - 'a');
            appendWordsOf(words, question.options[key]);
        }
    }
    return words;
}

// The misspelt words of the wrong options: those that the right option of
// the same question does not hold ("vigésimo tersero" gives "tersero").
std::vector<std::string> misspeltWords()
{
    std::vector<std::string> words;
    for (const ChoicePage& page : ordinalChoicePages) {
        for (const ChoiceQuestion& question : page.questions) {
            const std::size_t key = static_cast<std::size_t>(question.key.view()[0] - 'a');
            const std::vector<std::string> right = wordsOf(question.options[key]);
            for (std::size_t o = 0; o < choiceOptionCount; ++o) {
                if (o == key) {
                    continue;
                }
                for (const std::string& word : wordsOf(question.options[o])) {
                    if (!contains(right, word)) {
                        words.push_back(word);
                    }
                }
            }
        }
    }
    return words;
}

constexpr std::string_view oneWordCompound =
    "one-word form of a compound ordinal, which the RAE accepts beside the two-word one "
    "(Ortografía 2010); the dictionary lists only the simple ordinals";

TEST(SpanishDictionary, KnowsEveryOrdinalAndEveryRightOption)
{
    const auto words = rightWords();
    EXPECT_TRUE(dictionaryKnowsAll(
        viewsOf(words), {
                            {"sétimo", "the RAE's other form of \"séptimo\" (DPD), missing from the dictionary"},
                            {"decimosétimo", "\"decimoséptimo\" built with \"sétimo\", which the RAE accepts"},
                            {"decimoprimero", "the RAE's modern form beside \"undécimo\" (DPD)"},
                            {"decimosegundo", "the RAE's modern form beside \"duodécimo\" (DPD)"},
                            {"vigesimoprimero", oneWordCompound},
                            {"vigesimosegundo", oneWordCompound},
                            {"vigesimotercero", oneWordCompound},
                            {"vigesimocuarto", oneWordCompound},
                            {"vigesimoquinto", oneWordCompound},
                            {"trigesimotercero", oneWordCompound},
                            {"cuadragesimoquinto", oneWordCompound},
                            {"quincuagesimosexto", oneWordCompound},
                            {"septuagesimocuarto", oneWordCompound},
                            {"nonagesimosegundo", oneWordCompound},
                            {"dosmilésimo", "the ordinal of 2000, written in one word by the RAE (Ortografía 2010)"},
                        }));
}

TEST(SpanishDictionary, RejectsEveryMisspeltOrdinal)
{
    const auto words = misspeltWords();
    ASSERT_EQ(words.size(), 48U);  // one misspelt word in each wrong option
    EXPECT_TRUE(dictionaryRejectsAll(viewsOf(words)));
}

}  // namespace
}  // namespace torvane::testing
