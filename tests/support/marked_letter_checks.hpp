#pragma once

// What the marked-letter page shows, the same for every exercise made of it
// (accents in a passage, missing letters): the instruction box, the shaded
// rectangle around the text, the text with its places filled and marked, the
// prompt, written again before every attempt, and the feedback over the
// bottom edge of the rectangle, columns 30 to 49 of row 20; and the steps
// that walk through its pages.

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "console/screen.hpp"
#include "spelling/accents_2.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing::marked_letter {

inline constexpr std::string_view prompt = " LETRA CORRECTA : ? ";
inline constexpr std::string_view correctInList = "   * CORRECTO *     ";

// The prompt in black on light grey, typing on its question mark.
inline void expectPrompt(const Screen& shown)
{
    EXPECT_EQ(shown.text(30, 20, 20), prompt);
    EXPECT_TRUE(cellsHave(shown, 30, 20, 20, black, lightGrey));
    EXPECT_EQ(shown.cursor, (Position{48, 20}));
}

// The feedback after the last letter, blinking red on brown.
inline void expectFeedback(const Screen& shown)
{
    EXPECT_EQ(shown.text(30, 20, 20), correctInList);
    EXPECT_TRUE(cellsHave(shown, 30, 20, 20, red, brown, true));
}

// The instruction box on rows 2 to 5 from `column`: a blank line, the two
// lines of its text and a blank line, in black on `background`, with the
// frame's black on either side.
inline void expectInstructionBox(const Screen& shown, int column, std::string_view first, std::string_view second,
                                 int background)
{
    const int cells = characterCount(first);
    EXPECT_EQ(shown.text(column, 2, cells), blanks(cells));
    EXPECT_EQ(shown.text(column, 3, cells), first);
    EXPECT_EQ(shown.text(column, 4, cells), second);
    EXPECT_EQ(shown.text(column, 5, cells), blanks(cells));
    for (int row = 2; row <= 5; ++row) {
        EXPECT_TRUE(cellsHave(shown, column, row, cells, black, background)) << "row " << row;
        EXPECT_EQ(shown.at(column - 1, row).background, black);
        EXPECT_EQ(shown.at(column + cells, row).background, black);
    }
}

// The light-shaded rectangle from `left` to `right`, rows 8 to 20, in green
// on black; the prompt or the feedback stands over its bottom edge, columns
// 30 to 49.
inline void expectRectangle(const Screen& shown, int left, int right)
{
    const int width = right - left + 1;
    EXPECT_EQ(shown.text(left, 8, width), repeated(lightShade, width));
    EXPECT_TRUE(cellsHave(shown, left, 8, width, green, black));
    for (int row = 9; row <= 20; ++row) {
        for (const int column : {left, right}) {
            EXPECT_EQ(shown.text(column, row, 1), lightShade) << "column " << column << ", row " << row;
            EXPECT_TRUE(cellsHave(shown, column, row, 1, green, black));
        }
    }
    EXPECT_EQ(shown.text(left, 20, 30 - left), repeated(lightShade, 30 - left));
    EXPECT_EQ(shown.text(50, 20, right - 49), repeated(lightShade, right - 49));
}

// The text an exercise asks over: its lines as drawn (code page 437), one a
// row from `origin`, each in a field of `width` cells, and its places with
// the letter that fills each.
struct MarkedText {
    Position origin;
    int width = 0;
    std::vector<std::string_view> lines;
    std::span<const Position> places;
    std::span<const MarkedLetter> letters;
};

// The text in green on black, with the letters of its first `answered`
// places put in, in white on blue, and, when `marked`, the next place in
// white on black.
inline void expectMarkedText(const Screen& shown, const MarkedText& text, std::size_t answered, bool marked)
{
    std::vector<std::string> filled;
    for (const std::string_view line : text.lines) {
        filled.emplace_back(line);
        filled.back().resize(static_cast<std::size_t>(text.width), ' ');
    }
    for (std::size_t i = 0; i < answered; ++i) {
        const Position place = text.places[i];
        filled[static_cast<std::size_t>(place.row - text.origin.row)]
              [static_cast<std::size_t>(place.column - text.origin.column)] = text.letters[i].view()[0];
    }
    for (std::size_t l = 0; l < text.lines.size(); ++l) {
        const int row = text.origin.row + static_cast<int>(l);
        EXPECT_EQ(shown.text(text.origin.column, row, text.width), cp437ToUtf8(filled[l])) << "row " << row;
        for (std::size_t c = 0; c < text.lines[l].size(); ++c) {
            const Position at{text.origin.column + static_cast<int>(c), row};
            int foreground = green;
            int background = black;
            for (std::size_t i = 0; i < text.places.size(); ++i) {
                if (text.places[i] == at && i < answered) {
                    foreground = white;
                    background = blue;
                } else if (text.places[i] == at && i == answered && marked) {
                    foreground = white;
                }
            }
            EXPECT_TRUE(cellsHave(shown, at.column, at.row, 1, foreground, background));
        }
    }
}

// Every page of an exercise made of the marked-letter page, answered right
// with a snapshot as each opens and one as each ends: each opens with its
// heading, its text with the first place marked, and the prompt, and ends
// with every place filled and the feedback. `expectText(shown, page,
// answered, marked)` checks the exercise's own text: the first `answered`
// places filled and, when `marked`, the next one marked.
template <class Pages, class ExpectHeading, class ExpectText>
void expectEveryPageOpensAndEndsFilled(const std::vector<Screen>& snapshots, const Pages& pages,
                                       std::size_t placesPerPage, ExpectHeading expectHeading, ExpectText expectText)
{
    ASSERT_EQ(snapshots.size(), 2 * std::size(pages));
    for (std::size_t p = 0; p < std::size(pages); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const Screen& opening = snapshots[2 * p];
        expectHeading(opening);
        expectText(opening, pages[p], 0, true);
        expectPrompt(opening);
        const Screen& done = snapshots[2 * p + 1];
        expectText(done, pages[p], placesPerPage, false);
        expectFeedback(done);
    }
}

// A console test of an exercise made of the marked-letter page, with the
// steps its tests share.
class MarkedLetterTest : public ExerciseTest {
protected:
    // The first page answered right with a snapshot before each letter and
    // one at the continue prompt: each shows the places before it filled, its
    // own marked and the prompt; the last, the heading again, every place
    // filled, the feedback and the continue prompt. No letter was wrong.
    template <class Run, class Page, class ExpectHeading, class ExpectText>
    void expectFirstPageFillsEachPlaceInTurn(Run runExercise, const Page& page, std::span<const MarkedLetter> letters,
                                             ExpectHeading expectHeading, ExpectText expectText)
    {
        typeLines(letters, Snapshots::beforeEach);
        terminal.snapshot();  // at the continue prompt
        EXPECT_EQ(run(runExercise), exit_code::endOfInput);
        ASSERT_EQ(terminal.snapshots.size(), letters.size() + 1);
        expectHeading(terminal.snapshots[0]);
        for (std::size_t s = 0; s < letters.size(); ++s) {
            SCOPED_TRACE("after answer " + std::to_string(s));
            expectText(terminal.snapshots[s], page, s, true);
            expectPrompt(terminal.snapshots[s]);  // written again, which blanks the answer typed on it
        }
        const Screen& done = terminal.snapshots.back();
        expectHeading(done);
        expectText(done, page, letters.size(), false);
        expectFeedback(done);
        expectContinuePrompt(done);
        expectWrongAnswers(0);
    }

    // Each of `wrongs` typed on the first place of the first page, then
    // `right`, with a snapshot after each: every wrong one is counted, with
    // its tone, and leaves the place marked and the prompt written again; the
    // right one fills it and marks the next.
    template <class Run, class Page, class ExpectText>
    void expectWrongLettersKeepTheFirstMark(Run runExercise, const Page& page,
                                            std::initializer_list<std::string_view> wrongs, std::string_view right,
                                            ExpectText expectText)
    {
        for (const std::string_view wrong : wrongs) {
            terminal.typeLine(wrong).snapshot();
        }
        terminal.typeLine(right).snapshot();
        EXPECT_EQ(run(runExercise), exit_code::endOfInput);
        ASSERT_EQ(terminal.snapshots.size(), wrongs.size() + 1);
        for (std::size_t s = 0; s < wrongs.size(); ++s) {
            SCOPED_TRACE("after wrong letter " + std::to_string(s + 1));
            expectText(terminal.snapshots[s], page, 0, true);
            expectPrompt(terminal.snapshots[s]);
        }
        expectText(terminal.snapshots.back(), page, 1, true);
        expectWrongAnswers(static_cast<int>(wrongs.size()));
    }
};

}  // namespace torvane::testing::marked_letter
