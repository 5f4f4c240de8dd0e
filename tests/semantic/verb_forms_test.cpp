#include "semantic/verb_forms.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "semantic/semantic_menu.hpp"
#include "shell/globals.hpp"
#include "support/exercise_steps.hpp"
#include "support/phrase_page_checks.hpp"

// The verb forms, and through them the phrase page they share with naming
// from definitions.

namespace torvane::testing {
namespace {

constexpr std::string_view fieldBlanks = "                  ";  // the 18 blanks of the answer field
const std::string helpBlanks(38, ' ');

using phrase_page::numberedPhrase;

// The first cells of a row of the page that are not the answer field's.
std::string phraseCells(const Screen& s, int row) { return s.text(3, row, 57); }

class VerbForms : public ExerciseTest {
protected:
    void answerPage(std::size_t p) { typeLines(verbFormPages[p - 1].phraseAnswers); }

    static void expectNoCorrect(const Screen& s) { EXPECT_EQ(s.text(34, 21, 10), std::string(10, ' ')); }
};

TEST_F(VerbForms, FirstPageShowsTheHeadingBoxAndOnlyTheFirstPhrase)
{
    terminal.snapshot();
    EXPECT_EQ(run(runVerbForms), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& s = terminal.snapshots[0];

    EXPECT_EQ(trimmedRows(s), R"(
 ╔════                                                                  ══════╗
 ║     ESCRIBE EN minúsculas LA FORMA CORRECTA QUE CORRESPONDE AL VERBO.      ║
 ║     Puedes  solicitar  ayuda  escribiendo  '0'  y  pulsando <RETURN>       ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║1: ¿ Quieres que "IR" a la feria ?                                          ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ╚════════════════════════════════════════════════════════════════════════════╝
 torvane2           Teclear  'q' para salir de esta página
)");
    for (int row = 2; row <= 5; ++row) {
        EXPECT_TRUE(cellsHave(s, 7, row, 66, yellow, blue)) << "row " << row;
    }
    EXPECT_EQ(s.at(6, 2).character, 205) << "the frame's top line goes on either side of the box";
    EXPECT_EQ(s.at(73, 2).character, 205);
    EXPECT_TRUE(cellsHave(s, 3, 12, 34, yellow, black));
    EXPECT_TRUE(cellsHave(s, 30, 10, 38, yellow, black));
    // The field: 18 blanks in green on black, the cursor at its start.
    EXPECT_EQ(s.text(60, 12, 18), fieldBlanks);
    EXPECT_TRUE(cellsHave(s, 60, 12, 18, green, black));
    EXPECT_EQ(s.cursor, (Position{60, 12}));
}

TEST_F(VerbForms, PhrasesComeOneRowAfterTheOtherAndOnlyTheFifthEndsThePage)
{
    const PhrasePage& page = verbFormPages[0];
    for (std::size_t i = 1; i <= phrasesPerPage; ++i) {
        terminal.snapshot().typeLine(page.answer(i));
    }
    terminal.snapshot();
    EXPECT_EQ(run(runVerbForms), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), phrasesPerPage + 1);

    for (std::size_t i = 1; i <= phrasesPerPage; ++i) {
        SCOPED_TRACE("phrase " + std::to_string(i));
        const Screen& s = terminal.snapshots[i - 1];
        const int row = 11 + static_cast<int>(i);
        EXPECT_EQ(phraseCells(s, row), padded(numberedPhrase(page, i), 57));
        EXPECT_TRUE(cellsHave(s, 3, row, characterCount(numberedPhrase(page, i)), yellow, black));
        EXPECT_EQ(s.cursor, (Position{60, row}));
        EXPECT_TRUE(cellsHave(s, 60, row, 18, green, black));
        for (std::size_t done = 1; done < i; ++done) {  // answers given stay in their fields
            const int doneRow = 11 + static_cast<int>(done);
            EXPECT_EQ(s.text(60, doneRow, 18), padded(utf8(page.answer(done)), 18));
            EXPECT_TRUE(cellsHave(s, 60, doneRow, 18, green, black));
        }
        for (int later = row + 1; later <= 16; ++later) {
            EXPECT_EQ(s.text(3, later, 76), std::string(76, ' ')) << "row " << later << " shows early";
        }
        expectNoCorrect(s);
    }
    const Screen& done = terminal.snapshots.back();
    expectCorrect(done);
    expectContinuePrompt(done);
    EXPECT_EQ(errorCount, 0);
}

TEST_F(VerbForms, EveryPageEndsWithItsFeedbackAndTheLastWithTheScore)
{
    for (std::size_t p = 1; p <= phrasePageCount; ++p) {
        terminal.snapshot();
        answerPage(p);
        snapshotAndContinue();
    }
    EXPECT_EQ(run(runVerbForms), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 2 * phrasePageCount);

    for (std::size_t p = 1; p <= phrasePageCount; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const PhrasePage& page = verbFormPages[p - 1];
        const Screen& drawn = terminal.snapshots[2 * p - 2];
        EXPECT_EQ(drawn.text(7, 3, 66), " ESCRIBE EN minúsculas LA FORMA CORRECTA QUE CORRESPONDE AL VERBO.");
        EXPECT_EQ(phraseCells(drawn, 12), padded(numberedPhrase(page, 1), 57));
        EXPECT_EQ(drawn.text(60, 13, 18), fieldBlanks) << "nothing left over from the page before";
        expectNoCorrect(drawn);

        const Screen& finished = terminal.snapshots[2 * p - 1];
        phrase_page::expectAllAnswered(finished, page);
        if (p < phrasePageCount) {
            expectCorrect(finished);
            expectContinuePrompt(finished);
        } else {  // the score line is written over the last page's feedback
            expectScoreAndEndPrompt(finished, 0, 0);
        }
    }
}

// Heard, "AYUDA >> vaya" says its signs: the words say "Ayuda: vaya.", then
// that the "0" counted as a wrong answer.
TEST_F(VerbForms, TheHelpInWordsIsASentenceBeforeTheWrongAnswer)
{
    terminal.typeLine("0");
    EXPECT_EQ(run(runVerbForms), exit_code::endOfInput);
    const std::vector<std::string> said = thoughtWords(terminal.pageWords);
    ASSERT_GE(said.size(), 3U);
    EXPECT_EQ(std::vector<std::string>(said.end() - 3, said.end()),
              (std::vector<std::string>{"Ayuda: vaya.", "Incorrecto.", "Tu respuesta (q para saltar la página):"}));
}

TEST_F(VerbForms, HelpOnZeroShowsTheAnswerCountsAnErrorAndGoesWithTheNextPhrase)
{
    terminal.typeLine("0").snapshot();     // the help, and the field asked again
    terminal.typeLine("vay").snapshot();   // still wrong: the help stays
    terminal.typeLine("vaya").snapshot();  // the second phrase: the help is gone
    EXPECT_EQ(run(runVerbForms), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 3U);

    for (int k = 0; k < 2; ++k) {
        const Screen& s = terminal.snapshots[k];
        EXPECT_EQ(s.text(30, 10, 38), padded("AYUDA >> vaya", 38));
        EXPECT_TRUE(cellsHave(s, 30, 10, 13, green, black));
        EXPECT_EQ(s.cursor, (Position{60, 12}));
        EXPECT_EQ(s.text(60, 12, 18), fieldBlanks);
    }
    const Screen& next = terminal.snapshots[2];
    EXPECT_EQ(next.text(30, 10, 38), helpBlanks);
    EXPECT_TRUE(cellsHave(next, 30, 10, 38, yellow, black));
    EXPECT_EQ(next.cursor, (Position{60, 13}));
    expectWrongAnswers(2);
}

TEST_F(VerbForms, HelpTwiceCountsTwoErrors)
{
    terminal.typeLine("0").typeLine("0").typeLine("vaya").snapshot();
    EXPECT_EQ(run(runVerbForms), exit_code::endOfInput);
    expectWrongAnswers(2);
    EXPECT_EQ(pageSkipCount, 0);
}

// Phrase 2 of page 1 expects "dormí": anything else is one error, asked again.
class VerbFormWrongAnswer : public VerbForms, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(VerbFormWrongAnswer, IsOneErrorAndTheSamePhraseIsAskedAgain)
{
    terminal.typeLine("vaya").typeLine(GetParam()).snapshot().typeLine(GetParam()).typeLine("dormí"_cp).snapshot();
    EXPECT_EQ(run(runVerbForms), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    EXPECT_EQ(errorCount, 2) << "each repetition counts";
    EXPECT_EQ(wrongAnswerTones(), 2);
    EXPECT_EQ(terminal.snapshots[0].cursor, (Position{60, 13}));
    EXPECT_EQ(terminal.snapshots[0].text(60, 13, 18), fieldBlanks);
    EXPECT_EQ(terminal.snapshots[1].cursor, (Position{60, 14}));
}

INSTANTIATE_TEST_SUITE_P(NotExactlyTheForm, VerbFormWrongAnswer,
                         ::testing::Values("dormi", "Dormí"_cp, "DORMí"_cp, " dormí"_cp, "dormí "_cp, "dormía"_cp,
                                           "dormir", "", "Q"));

struct OtherForm {
    std::size_t page;
    std::size_t phrase;
    std::string_view typed;  // code page 437
};

void PrintTo(const OtherForm& form, std::ostream* out)
{
    *out << "page " << form.page << ", phrase " << form.phrase << ": " << utf8(form.typed);
}

class VerbFormOtherForm : public VerbForms, public ::testing::WithParamInterface<OtherForm> {};

// The phrases that allow two forms take either, and the help still shows the
// table's form.
TEST_P(VerbFormOtherForm, IsRightWithoutAnError)
{
    const OtherForm& form = GetParam();
    const PhrasePage& page = verbFormPages[form.page - 1];
    for (std::size_t i = 1; i <= phrasesPerPage; ++i) {
        if (i == form.phrase) {
            terminal.typeLine("0").snapshot();
            terminal.typeLine(form.typed);
        } else {
            terminal.typeLine(page.answer(i));
        }
    }
    EXPECT_EQ(run([&] { askPhrasePage(page); }), std::nullopt);
    EXPECT_EQ(errorCount, 1) << "only the help counts";
    expectCorrect(screen());
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    EXPECT_EQ(terminal.snapshots[0].text(30, 10, 9 + characterCount(utf8(page.answer(form.phrase)))),
              "AYUDA >> " + utf8(page.answer(form.phrase)));
}

INSTANTIATE_TEST_SUITE_P(AcceptedForms, VerbFormOtherForm,
                         ::testing::Values(OtherForm{1, 1, "vaya"}, OtherForm{1, 1, "vayamos"},
                                           OtherForm{1, 1, "vayáis"_cp}, OtherForm{1, 1, "vayan"},
                                           OtherForm{1, 4, "tuviera"}, OtherForm{1, 4, "tuviese"},
                                           OtherForm{3, 5, "habría"_cp}, OtherForm{3, 5, "hubiera"},
                                           OtherForm{3, 5, "hubiese"}));

TEST_F(VerbForms, AnOtherFormOfOnePhraseIsWrongForTheNext)
{
    // "tuviese" answers phrase 4 of page 1, not phrase 5.
    const PhrasePage& page = verbFormPages[0];
    for (std::size_t i = 1; i <= 4; ++i) {
        terminal.typeLine(page.answer(i));
    }
    terminal.typeLine("tuviese").typeLine("hubiese").typeLine(page.answer(5));
    EXPECT_EQ(run([&] { askPhrasePage(page); }), std::nullopt);
    EXPECT_EQ(errorCount, 2);
}

TEST_F(VerbForms, ThePastConditionTakesNoOtherPersonAndNoMissingAccent)
{
    // "te ... gustado" asks for the third person: "habrías" is wrong, and so
    // is "habría" without its accent; "hubiese" is right.
    const PhrasePage& page = verbFormPages[2];
    for (std::size_t i = 1; i <= 4; ++i) {
        terminal.typeLine(page.answer(i));
    }
    terminal.typeLine("habrías"_cp).typeLine("habria").typeLine("hubiese");
    EXPECT_EQ(run([&] { askPhrasePage(page); }), std::nullopt);
    EXPECT_EQ(errorCount, 2);
}

TEST_F(VerbForms, AnswersAreCutToTenCharacters)
{
    // A page of its own whose first answer takes the whole field.
    PhrasePage page = verbFormPages[0];
    page.phraseAnswers[0] = "abcdefghij";
    page.alsoAccepted = {};
    terminal.typeLine("abcdefghijk");  // judged as "abcdefghij": right
    terminal.typeLine("dormí"_cp);
    terminal.typeLine("recojamosx");  // ten characters, not "recojamos": wrong
    terminal.typeLine("recojamos").typeLine("tuviera").typeLine("leyendo");
    EXPECT_EQ(run([&] { askPhrasePage(page); }), std::nullopt);
    EXPECT_EQ(errorCount, 1);
    expectCorrect(screen());
}

TEST_F(VerbForms, QOnTheThirdPhraseLeavesTheLastTwoUnshown)
{
    const PhrasePage& page = verbFormPages[0];
    terminal.typeLine(page.answer(1)).typeLine(page.answer(2)).typeLine("q").snapshot().type("c").snapshot();
    EXPECT_EQ(run(runVerbForms), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);

    const Screen& left = terminal.snapshots[0];
    EXPECT_EQ(phraseCells(left, 14), padded(numberedPhrase(page, 3), 57));
    for (const int row : {15, 16}) {
        EXPECT_EQ(left.text(3, row, 76), std::string(76, ' ')) << "row " << row;
    }
    expectNoCorrect(left);
    expectContinuePrompt(left);
    EXPECT_EQ(pageSkipCount, 1);
    EXPECT_EQ(errorCount, 0);

    const Screen& next = terminal.snapshots[1];
    EXPECT_EQ(phraseCells(next, 12), padded(numberedPhrase(verbFormPages[1], 1), 57));
    EXPECT_EQ(next.text(3, 14, 76), std::string(76, ' '));
    EXPECT_EQ(next.cursor, (Position{60, 12}));
}

TEST_F(VerbForms, QOnTheLastPageAfterTwoPhrasesGoesStraightToTheScore)
{
    terminal.typeLine("0");  // one error on the first page
    answerPage(1);
    terminal.type("c");
    answerPage(2);
    terminal.type("c");
    const PhrasePage& last = verbFormPages[2];
    terminal.typeLine(last.answer(1)).typeLine(last.answer(2)).typeLine("q").snapshot().type("c");
    EXPECT_EQ(run(runVerbForms), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 1U);

    const Screen& s = terminal.snapshots[0];
    EXPECT_EQ(phraseCells(s, 14), padded(numberedPhrase(last, 3), 57));
    EXPECT_EQ(s.text(3, 15, 76), std::string(76, ' '));
    expectScoreAndEndPrompt(s, 1, 1);
}

TEST_F(VerbForms, IsTheFifthOptionOfTheSemanticMenu)
{
    const Screen opened = openFromMenu(semanticFamily(), "5");
    EXPECT_EQ(opened.text(7, 3, 66), " ESCRIBE EN minúsculas LA FORMA CORRECTA QUE CORRESPONDE AL VERBO.");
    EXPECT_EQ(phraseCells(opened, 12), padded(numberedPhrase(verbFormPages[0], 1), 57));
}

}  // namespace
}  // namespace torvane::testing
