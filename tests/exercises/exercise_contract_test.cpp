// The exercise contract: what every exercise shares, checked once per row of
// one table. A new exercise adds its row: its entry and the right answers of
// each of its pages, as the pupil types them.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ansi/reader_renderer.hpp"
#include "ansi/renderer.hpp"
#include "console/cp437.hpp"
#include "console/utf8.hpp"
#include "console/words.hpp"
#include "logic/analogies.hpp"
#include "logic/crosswords.hpp"
#include "logic/dominoes.hpp"
#include "logic/letter_series.hpp"
#include "logic/problems_with_numbers.hpp"
#include "logic/problems_without_numbers.hpp"
#include "logic/syllogisms.hpp"
#include "operational/counting_backwards.hpp"
#include "operational/dates.hpp"
#include "operational/fractions.hpp"
#include "operational/measures.hpp"
#include "operational/multiply_divide.hpp"
#include "operational/number_sequences.hpp"
#include "operational/roman_numerals.hpp"
#include "semantic/definitions.hpp"
#include "semantic/look_alike_words.hpp"
#include "semantic/masculine_feminine.hpp"
#include "semantic/proverbs.hpp"
#include "semantic/verb_forms.hpp"
#include "semantic/word_classification.hpp"
#include "semantic/word_exclusion.hpp"
#include "shell/family_menu.hpp"
#include "shell/numbered.hpp"
#include "spelling/accents_1.hpp"
#include "spelling/accents_2.hpp"
#include "spelling/missing_letters.hpp"
#include "spelling/ordinal_numbers.hpp"
#include "spelling/singular_plural.hpp"
#include "spelling/spelling_choice.hpp"
#include "spelling/text_correction.hpp"
#include "support/exercise_steps.hpp"
#include "support/quits_per_page.hpp"
#include "support/vterm_screen.hpp"

namespace torvane::testing {
namespace {

// The lines typed on each page, in code page 437, page after page.
using PageAnswers = std::vector<std::vector<std::string>>;

struct ExerciseRow {
    std::string_view name;
    ExerciseEntry run;
    // As the results name it ("ortografia-3"): how many "q" leave one of
    // its pages, each counting one skipped page, is the shared contract's.
    std::string_view identifier;
    PageAnswers (*rightAnswers)();
};

void PrintTo(const ExerciseRow& row, std::ostream* out) { *out << row.name; }

// A page's answers as typed, from anything that lists them in asking order.
template <class Answers>
std::vector<std::string> lines(const Answers& answers)
{
    std::vector<std::string> typedLines;
    for (const auto& answer : answers) {
        typedLines.push_back(typedText(answer));
    }
    return typedLines;
}

// Each page of a table, its answers given by `answersOf(page)`.
template <class Pages, class AnswersOf>
PageAnswers eachPage(const Pages& pages, AnswersOf answersOf)
{
    PageAnswers result;
    for (const auto& page : pages) {
        result.push_back(lines(answersOf(page)));
    }
    return result;
}

// One answer a page: a table of keys.
template <class Keys>
PageAnswers onePerPage(const Keys& keys)
{
    PageAnswers result;
    for (const auto& key : keys) {
        result.push_back({typedText(key)});
    }
    return result;
}

// Pages 1 to `count` of a word list.
template <class PageOf>
PageAnswers wordListPages(std::size_t count, PageOf pageOf)
{
    PageAnswers result;
    for (std::size_t p = 1; p <= count; ++p) {
        result.push_back(lines(pageOf(p)));
    }
    return result;
}

// Writing pages take their items' answers, choice pages their two keys.
PageAnswers numberExerciseAnswers(const NumberWritingSet& set, std::span<const ChoicePage> choices,
                                  std::span<const NumberExercisePage> order)
{
    PageAnswers result;
    for (const NumberExercisePage& page : order) {
        result.emplace_back();
        if (page.isWriting()) {
            for (std::size_t k = page.first; k <= page.last; ++k) {
                result.back().push_back(typedText(numbered(set.answers, k)));
            }
        } else {
            for (const ChoiceQuestion& question : choices[page.choice - 1U].questions) {
                result.back().push_back(typedText(question.key));
            }
        }
    }
    return result;
}

// clang-format off
const ExerciseRow exercises[] = {
    // spelling
    {"SpellingChoice", runSpellingChoice, "ortografia-1", [] {
        return eachPage(spellingChoicePages, [](const SpellingChoicePage& page) {
            std::vector<std::string_view> keys;
            for (std::size_t t = 1; t <= triplesPerPage; ++t) {
                keys.push_back(numbered(spellingChoiceWords, page.keyWord(t)));
            }
            return keys;
        });
    }},
    {"SingularPlural", runSingularPlural, "ortografia-2", [] {
        return wordListPages(singularPluralPageCount, [](std::size_t p) { return numbered(singularPluralAnswers, p); });
    }},
    {"TextCorrection", runTextCorrection, "ortografia-3", [] {
        return eachPage(correctionPages, [](const CorrectionPage& page) { return page.correctionCorrectWords; });
    }},
    {"OrdinalNumbers", runOrdinalNumbers, "ortografia-4", [] {
        return numberExerciseAnswers(ordinalSet, ordinalChoicePages, ordinalPageOrder);
    }},
    {"Accents1", runAccents1, "ortografia-5", [] {
        return wordListPages(accents1PageCount, [](std::size_t p) { return wordListPage(accents1Answers, p); });
    }},
    {"Accents2", runAccents2, "ortografia-6", [] {
        return eachPage(accents2Pages, [](const Accents2Page& page) { return page.accents2Letters; });
    }},
    {"MissingLetters", runMissingLetters, "ortografia-7", [] {
        return eachPage(missingLetterPages, [](const MissingLetterPage& page) { return page.missingLetterAnswers; });
    }},
    // semantic
    {"WordExclusion", runWordExclusion, "semantica-1", [] {
        return eachPage(exclusionPages, [](const ExclusionPage& page) { return page.oddWordNumbers; });
    }},
    {"WordClassification", runWordClassification, "semantica-2", [] {
        return eachPage(classificationPages, [](const ClassificationPage& page) { return page.categoryCodes; });
    }},
    {"LookAlikeWords", runLookAlikeWords, "semantica-3", [] {
        return eachPage(lookAlikePages, [](const LookAlikePage& page) { return page.lookAlikeAnswers; });
    }},
    {"MasculineFeminine", runMasculineFeminine, "semantica-4", [] {
        return wordListPages(masculineFemininePageCount,
                             [](std::size_t p) { return wordListPage(masculineFeminineAnswers, p); });
    }},
    {"VerbForms", runVerbForms, "semantica-5", [] {
        return eachPage(verbFormPages, [](const PhrasePage& page) { return page.phraseAnswers; });
    }},
    {"Definitions", runDefinitions, "semantica-6", [] {
        return eachPage(definitionPages, [](const PhrasePage& page) { return page.phraseAnswers; });
    }},
    {"Proverbs", runProverbs, "semantica-7", [] { return onePerPage(proverbKeys); }},
    // operational
    {"NumberSequences", runNumberSequences, "operaciones-1", [] {
        return eachPage(sequencePages, [](const SequencePage& page) { return page.answers; });
    }},
    {"CountingBackwards", runCountingBackwards, "operaciones-2", [] {
        return eachPage(countdownPages, [](const CountdownPage& page) { return page.terms; });
    }},
    {"MultiplyDivide", runMultiplyDivide, "operaciones-3", [] {
        return eachPage(problemPairs, [](const ProblemPair& pair) {
            return std::vector<std::int16_t>{pair.missingFactor, pair.divisor};
        });
    }},
    {"RomanNumerals", runRomanNumerals, "operaciones-4", [] {
        return numberExerciseAnswers(romanSet, romanChoicePages, romanPageOrder);
    }},
    {"Fractions", runFractions, "operaciones-5", [] {
        return eachPage(fractionPages, [](const FractionPage& page) { return page.answers; });
    }},
    {"Measures", runMeasures, "operaciones-6", [] {
        return eachPage(measureItems, [](const QuestionItem& item) { return std::vector{item.answer.view()}; });
    }},
    {"Dates", runDates, "operaciones-7", [] {
        return eachPage(dateItems, [](const QuestionItem& item) { return std::vector{item.answer.view()}; });
    }},
    // logic
    {"Dominoes", runDominoes, "logica-1", [] {
        return eachPage(dominoPages, [](const DominoPage& page) { return page.blankAnswers; });
    }},
    {"Crosswords", runCrosswords, "logica-2", [] { return onePerPage(crossingAnswers); }},
    {"Analogies", runAnalogies, "logica-3", [] {
        PageAnswers pages;
        for (std::size_t n = 1; n <= analogyCount; n += 2) {
            pages.push_back({typedText(numbered(analogyKeys, n)), typedText(numbered(analogyKeys, n + 1))});
        }
        return pages;
    }},
    {"ProblemsWithoutNumbers", runProblemsWithoutNumbers, "logica-4", [] { return onePerPage(problemsWithoutNumbers.problemKeys); }},
    {"LetterSeries", runLetterSeries, "logica-5", [] {
        return eachPage(seriesPages, [](const SeriesPage& page) {
            std::vector<std::string_view> letters;
            for (const auto& series : page.seriesAnswers) {
                for (const SeriesLetter& letter : series) {
                    letters.push_back(letter);
                }
            }
            return letters;
        });
    }},
    {"ProblemsWithNumbers", runProblemsWithNumbers, "logica-6", [] { return onePerPage(problemsWithNumbers.problemKeys); }},
    {"Syllogisms", runSyllogisms, "logica-7", [] { return onePerPage(syllogismKeys); }},
};
// clang-format on

class ExerciseContract : public ExerciseTest, public ::testing::WithParamInterface<ExerciseRow> {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        pages = GetParam().rightAnswers();
        ASSERT_FALSE(pages.empty());
    }

    void typePage(const std::vector<std::string>& answers) { typeLines(answers); }

    // The prompt after a page: a snapshot of the screen as it waits, then "c".
    void continueAfterPage() { snapshotAndContinue(); }

    // Runs the exercise; it must come back by itself, every key used.
    void runToTheEnd()
    {
        ASSERT_EQ(run(GetParam().run), std::nullopt) << "the exercise did not return with the keys it was given";
        EXPECT_TRUE(terminal.finished()) << terminal.pendingKeys() << " keys left unread";
    }

    // One snapshot per page: each but the last shows the continue prompt,
    // the last the score line and the end-of-test prompt, so no continue
    // prompt ever stands between the last page and the score.
    void expectPromptsAndScore(int errors, int skips)
    {
        ASSERT_EQ(terminal.snapshots.size(), pages.size());
        for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
            SCOPED_TRACE("after page " + std::to_string(p + 1));
            expectContinuePrompt(terminal.snapshots[p]);
        }
        expectScoreAndEndPrompt(terminal.snapshots.back(), errors, skips);
        EXPECT_EQ(errorCount, errors);
        EXPECT_EQ(pageSkipCount, skips);
    }

    PageAnswers pages;
};

TEST_P(ExerciseContract, AllRightAfterAnEarlierExerciseScoresNoErrorsAndNoSkips)
{
    errorCount = 5;  // as an earlier exercise left them
    pageSkipCount = 3;
    for (const auto& page : pages) {
        typePage(page);
        continueAfterPage();
    }
    runToTheEnd();
    expectPromptsAndScore(0, 0);
    EXPECT_TRUE(terminal.tones.empty());
}

TEST_P(ExerciseContract, QOnEveryPageSkipsEachPage)
{
    for (std::size_t p = 0; p < pages.size(); ++p) {
        typeQuits(quitsPerPage(GetParam().identifier));
        continueAfterPage();
    }
    runToTheEnd();
    expectPromptsAndScore(0, static_cast<int>(pages.size()) * quitsPerPage(GetParam().identifier));
}

TEST_P(ExerciseContract, OneWrongAnswerIsOneErrorAndOneTone)
{
    terminal.typeLine("#");  // no answer of any exercise, and no number
    for (const auto& page : pages) {
        typePage(page);
        continueAfterPage();
    }
    runToTheEnd();
    expectPromptsAndScore(1, 0);
    ASSERT_EQ(terminal.tones.size(), 1U);
    EXPECT_EQ(terminal.tones[0].hz, 100);
}

TEST_P(ExerciseContract, QOnTheLastPageGoesStraightToTheScore)
{
    for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
        typePage(pages[p]);
        continueAfterPage();
    }
    typeQuits(quitsPerPage(GetParam().identifier));
    continueAfterPage();
    runToTheEnd();
    expectPromptsAndScore(0, quitsPerPage(GetParam().identifier));
}

// Typed far past its field, an answer stays in it: the echo stops at the
// field's capacity, touches nothing beyond the answer's row or the frame, and
// the next attempt's clearing text leaves nothing of it.
TEST_P(ExerciseContract, AnAnswerTypedPastItsFieldStaysInIt)
{
    constexpr char mark = '~';  // no page shows it
    int answers = 0;
    for (const auto& page : pages) {
        for (const std::string& answer : page) {
            terminal.snapshot().type(std::string(130, mark)).snapshot().typeLine("").snapshot().typeLine(answer);
            ++answers;
        }
        terminal.type("c");
    }
    runToTheEnd();
    EXPECT_EQ(errorCount, answers);
    ASSERT_EQ(terminal.snapshots.size(), static_cast<std::size_t>(answers) * 3);
    const auto marks = [](const Screen& screen) {
        int count = 0;
        for (int row = 1; row <= Screen::rows; ++row) {
            for (int column = 1; column <= Screen::columns; ++column) {
                count += screen.at(column, row).character == mark ? 1 : 0;
            }
        }
        return count;
    };
    for (std::size_t a = 0; a < static_cast<std::size_t>(answers); ++a) {
        SCOPED_TRACE("answer " + std::to_string(a + 1));
        const Screen& before = terminal.snapshots[3 * a];
        const Screen& typed = terminal.snapshots[3 * a + 1];
        const Screen& retried = terminal.snapshots[3 * a + 2];
        EXPECT_GE(marks(typed), 1);
        for (int row = 1; row <= Screen::rows; ++row) {
            for (int column = 1; column <= Screen::columns; ++column) {
                if (typed.at(column, row) == before.at(column, row)) {
                    continue;
                }
                EXPECT_EQ(row, before.cursor.row) << "column " << column << " changed";
                EXPECT_TRUE(column > 2 && column < 79) << "the frame changed at row " << row;
            }
        }
        EXPECT_EQ(marks(retried), 0) << "the clearing text at " << before.cursor.column << "," << before.cursor.row
                                     << " leaves " << marks(retried) << " of " << marks(typed) << " typed characters";
    }
}

// The words of a code page 437 text: its runs of two letters or digits or
// more, but the one that touches column `skipped` (from 1).
std::vector<std::string> wordsIn(std::string_view text, int skipped = 0)
{
    std::vector<std::string> found;
    std::string word;
    const auto wordCharacter = [](std::uint8_t c) {
        return (c >= '0' && c <= '9') || isCapitalLetter(c) || isSmallLetter(c);
    };
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && wordCharacter(static_cast<std::uint8_t>(text[i]))) {
            word += text[i];
            continue;
        }
        const auto first = static_cast<int>(i - word.size()) + 1;
        const bool touched = skipped >= first - 1 && skipped <= static_cast<int>(i) + 1;
        if (word.size() >= 2 && !touched) {
            found.push_back(word);
        }
        word.clear();
    }
    return found;
}

// A grid row as code page 437 bytes.
std::string cp437Row(const Screen& screen, int row)
{
    std::string out;
    for (int column = 1; column <= Screen::columns; ++column) {
        out += static_cast<char>(screen.at(column, row).character);
    }
    return out;
}

// The line a thought is written as in the reader mode, in code page 437.
std::string lineOf(const Thought& thought)
{
    return thought.kind == ThoughtKind::field ? thought.words + " " + thought.typed : thought.words;
}

// Frames (U+2500-U+257F), blocks and shades (U+2580-U+259F) in UTF-8 bytes.
bool hasFrameBlockOrShade(std::string_view utf8Bytes)
{
    for (std::size_t i = 0; i + 2 < utf8Bytes.size(); ++i) {
        if (static_cast<std::uint8_t>(utf8Bytes[i]) == 0xE2 &&
            (static_cast<std::uint8_t>(utf8Bytes[i + 1]) == 0x94 || static_cast<std::uint8_t>(utf8Bytes[i + 1]) == 0x95 ||
             static_cast<std::uint8_t>(utf8Bytes[i + 1]) == 0x96)) {
            return true;
        }
    }
    return false;
}

// Every control sequence is a cursor move or an erase: no colour, no blink.
bool onlyMovesAndErases(std::string_view bytes)
{
    for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos; at = bytes.find("\x1b[", at + 1)) {
        const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
        if (end == std::string_view::npos || (bytes[end] != 'H' && bytes[end] != 'J')) {
            return false;
        }
    }
    return true;
}

// In the reader mode, as a screen reader meets it, with wrong answers, right
// ones and a skipped page: at every wait for a key the cursor of a real
// terminal stands at the end of the line being answered (the field with
// what is typed so far, or the prompt of a key), every word the grid shows
// inside the frame is among the page's words, and nothing written has a
// frame, a block, a shade or a colour.
TEST_P(ExerciseContract, InReaderModeTheCursorIsWhereThePupilActsAndTheWordsHoldThePage)
{
    VtermScreen reader(Screen::columns, Screen::rows);
    ReaderRenderer renderer;
    renderer.setWindow(Screen::columns, Screen::rows);
    int waits = 0;
    std::vector<Position> fields;  // where the page's fields start on the grid
    long fieldsPage = -1;
    terminal.waitingForKey = [&] {
        ++waits;
        const PageWords& words = terminal.pageWords;
        const std::string bytes = renderer.render(words);
        EXPECT_FALSE(hasFrameBlockOrShade(bytes)) << "at wait " << waits;
        EXPECT_TRUE(onlyMovesAndErases(bytes)) << "at wait " << waits;
        reader.feed(bytes);
        ASSERT_FALSE(words.thoughts.empty()) << "a wait with no words, at wait " << waits;
        ASSERT_LT(words.focus, 0) << "an exercise page has no menu";
        // The cursor is at the end of the last line, on its last row.
        // The words as the reader mode writes them, capitals as Spanish writes
        // them; what is typed as typed.
        const Thought& last = words.thoughts.back();
        std::string line = spanishUtf8(last.words);
        if (last.kind == ThoughtKind::field) {
            line.append(1, ' ').append(utf8(last.typed));
        }
        const Position cursor = reader.cursor();
        const std::string shown = reader.rowText(cursor.row);
        std::string upToCursor;
        int counted = 0;
        for (std::size_t i = 0; i < shown.size() && counted < cursor.column - 1; ++i) {
            upToCursor += shown[i];
            if (i + 1 == shown.size() || (static_cast<std::uint8_t>(shown[i + 1]) & 0xC0U) != 0x80U) {
                ++counted;  // the last byte of a character
            }
        }
        EXPECT_TRUE(line.size() >= upToCursor.size() && line.ends_with(upToCursor) && !upToCursor.empty())
            << "wait " << waits << ": the cursor at column " << cursor.column << " of \"" << shown
            << "\", not at the end of \"" << line << "\"";
        if (words.page != fieldsPage) {
            fields.clear();
            fieldsPage = words.page;
        }
        if (words.thoughts.back().kind == ThoughtKind::field) {
            const Position at = terminal.shown.cursor;
            fields.push_back({at.column - static_cast<int>(words.thoughts.back().typed.size()), at.row});
        }
        // Every word inside the frame is said; the score says its own sentence.
        std::string said;
        bool score = false;
        for (const Thought& thought : words.thoughts) {
            said.append(1, ' ').append(lineOf(thought)).append(1, ' ');
            score = score || thought.kind == ThoughtKind::score;
        }
        // "CORRECTO" on the grid is the outcome's "Correcto.": letters are
        // compared whatever their case.
        const auto small = [](std::string text) {
            for (char& c : text) {
                c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            }
            return text;
        };
        said = small(said);
        for (int row = 1; row < Screen::rows; ++row) {
            if (score && row == 21) {
                continue;
            }
            // A word typed into is the field's, whose letters may still show
            // what stood there before (a word to correct typed over).
            int typing = 0;
            for (const Position field : fields) {
                typing = field.row == row ? field.column : typing;
            }
            // The Enter key drawn on the grid ("<RETURN>") is said by its name.
            for (const std::string& word : wordsIn(withKeysNamed(cp437Row(terminal.shown, row)), typing)) {
                EXPECT_NE(said.find(small(word)), std::string::npos)
                    << "wait " << waits << ": \"" << utf8(word) << "\" of row " << row << " is not said";
            }
        }
    };
    terminal.typeLine("#");
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p == 1) {
            typeQuits(quitsPerPage(GetParam().identifier));
        } else {
            typePage(pages[p]);
        }
        continueAfterPage();
    }
    runToTheEnd();
    EXPECT_GT(waits, 0);
}

// The first small accented letter of an answer (á, é, í, ó, ú, ü), and
// whether it stands in a word of capitals (two letters at least, the others
// all capitals), where its capital stands for it; npos where it has none.
struct AccentedLetter {
    std::size_t at = std::string::npos;
    bool inWordOfCapitals = false;
};

AccentedLetter firstAccentedLetter(std::string_view answer)
{
    static constexpr std::string_view accented = "áéíóúü"_cp;
    AccentedLetter found;
    found.at = answer.find_first_of(accented);
    if (found.at == std::string_view::npos) {
        return found;
    }
    const auto isLetter = [](char c) {
        const auto byte = static_cast<std::uint8_t>(c);
        return isCapitalLetter(byte) || isSmallLetter(byte);
    };
    std::size_t start = found.at;
    while (start > 0 && isLetter(answer[start - 1])) {
        --start;
    }
    std::size_t end = found.at + 1;
    while (end < answer.size() && isLetter(answer[end])) {
        ++end;
    }
    bool othersCapitals = true;
    for (std::size_t i = start; i < end; ++i) {
        othersCapitals = othersCapitals && (i == found.at || isCapitalLetter(static_cast<std::uint8_t>(answer[i])));
    }
    found.inWordOfCapitals = end - start >= 2 && othersCapitals;
    return found;
}

// Every answer with an accented letter typed with that letter as a capital
// (as a keyboard sends "Á"): the field shows it as typed, and it is right
// only where its word is in capitals ("OXÍGENO" for "OXíGENO"); elsewhere it
// is wrong, one error and one tone, and the right answer is asked again.
TEST_P(ExerciseContract, AnAccentedLetterTypedAsACapitalShowsAsTypedAndIsRightOnlyInAWordOfCapitals)
{
    struct Typed {
        std::string shown;  // UTF-8, as the pupil typed it
        bool right = false;
    };
    std::vector<Typed> typed;
    for (const auto& page : pages) {
        for (const std::string& answer : page) {
            const AccentedLetter letter = firstAccentedLetter(answer);
            if (letter.at == std::string::npos) {
                terminal.typeLine(answer);
                continue;
            }
            std::string shown;
            terminal.snapshot();
            for (std::size_t i = 0; i < answer.size(); ++i) {
                const auto byte = static_cast<std::uint8_t>(answer[i]);
                terminal.press(i == letter.at ? Key::typedAccentedCapital(byte) : Key::character(byte));
                appendUtf8(shown, cp437ToUnicode(byte) - (i == letter.at ? 0x20 : 0));
            }
            terminal.snapshot().typeLine("");
            if (!letter.inWordOfCapitals) {
                terminal.typeLine(answer);
            }
            typed.push_back({shown, letter.inWordOfCapitals});
        }
        terminal.type("c");
    }
    runToTheEnd();
    ASSERT_EQ(terminal.snapshots.size(), typed.size() * 2);
    int wrong = 0;
    for (std::size_t t = 0; t < typed.size(); ++t) {
        const Position field = terminal.snapshots[2 * t].cursor;
        EXPECT_EQ(terminal.snapshots[2 * t + 1].text(field.column, field.row,
                                                     static_cast<int>(utf8Characters(typed[t].shown))),
                  typed[t].shown)
            << "the field at " << field.column << "," << field.row;
        wrong += typed[t].right ? 0 : 1;
    }
    EXPECT_EQ(errorCount, wrong);
    EXPECT_EQ(wrongAnswerTones(), wrong);
    EXPECT_EQ(pageSkipCount, 0);
}

// On a terminal without colours (vt100) every answer field still shows: the
// cell where the pupil types is in reverse video (a field on a coloured
// background) or underlined (text on black), as is the field's last cell.
TEST_P(ExerciseContract, EveryFieldShowsOnATerminalWithoutColours)
{
    for (const auto& page : pages) {
        for (const std::string& answer : page) {
            terminal.snapshot().type("~").snapshot().typeLine("").typeLine(answer);
        }
        terminal.type("c");
    }
    runToTheEnd();
    ASSERT_FALSE(terminal.snapshots.empty());
    TerminalCapabilities vt100;
    vt100.colours = false;
    vt100.sixteenColours = false;
    for (std::size_t a = 0; a < terminal.snapshots.size(); a += 2) {
        SCOPED_TRACE("answer " + std::to_string(a / 2 + 1));
        const Screen& empty = terminal.snapshots[a];
        Renderer renderer(vt100);
        VtermScreen shown(Screen::columns, Screen::rows);
        shown.feed(renderer.render(empty, true));
        const Position at = empty.cursor;
        const TerminalCell cell = shown.cell(at.column, at.row);
        EXPECT_TRUE(cell.reverse || cell.underline) << "the field at " << at.column << "," << at.row << " is plain";
        // With one letter typed into it, the letter stays marked too.
        shown.feed(renderer.render(terminal.snapshots[a + 1], true));
        const TerminalCell typed = shown.cell(at.column, at.row);
        EXPECT_EQ(typed.character, U'~');
        EXPECT_TRUE(typed.reverse || typed.underline) << "the letter typed at " << at.column << "," << at.row;
    }
}

INSTANTIATE_TEST_SUITE_P(Exercises, ExerciseContract, ::testing::ValuesIn(exercises),
                         [](const ::testing::TestParamInfo<ExerciseRow>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace
}  // namespace torvane::testing
