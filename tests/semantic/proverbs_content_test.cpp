#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "semantic/proverbs.hpp"
#include "support/exercise_steps.hpp"

namespace torvane {
namespace {

using testing::utf8;

bool hasLowerCaseAscii(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool hasUpperCaseAscii(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// That every line is 50 characters, the saying one blank in and each
// explanation after its " a: ", " b: " or " c: ", is proven where the table is.
TEST(ProverbContent, SayingsStandInCapitalsAndExplanationsInSmallLetters)
{
    for (std::size_t k = 1; k <= proverbCount; ++k) {
        const auto& lines = proverbs[k - 1].proverbLines;
        SCOPED_TRACE("page " + std::to_string(k) + ": " + utf8(lines[0]));
        const std::string_view saying = lines[0];
        // Sayings stand in capitals, with accented vowels as the lower-case accented letters.
        EXPECT_FALSE(hasLowerCaseAscii(saying)) << utf8(saying);
        for (std::size_t e = 1; e <= 3; ++e) {
            const std::string_view line = lines[e];
            EXPECT_NE(line[4], ' ') << "explanation " << e << " is empty";
            EXPECT_FALSE(hasUpperCaseAscii(line.substr(4))) << utf8(line);
        }
    }
}

TEST(ProverbContent, KeysAreTheFixedLetters)
{
    constexpr std::array<std::string_view, proverbCount> fixed = {"b", "a", "c", "a", "b", "a", "a", "c", "a", "a"};
    for (std::size_t k = 1; k <= proverbCount; ++k) {
        EXPECT_EQ(proverbKeys[k - 1].view(), fixed[k - 1]) << "page " << k;
    }
}

TEST(ProverbContent, SayingsAndTheExplanationsOfAPageAreAllDifferent)
{
    std::set<std::string_view> sayings;
    for (const Proverb& proverb : proverbs) {
        EXPECT_TRUE(sayings.insert(proverb.proverbLines[0].view()).second) << utf8(proverb.proverbLines[0]);
        std::set<std::string_view> explanations;
        for (std::size_t e = 1; e <= 3; ++e) {
            explanations.insert(proverb.proverbLines[e].view().substr(4));
        }
        EXPECT_EQ(explanations.size(), 3U) << utf8(proverb.proverbLines[0]);
    }
}

TEST(ProverbContent, TheFirstPageIsTheQuotedOne)
{
    const auto trimmed = [](std::string_view line) { return line.substr(0, line.find_last_not_of(' ') + 1); };
    const auto& lines = proverbs[0].proverbLines;
    EXPECT_EQ(trimmed(lines[0]), " ACABAR COMO EL ROSARIO DE LA AURORA");
    EXPECT_EQ(trimmed(lines[1]), " a: acabar rezando");
    EXPECT_EQ(trimmed(lines[2]), " b: terminar fatalmente");
    EXPECT_EQ(trimmed(lines[3]), " c: acabar de noche, al amanecer");
}

}  // namespace
}  // namespace torvane
