#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "semantic/masculine_feminine.hpp"
#include "shell/numbered.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

bool isLowerCaseSpanishWord(std::string_view cp437)
{
    return !cp437.empty() &&
           cp437.find_first_not_of("abcdefghijklmnopqrstuvwxyz\xA0\x82\xA1\xA2\xA3\x81\xA4") == std::string_view::npos;
}

TEST(MasculineFeminineContent, FirstPageIsTheFixedOneAndFelizEndsTheLast)
{
    const std::array<std::string_view, 6> shown = {"padre", "rey", "abad", "madrina", "emperador", "nuera"};
    const std::array<std::string_view, 6> answers = {"madre", "reina", "abadesa", "padrino", "emperatriz", "yerno"};
    for (std::size_t n = 1; n <= 6; ++n) {
        EXPECT_EQ(utf8(numbered(masculineFeminineShown, n)), shown[n - 1]);
        EXPECT_EQ(utf8(numbered(masculineFeminineAnswers, n)), answers[n - 1]);
    }
    EXPECT_EQ(masculineFeminineShown.back(), "feliz");
    EXPECT_EQ(masculineFeminineAnswers.back(), "feliz");
}

// Typing the word unchanged is right only for "feliz"; no word comes twice,
// shown or as an answer, so no page gives its own answers away.
TEST(MasculineFeminineContent, EveryAnswerIsTheOtherGenderOfItsWord)
{
    std::set<std::string> words;
    for (std::size_t n = 1; n <= masculineFeminineWordCount; ++n) {
        const std::string_view shown = numbered(masculineFeminineShown, n);
        const std::string_view answer = numbered(masculineFeminineAnswers, n);
        SCOPED_TRACE(utf8(shown) + " -> " + utf8(answer));
        EXPECT_TRUE(isLowerCaseSpanishWord(shown));
        EXPECT_TRUE(isLowerCaseSpanishWord(answer));
        EXPECT_EQ(shown == answer, shown == "feliz");
        EXPECT_TRUE(words.insert(std::string(shown)).second);
        if (shown != answer) {
            EXPECT_TRUE(words.insert(std::string(answer)).second);
        }
    }
}

TEST(MasculineFeminineContent, EveryPageShowsBothGenders)
{
    // Shown words in the feminine, by their number.
    const std::set<std::size_t> feminine = {4, 6, 8, 10, 13, 14, 16, 17};
    for (std::size_t page = 1; page <= masculineFemininePageCount; ++page) {
        int shownFeminine = 0;
        for (std::size_t n = 6 * page - 5; n <= 6 * page; ++n) {
            shownFeminine += feminine.contains(n) ? 1 : 0;
        }
        EXPECT_GE(shownFeminine, 1) << page;
        EXPECT_LE(shownFeminine, 4) << page;
    }
}

// That every word fits its row and every accepted form stands beside an
// answer of the table is proven where the table is.
TEST(MasculineFeminineContent, EveryAcceptedFormDiffersFromItsAnswerAndFitsTheField)
{
    for (const AlsoAccepted& also : masculineFeminineAlsoAccepted) {
        EXPECT_NE(also.form, also.answer);
        EXPECT_LE(also.form.size(), WordListWord::capacity());
    }
}

}  // namespace
}  // namespace torvane::testing
