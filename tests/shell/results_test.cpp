// The shell's side of a results file: each exercise that reaches its score
// line is told to the observer, named as its family menu shows it, and a
// result that could not be kept is said once on the screen's last line.
#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "shell/exercise.hpp"
#include "shell/family_menu.hpp"
#include "shell/results.hpp"
#include "support/console_fixture.hpp"

namespace torvane::testing {
namespace {

void askTestPage(std::size_t /*page*/)
{
    drawPageFrame();
    askAnswer(AnswerField{.place = {10, 10}, .colours = {yellow, black}, .clearingText = "   ", .capacity = 3}, "si");
}

// Two pages of one answer each, "si".
void runTestExercise() { runExercise(2, askTestPage); }

constexpr FamilyMenu testFamily{
    15,
    " PRUEBAS LóGICAS "_cp,
    {" Dominós"_cp, " Palabras cruzadas", " Analogías"_cp, " Problemas sin números_2"_cp, " Series_2",
     " Solución de problemas_2"_cp, " Silogismos"},
    {runTestExercise, runTestExercise, nullptr, nullptr, nullptr, nullptr, nullptr},
};

struct Told {
    std::string family;    // code page 437
    std::string exercise;  // code page 437
    int errors = 0;
    int skippedPages = 0;
    std::string scoreRow;  // UTF-8: row 21 of the screen when it was told
    bool unfinished = false;
    int pagesSeen = 0;  // of an unfinished run

    friend bool operator==(const Told&, const Told&) = default;
};

void PrintTo(const Told& told, std::ostream* out)
{
    *out << "{" << cp437ToUtf8(told.family) << ", " << cp437ToUtf8(told.exercise) << ", " << told.errors << ", "
         << told.skippedPages << "}";
}

class ResultObserverTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        setResultObserver([this](const ExerciseResult& result) {
            told.push_back({std::string(result.family), std::string(result.exercise), result.errors,
                            result.skippedPages, console().screen().text(21, 21, 36), result.unfinished,
                            result.unfinished ? result.pages : 0});
            if (kept.empty()) {
                return true;
            }
            const bool next = kept.front();
            kept.pop_front();
            return next;
        });
    }
    void TearDown() override { setResultObserver({}); }

    std::vector<Told> told;
    std::deque<bool> kept;  // what the observer answers, in turn; then true
};

TEST_F(ResultObserverTest, IsToldOfEachExerciseAtItsScoreWithItsMenuNames)
{
    terminal.type("1").typeLine("no").typeLine("si").type("c").typeLine("q").type("c");
    terminal.type("2").typeLine("q").type("c").typeLine("q").type("c").type("S");
    EXPECT_EQ(run([] { runFamilyMenu(testFamily); }), std::nullopt);
    EXPECT_EQ(
        told,
        (std::vector<Told>{
            {std::string(" PRUEBAS LóGICAS "_cp), std::string(" Dominós"_cp), 1, 1,
             "   1 errores  1 saltos de páginas   "},
            {std::string(" PRUEBAS LóGICAS "_cp), " Palabras cruzadas", 0, 2, "   0 errores  2 saltos de páginas   "},
        }));
}

// Left before its score (here the keys run out on the second page, as when
// the terminal is lost; Ctrl-C and the signals leave the same way): told
// once as unfinished, with the pages seen and the counts so far.
TEST_F(ResultObserverTest, IsToldOfAnExerciseLeftBeforeItsScoreAsUnfinished)
{
    terminal.type("1").typeLine("q").type("c");
    EXPECT_EQ(run([] { runFamilyMenu(testFamily); }), exit_code::endOfInput);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_TRUE(told[0].unfinished);
    EXPECT_EQ(told[0].pagesSeen, 2);
    EXPECT_EQ(told[0].skippedPages, 1);
    EXPECT_EQ(told[0].exercise, " Dominós"_cp);
}

// Left at the menu, or after the score line: nothing more is told.
TEST_F(ResultObserverTest, IsNotToldOfAnUnfinishedRunOutsideAnExercise)
{
    terminal.type("1").typeLine("q").type("c").typeLine("q");  // the keys run out at the end-of-test prompt
    EXPECT_EQ(run([] { runFamilyMenu(testFamily); }), exit_code::endOfInput);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_FALSE(told[0].unfinished);
    told.clear();
    publishUnfinished(0, 0);  // between exercises
    EXPECT_TRUE(told.empty());
}

TEST_F(ResultObserverTest, SaysOnceOnTheLastLineThatAResultWasNotKept)
{
    // Not kept, not kept, kept, not kept: the notice at the first and the last.
    kept = {false, false, true, false};
    for (int exercise = 0; exercise < 4; ++exercise) {
        terminal.type("1").typeLine("q").type("c").typeLine("q").snapshot().type("c");
    }
    terminal.type("S");
    EXPECT_EQ(run([] { runFamilyMenu(testFamily); }), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 4U);

    const int column = 1 + (79 - static_cast<int>(resultNotKeptNotice.size())) / 2;
    const int end = column + static_cast<int>(resultNotKeptNotice.size()) - 1;
    EXPECT_LT(end, 80) << "the last cell of row 25 scrolls the screen";
    for (const std::size_t shown : {0U, 3U}) {
        SCOPED_TRACE(shown);
        const Screen& endOfTest = terminal.snapshots[shown];
        EXPECT_EQ(endOfTest.text(column, 25, static_cast<int>(resultNotKeptNotice.size())), resultNotKeptNotice);
        EXPECT_TRUE(cellsHave(endOfTest, column, 25, static_cast<int>(resultNotKeptNotice.size()), yellow, red));
        // The end-of-test prompt and the score are as ever.
        EXPECT_EQ(endOfTest.text(21, 21, 36), "   0 errores  2 saltos de páginas   ");
        EXPECT_EQ(endOfTest.text(8, 23, 62), " FIN DE ESTA PRUEBA. Pulsa tecla 'c' para regresar al menú... ");
    }
    for (const std::size_t quiet : {1U, 2U}) {
        SCOPED_TRACE(quiet);
        EXPECT_EQ(terminal.snapshots[quiet].text(column, 25, static_cast<int>(resultNotKeptNotice.size())),
                  std::string(resultNotKeptNotice.size(), ' '));
    }
    EXPECT_EQ(told.size(), 4U);
}

}  // namespace
}  // namespace torvane::testing
