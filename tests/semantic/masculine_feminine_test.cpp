#include "semantic/masculine_feminine.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "semantic/semantic_menu.hpp"
#include "shell/globals.hpp"
#include "support/exercise_steps.hpp"
#include "support/word_list_checks.hpp"

namespace torvane::testing {
namespace {

constexpr std::string_view prompt = " ?                   ";
// The word-list page in the layout of singular and plural, whose tests check
// what the page does; these check the box, the words and the accepted forms.
constexpr word_list::Places places{
    .wordColumn = 30, .fieldColumn = 42, .fieldWidth = 20, .promptForeground = brown, .answerForeground = red};
constexpr std::array<std::string_view, 4> box = {
    "                                                                ",
    " ESCRIBE EN  minúsculas, EL MASCULINO SI LA PALABRA QUE APARECE ",
    " ESTá EN  FEMENINO. O  EN  FEMENINO  SI  APARECE  EN  MASCULINO ",
    "                                                                ",
};

class MasculineFeminineTest : public ExerciseTest {
protected:
    void answerPage(std::size_t page) { typeLines(wordListPage(masculineFeminineAnswers, page)); }

    static void expectAnswered(const Screen& s, std::size_t page, std::size_t i)
    {
        word_list::expectAnswered(s, places, i, wordListPage(masculineFeminineShown, page)[i],
                                  wordListPage(masculineFeminineAnswers, page)[i]);
    }
};

TEST_F(MasculineFeminineTest, FirstPageShowsTheBoxAndTheFirstWord)
{
    terminal.snapshot();
    EXPECT_EQ(run(runMasculineFeminine), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);

    const Screen& first = terminal.snapshots[0];
    for (int row = 2; row <= 5; ++row) {
        EXPECT_EQ(first.text(8, row, 64), box[static_cast<std::size_t>(row - 2)]);
        EXPECT_TRUE(cellsHave(first, 8, row, 64, red, brown)) << row;
        EXPECT_EQ(first.at(7, row).background, black);
        EXPECT_EQ(first.at(72, row).background, black);
    }
    EXPECT_EQ(first.text(2, 2, 6), "╔═════");
    EXPECT_EQ(first.text(72, 2, 8), "═══════╗");
    EXPECT_EQ(first.text(20, 25, 40), " Teclear  'q' para salir de esta página ");
    EXPECT_EQ(first.text(3, 8, 76), blanks(27) + "padre      " + std::string(prompt) + blanks(17));
    EXPECT_TRUE(cellsHave(first, 30, 8, 5, white, black));
    EXPECT_TRUE(cellsHave(first, 41, 8, 21, brown, black));
    EXPECT_EQ(first.cursor, (Position{42, 8}));
    for (int row = 10; row <= 20; ++row) {
        expectRowEmpty(first, row);
    }
}

TEST_F(MasculineFeminineTest, ThreePagesAnsweredRightEachEndWithTheirFeedbackThenTheScore)
{
    for (std::size_t page = 1; page <= masculineFemininePageCount; ++page) {
        terminal.snapshot();
        answerPage(page);
        snapshotAndContinue();
    }
    EXPECT_EQ(run(runMasculineFeminine), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 2 * masculineFemininePageCount);
    for (std::size_t page = 1; page <= masculineFemininePageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const Screen& opening = terminal.snapshots[2 * (page - 1)];
        const std::string_view first = wordListPage(masculineFeminineShown, page)[0];
        EXPECT_EQ(opening.text(30, 8, width(first)), utf8(first));
        expectRowEmpty(opening, 10);  // the page before was cleared away
        const Screen& done = terminal.snapshots[2 * page - 1];
        EXPECT_EQ(done.text(8, 3, 64), box[1]);
        for (std::size_t i = 0; i < 6; ++i) {
            expectAnswered(done, page, i);
        }
        word_list::expectCorrectInList(done);
        if (page < masculineFemininePageCount) {
            expectContinuePrompt(done);
        } else {
            expectScoreAndEndPrompt(done, 0, 0);
        }
    }
}

// "emperador" is word 5 of page 1; the Academy accepts both feminines.
class EmperorFeminine : public MasculineFeminineTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(EmperorFeminine, IsAcceptedAndNothingCloseToIt)
{
    terminal.typeLine("madre").typeLine("reina").typeLine("abadesa").typeLine("padrino");
    terminal.typeLine("emperadoras").typeLine("emperatris").typeLine("emperador").typeLine(GetParam()).snapshot();
    EXPECT_EQ(run(runMasculineFeminine), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    EXPECT_EQ(terminal.snapshots[0].text(42, 16, 10), utf8(GetParam()));
    EXPECT_EQ(terminal.snapshots[0].text(30, 18, 5), "nuera");
    EXPECT_EQ(errorCount, 3);
}

INSTANTIATE_TEST_SUITE_P(BothForms, EmperorFeminine, ::testing::Values("emperatriz", "emperadora"));

// "mujer" opens page 3; its masculine is "hombre" or "varón".
class WomanMasculine : public MasculineFeminineTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(WomanMasculine, IsAcceptedAndNothingCloseToIt)
{
    answerPage(1);
    terminal.type("c");
    answerPage(2);
    terminal.type("c");
    terminal.typeLine("varon").typeLine("hombres").typeLine("mujer").typeLine(GetParam()).snapshot();
    EXPECT_EQ(run(runMasculineFeminine), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    EXPECT_EQ(terminal.snapshots[0].text(30, 8, 5), "mujer");
    EXPECT_EQ(terminal.snapshots[0].text(42, 8, width(GetParam())), utf8(GetParam()));
    EXPECT_EQ(terminal.snapshots[0].text(30, 10, 9), "madrastra");
    EXPECT_EQ(errorCount, 3);
}

INSTANTIATE_TEST_SUITE_P(BothForms, WomanMasculine, ::testing::Values("hombre", "varón"_cp));

TEST_F(MasculineFeminineTest, OneFormForBothIsTypedUnchangedAndAMissingAccentIsWrong)
{
    answerPage(1);
    terminal.type("c");
    const auto page2 = wordListPage(masculineFeminineAnswers, 2);
    terminal.typeLine(page2[0]).typeLine(page2[1]).typeLine("heroina").typeLine("heroína"_cp);
    terminal.typeLine(page2[3]).typeLine(page2[4]).typeLine(page2[5]).type("c");
    const auto page3 = wordListPage(masculineFeminineAnswers, 3);
    for (std::size_t i = 0; i < 5; ++i) {
        terminal.typeLine(page3[i]);
    }
    terminal.typeLine("feliza").typeLine("feliz").snapshot().type("c");
    EXPECT_EQ(run(runMasculineFeminine), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    EXPECT_EQ(terminal.snapshots[0].text(30, 18, 5), "feliz");
    EXPECT_EQ(terminal.snapshots[0].text(42, 18, 5), "feliz");
    expectScore(terminal.snapshots[0], 2, 0);
}

TEST_F(MasculineFeminineTest, IsTheFourthOptionOfTheSemanticMenu)
{
    const Screen opened = openFromMenu(semanticFamily(), "4");
    EXPECT_EQ(opened.text(8, 3, 64), box[1]);
    EXPECT_EQ(opened.text(30, 8, 5), "padre");
}

}  // namespace
}  // namespace torvane::testing
