#include <gtest/gtest.h>

#include "console/cp437.hpp"
#include "shell/globals.hpp"
#include "shell/page.hpp"
#include "support/console_fixture.hpp"

namespace torvane::testing {
namespace {

using PageFrame = ConsoleTest;

TEST_F(PageFrame, DrawsTheDoubleFrameAndTheFooter)
{
    drawPageFrame();
    EXPECT_EQ(
        screen().text(1, 2, 80), " ╔" + [] {
            std::string line;
            for (int i = 0; i < 76; ++i)
                line += "═";
            return line;
        }() + "╗ ");
    EXPECT_EQ(screen().text(2, 12, 1), "║");
    EXPECT_EQ(screen().text(79, 23, 1), "║");
    EXPECT_EQ(screen().text(2, 24, 1), "╚");
    EXPECT_EQ(screen().text(79, 24, 1), "╝");
    EXPECT_TRUE(cellsHave(screen(), 2, 2, 78, 1, 0));
    EXPECT_TRUE(cellsHave(screen(), 2, 24, 78, 1, 0));
    EXPECT_EQ(screen().text(20, 25, 40), " Teclear  'q' para salir de esta página ");
    EXPECT_TRUE(cellsHave(screen(), 20, 25, 40, 14, 1));
    EXPECT_EQ(screen().text(2, 25, 8), "torvane2");
    EXPECT_TRUE(cellsHave(screen(), 2, 25, 8, 9, 0));
    EXPECT_EQ(console().currentColours().foreground, 14);
    EXPECT_EQ(console().currentColours().background, 0);
}

TEST_F(PageFrame, ContinuePromptIgnoresOtherKeysAndRedrawsItself)
{
    drawPageFrame();
    terminal.type("x").snapshot().press(Key::character(keys::enter)).pressExtended(scan::down).type("C");
    waitForContinue();
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& waiting = terminal.snapshots[0];
    EXPECT_EQ(waiting.text(22, 23, 35), " Pulsa tecla 'c' para continuar... ");
    EXPECT_TRUE(cellsHave(waiting, 22, 23, 35, 15, 1));
    EXPECT_EQ(waiting.text(20, 25, 40), std::string(40, ' '));
    EXPECT_TRUE(cellsHave(waiting, 20, 25, 40, 0, 0));
    EXPECT_EQ(terminal.keysRead, 4);  // x, Enter, the arrow as 0 and 'P' from one key, C
    EXPECT_EQ(screen().toString(), Screen{}.toString());
    EXPECT_TRUE(cellsHave(screen(), 1, 1, 80, 14, 0));
}

TEST_F(PageFrame, EndOfTestPrompt)
{
    terminal.snapshot().type("c");
    waitForEndOfTest();
    EXPECT_EQ(terminal.snapshots[0].text(8, 23, 62), " FIN DE ESTA PRUEBA. Pulsa tecla 'c' para regresar al menú... ");
    EXPECT_TRUE(cellsHave(terminal.snapshots[0], 8, 23, 62, 15, 1));
}

TEST_F(PageFrame, ScoreLineShowsBothCountersWithoutPadding)
{
    errorCount = 12;
    pageSkipCount = 0;
    showScore();
    EXPECT_EQ(screen().text(21, 21, 40), "   12 errores  0 saltos de páginas      ");
    EXPECT_TRUE(cellsHave(screen(), 21, 21, 37, 15, 4));
}

// askAnswer with the field of the spelling exercise: "?" and 19 blanks.
class AskAnswer : public ConsoleTest {
protected:
    static constexpr AnswerField field{15, 17, 14, 0, "?                   ", 15};
};

TEST_F(AskAnswer, RightAnswerIsCorrectAndStaysInTheField)
{
    terminal.snapshot().typeLine("abarcar");
    EXPECT_EQ(askAnswer(field, "abarcar"), AnswerOutcome::correct);
    EXPECT_EQ(terminal.snapshots[0].text(15, 17, 20), "?                   ");
    EXPECT_EQ(terminal.snapshots[0].cursor, (Position{15, 17}));
    EXPECT_EQ(screen().text(15, 17, 8), "abarcar ");
    EXPECT_TRUE(cellsHave(screen(), 15, 17, 20, 14, 0));
    EXPECT_EQ(errorCount, 0);
    EXPECT_EQ(pageSkipCount, 0);
    EXPECT_TRUE(terminal.tones.empty());
}

TEST_F(AskAnswer, WrongAnswersCountAToneEachAndAskAgain)
{
    // Capitals, trailing blanks, an empty line and "Q" are all wrong answers.
    terminal.typeLine("Abarcar").typeLine("abarcar ").typeLine("").typeLine("Q").snapshot().typeLine("abarcar");
    EXPECT_EQ(askAnswer(field, "abarcar"), AnswerOutcome::correct);
    EXPECT_EQ(errorCount, 4);
    EXPECT_EQ(wrongAnswerTones(), 4);
    EXPECT_EQ(terminal.snapshots[0].text(15, 17, 20), "?                   ") << "the field is cleared again";
}

TEST_F(AskAnswer, LowerCaseQLeavesThePage)
{
    terminal.typeLine("x").typeLine("q");
    EXPECT_EQ(askAnswer(field, "abarcar"), AnswerOutcome::skipped);
    EXPECT_EQ(pageSkipCount, 1);
    EXPECT_EQ(errorCount, 1);
}

TEST_F(AskAnswer, AnswerIsCutToCapacityBeforeComparing)
{
    const AnswerField narrow{15, 14, 15, 0, "?    ", 2};
    terminal.typeLine("12a");
    EXPECT_EQ(askAnswer(narrow, "12"), AnswerOutcome::correct);
    terminal.typeLine("qx").typeLine("q");
    EXPECT_EQ(askAnswer(narrow, "3"), AnswerOutcome::skipped);
    EXPECT_EQ(errorCount, 1) << "\"qx\" is judged whole, not as \"q\"";
}

TEST_F(AskAnswer, HelpOnZeroRunsAndStillCountsAnError)
{
    int helpShown = 0;
    const auto help = [&] {
        ++helpShown;
        writeAt(10, 20, "AYUDA >> siete");
    };
    terminal.typeLine("0").typeLine("0").typeLine("siete");
    EXPECT_EQ(askAnswer(field, "siete", std::nullopt, help), AnswerOutcome::correct);
    EXPECT_EQ(helpShown, 2);
    EXPECT_EQ(errorCount, 2);
    EXPECT_EQ(wrongAnswerTones(), 2);
    EXPECT_EQ(screen().text(10, 20, 14), "AYUDA >> siete");
}

TEST_F(AskAnswer, WithoutHelpZeroIsJustAWrongAnswer)
{
    terminal.typeLine("0").typeLine("siete");
    EXPECT_EQ(askAnswer(field, "siete"), AnswerOutcome::correct);
    EXPECT_EQ(errorCount, 1);
}

TEST_F(AskAnswer, LabelIsRewrittenBeforeEveryAttempt)
{
    const AnswerLabel label{20, 20, 15, 4, " RESPUESTA :"};
    terminal.typeLine("b").snapshot().typeLine("a");
    EXPECT_EQ(askAnswer({33, 20, 14, 0, "  ", 2}, "a", label), AnswerOutcome::correct);
    EXPECT_EQ(terminal.snapshots[0].text(20, 20, 12), " RESPUESTA :");
    EXPECT_TRUE(cellsHave(terminal.snapshots[0], 20, 20, 12, 15, 4));
}

}  // namespace
}  // namespace torvane::testing
