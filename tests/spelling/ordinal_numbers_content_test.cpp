#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "shell/numbered.hpp"
#include "spelling/ordinal_numbers.hpp"

namespace torvane::testing {
namespace {

// ---------------------------------------------------------------------------
// The ordinals as the RAE builds them (Ortografía 2010, DPD "ordinales"), in
// UTF-8: simple words for the units, the tens, the hundreds, a thousand and a
// million; undécimo and duodécimo beside decimoprimero and decimosegundo; the
// other compounds of tens and units in two words, each with its accent, or in
// one, with the first part unaccented and "o" + "o" fused ("decimoctavo").
// The RAE prefers the one-word form up to 29, but the answer table, whose
// form the help shows, gives it for 13 to 19 and the two-word one from 21 on.

struct OrdinalForms {
    std::string preferred;           // the answer table's form
    std::set<std::string> accepted;  // the preferred form among them
};

const std::array<std::vector<std::string>, 10> unitForms = {{
    {},
    {"primero"},
    {"segundo"},
    {"tercero"},
    {"cuarto"},
    {"quinto"},
    {"sexto"},
    {"séptimo", "sétimo"},
    {"octavo"},
    {"noveno", "nono"},
}};
const std::array<std::string, 10> tenForms = {
    "",           "décimo",       "vigésimo",   "trigésimo",  "cuadragésimo", "quincuagésimo",
    "sexagésimo", "septuagésimo", "octogésimo", "nonagésimo",
};
const std::array<std::string, 10> hundredForms = {
    "",
    "centésimo",
    "ducentésimo",
    "tricentésimo",
    "cuadringentésimo",
    "quingentésimo",
    "sexcentésimo",
    "septingentésimo",
    "octingentésimo",
    "noningentésimo",
};
// Thousands: the cardinal that counts them joined to "milésimo".
const std::array<std::string, 10> thousandPrefixes = {"",      "",     "dos",   "tres", "cuatro",
                                                      "cinco", "seis", "siete", "ocho", "nueve"};

// "vigésimo" as the first part of a one-word compound.
std::string unaccented(std::string word)
{
    const std::string accented = "é";
    const auto at = word.find(accented);
    return at == std::string::npos ? word : word.replace(at, accented.size(), "e");
}

OrdinalForms ordinalOf(int n)
{
    if (n == 1000000) {
        return {"millonésimo", {"millonésimo"}};
    }
    if (n >= 1000 && n < 10000 && n % 1000 == 0) {
        const std::string word = thousandPrefixes[static_cast<std::size_t>(n / 1000)] + "milésimo";
        return {word, {word}};
    }
    if (n >= 100 && n < 1000 && n % 100 == 0) {
        const std::string& word = hundredForms[static_cast<std::size_t>(n / 100)];
        return {word, {word}};
    }
    if (n < 1 || n > 99) {
        ADD_FAILURE() << "no rule for " << n;
        return {};
    }
    const auto tens = static_cast<std::size_t>(n / 10);
    const auto units = static_cast<std::size_t>(n % 10);
    if (tens == 0) {
        const auto& forms = unitForms[units];
        return {forms.front(), {forms.begin(), forms.end()}};
    }
    if (units == 0) {
        return {tenForms[tens], {tenForms[tens]}};
    }
    OrdinalForms forms;
    for (const std::string& unit : unitForms[units]) {
        std::string first = unaccented(tenForms[tens]);
        if (unit.front() == 'o') {
            first.pop_back();
        }
        const std::string oneWord = first + unit;
        const std::string twoWords = tenForms[tens] + " " + unit;
        forms.accepted.insert(oneWord);
        forms.accepted.insert(twoWords);
        if (forms.preferred.empty()) {
            forms.preferred = tens == 1 ? oneWord : twoWords;
        }
    }
    if (n == 11 || n == 12) {
        forms.preferred = n == 11 ? "undécimo" : "duodécimo";
        forms.accepted.insert(forms.preferred);
    }
    return forms;
}

TEST(OrdinalRules, BuildTheFormsTheRaeGives)
{
    EXPECT_EQ(ordinalOf(13).preferred, "decimotercero");
    EXPECT_EQ(ordinalOf(13).accepted, (std::set<std::string>{"decimotercero", "décimo tercero"}));
    EXPECT_EQ(ordinalOf(18).accepted, (std::set<std::string>{"decimoctavo", "décimo octavo"}));
    EXPECT_EQ(ordinalOf(11).accepted, (std::set<std::string>{"undécimo", "decimoprimero", "décimo primero"}));
    EXPECT_EQ(ordinalOf(21).preferred, "vigésimo primero");
    EXPECT_EQ(ordinalOf(28).accepted, (std::set<std::string>{"vigesimoctavo", "vigésimo octavo"}));
    EXPECT_EQ(ordinalOf(39).accepted.count("trigesimonoveno"), 1U);
    EXPECT_EQ(ordinalOf(2000).preferred, "dosmilésimo");
    EXPECT_EQ(ordinalOf(1000).preferred, "milésimo");
}

// ---------------------------------------------------------------------------
// The content

// The number behind a shown ordinal: digits with dots between thousands and
// the masculine ordinal sign, as "1.000.000º".
int numberShown(std::string_view cp437)
{
    const std::string_view sign = "º"_cp;
    EXPECT_TRUE(cp437.size() > sign.size() && cp437.substr(cp437.size() - sign.size()) == sign) << cp437ToUtf8(cp437);
    const std::string_view digits = cp437.substr(0, cp437.size() - sign.size());
    int value = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t fromEnd = digits.size() - i;
        if (fromEnd % 4 == 0) {
            EXPECT_EQ(digits[i], '.') << cp437ToUtf8(cp437);
            continue;
        }
        EXPECT_TRUE(digits[i] >= '0' && digits[i] <= '9') << cp437ToUtf8(cp437);
        value = value * 10 + (digits[i] - '0');
    }
    EXPECT_NE(digits.front(), '0');
    return value;
}

std::set<std::string> utf8Set(const std::vector<std::string_view>& forms)
{
    std::set<std::string> out;
    for (const std::string_view form : forms) {
        out.insert(cp437ToUtf8(form));
    }
    return out;
}

TEST(OrdinalNumbersContent, KeepsTheFixedRowsAndTheHeading)
{
    EXPECT_EQ(cp437ToUtf8(ordinalSet.heading), "ESCRIBE EN LETRAS minúsculas LOS SIGUIENTES NúMEROS ORDINALES");
    const struct {
        std::size_t item;
        std::string_view shown;
        std::string_view answer;
    } rows[] = {
        {1, "1º", "primero"}, {7, "7º", "séptimo"}, {21, "21º", "vigésimo primero"}, {41, "1.000.000º", "millonésimo"}};
    for (const auto& row : rows) {
        EXPECT_EQ(cp437ToUtf8(numbered(ordinalSet.shown, row.item)), row.shown) << "item " << row.item;
        EXPECT_EQ(cp437ToUtf8(numbered(ordinalSet.answers, row.item)), row.answer) << "item " << row.item;
    }
}

TEST(OrdinalNumbersContent, ItemsAreOneToTwentyFiveThenLargerOrdinalsUpToTheMillionth)
{
    int previous = 0;
    for (std::size_t k = 1; k <= numberWritingItemCount; ++k) {
        const int n = numberShown(numbered(ordinalSet.shown, k));
        if (k <= 25) {
            EXPECT_EQ(n, static_cast<int>(k));
        }
        EXPECT_GT(n, previous) << "item " << k;
        EXPECT_LE(n, 1000000);
        previous = n;
    }
    EXPECT_EQ(previous, 1000000);
}

TEST(OrdinalNumbersContent, EveryAnswerIsTheRaeFormAndEveryAcceptedFormIsOneTheRaeAccepts)
{
    for (std::size_t k = 1; k <= numberWritingItemCount; ++k) {
        const int n = numberShown(numbered(ordinalSet.shown, k));
        SCOPED_TRACE("item " + std::to_string(k) + ", " + std::to_string(n) + "º");
        const OrdinalForms rae = ordinalOf(n);
        EXPECT_EQ(cp437ToUtf8(numbered(ordinalSet.answers, k)), rae.preferred);
        EXPECT_EQ(utf8Set(acceptedForms(ordinalSet, k)), rae.accepted);
        EXPECT_EQ(acceptedForms(ordinalSet, k).front(), numbered(ordinalSet.answers, k).view()) << "help shows it";
    }
}

// Every accepted form is typed whole, none cut by the field. That each shown
// number ends before the " : " is proven where the table is.
TEST(OrdinalNumbersContent, AcceptedFormsFitTheField)
{
    for (std::size_t k = 1; k <= numberWritingItemCount; ++k) {
        for (const std::string_view form : acceptedForms(ordinalSet, k)) {
            EXPECT_LT(form.size(), numberTextCapacity) << cp437ToUtf8(form);
        }
    }
}

// The right words and keys of the eight choice pages, question 1 then 2,
// with the number each word names.
struct ChoiceRow {
    std::string_view word;
    char key;
    int number;
};
// clang-format off
const std::array<std::array<ChoiceRow, 2>, ordinalChoicePageCount> choiceRows = {{
    {{{"sexto", 'b', 6},             {"séptimo", 'a', 7}}},
    {{{"décimo", 'c', 10},           {"octavo", 'd', 8}}},
    {{{"undécimo", 'b', 11},         {"decimotercero", 'a', 13}}},
    {{{"duodécimo", 'a', 12},        {"vigésimo", 'c', 20}}},
    {{{"vigésimo tercero", 'c', 23}, {"vigésimo sexto", 'b', 26}}},
    {{{"trigésimo", 'b', 30},        {"trigésimo noveno", 'c', 39}}},
    {{{"milésimo", 'a', 1000},       {"millonésimo", 'd', 1000000}}},
    {{{"quincuagésimo", 'a', 50},    {"nonagésimo", 'd', 90}}},
}};
// clang-format on

TEST(OrdinalNumbersContent, FirstChoicePageIsAsGiven)
{
    const ChoicePage& page = ordinalChoicePages[0];
    const std::array<std::string_view, 4> first = {"sesto", "sexto", "séxto", "zexto"};
    const std::array<std::string_view, 4> second = {"séptimo", "septimo", "séctimo", "séxtimo"};
    for (std::size_t o = 0; o < 4; ++o) {
        EXPECT_EQ(cp437ToUtf8(page.questions[0].options[o]), first[o]);
        EXPECT_EQ(cp437ToUtf8(page.questions[1].options[o]), second[o]);
    }
}

// Insertions, deletions and substitutions from a to b (code page 437, so an
// accented letter is one character).
std::size_t editDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool isLowerCaseWordsText(std::string_view cp437)
{
    static constexpr std::string_view accented = "áéíóúüñ"_cp;
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        const char c = cp437[i];
        const bool letter = (c >= 'a' && c <= 'z') || accented.find(c) != std::string_view::npos;
        const bool innerBlank = c == ' ' && i > 0 && i + 1 < cp437.size() && cp437[i - 1] != ' ';
        if (!letter && !innerBlank) {
            return false;
        }
    }
    return !cp437.empty();
}

TEST(OrdinalNumbersContent, EachQuestionHasExactlyOneRightOptionAndItIsTheKey)
{
    for (std::size_t p = 0; p < ordinalChoicePageCount; ++p) {
        for (std::size_t q = 0; q < 2; ++q) {
            const ChoiceRow& row = choiceRows[p][q];
            const ChoiceQuestion& question = ordinalChoicePages[p].questions[q];
            SCOPED_TRACE("page " + std::to_string(p + 1) + ", question " + std::to_string(q + 1));
            EXPECT_EQ(question.key.view(), std::string(1, row.key));
            const OrdinalForms rae = ordinalOf(row.number);
            EXPECT_EQ(rae.preferred, row.word);
            std::set<std::string> seen;
            int right = 0;
            for (std::size_t o = 0; o < choiceOptionCount; ++o) {
                const std::string option = cp437ToUtf8(question.options[o]);
                EXPECT_TRUE(seen.insert(option).second) << option << " is offered twice";
                EXPECT_TRUE(isLowerCaseWordsText(question.options[o])) << option;
                EXPECT_LT(question.options[o].size(), numberTextCapacity) << option;
                if (rae.accepted.count(option) > 0) {
                    ++right;
                    EXPECT_EQ(std::string(1, static_cast<char>('a' + o)), question.key.view()) << option;
                    EXPECT_EQ(option, row.word);
                } else {
                    // A slip away from the right word: one or two letters or accents.
                    const std::size_t distance = editDistance(question.options[o], question.options[row.key - 'a']);
                    EXPECT_TRUE(distance >= 1 && distance <= 2) << option << " is " << distance << " edits away";
                }
            }
            EXPECT_EQ(right, 1);
        }
    }
}

TEST(OrdinalNumbersContent, PagesRunFourGroupsOfAWritingPageAndTwoChoicePages)
{
    const std::array<std::array<int, 3>, ordinalPageCount> expected = {{
        {1, 10, 0},
        {0, 0, 1},
        {0, 0, 2},
        {11, 20, 0},
        {0, 0, 3},
        {0, 0, 4},
        {21, 30, 0},
        {0, 0, 5},
        {0, 0, 6},
        {31, 41, 0},
        {0, 0, 7},
        {0, 0, 8},
    }};
    for (std::size_t p = 0; p < ordinalPageCount; ++p) {
        const NumberExercisePage& page = ordinalPageOrder[p];
        EXPECT_EQ((std::array<int, 3>{page.first, page.last, page.choice}), expected[p]) << "page " << p + 1;
    }
}

}  // namespace
}  // namespace torvane::testing
