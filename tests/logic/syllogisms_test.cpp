/*
 * Runs the syllogism exercise against a scripted terminal and checks the screens, counters and
 * words it leaves. A test queues typed lines and keys with snapshot points between them, calls
 * run, and only then reads the snapshots in queue order, so an index follows from the script. Page
 * checks take expected texts and keys from the exercise's own tables; a second group therefore
 * pins the tables themselves: keys, column layout and wording. One of those tests turns the
 * sentences into predicates and enumerates models, showing that the keyed letter is the one
 * conclusion that follows.
 */
#include "logic/syllogisms.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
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

// Numbers count from 1, as the problems do. Tests that type keyOf(n) follow the table whatever it
// holds, so KeysAreTheGivenOnes compares it with literal letters.
std::string keyOf(std::size_t number) { return std::string(numbered(syllogismKeys, number)); }

// Twelve characters of text and fourteen blanks, 26 cells in all: from column 27 the text ends at
// 38, the answer field takes 39 to 48 and four plain cells run to 52.
const std::string label = " RESPUESTA :              ";

// Checks what stays the same before and after an answer, so it serves both kinds of snapshot. That
// is why it reads only the twelve label cells of row 18 and leaves the answer field and the
// feedback row to its callers.
void expectSyllogismPage(const Screen& shown, std::size_t number)
{
    SCOPED_TRACE("problem " + std::to_string(number));
    // The heading covers columns 13 to 66 (54 cells), so the frame's top edge shows up to column
    // 12 and again from 67.
    EXPECT_EQ(shown.text(2, 2, 11), "╔══════════") << "the frame's top edge left of the heading";
    EXPECT_EQ(shown.text(67, 2, 1), "═") << "and right of it";
    EXPECT_EQ(shown.text(13, 2, 54), std::string(54, ' '));
    EXPECT_EQ(shown.text(13, 3, 54), " Escribe cuál de las 4 posibles conclusiones (a,b,c,d)");
    EXPECT_EQ(shown.text(13, 4, 54), " sería  la  correcta  según  los  datos del enunciado ");
    EXPECT_EQ(shown.text(13, 5, 54), std::string(54, ' '));
    for (int row = 2; row <= 5; ++row) {
        EXPECT_TRUE(cellsHave(shown, 13, row, 54, cyan, blue)) << "heading row " << row;
    }
    EXPECT_EQ(shown.text(15, 7, 9), "ENUNCIADO");
    EXPECT_TRUE(cellsHave(shown, 15, 7, 9, white, black));
    EXPECT_EQ(shown.text(55, 7, 12), "CONCLUSIONES");
    EXPECT_TRUE(cellsHave(shown, 55, 7, 12, white, black));
    const SyllogismProblem& problem = numbered(syllogismProblems, number);
    for (std::size_t i = 1; i <= syllogismLineCount; ++i) {
        const int row = 7 + static_cast<int>(i);
        // The table's text is converted before comparing because Screen::text is matched against
        // UTF-8 literals throughout; its width argument counts cells, not bytes.
        EXPECT_EQ(shown.text(10, row, 60), utf8(numbered(problem.lines, i))) << "line " << i;
        EXPECT_TRUE(cellsHave(shown, 10, row, 60, yellow, black)) << "line " << i;
    }
    EXPECT_EQ(shown.text(27, 18, 12), " RESPUESTA :");
    EXPECT_TRUE(cellsHave(shown, 27, 18, 12, black, lightGrey));
}

// The state in which an answer is awaited: an empty field with the cursor on its first cell, and
// no feedback left on row 21. It holds for a fresh problem and equally after a wrong answer has
// been wiped.
void expectAsking(const Screen& shown)
{
    EXPECT_EQ(shown.text(27, 18, 26), label);
    EXPECT_TRUE(cellsHave(shown, 49, 18, 4, black, lightGrey));
    EXPECT_TRUE(cellsHave(shown, 39, 18, 10, red, lightGrey));
    EXPECT_EQ(shown.cursor, (Position{39, 18}));
    EXPECT_EQ(shown.text(3, 21, 76), std::string(76, ' '));
}

// Adds nothing to the base fixture; it gives these tests their suite name and a class for the
// parameterized fixture below to extend.
class Syllogisms : public ExerciseTest {};

TEST_F(Syllogisms, ThreeProblemsAnsweredRightAsThePupilSeesThem)
{
    // A marker outside the page's own cells, written before the run: if it survives, the page did
    // not clear the screen. It must still be on problem 1 and be gone on problem 2.
    writeAt(5, 20, lightGrey, black, "marca");
    terminal.snapshot();
    // One snapshot before any answer, one after each of three answers and one after each of two
    // continue keys make six. Problem n is thus asked in snapshot 2n-2 and answered in 2n-1:
    // problem 3 uses 4 and 5.
    for (std::size_t n = 1; n <= syllogismCount; ++n) {
        terminal.typeLine(keyOf(n)).snapshot();
        if (n < syllogismCount) {
            terminal.type("c").snapshot();
        }
    }
    // No key is queued for the end prompt, so the run stops there for want of input.
    EXPECT_EQ(run(runSyllogisms), exit_code::endOfInput);
    // ASSERT rather than EXPECT, because the indexing below would run past the vector if a
    // snapshot were absent.
    ASSERT_EQ(terminal.snapshots.size(), 6U);

    const Screen& first = terminal.snapshots[0];
    EXPECT_EQ(first.text(5, 20, 5), "marca") << "the first page is drawn on the screen the menu cleared";
    EXPECT_EQ(first.text(20, 25, 40), " Teclear  'q' para salir de esta página ");
    // The problem as the pupil reads it: premises at column 10, conclusions at column 50.
    EXPECT_EQ(first.text(10, 8, 60), "1. Todas las aves tienen plumas.                            ");
    EXPECT_EQ(first.text(10, 9, 60), "                                        a) Pepe no tiene    ");
    EXPECT_EQ(first.text(50, 9, 3), "a) ");
    EXPECT_EQ(first.text(53, 10, 7), "plumas.");
    EXPECT_EQ(first.text(50, 15, 15), "d) Los loros no");
    EXPECT_EQ(first.text(10, 17, 60), std::string(60, ' ')) << "row 17 stays empty";

    for (std::size_t n = 1; n <= syllogismCount; ++n) {
        SCOPED_TRACE("problem " + std::to_string(n));
        const Screen& asking = terminal.snapshots[2 * n - 2];
        expectSyllogismPage(asking, n);
        expectAsking(asking);
        const Screen& answered = terminal.snapshots[2 * n - 1];
        expectSyllogismPage(answered, n);
        // The typed letter stays in the ten-cell field, followed by nine blanks.
        EXPECT_EQ(answered.text(39, 18, 10), keyOf(n) + std::string(9, ' '));
        if (n < syllogismCount) {
            expectCorrect(answered);
            expectContinuePrompt(answered);
        } else {
            // After the last problem the score takes the place of the usual feedback and continue
            // prompt. Both counts are 0, as nothing was answered wrongly or skipped.
            expectScore(answered, 0, 0);
            EXPECT_FALSE(answered.at(34, 21).blink) << "the score covers \" CORRECTO \" at once";
            expectEndPrompt(answered);
        }
    }
    EXPECT_EQ(terminal.snapshots[2].text(5, 20, 5), "     ");
}

struct WrongLetter {
    const char* name;
    const char* typed;

    // GoogleTest finds this friend by argument-dependent lookup when it prints a parameter. The
    // quotes make blanks and the empty line visible in its output.
    friend void PrintTo(const WrongLetter& wrong, std::ostream* out) { *out << '"' << wrong.typed << '"'; }
};

// WithParamInterface adds GetParam to a fixture that already derives from a test class, so the
// parameterized tests keep everything Syllogisms offers.
class SyllogismsExactAnswer : public Syllogisms, public ::testing::WithParamInterface<WrongLetter> {};

// Problem 1 expects "c", and two typed characters count.
TEST_P(SyllogismsExactAnswer, IsWrongAndAskedAgain)
{
    // No continue key stands between the two lines: a wrong answer leads straight back to the
    // field, and the first snapshot shows that state before "c" is typed.
    terminal.typeLine(GetParam().typed).snapshot().typeLine("c").snapshot();

    EXPECT_EQ(run(runSyllogisms), exit_code::endOfInput);
    expectWrongAnswers(1);
    // Matters most for "Q": only the small letter leaves the page, so the capital must count as a
    // wrong answer and not as a skip.
    EXPECT_EQ(pageSkipCount, 0);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    expectSyllogismPage(terminal.snapshots[0], 1);
    expectAsking(terminal.snapshots[0]);
    EXPECT_EQ(terminal.snapshots[1].text(34, 21, 10), " CORRECTO ");
}

// The last argument names each case from its name field. GoogleTest accepts only letters, digits
// and underscores there and wants unique names, so typed strings such as "c)" or the empty one
// could not serve.
INSTANTIATE_TEST_SUITE_P(Answers, SyllogismsExactAnswer,
                         ::testing::Values(WrongLetter{"Capital", "C"}, WrongLetter{"WithParenthesis", "c)"},
                                           WrongLetter{"TrailingBlank", "c "}, WrongLetter{"LeadingBlank", " c"},
                                           WrongLetter{"SecondCharacterAndMore", "ca"},
                                           WrongLetter{"LongLineStartingWithC", "cccccc"},
                                           WrongLetter{"OtherLetter", "a"}, WrongLetter{"CapitalQ", "Q"},
                                           WrongLetter{"EmptyLine", ""}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The grid's rows hold a premise and a conclusion side by side, and each
// may take two rows: heard row by row, "2. Los loros son aves. plumas." In
// words, the premises come whole under their title, then the conclusions.
TEST_F(Syllogisms, TheWordsSayThePremisesThenTheConclusionsEachWhole)
{
    // The line answers problem 1 and the single key moves on, so the run ends while problem 2
    // awaits its answer.
    terminal.typeLine("c").type("c");
    EXPECT_EQ(run(runSyllogisms), exit_code::endOfInput);
    const std::vector<std::string> said = thoughtWords(terminal.pageWords);
    // The page gives ten entries: two titles, three premises, four conclusions and the question.
    // Checking the size first keeps end() - 10 inside the vector.
    ASSERT_GE(said.size(), 10U);
    EXPECT_EQ(std::vector<std::string>(said.end() - 10, said.end()),
              (std::vector<std::string>{
                  "ENUNCIADO",
                  "1. En el parque, todos los perros llevan correa.",
                  "2. Ningún animal con correa entra en el lago.",
                  "3. Chispa es un perro del parque.",
                  "CONCLUSIONES",
                  "a) Chispa no lleva correa.",
                  "b) Chispa no entra en el lago.",
                  "c) Chispa entra en el lago.",
                  "d) En el parque solo hay perros.",
                  "Tu respuesta (q para saltar la página):",
              }));
}

TEST_F(Syllogisms, LongWrongAnswersKeepTheirCapacityAndAreWipedForTheNextAttempt)
{
    // Sixteen letters are more than the ten-cell field and the four cells after it can hold;
    // echoed in full from column 39 they would reach column 54.
    terminal.typeLine("abcdefghijklmnop").snapshot().typeLine("c");

    EXPECT_EQ(run(runSyllogisms), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& again = terminal.snapshots[0];
    // Reads 28 cells, two beyond the label, so that letters left in columns 53 and 54 would be
    // noticed too.
    EXPECT_EQ(again.text(27, 18, 28), label + "  ");
    EXPECT_TRUE(cellsHave(again, 39, 18, 10, red, lightGrey));
    EXPECT_TRUE(cellsHave(again, 49, 18, 4, black, lightGrey));
}

TEST_F(Syllogisms, QLeavesAProblemWithoutFeedbackAndOnTheLastGoesToTheScore)
{
    // Snapshots 0, 2 and 4 follow a "q", while 1 and 3 follow the continue key and show problems 2
    // and 3. Problem 2 gets a wrong "d" first, so a skip after an error is covered as well.
    terminal.typeLine("q").snapshot().type("c").snapshot();
    terminal.typeLine("d").typeLine("q").snapshot().type("c").snapshot();
    terminal.typeLine("q").snapshot().type("c");

    // The final "c" answers the end prompt, so the exercise returns by itself with no exit code
    // and the script is used up.
    EXPECT_EQ(run(runSyllogisms), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    EXPECT_EQ(errorCount, 1);
    EXPECT_EQ(pageSkipCount, 3);
    ASSERT_EQ(terminal.snapshots.size(), 5U);
    for (const std::size_t s : {0U, 2U}) {
        EXPECT_EQ(terminal.snapshots[s].text(3, 21, 76), std::string(76, ' ')) << "no feedback, snapshot " << s;
        expectContinuePrompt(terminal.snapshots[s]);
    }
    expectSyllogismPage(terminal.snapshots[1], 2);
    expectSyllogismPage(terminal.snapshots[3], 3);
    const Screen& end = terminal.snapshots[4];
    expectSyllogismPage(end, 3);
    // One wrong answer and three skipped pages, the same numbers as errorCount and pageSkipCount
    // above. Skipping after the wrong "d" keeps that error in the count.
    expectScore(end, 1, 3);
    EXPECT_EQ(end.text(3, 21, 18), std::string(18, ' '));
    expectEndPrompt(end);
}

// ---------------------------------------------------------------------------
// Content

struct Halves {
    std::string_view premise;     // the first 40 characters
    std::string_view conclusion;  // the last 20
};

// Cuts by character offset on the table's text before any UTF-8 conversion; afterwards an accented
// letter would take two bytes and shift the cut. The halves are views and own nothing, so the line
// must outlive them.
Halves halvesOf(const SyllogismLine& line)
{
    const std::string_view whole = line.view();
    return {whole.substr(0, premiseWidth), whole.substr(premiseWidth)};
}

// True for an empty view as well, since nothing other than a blank is found in it.
bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Literal letters on purpose: the page tests read the same table they check, so a changed key
// would pass there unnoticed.
TEST(SyllogismsContent, KeysAreTheGivenOnes)
{
    EXPECT_EQ(keyOf(1), "c");
    EXPECT_EQ(keyOf(2), "b");
    EXPECT_EQ(keyOf(3), "a");
}

TEST(SyllogismsContent, PremisesAreNumberedOnTheLeftWithinTheirWidth)
{
    // Expected premises for problems 1, 2 and 3. Continuation lines do not count, so a premise
    // over two rows still adds one.
    const std::array<std::size_t, syllogismCount> premiseCounts{3, 3, 4};
    for (std::size_t n = 1; n <= syllogismCount; ++n) {
        std::size_t premises = 0;
        bool inPremise = false;
        for (std::size_t i = 1; i <= syllogismLineCount; ++i) {
            const SyllogismLine& line = numbered(numbered(syllogismProblems, n).lines, i);
            SCOPED_TRACE("problem " + std::to_string(n) + ", line " + std::to_string(i) + ": " + utf8(line));
            ASSERT_EQ(line.size(), syllogismLineWidth);
            const std::string_view premise = halvesOf(line).premise;
            EXPECT_TRUE(blank(premise.substr(premiseTextWidth))) << "the text takes at most 34 characters";
            if (blank(premise)) {
                // An empty left half closes the premise, so an indented line after a gap fails the
                // check below instead of passing as a continuation.
                inPremise = false;
                continue;
            }
            if (premise.substr(0, 2) == "  ") {
                EXPECT_TRUE(inPremise) << "a continuation follows its premise";
                EXPECT_NE(premise[2], ' ') << "continuations are indented by two";
                continue;
            }
            ++premises;
            inPremise = true;
            // Also proves the order: the number is compared with a running count, so a repeated or
            // missing number fails.
            EXPECT_EQ(premise.substr(0, 3), std::to_string(premises) + ". ");
            const std::size_t end = premise.find_last_not_of(' ');
            EXPECT_NE(premise[end], '-') << "no word is split";
        }
        EXPECT_EQ(premises, numbered(premiseCounts, n)) << "problem " << n;
    }
}

TEST(SyllogismsContent, ConclusionsStandAtTheirLettersOnTheRight)
{
    for (std::size_t n = 1; n <= syllogismCount; ++n) {
        const SyllogismProblem& problem = numbered(syllogismProblems, n);
        // The conclusions start one line below the first premise. Letter c (0 to 3) owns
        // lines[2c+1] and lines[2c+2], so d) uses indices 7 and 8, shown on rows 15 and 16.
        EXPECT_TRUE(blank(halvesOf(problem.lines[0]).conclusion)) << "problem " << n << ", line 1";
        for (std::size_t c = 0; c < 4; ++c) {
            SCOPED_TRACE("problem " + std::to_string(n) + ", conclusion " + std::string(1, char('a' + c)));
            const std::string_view first = halvesOf(problem.lines[2 * c + 1]).conclusion;
            const std::string_view next = halvesOf(problem.lines[2 * c + 2]).conclusion;
            EXPECT_EQ(first.substr(0, 3), std::string(1, static_cast<char>('a' + c)) + ") ");
            EXPECT_NE(first[3], ' ');
            if (!blank(next)) {
                // Three blanks stand under "a) ", which aligns the second line with the text of
                // the first: 40 characters of premise plus 3 put it at the 44th.
                EXPECT_EQ(next.substr(0, 3), "   ") << "a second line continues at the 44th character";
                EXPECT_NE(next[3], ' ');
            }
        }
    }
}

std::string trimmed(std::string_view part)
{
    // Blanks are cut on the table's own characters and the rest is converted last. An all-blank
    // part finds no first character and gives an empty string before the subtraction is reached.
    const std::size_t first = part.find_first_not_of(' ');
    const std::size_t last = part.find_last_not_of(' ');
    return first == std::string_view::npos ? std::string() : utf8(part.substr(first, last - first + 1));
}

// The premises as read, each with its continuation lines joined.
std::vector<std::string> premiseTexts(const SyllogismProblem& problem)
{
    std::vector<std::string> premises;
    for (const SyllogismLine& line : problem.lines) {
        const std::string_view premise = halvesOf(line).premise;
        if (blank(premise)) {
            continue;
        }
        // A line starting with a blank continues the premise before it and is joined by one blank.
        // The empty check guards back(), which must not be called on an empty vector.
        if (premise[0] == ' ' && !premises.empty()) {
            premises.back() += ' ';
            premises.back() += trimmed(premise);
        } else {
            premises.push_back(trimmed(premise));
        }
    }
    return premises;
}

// The conclusion of letter c (0 to 3), both of its lines joined.
std::string conclusionText(const SyllogismProblem& problem, std::size_t c)
{
    // substr(3) drops the letter mark. For problem 1, letter 0, "a) Pepe no tiene" and "plumas."
    // become "Pepe no tiene plumas."
    const std::string first = trimmed(halvesOf(problem.lines[2 * c + 1]).conclusion.substr(3));
    const std::string next = trimmed(halvesOf(problem.lines[2 * c + 2]).conclusion);
    return next.empty() ? first : first + " " + next;
}

// A problem checked in every model that its terms allow: a premise or a
// conclusion is a test on one model.
template <class Model>
struct Logic {
    // Candidate models, not yet filtered: conclusionsThatFollow discards those in which a premise
    // fails.
    std::vector<Model> models;
    std::vector<std::function<bool(const Model&)>> premises;
    std::array<std::function<bool(const Model&)>, 4> conclusions;
};

// The letters of the conclusions true in every model of the premises; each
// other conclusion is false in at least one of them (it contradicts the
// premises or they do not imply it).
template <class Model>
std::string conclusionsThatFollow(const Logic<Model>& logic, int& modelsOfPremises)
{
    // Each letter starts as following and is struck out by the first counterexample. If no model
    // met the premises, all four would remain, so the caller must also check modelsOfPremises.
    std::array<bool, 4> follows{true, true, true, true};
    modelsOfPremises = 0;
    for (const Model& model : logic.models) {
        bool holds = true;
        for (const auto& premise : logic.premises) {
            // Once a premise has failed, && skips the remaining ones for this model.
            holds = holds && premise(model);
        }
        if (!holds) {
            continue;
        }
        ++modelsOfPremises;
        for (std::size_t c = 0; c < 4; ++c) {
            follows[c] = follows[c] && logic.conclusions[c](model);
        }
    }
    std::string letters;
    for (std::size_t c = 0; c < 4; ++c) {
        if (follows[c]) {
            letters += static_cast<char>('a' + c);
        }
    }
    // Letters come out in order and without separators, so comparing with a one-letter key demands
    // that this conclusion follows and that the other three do not.
    return letters;
}

// One-place predicates: a model is the set of kinds of things that exist (a
// kind being which predicates hold of it) and the kind of the one named
// thing, which exists. This covers every model of such sentences.
struct KindsModel {
    unsigned kinds = 0;  // bit k: some thing is of kind k
    unsigned named = 0;  // the kind of the named thing
    bool everyThing(const std::function<bool(unsigned)>& test) const
    {
        for (unsigned kind = 0; kind < 32; ++kind) {
            // Kinds absent from the model are passed over, so only existing things can break a
            // universal sentence. With four predicates the bits from 16 up are 0 and never reach
            // the test.
            if ((kinds >> kind & 1U) != 0 && !test(kind)) {
                return false;
            }
        }
        return true;
    }
};

std::vector<KindsModel> kindsModels(unsigned predicates)
{
    std::vector<KindsModel> models;
    // Every combination of predicates is one kind: 3 predicates give 8 kinds, 4 give 16. The
    // argument must stay at 4 or below, since 5 would mean 32 kinds and a 32-bit counter cannot
    // reach that bound.
    const unsigned kindCount = 1U << predicates;
    // Starts at 1 because the named thing exists, so no model is empty. Pairing each set with each
    // of its members gives 1024 models for 3 predicates and 524288 for 4.
    for (unsigned kinds = 1; kinds < (1UL << kindCount); ++kinds) {
        for (unsigned named = 0; named < kindCount; ++named) {
            if ((kinds >> named & 1U) != 0) {
                models.push_back({kinds, named});
            }
        }
    }
    return models;
}

TEST(SyllogismsContent, ExactlyTheKeyedConclusionFollows)
{
    // Ties one problem's wording to its formal version. The lambdas are written by hand from the
    // texts, so a reworded sentence fails the text comparison until both are brought into line.
    struct Case {
        std::size_t problem;
        // As the pupil reads them, to tie the logic to the text.
        std::vector<std::string> premises;
        std::vector<std::string> conclusions;
        // Returns the letters that follow and stores in its argument how many models meet the
        // premises.
        std::function<std::string(int&)> follow;
    };
    // Problem 1: bird (1), feathers (2), parrot (4); the named thing is Pepe.
    constexpr unsigned bird = 1, feathers = 2, parrot = 4;
    // Problem 2: dog (1), of the park (2), on a lead (4), goes into the lake (8); Chispa.
    constexpr unsigned dog = 1, ofThePark = 2, onALead = 4, intoTheLake = 8;
    const std::vector<Case> cases{
        {1,
         {"1. Todas las aves tienen plumas.", "2. Los loros son aves.", "3. Pepe es un loro."},
         {"Pepe no tiene plumas.", "Todas las aves son loros.", "Pepe tiene plumas.", "Los loros no tienen plumas."},
         [&](int& count) {
             using M = KindsModel;
             auto has = [](unsigned kind, unsigned p) { return (kind & p) != 0; };
             // The tests hold references to has, a local of this lambda, so logic must be
             // evaluated before returning. Kinds 0, 2, 3 and 7 satisfy both rules and Pepe must be
             // of kind 7, which leaves 8 models; c) holds in all of them.
             Logic<M> logic{
                 kindsModels(3),
                 {[&](const M& m) {
                      // "All A are B" is written as not A or B, so a kind that is no bird passes
                      // whatever else holds of it.
                      return m.everyThing([&](unsigned k) { return !has(k, bird) || has(k, feathers); });
                  },
                  [&](const M& m) { return m.everyThing([&](unsigned k) { return !has(k, parrot) || has(k, bird); }); },
                  [&](const M& m) { return has(m.named, parrot); }},
                 {[&](const M& m) { return !has(m.named, feathers); },
                  [&](const M& m) { return m.everyThing([&](unsigned k) { return !has(k, bird) || has(k, parrot); }); },
                  [&](const M& m) { return has(m.named, feathers); },
                  [&](const M& m) {
                      // "No A is B" becomes not A or not B. It fails here because Pepe himself is
                      // a parrot with feathers.
                      return m.everyThing([&](unsigned k) { return !has(k, parrot) || !has(k, feathers); });
                  }},
             };
             return conclusionsThatFollow(logic, count);
         }},
        {2,
         {"1. En el parque, todos los perros llevan correa.", "2. Ningún animal con correa entra en el lago.",
          "3. Chispa es un perro del parque."},
         {"Chispa no lleva correa.", "Chispa no entra en el lago.", "Chispa entra en el lago.",
          "En el parque solo hay perros."},
         [&](int& count) {
             using M = KindsModel;
             auto has = [](unsigned kind, unsigned p) { return (kind & p) != 0; };
             // Chispa's kind must be 7: dog, of the park, on a lead, out of the lake. That proves
             // b) and refutes a) and c), while d) fails as soon as kind 2 exists, something of the
             // park that is no dog.
             Logic<M> logic{
                 kindsModels(4),
                 {[&](const M& m) {
                      return m.everyThing(
                          [&](unsigned k) { return !(has(k, dog) && has(k, ofThePark)) || has(k, onALead); });
                  },
                  [&](const M& m) {
                      return m.everyThing([&](unsigned k) { return !has(k, onALead) || !has(k, intoTheLake); });
                  },
                  [&](const M& m) { return has(m.named, dog) && has(m.named, ofThePark); }},
                 {[&](const M& m) { return !has(m.named, onALead); },
                  [&](const M& m) { return !has(m.named, intoTheLake); },
                  [&](const M& m) { return has(m.named, intoTheLake); },
                  [&](const M& m) {
                      return m.everyThing([&](unsigned k) { return !has(k, ofThePark) || has(k, dog); });
                  }},
             };
             return conclusionsThatFollow(logic, count);
         }},
        {3,
         {"1. Ana llegó antes que Belén.", "2. Carlos llegó después de Belén.", "3. David llegó antes que Ana.",
          "4. Eva llegó después de Belén."},
         {"David llegó antes que Eva.", "Carlos llegó antes que Eva.", "Ana llegó la primera.",
          "Belén llegó después de Eva."},
         [](int& count) {
             // Arrival times of Ana, Belén, Carlos, David and Eva; some may arrive together.
             using M = std::array<int, 5>;
             // The enumerators index the array of times, so their order fixes who is who in each
             // model.
             enum { ana, belen, carlos, david, eva };
             std::vector<M> models;
             // Each code from 0 to 3124 is read as five base-5 digits, the lowest being Ana's: 7
             // gives Ana 2, Belén 1 and the others 0. Five people need at most five distinct
             // times, so every order, ties included, appears.
             for (int code = 0; code < 5 * 5 * 5 * 5 * 5; ++code) {
                 M times{};
                 for (int p = 0, rest = code; p < 5; ++p, rest /= 5) {
                     times[static_cast<std::size_t>(p)] = rest % 5;
                 }
                 models.push_back(times);
             }
             // David < Ana < Belén with Carlos and Eva both later leaves 7 models. David precedes
             // Eva in each, so a) follows, while b) fails where Carlos and Eva arrive together.
             Logic<M> logic{
                 models,
                 {[](const M& t) { return t[ana] < t[belen]; }, [](const M& t) { return t[carlos] > t[belen]; },
                  [](const M& t) { return t[david] < t[ana]; }, [](const M& t) { return t[eva] > t[belen]; }},
                 {[](const M& t) { return t[david] < t[eva]; }, [](const M& t) { return t[carlos] < t[eva]; },
                  [](const M& t) {
                      for (std::size_t p = 0; p < 5; ++p) {
                          // First means strictly before everyone else, so a tie with Ana refutes
                          // it too.
                          if (p != ana && t[p] <= t[ana]) {
                              return false;
                          }
                      }
                      return true;
                  },
                  [](const M& t) { return t[belen] > t[eva]; }},
             };
             return conclusionsThatFollow(logic, count);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("problem " + std::to_string(c.problem));
        const SyllogismProblem& problem = numbered(syllogismProblems, c.problem);
        // Text comes before logic: this shows that the lambdas speak about the sentences in the
        // table.
        EXPECT_EQ(premiseTexts(problem), c.premises);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(conclusionText(problem, k), c.conclusions[k]);
        }
        int models = 0;
        EXPECT_EQ(c.follow(models), keyOf(c.problem));
        // Without a model every conclusion would follow vacuously, so a contradiction among the
        // premises is reported separately.
        EXPECT_GT(models, 0) << "the premises can all be true";
    }
}

// The grid's rows cross the premises and the conclusions: in words each is
// said whole under its column's title, and the answer's label is the field's.
TEST_F(Syllogisms, InWordsEachPremiseAndConclusionIsSaidWhole)
{
    // Nothing is queued, so the run ends at the first question and the words are those of problem
    // 1.
    EXPECT_EQ(run(runSyllogisms), exit_code::endOfInput);
    EXPECT_TRUE(saysInOrder(terminal.pageWords, {
                                                    "ENUNCIADO",
                                                    "1. Todas las aves tienen plumas.",
                                                    "2. Los loros son aves.",
                                                    "3. Pepe es un loro.",
                                                    "CONCLUSIONES",
                                                    "a) Pepe no tiene plumas.",
                                                    "b) Todas las aves son loros.",
                                                    "c) Pepe tiene plumas.",
                                                    "d) Los loros no tienen plumas.",
                                                    "Tu respuesta (q para saltar la página):",
                                                }));
    EXPECT_TRUE(neverSays(terminal.pageWords, "RESPUESTA :"));
}

// Every problem: its premises numbered from 1 and its four conclusions a) to
// d), each said once and whole, whatever lines it takes on the grid.
TEST_F(Syllogisms, InWordsEveryProblemSaysItsPremisesThenItsFourConclusions)
{
    for (std::size_t number = 1; number <= syllogismCount; ++number) {
        SCOPED_TRACE("problem " + std::to_string(number));
        // One test body runs the exercise several times, so the globals and the terminal are reset
        // and the terminal installed anew before each run.
        resetGlobals();
        terminal.reset();
        installTerminal(terminal);
        // Each earlier problem is left with "q" and its continue prompt answered with "c", so
        // problem 3 takes two such pairs.
        for (std::size_t before = 1; before < number; ++before) {
            terminal.typeLine("q").type("c");
        }
        EXPECT_EQ(run(runSyllogisms), exit_code::endOfInput);
        const std::vector<std::string> lines = saidLines(terminal.pageWords);
        const auto premises = std::find(lines.begin(), lines.end(), "ENUNCIADO");
        const auto conclusions = std::find(lines.begin(), lines.end(), "CONCLUSIONES");
        // The title, four conclusions and the question occupy conclusions to conclusions + 5, so
        // that last position must exist before it is dereferenced. The first condition also keeps
        // the premise loop from running past its end.
        ASSERT_TRUE(premises < conclusions && conclusions + 5 < lines.end());
        std::size_t count = 0;
        for (auto line = premises + 1; line != conclusions; ++line) {
            EXPECT_TRUE(line->starts_with(std::to_string(++count) + ". ")) << *line;
            EXPECT_TRUE(line->ends_with(".")) << *line;
        }
        EXPECT_GE(count, 3U);
        for (std::size_t k = 0; k < 4; ++k) {
            const std::string& line = *(conclusions + 1 + static_cast<std::ptrdiff_t>(k));
            EXPECT_TRUE(line.starts_with(std::string(1, static_cast<char>('a' + k)) + ") ")) << line;
            EXPECT_TRUE(line.ends_with(".")) << line;
        }
        EXPECT_TRUE((conclusions + 5)->starts_with("Tu respuesta"));
    }
}

}  // namespace
}  // namespace torvane::testing
