#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "shell/numbered.hpp"
#include "spelling/accents_1.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

// Code page 437 bytes of the accented vowels, and the plain vowel of each.
constexpr std::array<std::pair<unsigned char, char>, 5> accentedVowels = {
    {{0xA0, 'a'}, {0x82, 'e'}, {0xA1, 'i'}, {0xA2, 'o'}, {0xA3, 'u'}}};

bool isAccented(char c)
{
    for (const auto& [byte, plain] : accentedVowels) {
        if (static_cast<unsigned char>(c) == byte) {
            return true;
        }
    }
    return false;
}

char plainOf(char c)
{
    for (const auto& [byte, plain] : accentedVowels) {
        if (static_cast<unsigned char>(c) == byte) {
            return plain;
        }
    }
    return c;
}

bool isVowel(char c) { return isAccented(c) || std::string_view("aeiou").find(c) != std::string_view::npos; }

// a, e and o, and any vowel that bears the stress mark, each make a syllable
// of their own beside another such vowel; an unstressed i or u joins the
// vowel beside it.
bool isStrong(char c) { return isAccented(c) || std::string_view("aeo").find(c) != std::string_view::npos; }

enum class Stress { aguda, llana, esdrujula };

// Where the stress mark stands: on the last syllable, the one before, or
// earlier, counted by the vowel nuclei after the marked vowel.
Stress stressOf(std::string_view word)
{
    std::size_t marked = 0;
    while (!isAccented(word[marked])) {
        ++marked;
    }
    int nucleiAfter = 0;
    char previous = word[marked];
    for (std::size_t i = marked + 1; i < word.size(); ++i) {
        const char c = word[i];
        if (isVowel(c) && (!isVowel(previous) || (isStrong(previous) && isStrong(c)))) {
            ++nucleiAfter;
        }
        if (c != 'h') {  // a silent h between two vowels does not part them
            previous = c;
        }
    }
    return nucleiAfter == 0 ? Stress::aguda : nucleiAfter == 1 ? Stress::llana : Stress::esdrujula;
}

// A stressed i or u next to a, e or o: the mark keeps them apart (día, baúl).
bool marksAHiatus(std::string_view word)
{
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char plain = plainOf(word[i]);
        if (!isAccented(word[i]) || (plain != 'i' && plain != 'u')) {
            continue;
        }
        for (std::size_t j : {i - 1, i + 1, i + 2}) {
            if (j < word.size() && (j != i + 2 || word[i + 1] == 'h') &&
                std::string_view("aeo").find(word[j]) != std::string_view::npos) {
                return true;
            }
        }
    }
    return false;
}

// The general rules: an aguda takes the mark when it ends in a vowel, n or s;
// a llana when it does not; an esdrújula always; and a stressed i or u in
// hiatus always.
bool needsItsMark(std::string_view word)
{
    const bool endsInVowelNOrS = isVowel(word.back()) || word.back() == 'n' || word.back() == 's';
    switch (stressOf(word)) {
    case Stress::aguda: return endsInVowelNOrS || marksAHiatus(word);
    case Stress::llana: return !endsInVowelNOrS || marksAHiatus(word);
    case Stress::esdrujula: return true;
    }
    return false;
}

int markCount(std::string_view word)
{
    int count = 0;
    for (const char c : word) {
        count += isAccented(c) ? 1 : 0;
    }
    return count;
}

std::string withoutMarks(std::string_view word)
{
    std::string plain;
    for (const char c : word) {
        plain += plainOf(c);
    }
    return plain;
}

TEST(Accents1Content, FirstPageIsTheFixedOne)
{
    const std::array<std::string_view, 6> shown = {"tunel", "voz", "telefono", "dia", "camion", "atlantico"};
    const std::array<std::string_view, 6> answers = {"túnel", "voz", "teléfono", "día", "camión", "atlántico"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(utf8(accents1Shown[i]), shown[i]);
        EXPECT_EQ(utf8(accents1Answers[i]), answers[i]);
    }
}

TEST(Accents1Content, EveryShownWordIsItsAnswerWithoutTheMark)
{
    std::set<std::string> seen;
    for (std::size_t n = 1; n <= accents1WordCount; ++n) {
        const std::string_view shown = numbered(accents1Shown, n);
        const std::string_view answer = numbered(accents1Answers, n);
        SCOPED_TRACE(std::to_string(n) + ": " + utf8(answer));
        EXPECT_EQ(shown.find_first_not_of("abcdefghijklmnopqrstuvwxyz\xA4"), std::string_view::npos);
        EXPECT_EQ(withoutMarks(answer), shown);
        EXPECT_LE(markCount(answer), 1);
        EXPECT_TRUE(seen.insert(std::string(shown)).second) << "asked twice";
    }
}

TEST(Accents1Content, EveryMarkIsOneTheRulesAskFor)
{
    for (const WordListWord& answer : accents1Answers) {
        if (markCount(answer) == 1) {
            EXPECT_TRUE(needsItsMark(answer)) << utf8(answer);
        }
    }
}

TEST(Accents1Content, EveryPageMixesUnmarkedWordsWithMarkedAgudasLlanasAndEsdrujulas)
{
    for (std::size_t page = 1; page <= accents1PageCount; ++page) {
        SCOPED_TRACE(page);
        int unmarked = 0;
        std::set<Stress> stresses;
        for (const WordListWord& answer : wordListPage(accents1Answers, page)) {
            if (markCount(answer) == 0) {
                ++unmarked;
            } else {
                stresses.insert(stressOf(answer));
            }
        }
        EXPECT_GE(unmarked, 1);
        EXPECT_LE(unmarked, 3);
        EXPECT_EQ(stresses.size(), 3U);
    }
}

TEST(Accents1Content, TheStressOracleReadsKnownWordsRight)
{
    const std::array<std::pair<std::string_view, Stress>, 9> known = {{
        {"camión"_cp, Stress::aguda},
        {"raíz"_cp, Stress::aguda},
        {"baúl"_cp, Stress::aguda},
        {"túnel"_cp, Stress::llana},
        {"día"_cp, Stress::llana},
        {"búho"_cp, Stress::llana},
        {"policía"_cp, Stress::llana},
        {"océano"_cp, Stress::esdrujula},
        {"águila"_cp, Stress::esdrujula},
    }};
    for (const auto& [word, stress] : known) {
        EXPECT_EQ(stressOf(word), stress) << utf8(word);
        EXPECT_TRUE(needsItsMark(word)) << utf8(word);
    }
    EXPECT_FALSE(needsItsMark("exámen"_cp));  // the mistake the rules forbid
    EXPECT_FALSE(needsItsMark("relój"_cp));
}

TEST(Accents1Content, EveryWordFitsInsideTheRectangle)
{
    const WordListLayout& layout = accents1Layout;
    EXPECT_EQ(layout.promptText.find('?'), 1U);
    EXPECT_EQ(layout.fieldColumn - 1 + static_cast<int>(layout.promptText.size()) - 1, 53);  // inside column 55
    std::size_t longest = 0;
    for (const WordListWord& word : accents1Shown) {
        longest = std::max(longest, word.size());
    }
    EXPECT_EQ(longest, 9U);
}

}  // namespace
}  // namespace torvane::testing
