#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "shell/numbered.hpp"
#include "spelling/singular_plural.hpp"
#include "support/exercise_steps.hpp"
#include "support/placed_words.hpp"

namespace torvane::testing {
namespace {

bool isLowerCaseSpanishWord(std::string_view cp437)
{
    if (cp437.empty()) {
        return false;
    }
    for (const char c : cp437) {
        const auto byte = static_cast<unsigned char>(c);
        const bool accented = byte == 0xA0 || byte == 0x82 || byte == 0xA1 || byte == 0xA2 || byte == 0xA3 ||
                              byte == 0x81 || byte == 0xA4;  // á é í ó ú ü ñ
        if (!(c >= 'a' && c <= 'z') && !accented) {
            return false;
        }
    }
    return true;
}

// How a plural is made from its singular, accents aside: -s after a vowel,
// -es after a consonant (y counted as one), z becoming c before -es; a word
// ending in -s after an unstressed vowel keeps one form for both.
bool isPluralOf(std::string_view pluralCp437, std::string_view singularCp437)
{
    const std::string plural = withoutAccents(pluralCp437);
    std::string singular = withoutAccents(singularCp437);
    if (plural == singular) {
        return singular.back() == 's';
    }
    const char last = singular.back();
    if (std::string_view("aeiou").find(last) != std::string_view::npos) {
        return plural == singular + "s";
    }
    if (last == 'z') {
        singular.back() = 'c';
    }
    return plural == singular + "es";
}

// The words whose singular and plural are one.
const std::set<std::string> invariable = {"crisis", "lunes", "dosis", "paraguas"};

TEST(SingularPluralContent, FirstPageIsTheFixedOne)
{
    const std::array<std::string_view, 6> shown = {"libro", "sofá", "café", "dátiles", "cálices", "luz"};
    const std::array<std::string_view, 6> answers = {"libros", "sofás", "cafés", "dátil", "cáliz", "luces"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(utf8(singularPluralShown[0][i]), shown[i]);
        EXPECT_EQ(utf8(singularPluralAnswers[0][i]), answers[i]);
    }
}

TEST(SingularPluralContent, EveryAnswerIsThePluralOrTheSingularOfItsWord)
{
    for (std::size_t page = 1; page <= singularPluralPageCount; ++page) {
        for (std::size_t i = 0; i < wordListWordsPerPage; ++i) {
            const std::string_view word = numbered(singularPluralShown, page)[i];
            const std::string_view answer = numbered(singularPluralAnswers, page)[i];
            SCOPED_TRACE(utf8(word) + " -> " + utf8(answer));
            EXPECT_TRUE(isLowerCaseSpanishWord(word));
            EXPECT_TRUE(isLowerCaseSpanishWord(answer));
            EXPECT_TRUE(isPluralOf(answer, word) || isPluralOf(word, answer));
            // Typing the word unchanged is right only for a word with one form.
            EXPECT_EQ(word == answer, invariable.contains(utf8(word)));
        }
    }
}

TEST(SingularPluralContent, PagesMixSingularsAndPluralsAndPageTwoHoldsTheInvariableWords)
{
    for (std::size_t page = 1; page <= singularPluralPageCount; ++page) {
        SCOPED_TRACE(page);
        int singulars = 0;
        int plurals = 0;
        for (std::size_t i = 0; i < wordListWordsPerPage; ++i) {
            const std::string_view word = numbered(singularPluralShown, page)[i];
            const std::string_view answer = numbered(singularPluralAnswers, page)[i];
            singulars += word != answer && isPluralOf(answer, word) ? 1 : 0;
            plurals += word != answer && isPluralOf(word, answer) ? 1 : 0;
        }
        EXPECT_GE(singulars, 1);
        EXPECT_GE(plurals, 1);
    }
    std::set<std::string> pageTwo;
    for (const WordListWord& word : numbered(singularPluralShown, 2)) {
        pageTwo.insert(utf8(word));
    }
    for (const std::string word : {"crisis", "lunes", "dosis"}) {
        EXPECT_TRUE(pageTwo.contains(word)) << word;
    }
}

TEST(SingularPluralContent, NoWordIsAskedTwice)
{
    std::set<std::string> seen;
    for (const auto& page : singularPluralShown) {
        for (const WordListWord& word : page) {
            EXPECT_TRUE(seen.insert(withoutAccents(word)).second) << utf8(word);
        }
    }
}

// The typing starts on the prompt's question mark, and every answer can be
// typed into the field. That each word ends before its prompt and that the
// prompt blanks a whole field is proven where the table is.
TEST(SingularPluralContent, TheTypingStartsOnTheQuestionMarkAndEveryAnswerFitsTheField)
{
    const WordListLayout& layout = singularPluralLayout;
    EXPECT_EQ(layout.promptText.find('?'), 1U);
    for (std::size_t page = 1; page <= singularPluralPageCount; ++page) {
        for (std::size_t i = 0; i < wordListWordsPerPage; ++i) {
            const std::string_view answer = numbered(singularPluralAnswers, page)[i];
            EXPECT_LE(answer.size(), WordListWord::capacity()) << utf8(answer);
        }
    }
}

}  // namespace
}  // namespace torvane::testing
