#include "semantic/word_classification.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "semantic/semantic_menu.hpp"
#include "shell/globals.hpp"
#include "shell/numbered.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

// Word i's place in the list and its answer field.
int wordColumn(std::size_t i) { return std::array{10, 35, 60}[(i - 1) / 6]; }
int fieldColumn(std::size_t i) { return std::array{22, 47, 72}[(i - 1) / 6]; }
int fieldWidth(std::size_t i) { return i <= 12 ? 10 : 6; }
int wordRow(std::size_t i) { return 7 + static_cast<int>((i - 1) % 6); }

class WordClassificationTest : public ExerciseTest {
protected:
    void answerPage(std::size_t p, std::size_t count = classificationWordCount)
    {
        for (std::size_t i = 1; i <= count; ++i) {
            terminal.typeLine(numbered(classificationPages, p).code(i));
        }
    }
};

TEST_F(WordClassificationTest, FirstPageShowsInstructionsWordsLabelsAndTheFirstField)
{
    terminal.snapshot();
    EXPECT_EQ(run(runWordClassification), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& s = terminal.snapshots[0];

    EXPECT_EQ(trimmedRows(s), R"(
 ╔══════     ESCRIBE AL LADO DE CADA UNA DE ESTAS  18  PALABRAS:     ═════════╗
 ║       una 'B' si es una Bebida, o  'MI' de MIneral, 'A' de árbol,          ║
 ║       una 'F' si es un Fruto, 'L' de Legumbre o una 'C' de Color.          ║
 ║                                                                            ║
 ║                                                                            ║
 ║       Anís      :              Pera      :              Roble     :        ║
 ║       Plomo     :              Lenteja   :              Garbanzo  :        ║
 ║       Abedul    :              Pino      :              Alubia    :        ║
 ║       Mercurio  :              Hierro    :              Sandía    :        ║
 ║       Manzana   :              Leche     :              Verde     :        ║
 ║       Azul      :              Zumo      :              Amarillo  :        ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║  Bebida      MIneral     árbol       Fruto       Legumbre    Color         ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ╚════════════════════════════════════════════════════════════════════════════╝
 torvane2           Teclear  'q' para salir de esta página
)");

    for (int row = 2; row <= 4; ++row) {
        EXPECT_TRUE(cellsHave(s, 9, row, 61, 15, 4)) << "instruction row " << row;
    }
    for (const auto& [column, length] : {std::pair{5, 6}, {17, 7}, {29, 5}, {41, 5}, {53, 8}, {65, 5}}) {
        EXPECT_TRUE(cellsHave(s, column, 17, length, 14, 1)) << "label at column " << column;
    }
    const ClassificationPage& page = classificationPages[0];
    for (std::size_t i = 1; i <= classificationWordCount; ++i) {
        SCOPED_TRACE(i);
        const auto length = static_cast<int>(page.word(i).size());
        EXPECT_EQ(s.text(wordColumn(i), wordRow(i), length), utf8(page.word(i)));
        EXPECT_TRUE(cellsHave(s, wordColumn(i), wordRow(i), length, 15, 0));
        EXPECT_EQ(s.text(wordColumn(i) + 10, wordRow(i), 1), ":");
        EXPECT_TRUE(cellsHave(s, wordColumn(i) + 10, wordRow(i), 1, 15, 0));
    }
    EXPECT_TRUE(cellsHave(s, 22, 7, 10, 2, 0));
    EXPECT_EQ(s.cursor, (Position{22, 7}));
}

// Heard, each field names the word whose code it asks for.
TEST_F(WordClassificationTest, EachFieldInWordsNamesItsWord)
{
    terminal.typeLine("B").typeLine("MI");
    EXPECT_EQ(run(runWordClassification), exit_code::endOfInput);
    std::vector<std::string> fields;
    for (const Thought& thought : terminal.pageWords.thoughts) {
        if (thought.kind == ThoughtKind::field) {
            fields.push_back(utf8(thought.words) + (thought.typed.empty() ? "" : " " + thought.typed));
        }
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"Anís (q para saltar la página): B",
                                                "Plomo (q para saltar la página): MI",
                                                "Abedul (q para saltar la página):"}));
}

TEST_F(WordClassificationTest, EachRightCodeMovesItsWordUnderItsLabelUntilTheSixCategoriesAreFull)
{
    const ClassificationPage& page = classificationPages[0];
    for (std::size_t i = 1; i <= classificationWordCount; ++i) {
        terminal.snapshot().typeLine(page.code(i));
    }
    terminal.snapshot();
    EXPECT_EQ(run(runWordClassification), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), classificationWordCount + 1);

    for (std::size_t k = 1; k <= classificationWordCount; ++k) {
        SCOPED_TRACE("before code " + std::to_string(k));
        const Screen& s = terminal.snapshots[k - 1];
        EXPECT_EQ(s.cursor, (Position{fieldColumn(k), wordRow(k)}));
        EXPECT_EQ(s.text(fieldColumn(k), wordRow(k), fieldWidth(k)), std::string(fieldWidth(k), ' '));
        EXPECT_TRUE(cellsHave(s, fieldColumn(k), wordRow(k), fieldWidth(k), 2, 0));
        for (std::size_t j = 1; j <= classificationWordCount; ++j) {
            const Position slot = numbered(placementSlots, j);
            const auto length = static_cast<int>(page.word(j).size());
            if (j < k) {
                // The code stays beside its word, and the word stands in its slot.
                const std::string code(page.code(j));
                EXPECT_EQ(s.text(fieldColumn(j), wordRow(j), fieldWidth(j)),
                          code + std::string(fieldWidth(j) - code.size(), ' '));
                EXPECT_TRUE(cellsHave(s, fieldColumn(j), wordRow(j), static_cast<int>(code.size()), 2, 0));
                EXPECT_EQ(s.text(slot.column, slot.row, length), utf8(page.word(j)));
                EXPECT_TRUE(cellsHave(s, slot.column, slot.row, length, 2, 0));
            } else {
                EXPECT_EQ(s.text(slot.column, slot.row, length), std::string(length, ' '));
            }
        }
        EXPECT_EQ(s.text(34, 15, 10), std::string(10, ' '));
    }

    const Screen& done = terminal.snapshots.back();
    EXPECT_EQ(trimmedRows(done, 17, 20),
              R"( ║  Bebida      MIneral     árbol       Fruto       Legumbre    Color         ║
 ║  Anís        Plomo       Abedul      Manzana     Lenteja     Azul          ║
 ║  Leche       Mercurio    Pino        Pera        Garbanzo    Verde         ║
 ║  Zumo        Hierro      Roble       Sandía      Alubia      Amarillo      ║
)");
    expectCorrect(done, {34, 15});
    expectContinuePrompt(done);
    expectWrongAnswers(0);
}

TEST_F(WordClassificationTest, SecondPageHasItsOwnInstructionsAndLabelsAndEndsWithTheScore)
{
    answerPage(1);
    terminal.type("c").snapshot();
    answerPage(2);
    snapshotAndContinue();
    EXPECT_EQ(run(runWordClassification), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 2U);

    const Screen& s = terminal.snapshots[0];
    EXPECT_EQ(s.text(11, 2, 58), "    ESCRIBE AL LADO DE CADA UNA DE ESTAS  18  PALABRAS:   ");
    EXPECT_EQ(s.text(11, 3, 58), " una  'M' si es un Mueble,  o 'I' de Insecto, 'A' de Ave, ");
    EXPECT_EQ(s.text(11, 4, 58), " una 'H' si es un Hueso,'V' de Vestido o una 'J' de Juego ");
    for (int row = 2; row <= 4; ++row) {
        EXPECT_TRUE(cellsHave(s, 11, row, 58, 15, 4)) << "instruction row " << row;
    }
    EXPECT_EQ(s.text(3, 2, 8), "════════") << "the first page's wider instructions are gone";
    EXPECT_EQ(s.text(69, 2, 10), "══════════");
    for (const auto& [column, length] : {std::pair{5, 6}, {17, 7}, {29, 3}, {41, 5}, {53, 5}, {65, 7}}) {
        EXPECT_TRUE(cellsHave(s, column, 17, length, 14, 1)) << "label at column " << column;
    }
    EXPECT_EQ(trimmedRows(s, 17, 18), R"( ║  Mueble      Insecto     Ave         Hueso       Juego       Vestido       ║
 ║                                                                            ║
)");
    for (std::size_t i = 1; i <= classificationWordCount; ++i) {
        const auto& word = classificationPages[1].word(i);
        EXPECT_EQ(s.text(wordColumn(i), wordRow(i), static_cast<int>(word.size())), utf8(word));
    }
    EXPECT_EQ(s.cursor, (Position{22, 7}));

    const Screen& done = terminal.snapshots[1];
    EXPECT_EQ(trimmedRows(done, 17, 20),
              R"( ║  Mueble      Insecto     Ave         Hueso       Juego       Vestido       ║
 ║  Espejo      Avispa      Búho        Fémur       Ajedrez     Falda         ║
 ║  Silla       Hormiga     Paloma      Costilla    Parchís     Camisa        ║
 ║  Armario     Mosca       Gorrión     Cráneo      Escondite   Abrigo        ║
)");
    expectCorrect(done, {34, 15});
    expectScoreAndEndPrompt(done, 0, 0);
}

// Word 2 of page 1 is "MI": only those two capitals are right.
class WrongCodeTest : public WordClassificationTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(WrongCodeTest, CountsOneErrorAndAsksTheSameWordAgainWithoutMovingIt)
{
    terminal.typeLine("B").typeLine(GetParam()).snapshot().typeLine("MI").snapshot();
    EXPECT_EQ(run(runWordClassification), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);

    expectWrongAnswers(1);
    const Screen& retry = terminal.snapshots[0];
    EXPECT_EQ(retry.cursor, (Position{22, 8}));
    EXPECT_EQ(retry.text(22, 8, 10), std::string(10, ' '));  // the wrong text is cleared away
    EXPECT_EQ(retry.text(17, 18, 5), "     ");               // Plomo is not moved yet
    EXPECT_EQ(retry.text(5, 18, 4), "Anís");
    const Screen& next = terminal.snapshots[1];
    EXPECT_EQ(next.text(17, 18, 5), "Plomo");
    EXPECT_EQ(next.cursor, (Position{22, 9}));
}

INSTANTIATE_TEST_SUITE_P(NotExactlyTheCode, WrongCodeTest,
                         ::testing::Values("mi", "Mi", "mI", "MI ", " MI", "M", "I", "B", "A", "", "Q", "0", "MIMI",
                                           "MI.", "MIneral"));

TEST_F(WordClassificationTest, QuitOnWordTenLeavesTheRestOfThePageAndTheNextPageIsPlayedInFull)
{
    answerPage(1, 9);
    terminal.typeLine("q").snapshot().type("c");
    answerPage(2);
    snapshotAndContinue();
    EXPECT_EQ(run(runWordClassification), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    ASSERT_EQ(terminal.snapshots.size(), 2U);

    const Screen& left = terminal.snapshots[0];
    const ClassificationPage& page = classificationPages[0];
    for (std::size_t j = 10; j <= classificationWordCount; ++j) {
        SCOPED_TRACE(j);
        const Position slot = numbered(placementSlots, j);
        const auto length = static_cast<int>(page.word(j).size());
        EXPECT_EQ(left.text(slot.column, slot.row, length), std::string(length, ' '));
        EXPECT_EQ(left.text(wordColumn(j), wordRow(j), length), utf8(page.word(j))) << "still listed";
    }
    EXPECT_EQ(left.text(47, 10, 10), "q         ") << "the q stays where it was typed";
    EXPECT_EQ(left.text(47, 11, 10), std::string(10, ' '));
    EXPECT_EQ(left.text(34, 15, 10), std::string(10, ' ')) << "no CORRECTO";
    expectContinuePrompt(left);

    const Screen& done = terminal.snapshots[1];
    expectCorrect(done, {34, 15});
    expectScore(done, 0, 1);
}

TEST_F(WordClassificationTest, IsTheSecondOptionOfTheSemanticMenu)
{
    const Screen opened = openFromMenu(semanticFamily(), "2");
    EXPECT_EQ(opened.text(9, 2, 61), "     ESCRIBE AL LADO DE CADA UNA DE ESTAS  18  PALABRAS:     ");
    EXPECT_EQ(opened.text(10, 7, 4), "Anís");
}

// In words each field names the word it classifies.
TEST_F(WordClassificationTest, InWordsEachFieldNamesItsWord)
{
    terminal.typeLine("B");
    EXPECT_EQ(run(runWordClassification), exit_code::endOfInput);
    EXPECT_TRUE(saysInOrder(terminal.pageWords,
                            {"Anís (q para saltar la página): B", "Correcto.", "Plomo (q para saltar la página):"}));
}

}  // namespace
}  // namespace torvane::testing
