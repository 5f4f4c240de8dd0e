/*
 * Turns a page's thoughts into the terminal bytes that bring the window up to date. render
 * compares the page number and the number of thoughts with what it has recorded, then starts a
 * page, redraws it or only adds to it; append writes a thought, typeInto corrects the last field's
 * answer and placeCursor comes last. lines_ holds an entry even for a thought left out, so its
 * size is the index of the next thought to handle. Rows are counted from the page's first row, and
 * top_ turns them into window rows, so it must follow every scroll.
 */
#include "ansi/reader_renderer.hpp"

#include <algorithm>

#include "console/cp437.hpp"

namespace torvane {

namespace {

void appendCp437(std::string& out, const std::string& text)
{
    for (const char c : text) {
        appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(c)));
    }
}

}  // namespace

std::vector<std::string> wrappedRows(const std::string& text, int width)
{
    // A width below 1 counts as 1; with no room at all, the cutting loop below would take nothing
    // off the word and never end.
    const auto room = static_cast<std::size_t>(std::max(1, width));
    std::vector<std::string> rows(1);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = text.find(' ', at);
        std::string word = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
        at = blank == std::string::npos ? text.size() : blank + 1;
        // The 1 is the blank between words: at width 10, "hello" and "world" need 5 + 1 + 5 = 11,
        // so the second starts a new row.
        if (!rows.back().empty() && rows.back().size() + 1 + word.size() > room) {
            rows.emplace_back();
        }
        if (!rows.back().empty()) {
            rows.back() += ' ';
        }
        // A word wider than a row is cut where the row ends.
        while (rows.back().size() + word.size() > room) {
            // At width 4, "abcdefghij" becomes "abcd", "efgh" and "ij". A word that fits exactly
            // is not cut, so no empty row follows it.
            const std::size_t fits = room - rows.back().size();
            rows.back() += word.substr(0, fits);
            word.erase(0, fits);
            rows.emplace_back();
        }
        rows.back() += word;
    }
    return rows;
}

void ReaderRenderer::setWindow(int columns, int rows)
{
    // At least 1, as the row and column sums divide by it.
    columns_ = std::max(1, columns);
    rows_ = std::max(1, rows);
    valid_ = false;
}

// This is the cursor's row, not the last character's: with 80 columns and last at 80, 80 / 80
// gives the row below and endColumn gives 1, while lastRow uses 79 / 80 and stays on the full row.
int ReaderRenderer::endRow(const Line& line) const { return line.row + line.rows - 1 + line.last / columns_; }

int ReaderRenderer::lastRow(const Line& line) const
{
    return line.row + line.rows - 1 + std::max(0, line.last - 1) / columns_;
}

const ReaderRenderer::Line* ReaderRenderer::lastShown() const
{
    for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
        if (line->shown) {
            return &*line;
        }
    }
    return nullptr;
}

int ReaderRenderer::endColumn(const Line& line) const { return line.last % columns_ + 1; }

void ReaderRenderer::scrollFor(int row)
{
    const int windowRow = top_ + row - 1;
    if (windowRow > rows_) {
        // With 25 rows, top_ at 20 and row 10, the window row would be 29, so top_ drops by 4 to
        // 16 and row 10 lands on 25.
        top_ -= windowRow - rows_;
    }
}

bool ReaderRenderer::moveTo(std::string& out, int row, int column)
{
    const int windowRow = top_ + row - 1;
    // A row scrolled off gets no bytes, and the false result lets placeCursor fall back on the
    // last line.
    if (windowRow < 1 || windowRow > rows_) {
        return false;
    }
    out += "\x1b[" + std::to_string(windowRow) + ";" + std::to_string(column) + "H";
    return true;
}

void ReaderRenderer::startPage(std::string& out, const PageWords& words, bool sameWords)
{
    const Line* shown = lastShown();
    if (!valid_) {
        out += "\x1b[H\x1b[2J";
        top_ = 1;
        previous_.clear();
    } else if (shown != nullptr) {
        // Below the last page's last row, after a blank line.
        const int bottom = lastRow(*shown);
        moveTo(out, bottom, 1);
        out += "\r\n\r\n";
        // Two rows below the old bottom, unless the window scrolled: in 25 rows, a page ending on
        // row 10 puts the next at 12, and one ending on 24 gives 26, cut to 25.
        top_ = std::min(top_ + bottom - 1 + 2, rows_);
    }
    // A page written again from its start says it all again.
    if (sameWords) {
        previous_.clear();
    } else if (valid_) {
        previous_ = std::move(written_);
    }
    written_.clear();
    opening_ = true;
    page_ = words.page;
    // lastShown points into this list, so the old page's bottom row has to be read before it is
    // cleared.
    lines_.clear();
    typedShown_.clear();
    valid_ = true;
}

void ReaderRenderer::append(std::string& out, const Thought& thought)
{
    const bool field = thought.kind == ThoughtKind::field;
    const std::size_t index = written_.size();
    written_.push_back(thought);
    const Line* shown = lastShown();
    Line line;
    line.row = shown == nullptr ? 1 : lastRow(*shown) + 1;
    // Once false, this stays false until the next page: after the first thought that differs, or
    // is neither heading nor text, even repeated ones are written.
    opening_ = opening_ && (thought.kind == ThoughtKind::heading || thought.kind == ThoughtKind::text) &&
               index < previous_.size() && previous_[index].kind == thought.kind &&
               previous_[index].words == thought.words;
    if (opening_) {
        // With no rows and no characters, it leaves the next line's starting row unchanged.
        line.rows = 0;
        line.shown = false;
        lines_.push_back(line);
        return;
    }
    const std::vector<std::string> rows = wrappedRows(thought.words, columns_);
    if (shown == nullptr) {
        moveTo(out, 1, 1);
    } else {
        // Goes to the row above and feeds a line, since a line feed scrolls the window at its
        // bottom and a cursor address cannot.
        moveTo(out, line.row - 1, 1);
        out += "\r\n";
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            out += "\r\n";
        }
        out += spanishUtf8(rows[i]);
    }
    line.rows = static_cast<int>(rows.size());
    // Counted before the conversion to UTF-8, where one character may take several bytes.
    line.last = static_cast<int>(rows.back().size());
    if (field) {
        // The blank between the field's purpose and the answer.
        out += ' ';
        ++line.last;
    }
    lines_.push_back(line);
    typedShown_.clear();
    scrollFor(lastRow(line));
}

void ReaderRenderer::typeInto(std::string& out, const std::string& typed)
{
    Line& line = lines_.back();
    std::size_t common = 0;
    while (common < typed.size() && common < typedShown_.size() && typed[common] == typedShown_[common]) {
        ++common;
    }
    // What is erased goes from the first character that differs to the end
    // of the window: the field is the last line, and may have wrapped.
    line.last -= static_cast<int>(typedShown_.size() - common);
    moveTo(out, endRow(line), endColumn(line));
    if (common < typedShown_.size()) {
        out += "\x1b[J";
    }
    appendCp437(out, typed.substr(common));
    line.last += static_cast<int>(typed.size() - common);
    typedShown_ = typed;
    scrollFor(lastRow(line));
}

void ReaderRenderer::placeCursor(std::string& out, const PageWords& words)
{
    const int focus = words.focus;
    // A focus outside the list, on a thought left out or on a row scrolled off puts the cursor at
    // the end of the last shown line instead.
    if (focus >= 0 && focus < static_cast<int>(lines_.size()) && lines_[focus].shown &&
        moveTo(out, lines_[focus].row, 1)) {
        return;
    }
    const Line* shown = lastShown();
    if (shown == nullptr) {
        moveTo(out, 1, 1);
        return;
    }
    // At the end of the last line: after a field's answer, or after a prompt.
    moveTo(out, endRow(*shown), endColumn(*shown));
}

std::string ReaderRenderer::render(const PageWords& words)
{
    std::string out;
    if (!valid_ || words.page != page_) {
        startPage(out, words, false);
    }
    bool changed = !out.empty();
    // A list shorter than what was written is a page redrawn from its start.
    if (words.thoughts.size() < lines_.size()) {
        startPage(out, words, true);
        changed = true;
    }
    // What is typed goes into the field it belongs to, before anything
    // after it is written.
    const auto typeIfField = [&](std::size_t i) {
        const Thought& thought = words.thoughts[i];
        if (thought.kind == ThoughtKind::field && thought.typed != typedShown_) {
            typeInto(out, thought.typed);
            changed = true;
        }
    };
    if (!lines_.empty()) {
        // Must come before the loop: append clears typedShown_, and later calls look only at the
        // last line, so an answer completed together with new thoughts would never be brought up
        // to date.
        typeIfField(lines_.size() - 1);
    }
    for (std::size_t i = lines_.size(); i < words.thoughts.size(); ++i) {
        append(out, words.thoughts[i]);
        changed = true;
        typeIfField(i);
    }
    // A call with nothing new and the same focus returns an empty string, leaving the cursor
    // alone.
    if (changed || words.focus != focus_) {
        placeCursor(out, words);
    }
    focus_ = words.focus;
    return out;
}

}  // namespace torvane
