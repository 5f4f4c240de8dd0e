#include "operational/roman_numerals.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "console/program_exit.hpp"
#include "operational/operational_menu.hpp"
#include "shell/globals.hpp"
#include "shell/numbered.hpp"
#include "support/exercise_steps.hpp"
#include "support/number_page_checks.hpp"

namespace torvane::testing {
namespace {

using namespace number_pages;

constexpr std::string_view heading = "Escribe en letras 'MAYúSCULAS' los siguientes números romanos";

// Roman numerals is the writing and choice pages with its own set and choices;
// what the pages do for any set (help on "0", "q", answers cut to the field)
// is checked once, through the ordinal numbers.
using RomanNumerals = ExerciseTest;

TEST_F(RomanNumerals, FirstPageAsksTheNumbersOneToTenUnderItsOwnHeading)
{
    terminal.snapshot();
    typeLines(answersOf(romanSet, 1, 10));
    terminal.snapshot();
    EXPECT_EQ(run(runRomanNumerals), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& first = terminal.snapshots[0];
    expectWritingHeading(first, heading);
    expectItemRow(first, romanSet, 1, 10, "");
    EXPECT_EQ(first.text(29, 10, 13), "1          : ");
    EXPECT_EQ(first.cursor, (Position{42, 10}));
    expectWritingPageDone(terminal.snapshots[1], romanSet, 1, 10);
    EXPECT_EQ(terminal.snapshots[1].text(42, 13, 3), "IV ");
}

TEST_F(RomanNumerals, FourAcceptsIvOnlyAndEachOtherWritingCostsAnError)
{
    typeLines(answersOf(romanSet, 1, 3));
    for (const std::string_view wrong : {"IIII", "iv", "Iv", "IV ", "VI", "4"}) {
        terminal.typeLine(wrong);
    }
    terminal.typeLine("IV").snapshot();
    EXPECT_EQ(run(runRomanNumerals), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    expectWrongAnswers(6);
    expectItemRow(terminal.snapshots[0], romanSet, 4, 13, "IV");
    EXPECT_EQ(terminal.snapshots[0].cursor, (Position{42, 14}));
}

TEST_F(RomanNumerals, FirstChoicePageTakesBThenAButNotACapital)
{
    typeLines(answersOf(romanSet, 1, 10));
    terminal.type("c").snapshot().typeLine("B").typeLine("b").typeLine("a").snapshot();
    EXPECT_EQ(run(runRomanNumerals), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const ChoicePage& page = romanChoicePages[0];
    expectChoiceBox(terminal.snapshots[0]);
    EXPECT_EQ(terminal.snapshots[0].text(16, 10, 10), "a) IV (6) ");
    EXPECT_EQ(terminal.snapshots[0].text(16, 13, 14), "d) IIIIII (6) ");
    expectOptions(terminal.snapshots[0], page, 0, -1);
    expectChoicePageDone(terminal.snapshots[1], page);
    EXPECT_EQ(terminal.snapshots[1].text(16, 11, 10), "b) VI (6) ");
    EXPECT_EQ(terminal.snapshots[1].text(45, 10, 10), "a) IX (9) ");
    EXPECT_EQ(errorCount, 1);
}

TEST_F(RomanNumerals, RunsFourWritingPagesWithTwoTwoTwoAndFiveChoicePagesThenTheScore)
{
    // clang-format off
    const struct { std::size_t first; std::size_t last; std::size_t firstChoice; std::size_t lastChoice; } groups[] = {
        {1, 10, 1, 2}, {11, 20, 3, 4}, {21, 30, 5, 6}, {31, 41, 7, 11},
    };
    // clang-format on
    for (const auto& group : groups) {
        typeLines(answersOf(romanSet, group.first, group.last));
        snapshotAndContinue();
        for (std::size_t c = group.firstChoice; c <= group.lastChoice; ++c) {
            typeLines(keysOf(numbered(romanChoicePages, c)));
            snapshotAndContinue();
        }
    }
    EXPECT_EQ(run(runRomanNumerals), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 15U);

    std::size_t s = 0;
    for (const auto& group : groups) {
        SCOPED_TRACE("writing page of items " + std::to_string(group.first) + " to " + std::to_string(group.last));
        expectWritingPageDone(terminal.snapshots[s++], romanSet, group.first, group.last);
        for (std::size_t c = group.firstChoice; c <= group.lastChoice; ++c, ++s) {
            SCOPED_TRACE("choice page " + std::to_string(c));
            expectChoicePageDone(terminal.snapshots[s], numbered(romanChoicePages, c));
            if (s + 1 < terminal.snapshots.size()) {
                expectContinuePrompt(terminal.snapshots[s]);
            }
        }
    }
    const Screen& lastWriting = terminal.snapshots[9];
    EXPECT_EQ(lastWriting.text(29, 20, 5), "1000 ");
    EXPECT_EQ(lastWriting.text(42, 20, 2), "M ");
    const Screen& last = terminal.snapshots.back();
    expectScoreAndEndPrompt(last, 0, 0);
    EXPECT_TRUE(cellsHave(last, 21, 21, 36, white, 4));
    EXPECT_EQ(last.text(45, 13, 13), "d) MD (1500) ");
}

TEST_F(RomanNumerals, OperationalMenuOptionFourStartsIt)
{
    const Screen opened = openFromMenu(operationalFamily(), "4");
    expectWritingHeading(opened, heading);
    expectItemRow(opened, romanSet, 1, 10, "");
}

}  // namespace
}  // namespace torvane::testing
