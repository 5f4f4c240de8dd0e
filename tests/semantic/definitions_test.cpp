#include "semantic/definitions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/cp437.hpp"
#include "semantic/semantic_menu.hpp"
#include "shell/globals.hpp"
#include "support/exercise_steps.hpp"
#include "support/phrase_page_checks.hpp"

// Naming from definitions: its heading, its pages and what its content asks
// of the phrase page (which the verb forms' tests drive in full).

namespace torvane::testing {
namespace {

constexpr std::string_view headingText = " ESCRIBE EN minúsculas LA PALABRA A LA QUE CORRESPONDE LA DEFINICIóN. ";

using phrase_page::numberedPhrase;

class Definitions : public ExerciseTest {
protected:
    void answerPage(std::size_t p) { typeLines(definitionPages[p - 1].phraseAnswers); }
};

TEST_F(Definitions, FirstPageShowsTheHeadingBoxAndTheFirstDefinition)
{
    terminal.snapshot();
    EXPECT_EQ(run(runDefinitions), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& s = terminal.snapshots[0];

    EXPECT_EQ(trimmedRows(s), R"(
 ╔══                                                                      ════╗
 ║   ESCRIBE EN minúsculas LA PALABRA A LA QUE CORRESPONDE LA DEFINICIóN.     ║
 ║   Puedes  solicitar  ayuda  escribiendo   '0'   y   pulsando  <RETURN>     ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║1: El día anterior a ayer :                                                 ║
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
        EXPECT_TRUE(cellsHave(s, 5, row, 70, black, magenta)) << "row " << row;
    }
    EXPECT_EQ(s.at(4, 2).character, 205);
    EXPECT_EQ(s.at(75, 2).character, 205);
    EXPECT_TRUE(cellsHave(s, 3, 12, 27, yellow, black));
    EXPECT_TRUE(cellsHave(s, 60, 12, 18, green, black));
    EXPECT_EQ(s.cursor, (Position{60, 12}));
}

TEST_F(Definitions, EveryPageEndsWithItsFeedbackAndTheLastWithTheScore)
{
    for (std::size_t p = 1; p <= phrasePageCount; ++p) {
        terminal.snapshot();
        answerPage(p);
        snapshotAndContinue();
    }
    EXPECT_EQ(run(runDefinitions), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 2 * phrasePageCount);

    for (std::size_t p = 1; p <= phrasePageCount; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const PhrasePage& page = definitionPages[p - 1];
        const Screen& drawn = terminal.snapshots[2 * p - 2];
        EXPECT_EQ(drawn.text(5, 3, 70), headingText);
        EXPECT_TRUE(cellsHave(drawn, 5, 3, 70, black, magenta));
        EXPECT_EQ(drawn.text(3, 12, 57), padded(numberedPhrase(page, 1), 57));

        const Screen& finished = terminal.snapshots[2 * p - 1];
        phrase_page::expectAllAnswered(finished, page);
        if (p < phrasePageCount) {
            expectCorrect(finished);
            expectContinuePrompt(finished);
        } else {
            expectScoreAndEndPrompt(finished, 0, 0);
        }
    }
}

TEST_F(Definitions, AntierIsTakenForAnteayerButNotOtherLookAlikes)
{
    terminal.typeLine("antes de ayer").typeLine("ante ayer").typeLine("Anteayer").typeLine("antier").snapshot();
    EXPECT_EQ(run(runDefinitions), exit_code::endOfInput);
    EXPECT_EQ(errorCount, 3);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    EXPECT_EQ(terminal.snapshots[0].cursor, (Position{60, 13}));
}

TEST_F(Definitions, ATenLetterWordTypedLongerIsCutToTheField)
{
    // "biblioteca" takes the whole field, so "bibliotecas" is judged as it.
    const PhrasePage& page = definitionPages[2];
    terminal.typeLine(page.answer(1)).typeLine("bibliotecas");
    for (std::size_t i = 3; i <= phrasesPerPage; ++i) {
        terminal.typeLine(page.answer(i));
    }
    EXPECT_EQ(run([&] { askPhrasePage(page); }), std::nullopt);
    EXPECT_EQ(errorCount, 0);
    EXPECT_EQ(screen().text(34, 21, 10), " CORRECTO ");
}

TEST_F(Definitions, TrailingBlanksOfADefinitionReachTheField)
{
    const PhrasePage& page = definitionPages[1];
    terminal.snapshot();
    EXPECT_EQ(run([&] { askPhrasePage(page); }), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& s = terminal.snapshots[0];
    EXPECT_EQ(s.text(3, 12, 57), "1: ¿ Qué tiene dientes y nos desenreda el pelo ? :       ");
    EXPECT_TRUE(cellsHave(s, 3, 12, 57, yellow, black));
    EXPECT_TRUE(cellsHave(s, 60, 12, 18, green, black));
}

TEST_F(Definitions, IsTheSixthOptionOfTheSemanticMenu)
{
    const Screen opened = openFromMenu(semanticFamily(), "6");
    EXPECT_EQ(opened.text(5, 3, 70), headingText);
    EXPECT_EQ(opened.text(3, 12, 27), "1: El día anterior a ayer :");
}

}  // namespace
}  // namespace torvane::testing
