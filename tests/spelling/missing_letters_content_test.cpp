#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "shell/numbered.hpp"
#include "spelling/missing_letters.hpp"

namespace torvane::testing {
namespace {

constexpr int phraseColumn = 20;
constexpr int rectangleRight = 65;

std::string pageName(std::size_t p) { return "page " + std::to_string(p + 1); }

TEST(MissingLettersContent, PageOneKeepsItsFixedTableAndExample)
{
    const Position places[] = {{21, 10}, {32, 11}, {33, 12}, {32, 13}, {45, 14},
                               {36, 15}, {29, 16}, {21, 17}, {46, 18}};
    // The fifth gap begins the name of a city, which takes its capital.
    const std::string_view answers[] = {"x", "s", "x", "b", "G", "g", "g", "c", "c"};
    const std::string_view gapWords[] = {"E_celente",  "e_timación"_cp, "e_cursión"_cp, "o_sequió"_cp, "_inebra",
                                         "di_namente", "ma_nífico"_cp,  "A_ciona",      "a_to"};
    const MissingLetterPage& page = missingLetterPages[0];
    for (std::size_t i = 1; i <= missingLetterPhraseCount; ++i) {
        SCOPED_TRACE("phrase " + std::to_string(i));
        EXPECT_EQ(numbered(page.missingLetterPlaces, i), places[i - 1]);
        EXPECT_EQ(numbered(page.missingLetterAnswers, i), answers[i - 1]);
        const std::string_view phrase = numbered(page.missingLetterPhrases, i);
        const std::string_view word = gapWords[i - 1];
        const std::size_t gap = word.find('_');
        EXPECT_EQ(phrase.substr(static_cast<std::size_t>(places[i - 1].column - phraseColumn) - gap, word.size()),
                  word);
    }
    EXPECT_EQ(page.missingLetterPhrases[0].view().substr(0, 38), "E_celente fachada la de este edificio.");
}

// Phrase i stands on row 9 + i from column 20, padded to its full width and
// inside the rectangle; its gap is inside a word. That it holds one
// underscore, where the table's place points, is proven where the table is.
TEST(MissingLettersContent, EveryPhraseFillsItsRowAndHasItsGapInsideAWord)
{
    for (std::size_t p = 0; p < missingLetterPages.size(); ++p) {
        const MissingLetterPage& page = missingLetterPages[p];
        for (std::size_t i = 0; i < missingLetterPhraseCount; ++i) {
            const std::string_view phrase = page.missingLetterPhrases[i];
            SCOPED_TRACE(pageName(p) + ": " + cp437ToUtf8(phrase));
            ASSERT_EQ(phrase.size(), missingLetterPhraseWidth);
            EXPECT_LT(phraseColumn + static_cast<int>(phrase.size()) - 1, rectangleRight);
            const std::size_t gap = phrase.find('_');
            // The gap is inside a word: a letter stands on at least one side of it.
            const bool letterBefore = gap > 0 && phrase[gap - 1] != ' ';
            const bool letterAfter = gap + 1 < phrase.size() && phrase[gap + 1] != ' ';
            EXPECT_TRUE(letterBefore || letterAfter);
            // The text ends in a full stop and only blanks follow it.
            const std::size_t end = phrase.find_last_not_of(' ');
            EXPECT_EQ(phrase[end], '.');
            EXPECT_NE(phrase.front(), ' ');
        }
    }
}

// Every missing letter is a small one, but where the gap begins a name.
TEST(MissingLettersContent, EveryAnswerIsOneLetterSmallButAtTheStartOfANameAndNoPhraseRepeats)
{
    std::set<std::string_view> phrases;
    for (std::size_t p = 0; p < missingLetterPages.size(); ++p) {
        for (std::size_t i = 0; i < missingLetterPhraseCount; ++i) {
            const std::string_view answer = missingLetterPages[p].missingLetterAnswers[i];
            const std::string_view phrase = missingLetterPages[p].missingLetterPhrases[i];
            const std::size_t gap = phrase.find('_');
            const bool startsAWordInsideThePhrase = gap > 0 && phrase[gap - 1] == ' ';
            if (answer[0] >= 'A' && answer[0] <= 'Z') {
                EXPECT_TRUE(startsAWordInsideThePhrase) << cp437ToUtf8(phrase);
            } else {
                EXPECT_TRUE(answer[0] >= 'a' && answer[0] <= 'z') << answer;
            }
            EXPECT_TRUE(phrases.insert(missingLetterPages[p].missingLetterPhrases[i].view()).second);
        }
    }
}

}  // namespace
}  // namespace torvane::testing
