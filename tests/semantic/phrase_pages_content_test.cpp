#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "semantic/definitions.hpp"
#include "semantic/verb_forms.hpp"
#include "support/exercise_steps.hpp"

// The content of the two exercises asked on the phrase page.

namespace torvane {
namespace {

using testing::utf8;

// The lower-case letters of Spanish in code page 437: a to z, á é í ó ú ü ñ.
bool isLowerCaseLetter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 0xA0 && byte <= 0xA4) || byte == 0x81 || byte == 0x82;
}

bool isLowerCaseWord(std::string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), isLowerCaseLetter);
}

struct PhraseTable {
    std::string_view name;
    const std::array<PhrasePage, phrasePageCount>* pages;
};

void PrintTo(const PhraseTable& table, std::ostream* out) { *out << table.name; }

class PhrasePageContent : public ::testing::TestWithParam<PhraseTable> {
protected:
    [[nodiscard]] const std::array<PhrasePage, phrasePageCount>& pages() const { return *GetParam().pages; }
};

// That every phrase ends before the answer field is proven where the table is.
TEST_P(PhrasePageContent, EveryPhraseStartsWithItsText)
{
    for (std::size_t p = 1; p <= phrasePageCount; ++p) {
        for (std::size_t i = 1; i <= phrasesPerPage; ++i) {
            const std::string_view phrase = pages()[p - 1].phrase(i);
            EXPECT_FALSE(phrase.empty());
            EXPECT_NE(phrase.front(), ' ') << "page " << p << ", phrase " << i;
        }
    }
}

TEST_P(PhrasePageContent, EveryAnswerIsOneLowerCaseWordThatFitsTheField)
{
    for (std::size_t p = 1; p <= phrasePageCount; ++p) {
        std::set<std::string_view> onPage;
        for (std::size_t i = 1; i <= phrasesPerPage; ++i) {
            const std::string_view answer = pages()[p - 1].answer(i);
            SCOPED_TRACE("page " + std::to_string(p) + ", phrase " + std::to_string(i) + ": " + utf8(answer));
            EXPECT_TRUE(isLowerCaseWord(answer));
            EXPECT_LE(answer.size(), 10U);
            EXPECT_TRUE(onPage.insert(answer).second) << "two phrases of a page share their answer";
        }
    }
}

TEST_P(PhrasePageContent, OtherAcceptedFormsAreLowerCaseAndDifferFromTheAnswer)
{
    for (std::size_t p = 1; p <= phrasePageCount; ++p) {
        const PhrasePage& page = pages()[p - 1];
        std::set<std::pair<std::size_t, std::string_view>> seen;
        for (const AcceptedForm& other : page.alsoAccepted) {
            // An unused place (phrase 0, no form), proven so where the table is.
            if (other.phrase == 0) {
                continue;
            }
            SCOPED_TRACE("page " + std::to_string(p) + ", phrase " + std::to_string(other.phrase) + ": " +
                         utf8(other.form));
            EXPECT_TRUE(isLowerCaseWord(other.form));
            EXPECT_LE(other.form.size(), 10U);
            EXPECT_NE(other.form.view(), page.answer(other.phrase).view());
            EXPECT_TRUE(seen.insert({other.phrase, other.form.view()}).second) << "listed twice";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, PhrasePageContent,
                         ::testing::Values(PhraseTable{"VerbForms", &verbFormPages},
                                           PhraseTable{"Definitions", &definitionPages}),
                         [](const ::testing::TestParamInfo<PhraseTable>& table) {
                             return std::string(table.param.name);
                         });

// The infinitive of a verb phrase: the one text between double quotes.
std::string_view quotedVerb(std::string_view phrase)
{
    const std::size_t open = phrase.find('"');
    const std::size_t close = phrase.find('"', open + 1);
    if (open == std::string_view::npos || close == std::string_view::npos ||
        phrase.find('"', close + 1) != std::string_view::npos) {
        return {};
    }
    return phrase.substr(open + 1, close - open - 1);
}

TEST(VerbFormContent, EveryPhraseQuotesOneInfinitiveInCapitals)
{
    for (std::size_t p = 1; p <= phrasePageCount; ++p) {
        for (std::size_t i = 1; i <= phrasesPerPage; ++i) {
            const PhrasePage& page = verbFormPages[p - 1];
            SCOPED_TRACE("page " + std::to_string(p) + ", phrase " + std::to_string(i) + ": " + utf8(page.phrase(i)));
            const std::string_view verb = quotedVerb(page.phrase(i));
            ASSERT_GE(verb.size(), 2U);
            EXPECT_TRUE(std::all_of(verb.begin(), verb.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
            const std::string_view ending = verb.substr(verb.size() - 2);
            EXPECT_TRUE(ending == "AR" || ending == "ER" || ending == "IR") << utf8(verb);
            // The pupil writes a form of the verb, never the infinitive itself.
            std::string lower(verb);
            std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return char(c - 'A' + 'a'); });
            EXPECT_NE(page.answer(i).view(), lower);
        }
    }
}

TEST(VerbFormContent, TheQuotedFirstPhraseIsThere)
{
    EXPECT_EQ(verbFormPages[0].phrase(1).view(), "¿ Quieres que \"IR\" a la feria ?"_cp);
    EXPECT_EQ(verbFormPages[0].answer(1).view(), "vaya");
}

// That a definition ends with " :", perhaps followed by blanks, is proven
// where the table is.
TEST(DefinitionContent, NoDefinitionGivesItsWordAway)
{
    for (std::size_t p = 1; p <= phrasePageCount; ++p) {
        for (std::size_t i = 1; i <= phrasesPerPage; ++i) {
            const PhrasePage& page = definitionPages[p - 1];
            const std::string_view phrase = page.phrase(i);
            SCOPED_TRACE("page " + std::to_string(p) + ", phrase " + std::to_string(i) + ": " + utf8(phrase));
            EXPECT_EQ(phrase.find(page.answer(i).view()), std::string_view::npos);
        }
    }
}

TEST(DefinitionContent, TheQuotedDefinitionsAreThere)
{
    EXPECT_EQ(definitionPages[0].phrase(1).view(), "El día anterior a ayer :"_cp);
    EXPECT_EQ(definitionPages[0].answer(1).view(), "anteayer");
    // The comb's definition keeps its trailing blanks, up to the last cell before the field.
    EXPECT_EQ(definitionPages[1].phrase(1).view(), "¿ Qué tiene dientes y nos desenreda el pelo ? :       "_cp);
    EXPECT_EQ(definitionPages[1].answer(1).view(), "peine");
}

}  // namespace
}  // namespace torvane
