#include "logic/problems_without_numbers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "console/program_exit.hpp"
#include "shell/numbered.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

std::string keyOf(const ProblemSet& set, std::size_t number) { return std::string(numbered(set.problemKeys, number)); }

const std::string label = " RESPUESTA :              ";

// The screen of a written problem: its heading box, its four lines and the
// labelled field, at the places every set shares.
void expectProblemPage(const Screen& shown, const ProblemSet& set, std::size_t number)
{
    SCOPED_TRACE("problem " + std::to_string(number));
    EXPECT_EQ(shown.text(2, 2, 3), "╔══") << "page frame";
    EXPECT_EQ(shown.text(25, 3, 30), std::string(30, ' '));
    EXPECT_EQ(shown.text(25, 4, 30), utf8(set.headingTitle));
    EXPECT_EQ(shown.text(25, 5, 30), utf8(set.headingPrompt));
    EXPECT_EQ(shown.text(25, 6, 30), std::string(30, ' '));
    for (int row = 3; row <= 6; ++row) {
        EXPECT_TRUE(cellsHave(shown, 25, row, 30, set.headingColours.foreground, set.headingColours.background % 8))
            << "heading row " << row;
        EXPECT_EQ(shown.at(24, row).background, black) << "the box starts at column 25";
        EXPECT_EQ(shown.at(55, row).background, black) << "and ends at column 54";
    }
    const WordProblem& problem = numbered(set.problems, number);
    for (std::size_t k = 0; k < problemLineCount; ++k) {
        const int row = 10 + static_cast<int>(k);
        const std::string_view line = problem.lines[k];
        const int length = static_cast<int>(line.size());
        EXPECT_EQ(shown.text(18, row, length), utf8(line)) << "line " << k + 1;
        EXPECT_TRUE(cellsHave(shown, 18, row, length, brown, black)) << "line " << k + 1;
    }
    EXPECT_EQ(shown.text(27, 18, 12), " RESPUESTA :");
    EXPECT_TRUE(cellsHave(shown, 27, 18, 12, black, lightGrey)) << "the label";
}

// A page waiting for its answer: the whole label, the empty field after it
// with the cursor on it, the footer and no feedback.
void expectAsking(const Screen& shown)
{
    EXPECT_EQ(shown.text(27, 18, 26), label);
    EXPECT_TRUE(cellsHave(shown, 49, 18, 4, black, lightGrey)) << "the label's trailing blanks";
    EXPECT_TRUE(cellsHave(shown, 39, 18, 10, red, lightGrey)) << "the field";
    EXPECT_EQ(shown.cursor, (Position{39, 18}));
    EXPECT_EQ(shown.text(3, 21, 76), std::string(76, ' '));
    EXPECT_EQ(shown.text(20, 25, 40), " Teclear  'q' para salir de esta página ");
}

class ProblemsWithoutNumbers : public ExerciseTest {
protected:
    const ProblemSet& set = problemsWithoutNumbers;

    std::string key(std::size_t number) const { return keyOf(set, number); }

    // Answers problems first to last right, with "c" after each but problem 5.
    void answerRight(std::size_t first, std::size_t last)
    {
        for (std::size_t n = first; n <= last; ++n) {
            terminal.typeLine(key(n));
            if (n < problemCount) {
                continueToNextPage();
            }
        }
    }
};

TEST_F(ProblemsWithoutNumbers, FiveProblemsAnsweredRightAsThePupilSeesThem)
{
    // Whatever the menu left stays: no page clears the screen itself.
    writeAt(5, 5, lightGrey, black, "marca");

    terminal.snapshot();
    for (std::size_t n = 1; n <= problemCount; ++n) {
        terminal.typeLine(key(n)).snapshot();
        if (n < problemCount) {
            terminal.type("c").snapshot();
        }
    }
    EXPECT_EQ(run(runProblemsWithoutNumbers), exit_code::endOfInput) << "the end prompt waits for its key";
    ASSERT_EQ(terminal.snapshots.size(), 10U);

    const Screen& first = terminal.snapshots[0];
    EXPECT_EQ(first.text(5, 5, 5), "marca");
    expectProblemPage(first, set, 1);
    expectAsking(first);
    EXPECT_EQ(first.text(18, 10, 50), " Los equipos 'a', 'b' y 'c' jugaron una vez cada  ");
    EXPECT_EQ(first.text(18, 14, 50), std::string(50, ' '));
    EXPECT_EQ(first.text(8, 23, 62), std::string(62, ' ')) << "no prompt while asking";

    for (std::size_t n = 1; n <= problemCount; ++n) {
        SCOPED_TRACE("problem " + std::to_string(n));
        if (n > 1) {
            const Screen& asking = terminal.snapshots[2 * n - 2];
            expectProblemPage(asking, set, n);
            expectAsking(asking);
            EXPECT_EQ(asking.text(5, 5, 5), "     ") << "drawn on the screen the continue prompt cleared";
            EXPECT_EQ(asking.text(22, 23, 35), std::string(35, ' '));
        }
        const Screen& answered = terminal.snapshots[2 * n - 1];
        expectProblemPage(answered, set, n);
        const std::string typed = key(n);
        EXPECT_EQ(answered.text(39, 18, 10), typed + std::string(10 - typed.size(), ' ')) << "the answer stays";
        EXPECT_TRUE(cellsHave(answered, 39, 18, static_cast<int>(typed.size()), red, lightGrey));
        if (n < problemCount) {
            expectCorrect(answered);
            expectContinuePrompt(answered);
            EXPECT_TRUE(cellsHave(answered, 22, 23, 35, white, blue));
        } else {
            // The score follows on the same screen, over " CORRECTO ".
            expectScoreAndEndPrompt(answered, 0, 0);
            EXPECT_FALSE(answered.at(34, 21).blink);
            EXPECT_EQ(answered.text(22, 23, 35).find("continuar"), std::string::npos);
        }
    }
    EXPECT_TRUE(terminal.tones.empty());
}

TEST_F(ProblemsWithoutNumbers, LabelAndFieldAreWrittenAgainBeforeEveryAttempt)
{
    // Sixteen characters typed: eight are kept (the rest ring the bell).
    terminal.typeLine("abcdefghijklmnop").snapshot().typeLine("zz").snapshot().typeLine("c").snapshot();

    EXPECT_EQ(run(runProblemsWithoutNumbers), exit_code::endOfInput);
    expectWrongAnswers(2);
    ASSERT_EQ(terminal.snapshots.size(), 3U);
    for (std::size_t s = 0; s < 2; ++s) {
        SCOPED_TRACE("attempt " + std::to_string(s + 2));
        const Screen& again = terminal.snapshots[s];
        EXPECT_EQ(again.text(27, 18, 28), label + "  ") << "the echo is gone";
        EXPECT_TRUE(cellsHave(again, 27, 18, 12, black, lightGrey));
        EXPECT_TRUE(cellsHave(again, 39, 18, 10, red, lightGrey)) << "the field is cleared after the label";
        EXPECT_TRUE(cellsHave(again, 49, 18, 4, black, lightGrey));
        EXPECT_EQ(again.cursor, (Position{39, 18}));
        expectProblemPage(again, set, 1);
        EXPECT_EQ(again.text(3, 21, 76), std::string(76, ' '));
    }
    expectCorrect(terminal.snapshots[2]);
    EXPECT_EQ(terminal.bellCount, 8);
}

TEST_F(ProblemsWithoutNumbers, TheSameWrongAnswerIsWrongEveryTime)
{
    terminal.typeLine("a").typeLine("a").typeLine("a").snapshot().typeLine("c").snapshot();

    EXPECT_EQ(run(runProblemsWithoutNumbers), exit_code::endOfInput);
    expectWrongAnswers(3);
    EXPECT_EQ(pageSkipCount, 0);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    expectAsking(terminal.snapshots[0]);
    expectCorrect(terminal.snapshots[1]);
}

struct WrongAnswer {
    const char* name;
    std::size_t problem;
    const char* typed;

    friend void PrintTo(const WrongAnswer& wrong, std::ostream* out)
    {
        *out << "problem " << wrong.problem << ", \"" << wrong.typed << '"';
    }
};

class ProblemsWithoutNumbersExactAnswer : public ProblemsWithoutNumbers,
                                          public ::testing::WithParamInterface<WrongAnswer> {};

// The typed text is compared as it stands: one error, and the same problem again.
TEST_P(ProblemsWithoutNumbersExactAnswer, IsWrongAndAskedAgain)
{
    const std::size_t n = GetParam().problem;
    answerRight(1, n - 1);
    terminal.typeLine(GetParam().typed).snapshot().typeLine(key(n)).snapshot();

    EXPECT_EQ(run(runProblemsWithoutNumbers), exit_code::endOfInput);
    expectWrongAnswers(1);
    EXPECT_EQ(pageSkipCount, 0);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    expectProblemPage(terminal.snapshots[0], set, n);
    expectAsking(terminal.snapshots[0]);
    expectCorrect(terminal.snapshots[1]);
}

INSTANTIATE_TEST_SUITE_P(Answers, ProblemsWithoutNumbersExactAnswer,
                         ::testing::Values(WrongAnswer{"LetterInQuotes", 1, "'c'"},
                                           WrongAnswer{"CapitalLetter", 1, "C"}, WrongAnswer{"TrailingBlank", 1, "c "},
                                           WrongAnswer{"LeadingBlank", 1, " c"}, WrongAnswer{"CapitalQ", 1, "Q"},
                                           WrongAnswer{"EmptyLine", 1, ""}, WrongAnswer{"CapitalInitial", 3, "Blanca"},
                                           WrongAnswer{"WordAndBlank", 3, "blanca "},
                                           WrongAnswer{"Capitals", 3, "BLANCA"}, WrongAnswer{"Plural", 3, "blancas"},
                                           WrongAnswer{"WordWithArticle", 3, "la blanca"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// "¿De qué color es la primera bola...?" is answered with the colour's name
// as naturally as with the ball's agreement: both are right.
TEST_F(ProblemsWithoutNumbers, TheBallsColourIsRightInEitherGender)
{
    for (const std::string_view colour : {"blanca", "blanco"}) {
        SCOPED_TRACE(colour);
        SetUp();
        terminal.typeLine(colour);
        EXPECT_EQ(run([&] { askWordProblem(set, 3); }), std::nullopt);
        EXPECT_EQ(errorCount, 0);
        expectCorrect(screen());
    }
}

TEST_F(ProblemsWithoutNumbers, OnlyTheFirstEightTypedCharactersAreJudged)
{
    // A set of its own, since no real key fills the eight places.
    ProblemSet eightLetters = set;
    eightLetters.problemKeys[0] = "abcdefgh";
    terminal.typeLine("abcdefg").typeLine("abcdefgx").typeLine("abcdefghijklmn");

    EXPECT_EQ(run([&] { askWordProblem(eightLetters, 1); }), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    EXPECT_EQ(errorCount, 2) << "seven letters and a wrong eighth are wrong; the long line keeps only the key";
    expectCorrect(screen());
}

TEST_F(ProblemsWithoutNumbers, QOnTheFirstProblemLeavesItWithoutFeedback)
{
    terminal.typeLine("q").snapshot().type("c").snapshot();

    EXPECT_EQ(run(runProblemsWithoutNumbers), exit_code::endOfInput);
    EXPECT_EQ(pageSkipCount, 1);
    EXPECT_EQ(errorCount, 0);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& left = terminal.snapshots[0];
    expectContinuePrompt(left);
    EXPECT_EQ(left.text(3, 21, 76), std::string(76, ' ')) << "no feedback for a problem left with q";
    const Screen& next = terminal.snapshots[1];
    expectProblemPage(next, set, 2);
    expectAsking(next);
}

TEST_F(ProblemsWithoutNumbers, QAfterWrongAnswersKeepsTheirErrors)
{
    answerRight(1, 1);
    terminal.typeLine("a").typeLine("e").typeLine("q").snapshot().type("c").snapshot();

    EXPECT_EQ(run(runProblemsWithoutNumbers), exit_code::endOfInput);
    EXPECT_EQ(errorCount, 2);
    EXPECT_EQ(pageSkipCount, 1);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    expectContinuePrompt(terminal.snapshots[0]);
    EXPECT_EQ(terminal.snapshots[0].text(3, 21, 76), std::string(76, ' '));
    expectProblemPage(terminal.snapshots[1], set, 3);
}

TEST_F(ProblemsWithoutNumbers, QOnTheLastProblemShowsTheScoreUnderIt)
{
    answerRight(1, 4);
    terminal.typeLine("x").typeLine("q").snapshot().type("c");

    EXPECT_EQ(run(runProblemsWithoutNumbers), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& end = terminal.snapshots[0];
    expectProblemPage(end, set, 5);
    expectScoreAndEndPrompt(end, 1, 1);
    EXPECT_EQ(end.text(3, 21, 18), std::string(18, ' ')) << "nothing but the score on row 21";
}

// ---------------------------------------------------------------------------
// Content

TEST(ProblemsWithoutNumbersContent, KeysAndHeadingAreTheGivenOnes)
{
    const std::array<std::string_view, problemCount> keys{"c", "d", "blanca", "b", "a"};
    for (std::size_t n = 1; n <= problemCount; ++n) {
        EXPECT_EQ(numbered(problemsWithoutNumbers.problemKeys, n).view(), numbered(keys, n)) << "problem " << n;
    }
    EXPECT_EQ(problemsWithoutNumbers.lineCapacity, 55U);
    EXPECT_EQ(problemsWithoutNumbers.headingColours, (Colours{yellow, magenta}));
    EXPECT_EQ(utf8(problemsWithoutNumbers.headingTitle), "    PROBLEMAS SIN NúMEROS     ");
    EXPECT_EQ(utf8(problemsWithoutNumbers.headingPrompt), " ESCRIBE SU SOLUCIóN CORRECTA ");
}

TEST(ProblemsWithoutNumbersContent, LinesFitAndStartWithABlankAndTheQuestionEndsTheProblem)
{
    for (std::size_t n = 1; n <= problemCount; ++n) {
        const WordProblem& problem = numbered(problemsWithoutNumbers.problems, n);
        for (std::size_t k = 0; k < problemLineCount; ++k) {
            const std::string_view line = problem.lines[k];
            SCOPED_TRACE("problem " + std::to_string(n) + ", line " + std::to_string(k + 1) + ": " + utf8(line));
            EXPECT_LE(line.size(), 50U);
            ASSERT_FALSE(line.empty()) << "every problem here uses its four lines";
            EXPECT_EQ(line[0], ' ');
            if (line != " ") {
                EXPECT_NE(line.back(), ' ') << "no trailing blanks: lines are written as stored";
            }
        }
        const std::string last = utf8(problem.lines[3]);
        EXPECT_EQ(last.back(), '?') << "problem " << n;
        std::size_t openings = 0;
        for (const std::string_view line : problem.lines) {
            const std::string text = utf8(line);
            for (std::size_t at = text.find("¿"); at != std::string::npos; at = text.find("¿", at + 1)) {
                ++openings;
            }
        }
        EXPECT_EQ(openings, 1U) << "problem " << n << " asks one question";
        EXPECT_NE(last.find("¿"), std::string::npos) << "problem " << n << " asks it on its last line";
    }
}

// Where a drawing starts in a line and what it is made of.
struct Drawing {
    std::size_t start = 0;
    std::string_view marks;
};

Drawing drawingIn(std::string_view line, std::string_view markBytes)
{
    const std::size_t start = line.find_first_of(markBytes);
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t end = line.find_first_not_of(markBytes, start);
    return {start, line.substr(start, end == std::string_view::npos ? line.size() - start : end - start)};
}

constexpr char lowerLeftCorner = static_cast<char>(192);  // └
constexpr char upwardTee = static_cast<char>(193);        // ┴
constexpr char horizontal = static_cast<char>(196);       // ─

TEST(ProblemsWithoutNumbersContent, ProblemFourDrawsAStraightWayAndOneThatGoesUpAndDown)
{
    const WordProblem& problem = numbered(problemsWithoutNumbers.problems, 4);
    const Drawing a = drawingIn(problem.lines[0], "_");
    EXPECT_EQ(a.marks, "__________");
    EXPECT_EQ(problem.lines[1], " ");
    const Drawing b = drawingIn(problem.lines[2], std::string{lowerLeftCorner, upwardTee, horizontal});
    ASSERT_EQ(b.marks.size(), 10U);
    EXPECT_EQ(std::count(b.marks.begin(), b.marks.end(), lowerLeftCorner), 1);
    EXPECT_EQ(std::count(b.marks.begin(), b.marks.end(), upwardTee), 1);
    EXPECT_EQ(std::count(b.marks.begin(), b.marks.end(), horizontal), 8);
    EXPECT_EQ(a.start, b.start) << "both ways start at the same column, so they cover the same stretch";
    EXPECT_NE(problem.lines[0].find("'a'"), std::string_view::npos);
    EXPECT_NE(problem.lines[2].find("'b'"), std::string_view::npos);
}

TEST(ProblemsWithoutNumbersContent, ProblemFiveDrawsBFurtherOnThanA)
{
    const WordProblem& problem = numbered(problemsWithoutNumbers.problems, 5);
    const Drawing a = drawingIn(problem.lines[1], "*");
    const Drawing b = drawingIn(problem.lines[2], "*=");
    EXPECT_EQ(a.marks, "**********");
    EXPECT_EQ(a.start, b.start) << "both set off from the same place";
    EXPECT_GT(b.marks.size(), a.marks.size()) << "'b' has overtaken 'a'";
    EXPECT_NE(b.marks.find('='), std::string_view::npos);
    EXPECT_GT(std::count(b.marks.begin(), b.marks.end(), '*'), 10) << "further on even counting its asterisks alone";
    EXPECT_EQ(problem.lines[1].substr(0, a.start).find("'a'") != std::string_view::npos, true);
    EXPECT_EQ(problem.lines[2].substr(0, b.start).find("'b'") != std::string_view::npos, true);
}

// Problems 1 to 3 by their models: every case the text allows gives the key.

TEST(ProblemsWithoutNumbersContent, ProblemOneHasOneWinnerOfMostMatches)
{
    // Each of the three matches has a winner; the text says who lost each.
    struct Match {
        char x, y;
    };
    const std::array<Match, 3> matches{{{'a', 'b'}, {'a', 'c'}, {'b', 'c'}}};
    int models = 0;
    for (int outcome = 0; outcome < 8; ++outcome) {
        std::array<int, 3> wins{};
        bool aLostToB = false, aLostToC = false, bLostToC = false;
        for (std::size_t m = 0; m < 3; ++m) {
            const bool firstWins = (outcome >> m & 1) != 0;
            const char winner = firstWins ? matches[m].x : matches[m].y;
            ++wins[static_cast<std::size_t>(winner - 'a')];
            aLostToB |= m == 0 && winner == 'b';
            aLostToC |= m == 1 && winner == 'c';
            bLostToC |= m == 2 && winner == 'c';
        }
        if (!(aLostToB && aLostToC && bLostToC)) {
            continue;
        }
        ++models;
        const auto most = std::max_element(wins.begin(), wins.end());
        EXPECT_EQ(std::count(wins.begin(), wins.end(), *most), 1);
        EXPECT_EQ(std::string(1, static_cast<char>('a' + (most - wins.begin()))), keyOf(problemsWithoutNumbers, 1));
    }
    EXPECT_EQ(models, 1);
}

TEST(ProblemsWithoutNumbersContent, ProblemTwoHasOnePupilWhoFailedMost)
{
    // The same number of subjects for all, each passed or failed: 'a' failed
    // more than 'b' and fewer than 'c', and 'd' passed fewer than 'c'.
    int models = 0;
    for (int subjects = 1; subjects <= 8; ++subjects) {
        for (int a = 0; a <= subjects; ++a) {
            for (int b = 0; b <= subjects; ++b) {
                for (int c = 0; c <= subjects; ++c) {
                    for (int d = 0; d <= subjects; ++d) {
                        if (!(a > b && a < c && subjects - d < subjects - c)) {
                            continue;
                        }
                        ++models;
                        const std::array<int, 4> failed{a, b, c, d};
                        const auto most = std::max_element(failed.begin(), failed.end());
                        ASSERT_EQ(std::count(failed.begin(), failed.end(), *most), 1);
                        ASSERT_EQ(std::string(1, static_cast<char>('a' + (most - failed.begin()))),
                                  keyOf(problemsWithoutNumbers, 2));
                    }
                }
            }
        }
    }
    EXPECT_GT(models, 0);
}

TEST(ProblemsWithoutNumbersContent, ProblemThreeLeavesOneColourForAnasFirstBall)
{
    // Luis: two red. Ana: one of a colour not told, then a black one. The sack
    // was empty and now holds a white ball.
    const std::array<std::string_view, 6> colours{"roja", "negra", "blanca", "azul", "verde", "amarilla"};
    std::vector<std::string_view> possible;
    for (const std::string_view first : colours) {
        const std::array<std::string_view, 4> sack{"roja", "roja", first, "negra"};
        if (std::find(sack.begin(), sack.end(), "blanca") != sack.end()) {
            possible.push_back(first);
        }
    }
    ASSERT_EQ(possible.size(), 1U);
    EXPECT_EQ(possible[0], keyOf(problemsWithoutNumbers, 3));
}

// In words the problem is one text over its rows, and the field follows it:
// the label says what the field says.
TEST_F(ProblemsWithoutNumbers, InWordsTheFieldFollowsTheProblem)
{
    EXPECT_EQ(run(runProblemsWithoutNumbers), exit_code::endOfInput);
    EXPECT_TRUE(saysInOrder(terminal.pageWords,
                            {"ESCRIBE SU SOLUCIóN CORRECTA",
                             "Los equipos 'a', 'b' y 'c' jugaron una vez cada uno contra los otros dos. El equipo 'a' "
                             "perdió contra 'b' y contra 'c', y 'b' perdió contra 'c'. ¿Qué equipo ganó más partidos?",
                             "Tu respuesta (q para saltar la página):"}));
    EXPECT_TRUE(neverSays(terminal.pageWords, "RESPUESTA :"));
}

}  // namespace
}  // namespace torvane::testing
