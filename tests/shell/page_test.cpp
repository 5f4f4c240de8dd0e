#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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
    static constexpr AnswerField field{{15, 17}, {yellow, black}, "?                   ", 15};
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
    EXPECT_TRUE(terminal.announcements.empty());
}

TEST_F(AskAnswer, WrongAnswersCountAToneEachAndAskAgain)
{
    // Capitals, leading and trailing blanks, an empty line, "Q" and "q " are all wrong answers.
    for (const char* wrong : {"Abarcar", "ABARCAR", " abarcar", "abarcar ", "", "Q", "q ", "q          "}) {
        terminal.typeLine(wrong);
    }
    terminal.snapshot().typeLine("abarcar");
    EXPECT_EQ(askAnswer(field, "abarcar"), AnswerOutcome::correct);
    EXPECT_EQ(errorCount, 8);
    EXPECT_EQ(wrongAnswerTones(), 8);
    EXPECT_EQ(terminal.snapshots[0].text(15, 17, 20), "?                   ") << "the field is cleared again";
    // A screen reader is told each of them, which the grid shows only as a cleared field.
    EXPECT_EQ(terminal.announcements, std::vector<std::string>(8, "incorrecto"));
}

TEST_F(AskAnswer, LowerCaseQLeavesThePage)
{
    terminal.typeLine("x").typeLine("q");
    EXPECT_EQ(askAnswer(field, "abarcar"), AnswerOutcome::skipped);
    EXPECT_EQ(pageSkipCount, 1);
    EXPECT_EQ(errorCount, 1);
}

// The page in words: each attempt a field with what was typed, each
// outcome a sentence.
TEST_F(AskAnswer, SaysEachAttemptAndEachOutcomeInWords)
{
    terminal.typeLine("avarcar").typeLine("abarcar").typeLine("x").typeLine("q");
    EXPECT_EQ(askAnswer(field, "abarcar"), AnswerOutcome::correct);
    EXPECT_EQ(askAnswer(field, "absorber"), AnswerOutcome::skipped);
    std::vector<std::string> said;
    for (const Thought& thought : console().words().thoughts) {
        said.push_back(cp437ToUtf8(thought.words) + (thought.typed.empty() ? "" : " " + thought.typed));
    }
    const std::string purpose = "Tu respuesta (q para saltar la página):";
    EXPECT_EQ(said, (std::vector<std::string>{purpose + " avarcar", "Incorrecto.", purpose + " abarcar", "Correcto.",
                                              purpose + " x", "Incorrecto.", purpose + " q",
                                              "Has saltado esta página."}));
}

// What the field is for and what "q" leaves are the page's words; the text
// that clears the field says nothing.
TEST_F(AskAnswer, SaysThePurposeAndWhatQLeavesAsTheExerciseNamesThem)
{
    terminal.typeLine("x").typeLine("q");
    AnswerOptions options;
    options.purpose = "Grupo 1";
    options.skipped = "analogía"_cp;
    const AnswerField worded{{15, 14}, {white, black}, "TUBO  ", 6};
    EXPECT_EQ(askAnswer(worded, "TUVO", options), AnswerOutcome::skipped);
    std::vector<std::string> said;
    for (const Thought& thought : console().words().thoughts) {
        said.push_back(cp437ToUtf8(thought.words) + (thought.typed.empty() ? "" : " " + thought.typed));
    }
    const std::string purpose = "Grupo 1 (q para saltar la analogía):";
    EXPECT_EQ(said,
              (std::vector<std::string>{purpose + " x", "Incorrecto.", purpose + " q", "Has saltado esta analogía."}));
}

// A sentence the page breaks over rows is one thought; blank rows say
// nothing, and what is written after it is a thought of its own.
TEST_F(PageFrame, TextsWrittenAsOneAreOneThought)
{
    constexpr std::array<PlacedText, 4> box = {{
        {{10, 2}, {red, white}, "              "},
        {{10, 3}, {red, white}, " ESCRIBE  LA  "},
        {{10, 4}, {red, white}, " LETRA  QUE FALTA "},
        {{10, 5}, {red, white}, "              "},
    }};
    writeAsOne(box);
    writeAt(10, 7, "abarcar");
    writeAsOne(box);  // the same sentence again is not said twice
    std::vector<std::string> said;
    for (const Thought& thought : console().words().thoughts) {
        said.push_back(thought.words);
    }
    EXPECT_EQ(said, (std::vector<std::string>{"ESCRIBE LA LETRA QUE FALTA", "abarcar"}));
    EXPECT_EQ(screen().text(10, 4, 18), " LETRA  QUE FALTA ");
}

TEST_F(PageFrame, TheScoreIsSaidAsASentence)
{
    errorCount = 1;
    pageSkipCount = 2;
    showScore();
    ASSERT_FALSE(console().words().thoughts.empty());
    EXPECT_EQ(cp437ToUtf8(console().words().thoughts.back().words), "Resultado: 1 error y 2 páginas saltadas.");
    EXPECT_EQ(cp437ToUtf8(scoreSentence(0, 1)), "Resultado: 0 errores y 1 página saltada.");
    // Where "q" leaves less than the page, the skips are counted as what it leaves.
    EXPECT_EQ(cp437ToUtf8(scoreSentence(1, 1, "analogía"_cp)), "Resultado: 1 error y 1 analogía saltada.");
    EXPECT_EQ(cp437ToUtf8(scoreSentence(0, 0, "analogía"_cp)), "Resultado: 0 errores y 0 analogías saltadas.");
}

TEST_F(AskAnswer, AnswerIsCutToCapacityBeforeComparing)
{
    const AnswerField narrow{{15, 14}, {white, black}, "?    ", 2};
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
    EXPECT_EQ(askAnswer(field, "siete", {.help = help}), AnswerOutcome::correct);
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

TEST_F(AskAnswer, DrawingBeforeEveryAttemptComesBeforeTheFieldIsCleared)
{
    int drawings = 0;
    const auto drawLabel = [&] {
        ++drawings;
        writeAt(20, 20, white, red, " RESPUESTA :");
    };
    terminal.typeLine("b").snapshot().typeLine("a");
    EXPECT_EQ(askAnswer({{33, 20}, {yellow, black}, "  ", 2}, "a", {.beforeAttempt = drawLabel}),
              AnswerOutcome::correct);
    EXPECT_EQ(drawings, 2);
    EXPECT_EQ(terminal.snapshots[0].text(20, 20, 12), " RESPUESTA :");
    EXPECT_TRUE(cellsHave(terminal.snapshots[0], 20, 20, 12, white, red));
    EXPECT_EQ(terminal.snapshots[0].cursor, (Position{33, 20})) << "the field is the last thing drawn";
}

TEST_F(AskAnswer, WrongToneLastsAsLongAsAsked)
{
    terminal.typeLine("6").typeLine("7");
    EXPECT_EQ(askAnswer(field, AnswerJudge::number(7), {.wrongToneMs = 100}), AnswerOutcome::correct);
    ASSERT_EQ(terminal.tones.size(), 1U);
    EXPECT_EQ(terminal.tones[0].hz, 100);
    EXPECT_EQ(terminal.tones[0].durationMs, 100);
}

TEST_F(AskAnswer, AnyAcceptedFormIsRightAndNoOther)
{
    static constexpr std::array<std::string_view, 2> forms = {"vigésimo primero"_cp, "vigesimoprimero"};
    terminal.typeLine("vigesimo primero").typeLine("vigesimoprimero");
    EXPECT_EQ(askAnswer({{10, 10}, {yellow, black}, "", 30}, AnswerJudge::anyOf(forms)), AnswerOutcome::correct);
    EXPECT_EQ(errorCount, 1);
    terminal.typeLine("vigésimo primero"_cp);
    EXPECT_EQ(askAnswer({{10, 10}, {yellow, black}, "", 30}, AnswerJudge::anyOf(forms)), AnswerOutcome::correct);
    EXPECT_EQ(errorCount, 1);
}

TEST(AnswerJudge, EitherOfTakesTheOtherFormOnlyWhenThereIsOne)
{
    EXPECT_TRUE(AnswerJudge::eitherOf("metro", "hectómetro"_cp).accepts("hectómetro"_cp));
    EXPECT_TRUE(AnswerJudge::eitherOf("metro", "hectómetro"_cp).accepts("metro"));
    EXPECT_FALSE(AnswerJudge::eitherOf("metro", "").accepts("")) << "an empty other form is no second answer";
    EXPECT_FALSE(AnswerJudge::eitherOf("metro", "").accepts("Metro"));
}

TEST_F(AskAnswer, QLeavesEvenWhereTheExpectedNumberIsZero)
{
    terminal.typeLine("").typeLine("siete").typeLine("q");
    EXPECT_EQ(askAnswer(field, AnswerJudge::number(0)), AnswerOutcome::skipped);
    EXPECT_EQ(errorCount, 2) << "a text that is no number is wrong, not 0";
    EXPECT_EQ(pageSkipCount, 1);
}

struct NumberReading {
    std::string_view text;
    std::optional<std::int16_t> value;
};

void PrintTo(const NumberReading& reading, std::ostream* out) { *out << '"' << reading.text << '"'; }

class ReadNumber : public ::testing::TestWithParam<NumberReading> {};

TEST_P(ReadNumber, ReadsTheWholeTextOrNothing)
{
    EXPECT_EQ(readNumber(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ReadNumber, ::testing::Values(
    NumberReading{"7", 7}, NumberReading{"07", 7}, NumberReading{"+7", 7}, NumberReading{" 7", 7},
    NumberReading{"   -12", -12}, NumberReading{"$A", 10}, NumberReading{"$a", 10}, NumberReading{"-$ff", -255},
    NumberReading{"0", 0}, NumberReading{"-0", 0}, NumberReading{"32767", 32767}, NumberReading{"32768", -32768},
    NumberReading{"2147483647", -1}, NumberReading{"-2147483648", 0},
    NumberReading{"", std::nullopt}, NumberReading{" ", std::nullopt}, NumberReading{"+", std::nullopt},
    NumberReading{"-", std::nullopt}, NumberReading{"$", std::nullopt}, NumberReading{"7 ", std::nullopt},
    NumberReading{"7.0", std::nullopt}, NumberReading{"siete", std::nullopt}, NumberReading{"$G", std::nullopt},
    NumberReading{"A", std::nullopt}, NumberReading{"+-7", std::nullopt}, NumberReading{"2147483648", std::nullopt},
    NumberReading{"99999999999", std::nullopt}));
// clang-format on

}  // namespace
}  // namespace torvane::testing
