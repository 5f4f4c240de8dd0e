#pragma once

#include <string>
#include <vector>

#include "console/words.hpp"

namespace torvane {

// The reader mode's renderer: the page in words, one thought to a line, in
// no colour, with no frame and no blinking. Long lines wrap between words,
// so that no word is cut across two rows. It writes only what is new (a
// thought added, a letter typed or erased) and leaves the cursor where the
// pupil acts: at the end of the field, or at the start of the highlighted
// option, so that a screen reader, which follows the cursor, says it.
//
// A new page is written below the last one, after a blank line, as a
// teletype would, and never over it: a screen reader says what a screen's
// change adds, so a page written over the last one would lose every line the
// two have in common (a heading, an instruction, a repeated prompt). Only
// the first page, and the first after the window changed, start from the
// top of a cleared window. The thoughts a page opens with that are the same
// as the last page's (an exercise's heading and instructions, said on its
// first page) are not written again: the pupil has just heard them, and a
// long run of lines the window still shows would be taken by a screen
// reader for lines already there. Pure: it returns bytes and never writes
// them.
class ReaderRenderer {
public:
    // The window's size, for where long lines wrap and when the window
    // scrolls; forgets what was written, so the next render clears the
    // window and writes the page anew.
    void setWindow(int columns, int rows);
    void invalidate() { valid_ = false; }

    [[nodiscard]] std::string render(const PageWords& words);

private:
    struct Line {
        int row = 1;        // where it starts, counted from the page's first row
        int rows = 1;       // the rows its words take, wrapped between words
        int last = 0;       // the characters on its last row (a field's answer included)
        bool shown = true;  // false for an opening thought the last page said
    };

    void startPage(std::string& out, const PageWords& words, bool sameWords);
    void append(std::string& out, const Thought& thought);
    void typeInto(std::string& out, const std::string& typed);
    void placeCursor(std::string& out, const PageWords& words);
    // The cursor to a row (counted from the page's first row) and column,
    // if that row is still in the window.
    bool moveTo(std::string& out, int row, int column);
    // Where the cursor stands after a line: its row and column.
    [[nodiscard]] int endRow(const Line& line) const;
    [[nodiscard]] int endColumn(const Line& line) const;
    // The last row a line's characters take; for a line not shown, the row
    // before where the next goes.
    [[nodiscard]] int lastRow(const Line& line) const;
    [[nodiscard]] const Line* lastShown() const;
    // The window scrolls when what is written goes below its last row.
    void scrollFor(int row);

    int columns_ = 80;
    int rows_ = 25;
    bool valid_ = false;
    long page_ = -1;
    std::vector<Line> lines_;        // one for each thought of the page
    std::vector<Thought> previous_;  // the last page's thoughts, to leave out its opening
    std::vector<Thought> written_;   // this page's thoughts so far
    bool opening_ = true;            // every thought so far is the last page's
    std::string typedShown_;         // what the last field shows of its answer
    int top_ = 1;                    // the window row of the page's first row (below 1 once scrolled off)
    int focus_ = -2;                 // the focus the cursor was last placed for
};

// A text's rows at a width: broken at blanks, each row at most that wide,
// the blank where a row breaks dropped; a word wider than a row is cut.
[[nodiscard]] std::vector<std::string> wrappedRows(const std::string& text, int width);

}  // namespace torvane
