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

// Missing letters is the marked-letter page over its phrases; what the page
// does the same for every text ("q" on a place, the mark that stays) is
// checked once, through the accents exercise.
class MissingLetters : public marked_letter::MarkedLetterTest {
protected:
    static void expectHeading(const Screen& shown)
    {
        marked_letter::expectInstructionBox(shown, 21, " ESCRIBE  LA LETRA CORRECTA QUE FALTA ",
                                            " EN CADA UNA DE LAS SIGUIENTES FRASES ", brown);
        EXPECT_EQ(shown.text(20, 2, 1), "═");
        EXPECT_EQ(shown.text(59, 2, 1), "═");
        marked_letter::expectRectangle(shown, 15, 65);
    }

    // The phrases from column 20, row 10, each padded to its full width; gap
    // i on phrase i.
    static void expectPhrases(const Screen& shown, const MissingLetterPage& page, std::size_t answered, bool marked)
    {
        marked_letter::MarkedText text{{20, 10},
                                       static_cast<int>(missingLetterPhraseWidth),
                                       {},
                                       page.missingLetterPlaces,
                                       page.missingLetterAnswers};
        for (const MissingLetterPhrase& phrase : page.missingLetterPhrases) {
            text.lines.push_back(phrase.view());
        }
        marked_letter::expectMarkedText(shown, text, answered, marked);
    }
};

TEST_F(MissingLetters, FirstPageMarksEachGapInTurnAndFillsItWithTheLetter)
{
    const MissingLetterPage& page = missingLetterPages[0];
    expectFirstPageFillsEachPlaceInTurn(runMissingLetters, page, page.missingLetterAnswers, expectHeading,
                                        expectPhrases);
    if (HasFatalFailure()) {
        return;
    }
    const Screen& first = terminal.snapshots[0];
    EXPECT_EQ(first.text(20, 10, 42), "E_celente fachada la de este edificio.    ");
    EXPECT_EQ(first.text(20, 18, 42), "Los padres asistieron al a_to del colegio.");
    const Screen& done = terminal.snapshots.back();
    EXPECT_EQ(done.text(20, 10, 38), "Excelente fachada la de este edificio.");
    EXPECT_EQ(done.text(20, 14, 33), "Mi tío vive en Suiza, en Ginebra.");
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
    expectWrongLettersKeepTheFirstMark(runMissingLetters, missingLetterPages[0], {"X", "s", "xx", "", "ks"}, "x",
                                       expectPhrases);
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

// In words a gap is "hueco", and the field says what the prompt says.
TEST_F(MissingLetters, InWordsTheGapIsSaidAndTheFieldSaysThePrompt)
{
    EXPECT_EQ(run(runMissingLetters), exit_code::endOfInput);
    EXPECT_TRUE(
        saysInOrder(terminal.pageWords, {"Hueco 1: E (hueco) celente.", "Letra correcta (q para saltar la página):"}));
    EXPECT_TRUE(neverSays(terminal.pageWords, "LETRA CORRECTA : ?"));
}

}  // namespace
}  // namespace torvane::testing
