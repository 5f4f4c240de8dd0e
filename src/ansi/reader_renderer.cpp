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

std::string lineText(const Thought& thought)
{
    return thought.kind == ThoughtKind::field ? thought.words + " " : thought.words;
}

}  // namespace

void ReaderRenderer::setWindow(int columns, int rows)
{
    columns_ = std::max(1, columns);
    rows_ = std::max(1, rows);
    valid_ = false;
}

int ReaderRenderer::rowsOf(int length) const { return std::max(1, (length + columns_ - 1) / columns_); }

bool ReaderRenderer::moveTo(std::string& out, int row, int column)
{
    const int windowRow = row - scrolled_;
    if (windowRow < 1 || windowRow > rows_) {
        return false;
    }
    out += "\x1b[" + std::to_string(windowRow) + ";" + std::to_string(column) + "H";
    return true;
}

void ReaderRenderer::startPage(std::string& out, const PageWords& words)
{
    out += "\x1b[H\x1b[2J";
    page_ = words.page;
    lines_.clear();
    typedShown_.clear();
    scrolled_ = 0;
    valid_ = true;
}

void ReaderRenderer::append(std::string& out, const Thought& thought)
{
    const std::string text = lineText(thought);
    Line line;
    if (lines_.empty()) {
        moveTo(out, 1, 1);
    } else {
        const Line& last = lines_.back();
        const int lastRow = last.row + rowsOf(last.length) - 1;
        moveTo(out, lastRow, 1);
        out += "\r\n";
        line.row = lastRow + 1;
    }
    appendCp437(out, text);
    line.length = static_cast<int>(text.size());
    lines_.push_back(line);
    typedShown_.clear();
    scrolled_ = std::max(scrolled_, line.row + rowsOf(line.length) - 1 - rows_);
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
    line.length -= static_cast<int>(typedShown_.size() - common);
    const int end = line.length;
    moveTo(out, line.row + end / columns_, end % columns_ + 1);
    if (common < typedShown_.size()) {
        out += "\x1b[J";
    }
    appendCp437(out, typed.substr(common));
    line.length += static_cast<int>(typed.size() - common);
    typedShown_ = typed;
    scrolled_ = std::max(scrolled_, line.row + rowsOf(line.length) - 1 - rows_);
}

void ReaderRenderer::placeCursor(std::string& out, const PageWords& words)
{
    const int focus = words.focus;
    if (focus >= 0 && focus < static_cast<int>(lines_.size()) && moveTo(out, lines_[focus].row, 1)) {
        return;
    }
    if (lines_.empty()) {
        moveTo(out, 1, 1);
        return;
    }
    const Line& last = lines_.back();
    // At the end of the last line: after a field's answer, or after a prompt.
    const int column = last.length % columns_ + 1;
    moveTo(out, last.row + last.length / columns_, column);
}

std::string ReaderRenderer::render(const PageWords& words)
{
    std::string out;
    if (!valid_ || words.page != page_) {
        startPage(out, words);
    }
    bool changed = !out.empty();
    // A list shorter than what was written is a page redrawn from its start.
    if (words.thoughts.size() < lines_.size()) {
        startPage(out, words);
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
        typeIfField(lines_.size() - 1);
    }
    for (std::size_t i = lines_.size(); i < words.thoughts.size(); ++i) {
        append(out, words.thoughts[i]);
        changed = true;
        typeIfField(i);
    }
    if (changed || words.focus != focus_) {
        placeCursor(out, words);
    }
    focus_ = words.focus;
    return out;
}

}  // namespace torvane
