#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "logic/analogies.hpp"
#include "shell/numbered.hpp"

namespace torvane {
namespace {

constexpr std::string_view statementEnd = " como ...";

std::string where(std::size_t n) { return "item " + std::to_string(n); }

// A text padded with blanks to the 30 characters of its line ends with its
// last non-blank character; the padding is what is left.
std::string_view withoutPadding(std::string_view line) { return line.substr(0, line.find_last_not_of(' ') + 1); }

TEST(AnalogiesContent, KeysAreAsGivenAndEachIsOneLetterOfTheOptions)
{
    const std::array<std::string_view, 8> keys = {"b", "b", "c", "a", "b", "a", "c", "c"};
    for (std::size_t n = 1; n <= analogyCount; ++n) {
        EXPECT_EQ(numbered(analogyKeys, n).view(), keys[n - 1]) << where(n);
        const std::string_view key = numbered(analogyKeys, n);
        EXPECT_TRUE(key == "a" || key == "b" || key == "c") << where(n);
    }
}

// Only item 1 has a second right option ("gigante es a enano"); a second
// letter is never the key itself.
TEST(AnalogiesContent, OnlyItemOneHasASecondRightLetter)
{
    for (std::size_t n = 1; n <= analogyCount; ++n) {
        const std::string_view other = numbered(otherAnalogyKeys, n);
        EXPECT_EQ(other, n == 1 ? "c" : "") << where(n);
        EXPECT_NE(other, numbered(analogyKeys, n).view()) << where(n);
    }
}

// That every line is padded to its 30 characters is proven where the table is.
TEST(AnalogiesContent, EveryLineFollowsThePatternOfTheFirstTwo)
{
    for (std::size_t n = 1; n <= analogyCount; ++n) {
        SCOPED_TRACE(where(n));
        const AnalogyItem& item = numbered(analogyItems, n);
        // " A es a B como ...": two terms in capitals.
        const std::string_view statement = withoutPadding(item.statement());
        ASSERT_GT(statement.size(), statementEnd.size() + 1);
        EXPECT_EQ(statement[0], ' ');
        EXPECT_EQ(statement.substr(statement.size() - statementEnd.size()), statementEnd);
        const std::string_view terms = statement.substr(1, statement.size() - 1 - statementEnd.size());
        const std::size_t es = terms.find(" es a ");
        ASSERT_NE(es, std::string_view::npos) << cp437ToUtf8(statement);
        for (const std::string_view term : {terms.substr(0, es), terms.substr(es + 6)}) {
            ASSERT_FALSE(term.empty());
            for (const char c : term) {
                const auto byte = static_cast<unsigned char>(c);
                EXPECT_TRUE((byte >= 'A' && byte <= 'Z') || byte >= 0x80)
                    << "a term in capitals: " << cp437ToUtf8(term);
            }
        }
        // " a: w es a z", " b: ...", " c: ...": a pair of words in lower case.
        for (std::size_t k = 1; k <= 3; ++k) {
            const std::string_view option = withoutPadding(item.option(k));
            const std::string prefix = std::string(" ") + static_cast<char>('a' + k - 1) + ": ";
            ASSERT_GT(option.size(), prefix.size());
            EXPECT_EQ(option.substr(0, prefix.size()), prefix);
            const std::string_view pair = option.substr(prefix.size());
            const std::size_t at = pair.find(" es a ");
            ASSERT_NE(at, std::string_view::npos) << cp437ToUtf8(option);
            EXPECT_EQ(pair.find(' ', at + 6), std::string_view::npos) << "one word on each side";
            EXPECT_EQ(pair.substr(0, at).find(' '), std::string_view::npos) << "one word on each side";
            for (const char c : pair) {
                const auto byte = static_cast<unsigned char>(c);
                EXPECT_TRUE((byte >= 'a' && byte <= 'z') || byte == ' ' || byte >= 0x80) << cp437ToUtf8(option);
            }
        }
    }
}

TEST(AnalogiesContent, TheFirstTwoItemsAreAsGiven)
{
    const std::array<std::array<std::string_view, 4>, 2> given = {{
        {" MONTE es a VALLE como ...    ", " a: mar es a río              ", " b: elevado es a profundo     ",
         " c: gigante es a enano        "},
        {" PáJARO es a PEZ como ...     ", " a: nadar es a volar          ", " b: aire es a agua            ",
         " c: ligero es a pesado        "},
    }};
    for (std::size_t n = 1; n <= 2; ++n) {
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(cp437ToUtf8(numbered(analogyItems, n).lines[k]), given[n - 1][k]) << where(n) << ", line " << k;
        }
    }
}

TEST(AnalogiesContent, NoTwoItemsShareAStatement)
{
    std::set<std::string_view> seen;
    for (const AnalogyItem& item : analogyItems) {
        EXPECT_TRUE(seen.insert(item.statement()).second) << cp437ToUtf8(item.statement());
    }
}

}  // namespace
}  // namespace torvane
