#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "shell/globals.hpp"
#include "shell/numbered.hpp"
#include "spelling/missing_letters.hpp"
#include "support/exercise_steps.hpp"
#include "support/marked_letter_checks.hpp"

namespace torvane::testing {
namespace {

using marked_letter::expectFeedback;
using marked_letter::expectPrompt;

constexpr int phraseColumn = 20;
constexpr int phraseRow = 10;

// The phrases as drawn, with the gaps of the first `answered` filled.
std::vector<std::string> answeredPhrases(const MissingLetterPage& page, std::size_t answered)
{
    std::vector<std::string> phrases;
    for (const MissingLetterPhrase& phrase : page.missingLetterPhrases) {
        phrases.emplace_back(phrase.view());
    }
    for (std::size_t i = 0; i < answered; ++i) {
        const Position place = page.missingLetterPlaces[i];
        phrases[i][static_cast<std::size_t>(place.column - phraseColumn)] = page.missingLetterAnswers[i].view()[0];
    }
    return phrases;
}

// Missing letters is the marked-letter page over its phrases; what the page
// does the same for every text ("q" on a place, the mark that stays) is
// checked once, through the accents exercise.
class MissingLetters : public ExerciseTest {
protected:
    static void expectHeading(const Screen& shown)
    {
        EXPECT_EQ(shown.text(21, 2, 38), blanks(38));
        EXPECT_EQ(shown.text(21, 3, 38), " ESCRIBE  LA LETRA CORRECTA QUE FALTA ");
        EXPECT_EQ(shown.text(21, 4, 38), " EN CADA UNA DE LAS SIGUIENTES FRASES ");
        EXPECT_EQ(shown.text(21, 5, 38), blanks(38));
        for (int row = 2; row <= 5; ++row) {
            EXPECT_TRUE(cellsHave(shown, 21, row, 38, black, brown)) << "row " << row;
            EXPECT_EQ(shown.at(20, row).background, black);
            EXPECT_EQ(shown.at(59, row).background, black);
        }
        EXPECT_EQ(shown.text(20, 2, 1), "═");
        EXPECT_EQ(shown.text(59, 2, 1), "═");
        EXPECT_EQ(shown.text(15, 8, 51), repeated(lightShade, 51));
        EXPECT_TRUE(cellsHave(shown, 15, 8, 51, green, black));
        for (int row = 9; row <= 20; ++row) {
            EXPECT_EQ(shown.text(15, row, 1), "░") << "row " << row;
            EXPECT_EQ(shown.text(65, row, 1), "░") << "row " << row;
            EXPECT_TRUE(cellsHave(shown, 65, row, 1, green, black));
        }
        EXPECT_EQ(shown.text(15, 20, 15), repeated(lightShade, 15));
        EXPECT_EQ(shown.text(50, 20, 16), repeated(lightShade, 16));
    }

    // The phrases in green, the gaps of the first `answered` filled in white
    // on blue and, when `marked`, the next gap in white on black.
    static void expectPhrases(const Screen& shown, const MissingLetterPage& page, std::size_t answered, bool marked)
    {
        const auto phrases = answeredPhrases(page, answered);
        for (std::size_t i = 0; i < missingLetterPhraseCount; ++i) {
            const int row = phraseRow + static_cast<int>(i);
            EXPECT_EQ(shown.text(phraseColumn, row, static_cast<int>(missingLetterPhraseWidth)),
                      cp437ToUtf8(phrases[i]))
                << "row " << row;
            const int gap = page.missingLetterPlaces[i].column;
            EXPECT_TRUE(cellsHave(shown, phraseColumn, row, gap - phraseColumn, green, black));
            EXPECT_TRUE(cellsHave(shown, gap + 1, row, phraseColumn + 41 - gap, green, black));
            const bool filled = i < answered;
            const bool isMarked = i == answered && marked;
            EXPECT_TRUE(cellsHave(shown, gap, row, 1, filled || isMarked ? white : green, filled ? blue : black))
                << "gap " << i + 1;
        }
    }
};

TEST_F(MissingLetters, FirstPageMarksEachGapInTurnAndFillsItWithTheLetter)
{
    const MissingLetterPage& page = missingLetterPages[0];
    typeLines(page.missingLetterAnswers, Snapshots::beforeEach);
    terminal.snapshot();
    EXPECT_EQ(run(runMissingLetters), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), missingLetterPhraseCount + 1);

    const Screen& first = terminal.snapshots[0];
    expectHeading(first);
    EXPECT_EQ(first.text(20, 10, 42), "E_celente fachada la de este edificio.    ");
    EXPECT_EQ(first.text(20, 18, 42), "Los padres asistieron al a_to del colegio.");
    expectPhrases(first, page, 0, true);
    expectPrompt(first);
    for (std::size_t s = 1; s < missingLetterPhraseCount; ++s) {
        SCOPED_TRACE("after answer " + std::to_string(s));
        expectPhrases(terminal.snapshots[s], page, s, true);
        expectPrompt(terminal.snapshots[s]);
    }
    const Screen& done = terminal.snapshots.back();
    expectPhrases(done, page, missingLetterPhraseCount, false);
    EXPECT_EQ(done.text(20, 10, 38), "Excelente fachada la de este edificio.");
    EXPECT_EQ(done.text(20, 14, 33), "Mi tío vive en Suiza, en Ginebra.");
    expectFeedback(done);
    expectContinuePrompt(done);
    EXPECT_EQ(errorCount, 0);
}

TEST_F(MissingLetters, EveryPageEndsWithAllItsGapsFilledThenTheScore)
{
    answerEveryPageWithSnapshots(missingLetterPages,
                                 [](const MissingLetterPage& page) { return page.missingLetterAnswers; });
    EXPECT_EQ(run(runMissingLetters), std::nullopt);
    marked_letter::expectEveryPageOpensAndEndsFilled(terminal.snapshots, missingLetterPages, missingLetterPhraseCount,
                                                     expectHeading, expectPhrases);
    if (HasFatalFailure()) {
        return;
    }
    const Screen& last = terminal.snapshots.back();
    expectScore(last, 0, 0);
}

// The missing letter as a capital, the other letter of its pair, two letters
// and nothing at all are each wrong; the gap stays marked until it is right.
TEST_F(MissingLetters, OnlyTheMissingLetterItselfFillsTheGap)
{
    for (const std::string_view wrong : {"X", "s", "xx", "", "ks"}) {
        terminal.typeLine(wrong).snapshot();
    }
    terminal.typeLine("x").snapshot();
    EXPECT_EQ(run(runMissingLetters), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 6U);
    for (std::size_t s = 0; s < 5; ++s) {
        expectPhrases(terminal.snapshots[s], missingLetterPages[0], 0, true);
        expectPrompt(terminal.snapshots[s]);
    }
    expectPhrases(terminal.snapshots[5], missingLetterPages[0], 1, true);
    expectWrongAnswers(5);
}

// The gap that begins "Ginebra" shows the city's capital once right, and
// takes the letter typed either way: the page asks for the letter.
TEST_F(MissingLetters, TheCityNameShowsItsCapitalTypedEitherWay)
{
    const MissingLetterPage& page = missingLetterPages[0];
    for (const std::string_view typed : {"G", "g"}) {
        SCOPED_TRACE(typed);
        SetUp();
        for (std::size_t i = 0; i < 4; ++i) {
            terminal.typeLine(page.missingLetterAnswers[i].view());
        }
        for (const std::string_view wrong : {"j", "J"}) {
            terminal.typeLine(wrong);
        }
        terminal.typeLine(typed).snapshot();
        EXPECT_EQ(run(runMissingLetters), exit_code::endOfInput);
        ASSERT_EQ(terminal.snapshots.size(), 1U);
        expectPhrases(terminal.snapshots[0], page, 5, true);
        EXPECT_EQ(terminal.snapshots[0].text(20, 14, 33), "Mi tío vive en Suiza, en Ginebra.");
        expectWrongAnswers(2);
    }
}

}  // namespace
}  // namespace torvane::testing
