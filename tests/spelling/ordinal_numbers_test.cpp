#include "spelling/ordinal_numbers.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "console/program_exit.hpp"
#include "shell/globals.hpp"
#include "shell/numbered.hpp"
#include "spelling/spelling_menu.hpp"
#include "support/exercise_steps.hpp"
#include "support/number_page_checks.hpp"

namespace torvane::testing {
namespace {

using namespace number_pages;

constexpr std::string_view heading = "ESCRIBE EN LETRAS minúsculas LOS SIGUIENTES NúMEROS ORDINALES";

std::string_view answer(std::size_t k) { return numbered(ordinalSet.answers, k); }

using OrdinalNumbers = ExerciseTest;

// ---------------------------------------------------------------------------
// The writing page

TEST_F(OrdinalNumbers, FirstWritingPageAsksEachItemOnTheRowUnderTheOneBefore)
{
    terminal.snapshot();
    typeLines(answersOf(ordinalSet, 1, 1));
    terminal.snapshot();
    typeLines(answersOf(ordinalSet, 2, 10));
    terminal.snapshot();
    EXPECT_EQ(run(runOrdinalNumbers), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 3U);

    const Screen& first = terminal.snapshots[0];
    expectWritingHeading(first, heading);
    EXPECT_EQ(first.text(2, 2, 3), "╔══");  // drawn in the page frame
    EXPECT_EQ(first.text(20, 25, 40), " Teclear  'q' para salir de esta página ");
    EXPECT_EQ(first.text(32, 8, 34), blanks(34));
    EXPECT_TRUE(cellsHave(first, 32, 8, 34, white, black)) << "the help line is blanked in white";
    expectItemRow(first, ordinalSet, 1, 10, "");
    EXPECT_EQ(first.text(29, 10, 3), "1º ");
    EXPECT_EQ(first.cursor, (Position{42, 10}));
    for (int row = 11; row <= 22; ++row) {
        EXPECT_EQ(first.text(3, row, 76), blanks(76)) << "row " << row;
    }

    const Screen& second = terminal.snapshots[1];
    expectItemRow(second, ordinalSet, 1, 10, "primero");
    expectItemRow(second, ordinalSet, 2, 11, "");
    EXPECT_EQ(second.cursor, (Position{42, 11}));
    EXPECT_EQ(second.text(3, 12, 76), blanks(76));

    const Screen& done = terminal.snapshots[2];
    expectWritingPageDone(done, ordinalSet, 1, 10);
    EXPECT_EQ(done.text(29, 16, 3), "7º ");
    EXPECT_EQ(done.text(42, 16, 8), "séptimo ");
    expectContinuePrompt(done);
    EXPECT_EQ(done.toString().find("CORRECTO"), std::string::npos) << "a writing page gives no message";
    EXPECT_EQ(errorCount, 0);
    EXPECT_TRUE(terminal.tones.empty());
}

TEST_F(OrdinalNumbers, TheHelpInWordsIsASentenceBeforeTheWrongAnswer)
{
    terminal.typeLine("0");
    EXPECT_EQ(run(runOrdinalNumbers), exit_code::endOfInput);
    const std::vector<std::string> said = thoughtWords(terminal.pageWords);
    ASSERT_GE(said.size(), 3U);
    EXPECT_EQ(std::vector<std::string>(said.end() - 3, said.end()),
              (std::vector<std::string>{"Ayuda: primero.", "Incorrecto.", "Tu respuesta (q para saltar la página):"}));
}

TEST_F(OrdinalNumbers, ZeroShowsTheAnswerAsHelpCountsAnErrorEachTimeAndTheHelpStaysUntilTheNextItem)
{
    typeLines(answersOf(ordinalSet, 1, 6));
    terminal.typeLine("0").snapshot();
    terminal.typeLine("0").snapshot();
    terminal.typeLine("séptimo"_cp).snapshot();
    EXPECT_EQ(run(runOrdinalNumbers), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 3U);
    expectWrongAnswers(2);
    EXPECT_EQ(pageSkipCount, 0);

    for (int s = 0; s < 2; ++s) {
        const Screen& helped = terminal.snapshots[s];
        EXPECT_EQ(helped.text(32, 8, 34), padded("AYUDA >> séptimo", 34));
        EXPECT_TRUE(cellsHave(helped, 32, 8, 34, white, black));
        expectItemRow(helped, ordinalSet, 7, 16, "");  // the "0" is cleared away and item 7 asked again
        EXPECT_EQ(helped.cursor, (Position{42, 16}));
        EXPECT_EQ(helped.text(3, 17, 76), blanks(76));
    }

    const Screen& next = terminal.snapshots[2];
    EXPECT_EQ(next.text(32, 8, 34), blanks(34));
    expectItemRow(next, ordinalSet, 7, 16, "séptimo"_cp);
    expectItemRow(next, ordinalSet, 8, 17, "");
    EXPECT_EQ(next.cursor, (Position{42, 17}));
}

TEST_F(OrdinalNumbers, HelpShowsATwoWordAnswerWholeAndGoesWhenTheNextItemBegins)
{
    typeLines(answersOf(ordinalSet, 1, 10));
    terminal.type("c");
    typeLines(keysOf(ordinalChoicePages[0]));
    terminal.type("c");
    typeLines(keysOf(ordinalChoicePages[1]));
    terminal.type("c");
    typeLines(answersOf(ordinalSet, 11, 20));
    terminal.type("c");
    typeLines(keysOf(ordinalChoicePages[2]));
    terminal.type("c");
    typeLines(keysOf(ordinalChoicePages[3]));
    terminal.type("c");
    terminal.typeLine("0").snapshot().typeLine(answer(21)).snapshot();
    EXPECT_EQ(run(runOrdinalNumbers), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    EXPECT_EQ(terminal.snapshots[0].text(32, 8, 34), padded("AYUDA >> vigésimo primero", 34));
    EXPECT_EQ(terminal.snapshots[1].text(32, 8, 34), blanks(34));
    EXPECT_EQ(errorCount, 1);
}

// A typed text that is not the answer of item 7, "séptimo".
struct NearMiss {
    std::string_view name;
    std::string_view typed;  // code page 437
};

void PrintTo(const NearMiss& miss, std::ostream* out) { *out << '"' << cp437ToUtf8(miss.typed) << '"'; }

class OrdinalExactness : public OrdinalNumbers, public ::testing::WithParamInterface<NearMiss> {};

TEST_P(OrdinalExactness, CountsOneErrorWithItsToneAndAsksTheItemAgain)
{
    terminal.typeLine(GetParam().typed).snapshot().typeLine("séptimo"_cp);
    EXPECT_EQ(run([] { writeNumbersPage(ordinalSet, 7, 7); }), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    expectItemRow(terminal.snapshots[0], ordinalSet, 7, 10, "");
    EXPECT_EQ(terminal.snapshots[0].cursor, (Position{42, 10}));
    EXPECT_EQ(terminal.snapshots[0].text(32, 8, 34), blanks(34)) << "only \"0\" shows the help";
    expectWrongAnswers(1);
    EXPECT_EQ(pageSkipCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    NotTheAnswer, OrdinalExactness,
    ::testing::Values(NearMiss{"NoAccent", "septimo"}, NearMiss{"Capital", "Séptimo"_cp},
                      NearMiss{"AllCapitals", "SÉPTIMO"_cp}, NearMiss{"TrailingBlank", "séptimo "_cp},
                      NearMiss{"LeadingBlank", " séptimo"_cp}, NearMiss{"Feminine", "séptima"_cp},
                      NearMiss{"Prefix", "séptim"_cp}, NearMiss{"Digits", "7"}, NearMiss{"AsShown", "7º"_cp},
                      NearMiss{"Cardinal", "siete"}, NearMiss{"ItemBefore", "sexto"}, NearMiss{"Empty", ""},
                      NearMiss{"CapitalQ", "Q"}, NearMiss{"QWithBlank", "q "}, NearMiss{"ZeroWithBlank", "0 "}),
    [](const auto& param) { return std::string(param.param.name); });

// Every other form the RAE accepts is right at once; the help keeps showing
// the table's form.
class OrdinalOtherForm : public OrdinalNumbers, public ::testing::WithParamInterface<OtherAcceptedForm> {};

TEST_P(OrdinalOtherForm, IsRightWhileTheHelpShowsTheTableForm)
{
    const OtherAcceptedForm& other = GetParam();
    terminal.typeLine("0").snapshot().typeLine(other.form);
    EXPECT_EQ(run([&] { writeNumbersPage(ordinalSet, other.item, other.item); }), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    EXPECT_EQ(terminal.snapshots[0].text(32, 8, 34), padded("AYUDA >> " + cp437ToUtf8(answer(other.item)), 34));
    expectItemRow(screen(), ordinalSet, other.item, 10, other.form);
    EXPECT_EQ(errorCount, 1) << "the \"0\" only";
}

INSTANTIATE_TEST_SUITE_P(AcceptedByTheRae, OrdinalOtherForm, ::testing::ValuesIn(ordinalSet.otherForms),
                         [](const auto& param) {
                             return "Item" + std::to_string(param.param.item) + "Form" + std::to_string(param.index);
                         });

TEST_F(OrdinalNumbers, OtherFormsAreRightOnlyOnTheirOwnItem)
{
    // "decimoprimero" is 11th, not 12th; "nono" is 9th, not 19th.
    terminal.typeLine("decimoprimero").typeLine("decimosegundo");
    terminal.typeLine("nono").typeLine("decimonono");
    EXPECT_EQ(run([] {
                  writeNumbersPage(ordinalSet, 12, 12);
                  writeNumbersPage(ordinalSet, 19, 19);
              }),
              std::nullopt);
    EXPECT_EQ(errorCount, 2);
}

TEST_F(OrdinalNumbers, OnlyTheFirstTwentyFiveTypedCharactersCount)
{
    // An answer as long as the field: what is typed after it is cut away.
    const NumberWritingSet longAnswer{
        .heading = heading,
        .shown = {"1º"_cp},
        .answers = {"abcdefghijklmnopqrstuvwxy"},
        .otherForms = {},
    };
    terminal.typeLine("abcdefghijklmnopqrstuvwx");  // one short
    terminal.typeLine("abcdefghijklmnopqrstuvwxyz12");
    EXPECT_EQ(run([&] { writeNumbersPage(longAnswer, 1, 1); }), std::nullopt);
    EXPECT_EQ(errorCount, 1);
    EXPECT_EQ(pageSkipCount, 0);
}

TEST_F(OrdinalNumbers, QOnAWritingPageLeavesItsLaterItemsUnaskedAndTheFirstChoicePageFollows)
{
    typeLines(answersOf(ordinalSet, 1, 3));
    terminal.typeLine("q").snapshot().type("c").snapshot();
    EXPECT_EQ(run(runOrdinalNumbers), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& left = terminal.snapshots[0];
    expectItemRow(left, ordinalSet, 3, 12, answer(3));
    expectItemRow(left, ordinalSet, 4, 13, "q");
    for (int row = 14; row <= 20; ++row) {
        EXPECT_EQ(left.text(3, row, 76), blanks(76)) << "row " << row;
    }
    expectContinuePrompt(left);
    EXPECT_EQ(pageSkipCount, 1);
    EXPECT_EQ(errorCount, 0);

    const Screen& next = terminal.snapshots[1];
    expectChoiceBox(next);
    expectOptions(next, ordinalChoicePages[0], 0, -1);
}

TEST_F(OrdinalNumbers, AnEmptyRangeDrawsThePageAndAsksNothing)
{
    EXPECT_EQ(run([] { writeNumbersPage(ordinalSet, 5, 4); }), std::nullopt);
    expectWritingHeading(screen(), heading);
    EXPECT_EQ(screen().text(3, 10, 76), blanks(76));
    EXPECT_EQ(terminal.keysRead, 0);
}

// ---------------------------------------------------------------------------
// The choice page

TEST_F(OrdinalNumbers, FirstChoicePageShowsTheSecondQuestionOnlyAfterTheFirstIsRight)
{
    const ChoicePage& page = ordinalChoicePages[0];
    terminal.snapshot().typeLine("b").snapshot().typeLine("a");
    EXPECT_EQ(run([&] { chooseSpellingPage(page); }), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 2U);

    const Screen& first = terminal.snapshots[0];
    expectChoiceBox(first);
    EXPECT_EQ(first.text(20, 25, 40), " Teclear  'q' para salir de esta página ");
    EXPECT_EQ(first.text(16, 10, 9), "a) sesto ");
    EXPECT_EQ(first.text(16, 11, 9), "b) sexto ");
    EXPECT_EQ(first.text(16, 12, 9), "c) séxto ");
    EXPECT_EQ(first.text(16, 13, 9), "d) zexto ");
    expectOptions(first, page, 0, -1);
    for (int row = 10; row <= 13; ++row) {
        EXPECT_EQ(first.text(45, row, 30), blanks(30)) << "row " << row;
    }
    EXPECT_EQ(first.text(16, 15, 10), blanks(10));
    EXPECT_TRUE(cellsHave(first, 16, 15, 10, yellow, black));
    EXPECT_EQ(first.cursor, (Position{16, 15}));
    EXPECT_EQ(first.text(35, 18, 10), blanks(10));

    const Screen& second = terminal.snapshots[1];
    expectOptions(second, page, 0, 1);  // "b) sexto" turns white
    EXPECT_EQ(second.text(16, 15, 10), padded("b", 10));
    EXPECT_EQ(second.text(45, 10, 11), "a) séptimo ");
    EXPECT_EQ(second.text(45, 13, 11), "d) séxtimo ");
    expectOptions(second, page, 1, -1);
    EXPECT_EQ(second.text(45, 15, 10), blanks(10));
    EXPECT_EQ(second.cursor, (Position{45, 15}));
    EXPECT_EQ(second.text(35, 18, 10), blanks(10));

    expectChoicePageDone(screen(), page);
    EXPECT_EQ(errorCount, 0);
    EXPECT_TRUE(terminal.tones.empty());
}

TEST_F(OrdinalNumbers, QAtTheFirstQuestionEndsTheChoicePageUnseenAndAtTheSecondWithoutCorrecto)
{
    const ChoicePage& page = ordinalChoicePages[0];
    terminal.typeLine("q");
    EXPECT_EQ(run([&] { chooseSpellingPage(page); }), std::nullopt);
    expectOptions(screen(), page, 0, -1);
    for (int row = 10; row <= 13; ++row) {
        EXPECT_EQ(screen().text(45, row, 30), blanks(30));
    }
    EXPECT_EQ(screen().text(35, 18, 10), blanks(10));
    EXPECT_EQ(pageSkipCount, 1);

    terminal.typeLine("b").typeLine("q");
    EXPECT_EQ(run([&] { chooseSpellingPage(page); }), std::nullopt);
    expectOptions(screen(), page, 0, 1);
    expectOptions(screen(), page, 1, -1);
    EXPECT_EQ(screen().text(35, 18, 10), blanks(10));
    EXPECT_EQ(pageSkipCount, 2);
    EXPECT_EQ(errorCount, 0);
}

class ChoiceExactness : public OrdinalNumbers, public ::testing::WithParamInterface<NearMiss> {};

TEST_P(ChoiceExactness, CountsOneErrorWithItsToneAndAsksTheQuestionAgain)
{
    terminal.typeLine(GetParam().typed).snapshot().typeLine("b").typeLine("a");
    EXPECT_EQ(run([] { chooseSpellingPage(ordinalChoicePages[0]); }), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& again = terminal.snapshots[0];
    EXPECT_EQ(again.text(16, 15, 10), blanks(10));
    EXPECT_EQ(again.cursor, (Position{16, 15}));
    expectOptions(again, ordinalChoicePages[0], 0, -1);
    EXPECT_EQ(again.text(45, 10, 30), blanks(30));
    expectChoicePageDone(screen(), ordinalChoicePages[0]);
    expectWrongAnswers(1);
}

INSTANTIATE_TEST_SUITE_P(NotTheKey, ChoiceExactness,
                         ::testing::Values(NearMiss{"Capital", "B"}, NearMiss{"TrailingBlank", "b "},
                                           NearMiss{"LeadingBlank", " b"}, NearMiss{"WithParenthesis", "b)"},
                                           NearMiss{"TheWord", "sexto"}, NearMiss{"AnotherLetter", "a"},
                                           NearMiss{"Number", "2"}, NearMiss{"Twice", "bb"}, NearMiss{"Empty", ""},
                                           NearMiss{"Zero", "0"},
                                           // cut to 25 characters, still not "b"
                                           NearMiss{"LongerThanTheField", "b                         x"}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------------------
// The whole exercise

TEST_F(OrdinalNumbers, RunsFourGroupsOfAWritingPageAndTwoChoicePagesThenTheScore)
{
    // clang-format off
    const struct { std::size_t first; std::size_t last; } writingRanges[] = {{1, 10}, {11, 20}, {21, 30}, {31, 41}};
    // clang-format on
    for (std::size_t g = 0; g < 4; ++g) {
        typeLines(answersOf(ordinalSet, writingRanges[g].first, writingRanges[g].last));
        snapshotAndContinue();
        for (std::size_t c = 2 * g; c < 2 * g + 2; ++c) {
            typeLines(keysOf(ordinalChoicePages[c]));
            snapshotAndContinue();
        }
    }
    EXPECT_EQ(run(runOrdinalNumbers), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 12U);

    for (std::size_t g = 0; g < 4; ++g) {
        SCOPED_TRACE("group " + std::to_string(g + 1));
        expectWritingPageDone(terminal.snapshots[3 * g], ordinalSet, writingRanges[g].first, writingRanges[g].last);
        expectChoicePageDone(terminal.snapshots[3 * g + 1], ordinalChoicePages[2 * g]);
        expectChoicePageDone(terminal.snapshots[3 * g + 2], ordinalChoicePages[2 * g + 1]);
    }
    const Screen& lastWriting = terminal.snapshots[9];
    EXPECT_EQ(lastWriting.text(29, 20, 11), "1.000.000º ");
    EXPECT_EQ(lastWriting.text(42, 20, 12), "millonésimo ");

    const Screen& last = terminal.snapshots.back();
    expectScoreAndEndPrompt(last, 0, 0);
    EXPECT_TRUE(cellsHave(last, 21, 21, 36, white, 4));
    expectChoicePageDone(last, ordinalChoicePages[7]);
}

TEST_F(OrdinalNumbers, ScoreCountsTheErrorsAndSkipsOfAllTwelvePages)
{
    terminal.typeLine("0").typeLine("primero");  // one error
    typeLines(answersOf(ordinalSet, 2, 10));
    terminal.type("c").typeLine("a").typeLine("B").typeLine("b").typeLine("q");  // two errors, one skip
    for (int page = 3; page <= 12; ++page) {
        terminal.type("c").typeLine("q");
    }
    snapshotAndContinue();
    EXPECT_EQ(run(runOrdinalNumbers), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    EXPECT_EQ(terminal.snapshots[0].text(21, 21, 37), "   3 errores  11 saltos de páginas   ");
    expectEndPrompt(terminal.snapshots[0]);
}

TEST_F(OrdinalNumbers, SpellingMenuOptionFourStartsIt)
{
    const Screen opened = openFromMenu(spellingFamily(), "4");
    expectWritingHeading(opened, heading);
    expectItemRow(opened, ordinalSet, 1, 10, "");
}

}  // namespace
}  // namespace torvane::testing
