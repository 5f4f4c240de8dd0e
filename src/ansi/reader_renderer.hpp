#pragma once

#include <string>
#include <vector>

#include "console/words.hpp"

namespace torvane {

// The reader mode's renderer: the page in words, one thought to a line from
// the top of the window, in no colour, with no frame and no blinking. It
// writes only what is new (a thought added, a letter typed or erased) and
// leaves the cursor where the pupil acts: at the end of the field, or at the
// start of the highlighted option, so that a screen reader, which follows
// the cursor, says it. A new page clears the window first. Pure: it returns
// bytes and never writes them.
class ReaderRenderer {
public:
    // The window's size, for where long lines wrap and when the window
    // scrolls; forgets what was written, so the next render writes the page
    // anew.
    void setWindow(int columns, int rows);
    void invalidate() { valid_ = false; }

    [[nodiscard]] std::string render(const PageWords& words);

private:
    struct Line {
        int row = 1;  // where it starts, counted from the page's first row
        int length = 0;
    };

    void startPage(std::string& out, const PageWords& words);
    void append(std::string& out, const Thought& thought);
    void typeInto(std::string& out, const std::string& typed);
    void placeCursor(std::string& out, const PageWords& words);
    // The cursor to the start of a line's row (counted from the page's
    // first row), if that row is still in the window.
    bool moveTo(std::string& out, int row, int column);
    [[nodiscard]] int rowsOf(int length) const;

    int columns_ = 80;
    int rows_ = 25;
    bool valid_ = false;
    long page_ = -1;
    std::vector<Line> lines_;
    std::string typedShown_;  // what the last field shows of its answer
    int scrolled_ = 0;        // rows the window has scrolled on this page
    int focus_ = -2;          // the focus the cursor was last placed for
};

}  // namespace torvane
