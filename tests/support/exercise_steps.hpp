#pragma once

// What the tests of every exercise share: the shell's prompts and score line
// as a pupil sees them, texts to compare screen rows with, and the steps
// that type a page's answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "console/colour.hpp"
#include "console/cp437.hpp"
#include "console/screen.hpp"
#include "console/words.hpp"
#include "support/scripted_terminal.hpp"
#include "shell/family_menu.hpp"
#include "shell/globals.hpp"
#include "support/console_fixture.hpp"

namespace torvane::testing {

// ---------------------------------------------------------------------------
// Texts

// A code page 437 text as the grid shows it, in UTF-8.
inline std::string utf8(std::string_view cp437) { return cp437ToUtf8(cp437); }

// The cells a code page 437 text takes: one a byte.
inline int width(std::string_view cp437) { return static_cast<int>(cp437.size()); }

inline std::string blanks(int count) { return std::string(static_cast<std::size_t>(count > 0 ? count : 0), ' '); }

// `text` `count` times over: a run of shading or of a frame's line.
inline std::string repeated(std::string_view text, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += text;
    }
    return out;
}

// The light shade that draws the boxes and rectangles of many pages.
inline constexpr std::string_view lightShade = "░";

// A UTF-8 text filled with blanks to `cells` cells, as it stands in its field
// (a longer text is left as it is).
inline std::string padded(std::string_view utf8Text, int cells)
{
    return std::string(utf8Text) + blanks(cells - characterCount(utf8Text));
}

// Columns `column` to `column + cells - 1` of rows `first` to `last`, one
// line each: a box or a grid drawn on the page, compared as a whole.
inline std::string regionText(const Screen& screen, int column, int first, int last, int cells)
{
    std::string out;
    for (int row = first; row <= last; ++row) {
        out += screen.text(column, row, cells) + '\n';
    }
    return out;
}

// Rows `first` to `last` of the grid as text, one a line, each without the
// blanks at its end (a whole screen compares with a raw string literal).
inline std::string trimmedRows(const Screen& screen, int first = 1, int last = Screen::rows)
{
    std::string out;
    for (int row = first; row <= last; ++row) {
        std::string line = screen.rowText(row);
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + '\n';
    }
    return out;
}

// Row `row` holds nothing inside the page frame (columns 3 to 78).
inline void expectRowEmpty(const Screen& shown, int row)
{
    EXPECT_EQ(shown.text(3, row, 76), blanks(76)) << "row " << row << " is empty";
}

// ---------------------------------------------------------------------------
// The page in words

// The page in words as the reader mode writes its lines, in UTF-8: a field as
// what it is for, then what is typed into it, if anything.
inline std::vector<std::string> saidLines(const PageWords& words)
{
    std::vector<std::string> lines;
    for (const Thought& thought : words.thoughts) {
        std::string line = utf8(thought.words);
        if (!thought.typed.empty()) {
            line.append(1, ' ').append(utf8(thought.typed));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The words of each of the page's thoughts, in UTF-8, without what is typed.
inline std::vector<std::string> thoughtWords(const PageWords& words)
{
    std::vector<std::string> said;
    for (const Thought& thought : words.thoughts) {
        said.push_back(utf8(thought.words));
    }
    return said;
}

// Whether the page says `expected` in that order, whatever it says between.
inline ::testing::AssertionResult saysInOrder(const PageWords& words, const std::vector<std::string>& expected)
{
    const std::vector<std::string> lines = saidLines(words);
    std::size_t next = 0;
    for (const std::string& line : lines) {
        next += next < expected.size() && line == expected[next] ? 1 : 0;
    }
    if (next == expected.size()) {
        return ::testing::AssertionSuccess();
    }
    std::string heard;
    for (const std::string& line : lines) {
        heard += "\n  " + line;
    }
    return ::testing::AssertionFailure() << "\"" << expected[next]
                                         << "\" is not said in its order; the page says:" << heard;
}

// Whether no line of the page is `line`.
inline bool neverSays(const PageWords& words, std::string_view line)
{
    const std::vector<std::string> lines = saidLines(words);
    return std::find(lines.begin(), lines.end(), line) == lines.end();
}

// ---------------------------------------------------------------------------
// The shell's prompts and score line

// Between two pages, at column 22 of row 23.
inline constexpr std::string_view continuePrompt = " Pulsa tecla 'c' para continuar... ";
// After the score, at column 8 of row 23.
inline constexpr std::string_view endPrompt = " FIN DE ESTA PRUEBA. Pulsa tecla 'c' para regresar al menú... ";

// The score line at column 21 of row 21, white on red.
inline std::string scoreLine(int errors, int skips)
{
    return "   " + std::to_string(errors) + " errores  " + std::to_string(skips) + " saltos de páginas   ";
}

inline void expectContinuePrompt(const Screen& shown)
{
    EXPECT_EQ(shown.text(22, 23, characterCount(continuePrompt)), continuePrompt);
}

inline void expectEndPrompt(const Screen& shown) { EXPECT_EQ(shown.text(8, 23, characterCount(endPrompt)), endPrompt); }

// The score line with these counts, in white on red.
inline void expectScore(const Screen& shown, int errors, int skips)
{
    const std::string line = scoreLine(errors, skips);
    EXPECT_EQ(shown.text(21, 21, characterCount(line)), line);
    EXPECT_TRUE(cellsHave(shown, 21, 21, characterCount(line), white, red));
}

// How an exercise ends: its score line and the end-of-test prompt.
inline void expectScoreAndEndPrompt(const Screen& shown, int errors, int skips)
{
    expectScore(shown, errors, skips);
    expectEndPrompt(shown);
}

// After a page: the continue prompt, or the score and the end-of-test prompt
// after the last one.
inline void expectPageEnd(const Screen& shown, bool lastPage, int errors = 0, int skips = 0)
{
    if (lastPage) {
        expectScoreAndEndPrompt(shown, errors, skips);
    } else {
        expectContinuePrompt(shown);
    }
}

// " CORRECTO " blinking red on brown, at column 34 of row 21 unless an
// exercise puts it elsewhere.
inline void expectCorrect(const Screen& shown, Position place = {34, 21})
{
    EXPECT_EQ(shown.text(place.column, place.row, 10), " CORRECTO ");
    EXPECT_TRUE(cellsHave(shown, place.column, place.row, 10, red, brown, true));
}

// ---------------------------------------------------------------------------
// Steps

// An answer as the pupil types it: a text as it is, a number in decimal.
inline std::string typedText(std::string_view text) { return std::string(text); }
inline std::string typedText(std::int16_t number) { return std::to_string(number); }

// Answers `from` to `to - 1` (counted from 0) of a page's list of answers.
template <class Answers>
auto answersFrom(const Answers& answers, std::size_t from, std::size_t to)
{
    return std::span(std::data(answers) + from, to - from);
}

// A console test of an exercise, with the steps its scripts are made of.
class ExerciseTest : public ConsoleTest {
protected:
    enum class Snapshots { none, beforeEach };

    // Types every answer of `answers` and Enter after it, in order; with
    // Snapshots::beforeEach, a snapshot of the screen before each is typed.
    template <class Answers>
    void typeLines(const Answers& answers, Snapshots snapshots = Snapshots::none)
    {
        for (const auto& answer : answers) {
            if (snapshots == Snapshots::beforeEach) {
                terminal.snapshot();
            }
            terminal.typeLine(typedText(answer));
        }
    }

    // "q" and Enter `count` times.
    void typeQuits(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            terminal.typeLine("q");
        }
    }

    // The key that leaves the continue prompt (or the end-of-test prompt).
    void continueToNextPage() { terminal.type("c"); }

    // A snapshot of the page as it waits at its prompt, then "c".
    void snapshotAndContinue() { terminal.snapshot().type("c"); }

    // The first `count` pages, each answered right (answersOf(page) lists its
    // answers in asking order) and left with "c".
    template <class Pages, class AnswersOf>
    void answerPagesAndContinue(const Pages& pages, std::size_t count, AnswersOf answersOf)
    {
        for (std::size_t p = 0; p < count; ++p) {
            typeLines(answersOf(pages[p]));
            continueToNextPage();
        }
    }

    // Every page answered right with a snapshot as it opens and one as it
    // waits at its prompt, each left with "c": 2 snapshots a page.
    template <class Pages, class AnswersOf>
    void answerEveryPageWithSnapshots(const Pages& pages, AnswersOf answersOf)
    {
        for (const auto& page : pages) {
            terminal.snapshot();
            typeLines(answersOf(page));
            snapshotAndContinue();
        }
    }

    // `count` wrong answers so far, each with its low tone.
    void expectWrongAnswers(int count) const
    {
        EXPECT_EQ(errorCount, count) << "errors";
        EXPECT_EQ(wrongAnswerTones(), count) << "wrong-answer tones";
    }

    // A field asked again after a wrong answer: cleared with its clearing text
    // at `place`, and the cursor where typing starts (`place` unless said).
    static void expectAskedAgain(const Screen& shown, Position place, std::string_view clearingUtf8)
    {
        expectAskedAgain(shown, place, clearingUtf8, place);
    }
    static void expectAskedAgain(const Screen& shown, Position place, std::string_view clearingUtf8, Position cursor)
    {
        EXPECT_EQ(shown.text(place.column, place.row, characterCount(clearingUtf8)), clearingUtf8)
            << "the field is cleared and asked again";
        EXPECT_EQ(shown.cursor, cursor) << "the same field is asked again";
    }

    // Opens a family menu, picks `option` and keeps the screen it opens on;
    // the script then runs out of keys, which ends the program. The screen
    // is blank if the menu did not wait for a key after the option.
    Screen openFromMenu(const FamilyMenu& family, std::string_view option)
    {
        terminal.type(option).snapshot();
        EXPECT_EQ(run([&family] { runFamilyMenu(family); }), exit_code::endOfInput);
        EXPECT_EQ(terminal.snapshots.size(), 1U);
        return terminal.snapshots.empty() ? Screen{} : terminal.snapshots[0];
    }

    // The same, then "q" and "c" on each of the exercise's `pageCount` pages,
    // which brings the menu back, and "S" to leave it: the exercise ran to its
    // end from the menu, one page skipped each.
    Screen openFromMenuAndQuitEveryPage(const FamilyMenu& family, std::string_view option, std::size_t pageCount)
    {
        terminal.type(option).snapshot();
        for (std::size_t p = 0; p < pageCount; ++p) {
            terminal.typeLine("q").type("c");
        }
        terminal.type("S");
        EXPECT_EQ(run([&family] { runFamilyMenu(family); }), std::nullopt);
        EXPECT_EQ(terminal.snapshots.size(), 1U);
        EXPECT_EQ(pageSkipCount, static_cast<int>(pageCount));
        return terminal.snapshots.empty() ? Screen{} : terminal.snapshots[0];
    }
};

}  // namespace torvane::testing
