#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hunspell.hpp"

namespace torvane::testing {
namespace {

TEST(Hunspell, ListsTheUnknownWordsInTheirOrder)
{
    const SpellCheck check = checkSpanishSpelling({"exámen", "casa", "cigüeña", "kasa", "sigüeña", "después"});
    ASSERT_EQ(check.error, "");
    EXPECT_EQ(check.rejected, (std::vector<std::string>{"exámen", "kasa", "sigüeña"}));
}

TEST(Hunspell, RefusesTextsItWouldCheckInPieces)
{
    for (const std::string text : {"casa blanca", "casa-cuna", "", "casa\n", "2"}) {
        const SpellCheck check = checkSpanishSpelling({"casa", text});
        EXPECT_NE(check.error.find("not a single word"), std::string::npos) << '"' << text << '"';
        EXPECT_TRUE(check.rejected.empty());
    }
}

TEST(Hunspell, AnEmptyListHasNothingToReject)
{
    const SpellCheck check = checkSpanishSpelling({});
    EXPECT_EQ(check.error, "");
    EXPECT_TRUE(check.rejected.empty());
}

}  // namespace
}  // namespace torvane::testing
