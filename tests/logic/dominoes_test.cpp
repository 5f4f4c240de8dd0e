/*
 * Plays scripted input against a three-page domino-series exercise and checks what the pupil sees
 * and hears, the error and skip counts and how the run ends. The screen tests work in two phases:
 * they queue typed lines, keys and snapshots on the terminal, then run the exercise and read the
 * captures, so anything queued after the run comes too late for it. A script that stops early is
 * deliberate and ends in endOfInput. The content tests need no terminal: they compare the page
 * tables with formulas and literal lists. Tables and screen share one order of halves, which the
 * index arithmetic here relies on.
 */
#include "logic/dominoes.hpp"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/cp437.hpp"
#include "console/program_exit.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

// The tiles as the pupil sees them: rows of 40 characters from column 22.
std::string tileRows(const Screen& screen, int firstRow)
{
    // The five rows are top edge, upper number, divider, lower number and bottom edge. The last
    // row gets its newline too, so an expected drawing must end every line with \n.
    std::string out;
    for (int row = firstRow; row < firstRow + 5; ++row) {
        out += screen.text(22, row, 40);
        out += '\n';
    }
    return out;
}

// An answer as it stays in its field: typed over the "?   " that cleared it.
std::string asTyped(std::string_view answer) { return std::string(answer) + std::string(4 - answer.size(), ' '); }

// Holds the helper that turns a page's own answer table into input, so a test that only needs to
// get past a page doesn't repeat its answers.
class DominoesTest : public ExerciseTest {
protected:
    // Queues the first count answers in the order the halves are asked; nothing is graded until
    // the exercise runs. A count below 8 leaves the page waiting at the next half: 7 stops before
    // the eighth, where a test can put its own input. The table has eight entries, so count must
    // not exceed 8.
    void typeAnswers(const DominoPage& page, std::size_t count = 8)
    {
        for (std::size_t k = 0; k < count; ++k) {
            terminal.typeLine(page.blankAnswers[k]);
        }
    }
};

// The order of the script fixes the snapshot indices used below: 0 to 7 are page 1 before each
// answer, 8 is page 1 complete, 9 and 10 are page 2 fresh and complete, 11 is page 3 fresh and 12
// is the score. Adding a snapshot in the middle shifts all the later ones.
TEST_F(DominoesTest, ThreePagesAnsweredRightDrawAskAndScoreAsThePupilSeesThem)
{
    // Whatever the menu left on the screen stays: the exercise never clears it itself.
    writeAt(5, 5, 7, 0, "marca");

    const DominoPage& page1 = dominoPages[0];
    // Taken before any input, so it shows the page drawn and waiting at the first half.
    terminal.snapshot();
    for (std::size_t k = 0; k < 8; ++k) {
        terminal.typeLine(page1.blankAnswers[k]).snapshot();
    }
    terminal.type("c").snapshot();
    typeAnswers(dominoPages[1]);
    terminal.snapshot().type("c").snapshot();
    typeAnswers(dominoPages[2]);
    snapshotAndContinue();

    EXPECT_EQ(run(runDominoes), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    // An ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(terminal.snapshots.size(), 13U);

    const Screen& first = terminal.snapshots[0];
    EXPECT_EQ(first.text(5, 5, 5), "marca");
    EXPECT_EQ(first.text(2, 2, 3), "╔══") << "page frame";
    EXPECT_EQ(first.text(20, 25, 40), " Teclear  'q' para salir de esta página ");

    // The box is 38 cells wide, columns 23 to 60. Its blank rows 2 and 5 are compared as well,
    // since they carry the red background, and the frame must still show at columns 22 and 61.
    EXPECT_EQ(first.text(23, 2, 38), std::string(38, ' '));
    EXPECT_EQ(first.text(23, 3, 38), " CONTINúA ESCRIBIENDO LOS NúMEROS QUE ");
    EXPECT_EQ(first.text(23, 4, 38), " CORRESPONDEN  A  LAS  FICHAS  VACíAS ");
    EXPECT_EQ(first.text(23, 5, 38), std::string(38, ' '));
    for (int row = 2; row <= 5; ++row) {
        EXPECT_TRUE(cellsHave(first, 23, row, 38, white, red)) << "heading row " << row;
    }
    EXPECT_EQ(first.text(22, 2, 1), "═") << "the heading box ends at column 60";
    EXPECT_EQ(first.text(61, 2, 1), "═");

    // " I. " and "II. " both take four cells from column 30, which puts "Serie" at column 34 in
    // both labels.
    EXPECT_EQ(first.text(30, 7, 20), " I. Serie de dominós");
    EXPECT_TRUE(cellsHave(first, 30, 7, 20, green, black));
    EXPECT_EQ(first.text(30, 14, 21), "II. Serie de dominós ");
    EXPECT_TRUE(cellsHave(first, 30, 14, 21, green, black));
    EXPECT_EQ(first.text(34, 7, 5), "Serie") << "a blank after each numeral, so the two labels line up";
    EXPECT_EQ(first.text(34, 14, 5), "Serie");

    // The first empty half already shows its question mark, because the snapshot is taken while
    // that answer is awaited; the other empty halves are blank.
    EXPECT_EQ(tileRows(first, 8),
              " ┌────┐  ┌────┐  ┌────┐  ┌────┐  ┌────┐ \n"
              " │ 15 │  │ 20 │  │ 25 │  │?   │  │    │ \n"
              " ├────┤  ├────┤  ├────┤  ├────┤  ├────┤ \n"
              " │ 64 │  │ 32 │  │ 16 │  │    │  │    │ \n"
              " └────┘  └────┘  └────┘  └────┘  └────┘ \n");
    EXPECT_EQ(tileRows(first, 15),
              " ┌────┐  ┌────┐  ┌────┐  ┌────┐  ┌────┐ \n"
              " │ 18 │  │ 15 │  │ 12 │  │    │  │    │ \n"
              " ├────┤  ├────┤  ├────┤  ├────┤  ├────┤ \n"
              " │ 35 │  │ 32 │  │ 29 │  │    │  │    │ \n"
              " └────┘  └────┘  └────┘  └────┘  └────┘ \n");
    // Top edge, divider and bottom edge of series I, then the same three rows seven lines lower
    // for series II.
    for (int row : {8, 10, 12, 15, 17, 19}) {
        EXPECT_TRUE(cellsHave(first, 22, row, 40, green, black)) << "tile edge row " << row;
    }
    // These are the columns outside the four-cell interiors. Tile edges stand 8 columns apart, at
    // 23 and 28, then 31 and 36, up to 55 and 60; the rest are the gaps between tiles and the
    // margins at 22 and 61.
    for (int column : {22, 23, 28, 29, 30, 31, 36, 37, 38, 39, 44, 45, 46, 47, 52, 53, 54, 55, 60, 61}) {
        for (int row : {9, 11, 16, 18}) {
            EXPECT_TRUE(cellsHave(first, column, row, 1, green, black)) << "tile side at row " << row;
        }
    }
    for (std::size_t n = 0; n < 12; ++n) {
        const int column = 24 + 8 * static_cast<int>(n % 3);
        const int row = std::array{9, 11, 16, 18}[n / 3];
        EXPECT_EQ(first.text(column, row, 3), utf8(page1.shownNumbers[n])) << "shown number " << n + 1;
        EXPECT_TRUE(cellsHave(first, column, row, 3, yellow, black)) << "shown number " << n + 1;
        EXPECT_TRUE(cellsHave(first, column + 3, row, 1, green, black)) << "the fourth interior column is the tile's";
    }

    // Before each answer its field shows "?   " with the cursor on the "?"; the
    // answers before it stay as typed and the halves after it are still empty.
    for (std::size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE("before answer " + std::to_string(k + 1));
        // Snapshot k is taken after k answers, so half k is the one being asked.
        const Screen& asking = terminal.snapshots[k];
        const Position place = blankPositions[k];
        EXPECT_EQ(asking.text(place.column, place.row, 4), "?   ");
        EXPECT_TRUE(cellsHave(asking, place.column, place.row, 4, white, black));
        EXPECT_EQ(asking.cursor, (Position{place.column, place.row}));
        // j equal to k matches neither branch: that field was checked just above. For answered
        // halves the colour check covers only the typed characters, one cell for "8", while the
        // text check covers all four.
        for (std::size_t j = 0; j < 8; ++j) {
            const Position other = blankPositions[j];
            if (j < k) {
                const std::string_view answer = page1.blankAnswers[j];
                EXPECT_EQ(asking.text(other.column, other.row, 4), asTyped(answer));
                EXPECT_TRUE(cellsHave(asking, other.column, other.row, static_cast<int>(answer.size()), white, black));
            } else if (j > k) {
                EXPECT_EQ(asking.text(other.column, other.row, 4), "    ");
            }
        }
    }

    const Screen& page1Done = terminal.snapshots[8];
    EXPECT_EQ(tileRows(page1Done, 8),
              " ┌────┐  ┌────┐  ┌────┐  ┌────┐  ┌────┐ \n"
              " │ 15 │  │ 20 │  │ 25 │  │30  │  │35  │ \n"
              " ├────┤  ├────┤  ├────┤  ├────┤  ├────┤ \n"
              " │ 64 │  │ 32 │  │ 16 │  │8   │  │4   │ \n"
              " └────┘  └────┘  └────┘  └────┘  └────┘ \n");
    EXPECT_EQ(tileRows(page1Done, 15),
              " ┌────┐  ┌────┐  ┌────┐  ┌────┐  ┌────┐ \n"
              " │ 18 │  │ 15 │  │ 12 │  │9   │  │6   │ \n"
              " ├────┤  ├────┤  ├────┤  ├────┤  ├────┤ \n"
              " │ 35 │  │ 32 │  │ 29 │  │26  │  │23  │ \n"
              " └────┘  └────┘  └────┘  └────┘  └────┘ \n");
    expectCorrect(page1Done);
    expectContinuePrompt(page1Done);
    EXPECT_TRUE(cellsHave(page1Done, 22, 23, 35, white, 1));

    // Page 2 on the screen the continue prompt cleared.
    const Screen& page2 = terminal.snapshots[9];
    // This cell held "marca" throughout page 1, and the next one checked held the feedback. Both
    // are blank now, which shows that the clearing comes from the continue prompt.
    EXPECT_EQ(page2.text(5, 5, 5), "     ");
    EXPECT_EQ(page2.text(34, 21, 10), std::string(10, ' '));
    EXPECT_EQ(page2.text(22, 9, 40), " │ 15 │  │ 17 │  │ 20 │  │?   │  │    │ ");
    EXPECT_EQ(page2.text(22, 11, 40), " │ 65 │  │ 60 │  │ 56 │  │    │  │    │ ");
    EXPECT_EQ(page2.text(22, 16, 40), " │ 75 │  │ 68 │  │ 59 │  │    │  │    │ ");
    EXPECT_EQ(page2.text(22, 18, 40), " │ 68 │  │ 75 │  │ 84 │  │    │  │    │ ");

    const Screen& page2Done = terminal.snapshots[10];
    EXPECT_EQ(page2Done.text(22, 18, 40), " │ 68 │  │ 75 │  │ 84 │  │93  │  │102 │ ");
    expectCorrect(page2Done);
    expectContinuePrompt(page2Done);

    const Screen& page3 = terminal.snapshots[11];
    EXPECT_EQ(page3.text(22, 9, 40), " │  0 │  │  5 │  │  0 │  │?   │  │    │ ");
    EXPECT_EQ(page3.text(22, 11, 40), " │  6 │  │  0 │  │  4 │  │    │  │    │ ");
    EXPECT_EQ(page3.text(22, 16, 40), " │  1 │  │  0 │  │  6 │  │    │  │    │ ");
    EXPECT_EQ(page3.text(22, 18, 40), " │  6 │  │  5 │  │  4 │  │    │  │    │ ");

    // No continue prompt after page 3: the score covers " CORRECTO " at once.
    const Screen& end = terminal.snapshots[12];
    EXPECT_EQ(end.text(22, 18, 40), " │  6 │  │  5 │  │  4 │  │3   │  │2   │ ");
    expectScoreAndEndPrompt(end, 0, 0);
    EXPECT_FALSE(end.at(34, 21).blink);
    EXPECT_EQ(end.text(3, 21, 18), std::string(18, ' '));

    EXPECT_EQ(errorCount, 0);
    EXPECT_EQ(pageSkipCount, 0);
    EXPECT_EQ(screen().rowText(21), std::string(80, ' ')) << "the end prompt leaves a cleared screen";
}

// One wrong answer for the half that expects "8". The name becomes the end of the test's name, so
// it must be unique and made of letters, digits or underscores. GoogleTest finds PrintTo through
// the argument's type and shows the typed text in its messages instead of raw bytes.
struct WrongForEight {
    const char* name;
    const char* typed;

    friend void PrintTo(const WrongForEight& wrong, std::ostream* out) { *out << '"' << wrong.typed << '"'; }
};

// DominoesTest already descends from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class DominoesExactAnswerTest : public DominoesTest, public ::testing::WithParamInterface<WrongForEight> {};

// Page 1, second half: "8" is expected and nothing else is.
TEST_P(DominoesExactAnswerTest, OnlyTheExactTextIsRight)
{
    // The right "30" leads to the half under test, then come the wrong text and the right one. The
    // three snapshots show that half asked, asked again, and the next half asked.
    terminal.typeLine("30").snapshot().typeLine(GetParam().typed).snapshot().typeLine("8").snapshot();

    // The script ends with page 1 still open at its third half, so running out of input is the
    // expected result.
    EXPECT_EQ(run(runDominoes), exit_code::endOfInput);
    expectWrongAnswers(1);
    EXPECT_EQ(pageSkipCount, 0);
    EXPECT_EQ(terminal.tones.size(), 1U);

    ASSERT_EQ(terminal.snapshots.size(), 3U);
    const Screen& again = terminal.snapshots[1];
    EXPECT_EQ(again.text(48, 11, 4), "?   ") << "the same half is cleared and asked again";
    EXPECT_EQ(again.cursor, (Position{48, 11}));
    const Screen& next = terminal.snapshots[2];
    EXPECT_EQ(next.text(48, 11, 4), "8   ");
    // The third half is the upper one of tile 5, so the cursor leaves column 48 and goes back up
    // to row 9.
    EXPECT_EQ(next.cursor, (Position{56, 9}));
}

// "08" has the same numeric value as "8", so it fails only if answers are compared as text. "35"
// is the right answer to the very next half and must not count here.
INSTANTIATE_TEST_SUITE_P(Dominoes, DominoesExactAnswerTest,
                         ::testing::Values(WrongForEight{"LeadingZero", "08"}, WrongForEight{"TheOtherHalf", "35"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Page 2's second series also reads as -7, -9, -11 and +7, +9, +11: its tiles
// are then 48/95 and 35/108. The first half answered fixes the reading, and
// the other halves must follow it: a mix of the two follows no rule.
TEST_F(DominoesTest, TheFirstHalfOfPageTwosSecondSeriesFixesItsReading)
{
    struct Case {
        const char* name;
        // In a case with errors, each wrong half is followed by the right one for the same place.
        // After "48" has fixed the second reading, "93" is wrong and "95" right, "41" wrong and
        // "35" right, "102" wrong and "108" right: three errors.
        std::vector<std::string> halves;  // series II as typed, wrong ones included
        int errors;
    };
    const Case cases[] = {
        {"the table's reading", {"50", "93", "41", "102"}, 0},
        {"the second reading", {"48", "95", "35", "108"}, 0},
        {"second reading first, then the table's", {"48", "93", "95", "41", "35", "102", "108"}, 3},
        {"the table's first, then the second", {"50", "95", "93", "35", "41", "108", "102"}, 3},
    };
    const DominoPage& page = dominoPages[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls SetUp once per test, not once per loop turn. Calling it here gives each
        // case a fresh start, which the error counts below need because they are per case.
        SetUp();
        // The first four answers complete series I, so the halves of the case begin at the upper
        // number of tile 4 in series II.
        for (std::size_t k = 0; k < 4; ++k) {
            terminal.typeLine(page.blankAnswers[k].view());
        }
        for (const std::string& half : c.halves) {
            terminal.typeLine(half);
        }
        // The page is run on its own and returns as soon as its last half is right: the script
        // holds no key for a continue prompt.
        EXPECT_EQ(run([&] { askDominoPage(page); }), std::nullopt);
        EXPECT_EQ(errorCount, c.errors);
        EXPECT_EQ(screen().text(34, 21, 10), " CORRECTO ");
    }
}

// A half holds four cells: a fifth typed character is not kept, so it never
// covers the tile's edge, and the bell says the field is full.
TEST_F(DominoesTest, AnAnswerTakesNoMoreThanTheHalfOfTheTile)
{
    const DominoPage& page = dominoPages[0];
    // Of "12345" the field keeps "1234", which is one bell and one error. The right answer then
    // goes into the same half, and the input ends at the second.
    terminal.typeLine("12345").typeLine(page.blankAnswers[0].view());
    EXPECT_EQ(run([&] { askDominoPage(page); }), exit_code::endOfInput);
    EXPECT_EQ(errorCount, 1);
    EXPECT_EQ(terminal.bellCount, 1);
    EXPECT_EQ(terminal.snapshots.size(), 0U);
    // Six cells from column 47: the tile's left edge, the four of the field and the right edge at
    // column 52. Both edges must have survived the overlong line. The byte 0xB3 is the vertical
    // line in code page 437.
    EXPECT_EQ(screen().text(47, 9, 6), utf8("\xb3") + "30  " + utf8("\xb3"));
}

TEST_F(DominoesTest, LongLinesAreWrongWhereTheAnswerIsShorter)
{
    typeAnswers(dominoPages[0]);
    terminal.type("c");
    // Seven answers leave page 2 at its last half, which expects "102".
    typeAnswers(dominoPages[1], 7);
    // Each wrong line begins with the right answer. "1020" just fits the field; "102  x" fills it
    // with "102 ", whose trailing blank must not pass for the plain answer; "102102102" is cut to
    // "1021". The final "102" is accepted, and the snapshot catches the feedback.
    terminal.typeLine("1020").typeLine("102  x").typeLine("102102102").typeLine("102").snapshot();

    EXPECT_EQ(run(runDominoes), exit_code::endOfInput);
    expectWrongAnswers(3);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    EXPECT_EQ(terminal.snapshots[0].text(34, 21, 10), " CORRECTO ");
}

TEST_F(DominoesTest, QuittingTheFirstHalfOfPageOneMovesOnToPageTwo)
{
    // The first snapshot shows page 1 at its continue prompt after the q, the second shows page 2
    // waiting at its first half.
    terminal.typeLine("q").snapshot().type("c").snapshot();

    EXPECT_EQ(run(runDominoes), exit_code::endOfInput);
    EXPECT_EQ(pageSkipCount, 1);
    EXPECT_EQ(errorCount, 0);
    ASSERT_EQ(terminal.snapshots.size(), 2U);

    const Screen& left = terminal.snapshots[0];
    expectContinuePrompt(left);
    EXPECT_EQ(left.text(34, 21, 10), std::string(10, ' ')) << "no feedback for a page left with q";
    // Starts at the second half because the q was typed into the first one.
    for (std::size_t k = 1; k < 8; ++k) {
        EXPECT_EQ(left.text(blankPositions[k].column, blankPositions[k].row, 4), "    ") << "half " << k + 1;
    }

    const Screen& page2 = terminal.snapshots[1];
    EXPECT_EQ(page2.text(23, 3, 38), " CONTINúA ESCRIBIENDO LOS NúMEROS QUE ");
    EXPECT_EQ(page2.text(30, 7, 20), " I. Serie de dominós");
    EXPECT_EQ(tileRows(page2, 8),
              " ┌────┐  ┌────┐  ┌────┐  ┌────┐  ┌────┐ \n"
              " │ 15 │  │ 17 │  │ 20 │  │?   │  │    │ \n"
              " ├────┤  ├────┤  ├────┤  ├────┤  ├────┤ \n"
              " │ 65 │  │ 60 │  │ 56 │  │    │  │    │ \n"
              " └────┘  └────┘  └────┘  └────┘  └────┘ \n");
    EXPECT_EQ(tileRows(page2, 15),
              " ┌────┐  ┌────┐  ┌────┐  ┌────┐  ┌────┐ \n"
              " │ 75 │  │ 68 │  │ 59 │  │    │  │    │ \n"
              " ├────┤  ├────┤  ├────┤  ├────┤  ├────┤ \n"
              " │ 68 │  │ 75 │  │ 84 │  │    │  │    │ \n"
              " └────┘  └────┘  └────┘  └────┘  └────┘ \n");
    EXPECT_EQ(page2.cursor, (Position{48, 9}));
    EXPECT_EQ(page2.rowText(23).substr(21, 35), std::string(35, ' ')) << "the prompt is gone";
}

TEST_F(DominoesTest, QuittingPageThreeGoesStraightToTheScore)
{
    typeAnswers(dominoPages[0]);
    terminal.type("c");
    typeAnswers(dominoPages[1]);
    terminal.type("c");
    // Two answers put the q into the third half of the last page. No continue prompt follows this
    // page, so the "c" is left for the end prompt.
    typeAnswers(dominoPages[2], 2);
    terminal.typeLine("q").snapshot().type("c");

    EXPECT_EQ(run(runDominoes), std::nullopt) << "the key after q is the end prompt's";
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& end = terminal.snapshots[0];
    // No wrong answers and one page left early.
    expectScoreAndEndPrompt(end, 0, 1);
    // The third half held the q, so the untouched ones start at index 3.
    for (std::size_t k = 3; k < 8; ++k) {
        EXPECT_EQ(end.text(blankPositions[k].column, blankPositions[k].row, 4), "    ") << "half " << k + 1;
    }
}

// Each series follows a rule; the shown tiles and the expected answers must
// both be its terms.
struct SeriesRule {
    // Shown as the trace when a term doesn't match, so a failure tells which series broke.
    const char* rule;
    std::size_t page;    // 0 to 2
    std::size_t series;  // 0 for I, 1 for II
    int (*top)(int tile);
    int (*bottom)(int tile);
};

// clang-format off
const std::array<SeriesRule, 6> seriesRules{{
    {"page 1, I: top +5, bottom halves", 0, 0,
     [](int k) { return 10 + 5 * k; },                 [](int k) { return 128 >> k; }},
    {"page 1, II: top -3, bottom -3", 0, 1,
     [](int k) { return 21 - 3 * k; },                 [](int k) { return 38 - 3 * k; }},
    {"page 2, I: top +2 +3 +4 +5, bottom -5 -4 -3 -2", 1, 0,
     [](int k) { return 14 + k * (k + 1) / 2; },       [](int k) { return 50 + (6 - k) * (7 - k) / 2; }},
    {"page 2, II: the halves swap, then top -9 and bottom +9; they always add up to 143", 1, 1,
     [](int k) { return k == 1 ? 75 : 86 - 9 * k; },   [](int k) { return k == 1 ? 68 : 57 + 9 * k; }},
    {"page 3, I: 6 5 4 3 2 in the bottom and top halves by turns, the other half 0", 2, 0,
     [](int k) { return k % 2 == 0 ? 7 - k : 0; },     [](int k) { return k % 2 == 1 ? 7 - k : 0; }},
    {"page 3, II: top -1 round the pips of a domino (1 0 6 5 4), bottom -1", 2, 1,
     [](int k) { return (9 - k) % 7; },                [](int k) { return 7 - k; }},
}};
// clang-format on

std::string rightAligned(int value)
{
    // Pads to the three characters of a shown number: 0 becomes two blanks and "0", 15 one blank
    // and "15". The value must fit in three characters, as the padding length is an unsigned
    // difference.
    std::string digits = std::to_string(value);
    return std::string(3 - digits.size(), ' ') + digits;
}

TEST(DominoesContent, EachSeriesContinuesItsRule)
{
    for (const SeriesRule& series : seriesRules) {
        SCOPED_TRACE(series.rule);
        const DominoPage& page = dominoPages[series.page];
        for (int tile = 1; tile <= 3; ++tile) {
            // Each series takes six entries, three upper numbers and then the three lower ones.
            // Tile 2 of series II has its upper number at 6 + 1 = 7 and its lower one at 10.
            const std::size_t top = series.series * 6 + static_cast<std::size_t>(tile - 1);
            EXPECT_EQ(page.shownNumbers[top].view(), rightAligned(series.top(tile))) << "tile " << tile;
            EXPECT_EQ(page.shownNumbers[top + 3].view(), rightAligned(series.bottom(tile))) << "tile " << tile;
        }
        for (int tile = 4; tile <= 5; ++tile) {
            // The answers are stored tile by tile instead, upper number then lower, four to a
            // series. Tile 5 of series II is at 4 + 2 = 6 and 7, which on page 1 are "6" and "23".
            // They carry no padding, so they are compared with the bare digits.
            const std::size_t top = series.series * 4 + static_cast<std::size_t>(tile - 4) * 2;
            EXPECT_EQ(page.blankAnswers[top].view(), std::to_string(series.top(tile))) << "tile " << tile;
            EXPECT_EQ(page.blankAnswers[top + 1].view(), std::to_string(series.bottom(tile))) << "tile " << tile;
        }
    }
    // Entry 3 is the second series of page 2. Its first tile has its own branch in both formulas,
    // and 75 + 68 gives 143 just as 68 + 75 does for the second.
    for (int tile = 1; tile <= 5; ++tile) {
        EXPECT_EQ(seriesRules[3].top(tile) + seriesRules[3].bottom(tile), 143);
    }
}

// Spells the answers out in asking order, so a mistake shared by a formula and the table still
// shows.
TEST(DominoesContent, ExpectedAnswersPerPage)
{
    const std::array<std::vector<std::string_view>, 3> expected{{
        {"30", "8", "35", "4", "9", "26", "6", "23"},
        {"24", "53", "29", "51", "50", "93", "41", "102"},
        {"3", "0", "0", "2", "5", "3", "4", "2"},
    }};
    for (std::size_t p = 0; p < dominoPages.size(); ++p) {
        for (std::size_t k = 0; k < 8; ++k) {
            EXPECT_EQ(dominoPages[p].blankAnswers[k].view(), expected[p][k]) << "page " << p + 1 << ", half " << k + 1;
        }
    }
}

TEST(DominoesContent, ShownNumbersAreThreeCharactersRightAligned)
{
    for (std::size_t p = 0; p < dominoPages.size(); ++p) {
        for (const auto& number : dominoPages[p].shownNumbers) {
            const std::string_view shown = number.view();
            SCOPED_TRACE("page " + std::to_string(p + 1) + ": \"" + std::string(shown) + "\"");
            ASSERT_EQ(shown.size(), 3U);
            const std::size_t firstDigit = shown.find_first_not_of(' ');
            // Must stop the test here: with no digit at all, substr would throw on a start
            // position of npos.
            ASSERT_NE(firstDigit, std::string_view::npos);
            EXPECT_EQ(shown.substr(firstDigit).find_first_not_of("0123456789"), std::string_view::npos);
            // A zero may come first only as the last character: "  0" passes, " 05" does not.
            EXPECT_TRUE(shown[firstDigit] != '0' || firstDigit == 2) << "no leading zero";
        }
    }
}

// Adds nothing to its base; it gives the layout check a suite name of its own.
class DominoesLayoutTest : public ExerciseTest {};

TEST_F(DominoesLayoutTest, BlankPositionsAreTheInteriorsOfTheEmptyTiles)
{
    // With no answer queued, the run draws the page, asks the first half and ends there, leaving
    // the drawing to be measured.
    terminal.snapshot();
    EXPECT_EQ(run([] { askDominoPage(dominoPages[0]); }), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& drawn = terminal.snapshots[0];

    std::vector<std::pair<int, int>> seen;
    for (std::size_t k = 0; k < 8; ++k) {
        const Position place = blankPositions[k];
        SCOPED_TRACE("half " + std::to_string(k + 1));
        EXPECT_TRUE(place.column == 48 || place.column == 56) << "interior of tile 4 or 5";
        // An interior is four cells wide, so the tile's edges lie one column before the field and
        // four columns after its start.
        EXPECT_EQ(drawn.text(place.column - 1, place.row, 1), "│");
        EXPECT_EQ(drawn.text(place.column + 4, place.row, 1), "│");
        // An upper half has the top edge above and the divider below; a lower half has the divider
        // above and the bottom edge below. Six cells take in both corners.
        const std::string above = drawn.text(place.column - 1, place.row - 1, 6);
        const std::string below = drawn.text(place.column - 1, place.row + 1, 6);
        EXPECT_TRUE(above == "┌────┐" || above == "├────┤") << above;
        EXPECT_TRUE(below == "├────┤" || below == "└────┘") << below;
        for (const auto& earlier : seen) {
            EXPECT_NE(earlier, std::make_pair(int{place.column}, int{place.row})) << "each half once";
        }
        seen.emplace_back(place.column, place.row);
    }
    // Asked in order: series I before II, tile 4 before 5, top before bottom.
    for (std::size_t k = 0; k < 8; ++k) {
        // Four halves to a series, two to a tile. For k = 6 the remainder 2 gives column 56, and
        // the row index 1 * 2 + 0 = 2 gives row 16: the upper half of tile 5 in series II.
        EXPECT_EQ(blankPositions[k].column, k % 4 < 2 ? 48 : 56);
        const int row = std::array{9, 11, 16, 18}[(k / 4) * 2 + k % 2];
        EXPECT_EQ(blankPositions[k].row, row);
    }
}

// In words each series is said tile by tile, a line a tile, by its number
// above and its number below, as its empty halves' fields name them.
TEST_F(DominoesTest, InWordsEachTileIsSaidByItsTwoNumbers)
{
    // Nothing is typed, so the words end with the name of the first field, which is the last
    // string expected.
    EXPECT_EQ(run(runDominoes), exit_code::endOfInput);
    EXPECT_TRUE(saysInOrder(terminal.pageWords, {
                                                    "I. Serie de dominós:",
                                                    "Ficha 1: 15 arriba y 64 abajo.",
                                                    "Ficha 2: 20 arriba y 32 abajo.",
                                                    "Ficha 3: 25 arriba y 16 abajo.",
                                                    "Serie I: las fichas 4 y 5 están vacías.",
                                                    "II. Serie de dominós:",
                                                    "Ficha 1: 18 arriba y 35 abajo.",
                                                    "Ficha 2: 15 arriba y 32 abajo.",
                                                    "Ficha 3: 12 arriba y 29 abajo.",
                                                    "Serie II: las fichas 4 y 5 están vacías.",
                                                    "Serie I, ficha 4, número de arriba (q para saltar la página):",
                                                }));
}

// On every page each of the six drawn tiles has its own line.
TEST_F(DominoesTest, InWordsEveryPageSaysItsSixTiles)
{
    for (std::size_t page = 1; page <= dominoPages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        // Three runs share one test, so the counters and the script are reset and the terminal
        // installed again before each.
        resetGlobals();
        terminal.reset();
        installTerminal(terminal);
        // A q and a "c" get past each earlier page: for page 3 that is two such pairs, and the
        // input then ends at its first half.
        for (std::size_t before = 1; before < page; ++before) {
            terminal.typeLine("q").type("c");
        }
        EXPECT_EQ(run(runDominoes), exit_code::endOfInput);
        const std::vector<std::string> lines = saidLines(terminal.pageWords);
        // The blank after "Ficha" and the capital letter keep out the lines about the empty tiles,
        // which begin with "Serie". Six is expected on later pages too, so the words must be those
        // of the current page alone and not pile up from page to page.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.starts_with("Ficha "); }),
                  6);
    }
}

}  // namespace
}  // namespace torvane::testing
