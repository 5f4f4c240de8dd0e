#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "shell/globals.hpp"
#include "shell/numbered.hpp"
#include "spelling/text_correction.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing {
namespace {

constexpr std::string_view feedbackText = "   * CORRECTO *   ";
constexpr int passageColumn = 20;
constexpr int passageRow = 10;

// A passage line as the screen shows it: UTF-8, padded to 45 columns.
std::string shownLine(std::string_view cp437)
{
    const std::string text = cp437ToUtf8(cp437);
    return text + blanks(correctionLineWidth - cp437.size());
}

// The passage as it stands once the given number of words are corrected: each
// correction was typed over its slot, which had been blanked to ten columns.
std::array<std::string, correctionLineCount> correctedPassage(const CorrectionPage& page, std::size_t corrected)
{
    std::array<std::string, correctionLineCount> lines;
    for (std::size_t l = 0; l < correctionLineCount; ++l) {
        lines[l] = std::string(page.passage[l]);
        lines[l].resize(correctionLineWidth, ' ');
    }
    for (std::size_t i = 0; i < corrected; ++i) {
        const Position place = page.correctionPlaces[i];
        std::string slot(page.correctionCorrectWords[i].view());
        slot.resize(correctionSlotWidth, ' ');
        lines[static_cast<std::size_t>(place.row - passageRow)].replace(
            static_cast<std::size_t>(place.column - passageColumn), correctionSlotWidth, slot);
    }
    return lines;
}

class TextCorrection : public ExerciseTest {
protected:
    void answerPage(const CorrectionPage& page, bool snapshots = false)
    {
        for (const CorrectionWord& word : page.correctionCorrectWords) {
            if (snapshots) {
                terminal.snapshot();
            }
            terminal.typeLine(word.view());
        }
    }

    static void expectHeadingAndRectangle(const Screen& shown)
    {
        EXPECT_EQ(shown.text(23, 2, 34), " CORRIGE ESTE TEXTO EN MAYúSCULAS ");
        EXPECT_EQ(shown.text(23, 3, 34), " ******************************** ");
        EXPECT_TRUE(cellsHave(shown, 23, 2, 34, blue, black));
        EXPECT_TRUE(cellsHave(shown, 23, 3, 34, blue, black));
        EXPECT_EQ(shown.text(22, 2, 1), "═");  // the frame on both sides of the heading
        EXPECT_EQ(shown.text(57, 2, 1), "═");
        const std::string shade = "▒";
        std::string edge;
        for (int c = 15; c <= 65; ++c) {
            edge += shade;
        }
        EXPECT_EQ(shown.text(15, 8, 51), edge);
        EXPECT_EQ(shown.text(15, 18, 51), edge);
        EXPECT_TRUE(cellsHave(shown, 15, 8, 51, green, black));
        EXPECT_TRUE(cellsHave(shown, 15, 18, 51, green, black));
        for (int row = 9; row <= 17; ++row) {
            EXPECT_EQ(shown.text(15, row, 1), shade) << "row " << row;
            EXPECT_EQ(shown.text(65, row, 1), shade) << "row " << row;
            EXPECT_TRUE(cellsHave(shown, 15, row, 1, green, black));
            EXPECT_TRUE(cellsHave(shown, 65, row, 1, green, black));
            EXPECT_EQ(shown.text(16, row, 4), blanks(4));
            EXPECT_EQ(shown.text(66, row, 13), blanks(13));
        }
    }

    // The passage with its first `corrected` words corrected: letters of the
    // marked words and their corrections in white, every other letter yellow.
    static void expectPassage(const Screen& shown, const CorrectionPage& page, std::size_t corrected)
    {
        const auto lines = correctedPassage(page, corrected);
        for (std::size_t l = 0; l < correctionLineCount; ++l) {
            const int row = passageRow + static_cast<int>(l);
            EXPECT_EQ(shown.text(passageColumn, row, static_cast<int>(correctionLineWidth)), shownLine(lines[l]))
                << "row " << row;
            for (std::size_t c = 0; c < page.passage[l].size(); ++c) {
                const int column = passageColumn + static_cast<int>(c);
                if (lines[l][c] == ' ') {
                    continue;
                }
                bool marked = false;
                for (std::size_t i = 0; i < correctionWordCount; ++i) {
                    const Position place = page.correctionPlaces[i];
                    const std::size_t length =
                        (i < corrected ? page.correctionCorrectWords[i] : page.correctionWrongWords[i]).size();
                    marked = marked || (place.row == row && column >= place.column &&
                                        column < place.column + static_cast<int>(length));
                }
                EXPECT_TRUE(cellsHave(shown, column, row, 1, marked ? white : yellow, black));
            }
        }
    }

    static void expectNoFeedback(const Screen& shown) { EXPECT_EQ(shown.text(3, 20, 76), blanks(76)); }

    static void expectFeedback(const Screen& shown)
    {
        EXPECT_EQ(shown.text(31, 20, 18), feedbackText);
        EXPECT_TRUE(cellsHave(shown, 31, 20, 18, red, brown, true));
        EXPECT_EQ(shown.text(3, 20, 28), blanks(28));
        EXPECT_EQ(shown.text(49, 20, 30), blanks(30));
    }
};

TEST_F(TextCorrection, FirstPageMarksFiveWordsAndCorrectsThemInPlaceOneAfterTheOther)
{
    const CorrectionPage& page = correctionPages[0];
    answerPage(page, true);
    terminal.snapshot();  // at the continue prompt
    EXPECT_EQ(run(runTextCorrection), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 6U);

    const Screen& first = terminal.snapshots[0];
    expectHeadingAndRectangle(first);
    EXPECT_EQ(first.text(20, 25, 40), " Teclear  'q' para salir de esta página ");
    EXPECT_EQ(first.text(20, 10, 30), "MI HERMANA TUBO       LA MALLO");
    EXPECT_EQ(first.text(20, 12, 43), "OBAS      DE DANZA CLáSICA. SUS ZAPATILLAS,");
    EXPECT_EQ(first.text(20, 16, 33), "BRAZOS. ¡BAILó COMO UNA ESTRELLA!");
    expectPassage(first, page, 0);
    EXPECT_TRUE(cellsHave(first, 31, 10, 10, white, black));  // the first field, over its slot
    EXPECT_TRUE(cellsHave(first, 20, 10, 11, yellow, black));
    EXPECT_TRUE(cellsHave(first, 45, 10, 5, white, black));
    EXPECT_EQ(first.cursor, (Position{31, 10}));
    expectNoFeedback(first);

    const Position places[] = {{45, 10}, {20, 12}, {20, 13}, {20, 15}};
    for (std::size_t s = 1; s <= 4; ++s) {
        SCOPED_TRACE("after correction " + std::to_string(s));
        const Screen& shown = terminal.snapshots[s];
        expectPassage(shown, page, s);
        EXPECT_EQ(shown.cursor, places[s - 1]);
        expectNoFeedback(shown);
    }
    EXPECT_EQ(terminal.snapshots[1].text(20, 10, 30), "MI HERMANA TUVO       LA MALLO");
    EXPECT_EQ(terminal.snapshots[4].text(20, 13, 17), "HECHAS    DE RASO");

    const Screen& done = terminal.snapshots[5];
    expectPassage(done, page, 5);
    EXPECT_EQ(done.text(20, 10, 30), "MI HERMANA TUVO       LA MAYOR");
    EXPECT_EQ(done.text(20, 15, 19), "RECTITUD  EN LA ESP");
    expectFeedback(done);
    expectContinuePrompt(done);
    expectWrongAnswers(0);
    EXPECT_EQ(itemColumn, 65);  // where the rectangle's drawing loops leave them
    EXPECT_EQ(itemRow, 18);
}

// Heard, each field names the word it corrects.
TEST_F(TextCorrection, EachFieldInWordsNamesTheWordToCorrect)
{
    terminal.typeLine("TUVO");
    EXPECT_EQ(run(runTextCorrection), exit_code::endOfInput);
    std::vector<std::string> fields;
    for (const Thought& thought : terminal.pageWords.thoughts) {
        if (thought.kind == ThoughtKind::field) {
            fields.push_back(utf8(thought.words) + (thought.typed.empty() ? "" : " " + thought.typed));
        }
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"Corrige «TUBO» (q para saltar la página): TUVO",
                                                "Corrige «MALLO» (q para saltar la página):"}));
}

TEST_F(TextCorrection, EveryPageOpensWithItsMarkedPassageAndEndsWithItsFeedbackThenTheScore)
{
    for (const CorrectionPage& page : correctionPages) {
        terminal.snapshot();
        answerPage(page);
        snapshotAndContinue();
    }
    EXPECT_EQ(run(runTextCorrection), std::nullopt);
    ASSERT_EQ(terminal.snapshots.size(), 2 * correctionPageCount);
    for (std::size_t p = 0; p < correctionPageCount; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const Screen& opening = terminal.snapshots[2 * p];
        expectHeadingAndRectangle(opening);
        expectPassage(opening, correctionPages[p], 0);
        EXPECT_EQ(opening.cursor, correctionPages[p].correctionPlaces[0]);
        expectNoFeedback(opening);
        EXPECT_EQ(opening.text(3, 23, 76), blanks(76));

        const Screen& done = terminal.snapshots[2 * p + 1];
        expectPassage(done, correctionPages[p], correctionWordCount);
        expectFeedback(done);
    }
    const Screen& last = terminal.snapshots.back();
    EXPECT_EQ(last.text(20, 10, 45), "SE LLAMA     BIOSFERA A LA PARTE DE LA TIERRA");
    EXPECT_EQ(last.text(20, 16, 32), "HACEN HABITABLE NUESTRO PLANETA.");
    expectScoreAndEndPrompt(last, 0, 0);
}

TEST_F(TextCorrection, QOnTheFirstWordLeavesAllFiveMarkedAndShowsTheNextPage)
{
    terminal.typeLine("q").snapshot().type("c").snapshot();
    EXPECT_EQ(run(runTextCorrection), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const CorrectionPage& page = correctionPages[0];
    const Screen& left = terminal.snapshots[0];
    // The "q" was typed over the first letter of the first word.
    EXPECT_EQ(left.text(31, 10, 10), "qUBO      ");
    for (std::size_t i = 0; i < correctionWordCount; ++i) {
        const Position place = page.correctionPlaces[i];
        const std::string_view word = page.correctionWrongWords[i];
        if (i > 0) {
            EXPECT_EQ(left.text(place.column, place.row, static_cast<int>(word.size())), word);
        }
        EXPECT_TRUE(cellsHave(left, place.column, place.row, static_cast<int>(word.size()), white, black)) << word;
    }
    EXPECT_TRUE(cellsHave(left, 20, 12, 4, white, black));
    EXPECT_TRUE(cellsHave(left, 30, 12, 13, yellow, black));
    expectNoFeedback(left);
    expectContinuePrompt(left);
    EXPECT_EQ(pageSkipCount, 1);
    EXPECT_EQ(errorCount, 0);

    const Screen& next = terminal.snapshots[1];
    expectHeadingAndRectangle(next);
    expectPassage(next, correctionPages[1], 0);
    EXPECT_EQ(next.cursor, (Position{41, 11}));
}

TEST_F(TextCorrection, QOnALaterWordKeepsTheCorrectionsMadeAndTheRestMarked)
{
    const CorrectionPage& page = correctionPages[0];
    terminal.typeLine("TUVO").typeLine("MAYOR").typeLine("q").snapshot();
    EXPECT_EQ(run(runTextCorrection), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 1U);
    const Screen& left = terminal.snapshots[0];
    EXPECT_EQ(left.text(20, 10, 30), "MI HERMANA TUVO       LA MAYOR");
    EXPECT_EQ(left.text(20, 12, 10), "qBAS      ");
    EXPECT_EQ(left.text(20, 13, 5), "ECHAS");
    EXPECT_EQ(left.text(20, 15, 7), "RETITUD");
    EXPECT_TRUE(cellsHave(left, 20, 13, 5, white, black));
    EXPECT_TRUE(cellsHave(left, 20, 15, 7, white, black));
    expectNoFeedback(left);
    EXPECT_EQ(pageSkipCount, 1);
    (void)page;
}

TEST_F(TextCorrection, ALongWrongAttemptStaysInItsSlotAndTheWordIsShownAgain)
{
    // Sixteen characters: the slot takes ten of them, the other six ring the
    // bell, and the passage beside the slot is never written over.
    terminal.snapshot().typeLine("ABCDEFGHIJKLMNOP").snapshot().typeLine("TUVO").snapshot();
    EXPECT_EQ(run(runTextCorrection), exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 3U);
    const Screen& before = terminal.snapshots[0];
    const Screen& retry = terminal.snapshots[1];
    EXPECT_EQ(retry.text(31, 10, 10), "TUBO      ");
    EXPECT_TRUE(cellsHave(retry, 31, 10, 10, white, black));
    EXPECT_EQ(retry.text(41, 10, 30), before.text(41, 10, 30));
    EXPECT_EQ(retry.cursor, (Position{31, 10}));
    EXPECT_EQ(terminal.bellCount, 6);
    EXPECT_EQ(terminal.snapshots[2].text(31, 10, 4), "TUVO");
    expectWrongAnswers(1);
}

// A typed answer that is not exactly the correction of the first word.
struct NearMiss {
    std::string_view name;
    std::string_view typed;
};

void PrintTo(const NearMiss& miss, std::ostream* out) { *out << '"' << cp437ToUtf8(miss.typed) << '"'; }

class TextCorrectionExactness : public TextCorrection, public ::testing::WithParamInterface<NearMiss> {};

TEST_P(TextCorrectionExactness, CountsOneErrorAndAsksTheSameWordAgainOverItsSlot)
{
    const CorrectionPage& page = correctionPages[0];
    terminal.typeLine(GetParam().typed).snapshot().typeLine("TUVO").snapshot();
    EXPECT_EQ(run([&] {
                  drawTextCorrectionHeading();
                  drawCorrectionPassage(page.passage);
                  askCorrectionPage(page.correctionCorrectWords, page.correctionWrongWords, page.correctionPlaces);
              }),
              exit_code::endOfInput);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& retry = terminal.snapshots[0];
    EXPECT_EQ(retry.text(31, 10, 10), "TUBO      ");
    EXPECT_TRUE(cellsHave(retry, 31, 10, 10, white, black));
    EXPECT_EQ(retry.cursor, (Position{31, 10}));
    if (GetParam().typed.size() <= 14) {
        EXPECT_EQ(retry.text(45, 10, 5), "MALLO");  // a longer attempt runs over it
    }
    expectNoFeedback(retry);
    EXPECT_EQ(terminal.snapshots[1].text(31, 10, 4), "TUVO");
    EXPECT_EQ(terminal.snapshots[1].cursor, (Position{45, 10}));
    expectWrongAnswers(1);
    EXPECT_EQ(pageSkipCount, 0);
}

INSTANTIATE_TEST_SUITE_P(NotTheCorrection, TextCorrectionExactness,
                         ::testing::Values(NearMiss{"SmallLetters", "tuvo"}, NearMiss{"Capitalised", "Tuvo"},
                                           NearMiss{"TheMisspellingItself", "TUBO"}, NearMiss{"Empty", ""},
                                           NearMiss{"TrailingBlank", "TUVO "}, NearMiss{"LeadingBlank", " TUVO"},
                                           NearMiss{"NextCorrection", "MAYOR"}, NearMiss{"CapitalQ", "Q"},
                                           NearMiss{"QAndBlank", "q "},
                                           // Cut to fifteen characters, this is still not the word.
                                           NearMiss{"WordAndTwelveBlanks", "TUVO            "}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TextCorrection, TheSameWrongAnswerCountsEveryTime)
{
    terminal.typeLine("TUBO").typeLine("TUBO").typeLine("TUBO").typeLine("q");
    EXPECT_EQ(run(runTextCorrection), exit_code::endOfInput);
    expectWrongAnswers(3);
    EXPECT_EQ(pageSkipCount, 1);
}

// In words the passage is one text over its rows, the marked words one list
// after it, and each field names the word it corrects.
TEST_F(TextCorrection, InWordsEachFieldNamesTheWordItCorrects)
{
    terminal.typeLine("TUVO");
    EXPECT_EQ(run(runTextCorrection), exit_code::endOfInput);
    EXPECT_TRUE(saysInOrder(terminal.pageWords, {"MI HERMANA TUBO LA MALLO ALEGRíA DE SU VIDA CUANDO BAILó DOS OBAS DE "
                                                 "DANZA CLáSICA. SUS ZAPATILLAS, ECHAS DE RASO, TENíAN LA PUNTA DURA. "
                                                 "LA PROFESORA LE PEDíA SIEMPRE MUCHA RETITUD EN LA ESPALDA Y SUAVIDAD "
                                                 "EN LOS BRAZOS. ¡BAILó COMO UNA ESTRELLA!",
                                                 "Palabras para corregir: TUBO, MALLO, OBAS, ECHAS y RETITUD.",
                                                 "Corrige «TUBO» (q para saltar la página): TUVO", "Correcto.",
                                                 "Corrige «MALLO» (q para saltar la página):"}));
    EXPECT_TRUE(neverSays(terminal.pageWords, "TUBO"));
}

}  // namespace
}  // namespace torvane::testing
