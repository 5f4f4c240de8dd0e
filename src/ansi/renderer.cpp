#include "ansi/renderer.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "console/cp437.hpp"

namespace torvane {

namespace {

// A control sequence being put together, short enough to live on the stack so
// that candidates can be compared before one is sent.
class Sequence {
public:
    void add(char c)
    {
        if (length_ < sizeof text_) {
            text_[length_++] = c;
        }
    }
    void add(std::string_view text)
    {
        for (const char c : text) {
            add(c);
        }
    }
    void addNumber(int value)
    {
        const auto result = std::to_chars(text_ + length_, text_ + sizeof text_, value);
        length_ = static_cast<std::size_t>(result.ptr - text_);
    }
    // A parameter of a list separated by ';'.
    void addParameter(int value)
    {
        if (length_ > 0) {
            add(';');
        }
        addNumber(value);
    }
    [[nodiscard]] std::size_t size() const { return length_; }
    [[nodiscard]] std::string_view view() const { return {text_, length_}; }

private:
    char text_[64]{};
    std::size_t length_ = 0;
};

// Text-mode colour numbers run blue, green, cyan, red; ANSI runs red, green,
// yellow, blue. This is the ANSI index of each of the eight base colours.
constexpr int ansiOfTextColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::string_view hideCursor = "\x1b[?25l";
constexpr std::string_view showCursor = "\x1b[?25h";
constexpr std::string_view eraseToEndOfLine = "\x1b[K";
constexpr std::string_view eraseBelow = "\x1b[J";

// A relative move: ESC [ n letter, with n left out when it is 1.
Sequence relativeMove(int count, char final)
{
    Sequence move;
    move.add("\x1b[");
    if (count != 1) {
        move.addNumber(count);
    }
    move.add(final);
    return move;
}

// Erase characters in place: ESC [ n X (the cursor stays).
Sequence eraseCharacters(int count) { return relativeMove(count, 'X'); }

// Cost of moving right along a row by `gap` columns (0: none).
std::size_t rightMoveCost(int gap) { return gap <= 0 ? 0 : relativeMove(gap, 'C').size(); }

int foregroundCode(int ansi) { return ansi < 8 ? 30 + ansi : 90 + ansi - 8; }

// How the colours of a cell are sent.
enum class ColourCoding { none, ansi, palette256, direct };

ColourCoding codingOf(const TerminalCapabilities& capabilities)
{
    if (!capabilities.colours) {
        return ColourCoding::none;
    }
    if (capabilities.directColour) {
        return ColourCoding::direct;
    }
    return capabilities.palette256 ? ColourCoding::palette256 : ColourCoding::ansi;
}

// The entry of the 256-colour palette's fixed part (the 6x6x6 cube from 16 and
// the greys from 232) nearest to an RGB colour.
constexpr int nearestPaletteEntry(unsigned rgb)
{
    constexpr int cubeLevels[6] = {0, 95, 135, 175, 215, 255};
    const int channels[3] = {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFFU),
                             static_cast<int>(rgb & 0xFFU)};
    int best = 16;
    long bestDistance = -1;
    for (int entry = 16; entry < 256; ++entry) {
        int entryRgb[3]{};
        if (entry < 232) {
            const int cube = entry - 16;
            entryRgb[0] = cubeLevels[cube / 36];
            entryRgb[1] = cubeLevels[(cube / 6) % 6];
            entryRgb[2] = cubeLevels[cube % 6];
        } else {
            entryRgb[0] = entryRgb[1] = entryRgb[2] = 8 + 10 * (entry - 232);
        }
        long distance = 0;
        for (int c = 0; c < 3; ++c) {
            distance += static_cast<long>(channels[c] - entryRgb[c]) * (channels[c] - entryRgb[c]);
        }
        if (bestDistance < 0 || distance < bestDistance) {
            best = entry;
            bestDistance = distance;
        }
    }
    return best;
}
static_assert(nearestPaletteEntry(textModeRgb[6]) == 130, "brown is #AF5F00, as tmux shows it");

// The text mode's colours as entries of the 256-colour palette.
constexpr auto paletteOfTextColour = [] {
    std::array<int, 16> entries{};
    for (std::size_t colour = 0; colour < entries.size(); ++colour) {
        entries[colour] = nearestPaletteEntry(textModeRgb[colour]);
    }
    return entries;
}();

// A colour as SGR parameters: an ANSI palette index (30-37, 90-97, 40-47);
// with the 256-colour palette or direct colour, a text-mode colour number as
// its palette entry (38;5;n) or its RGB value (38;2;r;g;b). `select` is 38 for
// the foreground, 48 for the background.
void addColour(Sequence& parameters, int colour, ColourCoding coding, unsigned select)
{
    if (coding == ColourCoding::palette256) {
        for (const int value : {static_cast<int>(select), 5, paletteOfTextColour[static_cast<std::size_t>(colour)]}) {
            parameters.addParameter(value);
        }
        return;
    }
    const unsigned rgb = textModeRgb[colour];
    for (const unsigned value : {select, 2U, rgb >> 16, (rgb >> 8) & 0xFFU, rgb & 0xFFU}) {
        parameters.addParameter(static_cast<int>(value));
    }
}

void addForeground(Sequence& parameters, int foreground, ColourCoding coding)
{
    if (coding == ColourCoding::none) {
        return;
    }
    if (coding == ColourCoding::ansi) {
        parameters.addParameter(foregroundCode(foreground));
        return;
    }
    addColour(parameters, foreground, coding, 38U);
}

void addBackground(Sequence& parameters, int background, ColourCoding coding)
{
    if (coding == ColourCoding::none) {
        return;
    }
    if (coding == ColourCoding::ansi) {
        parameters.addParameter(40 + background);
        return;
    }
    addColour(parameters, background, coding, 48U);
}

std::size_t utf8Length(char32_t code)
{
    if (code < 0x80) {
        return 1;
    }
    if (code < 0x800) {
        return 2;
    }
    return code < 0x10000 ? 3 : 4;
}

bool isBlank(const Cell& cell) { return shownCharacter(cell) == U' '; }

// Rows are compared as bytes, which is equality only while a cell has no
// padding and one representation per value.
static_assert(std::has_unique_object_representations_v<Cell>);

bool sameRow(const Screen& a, const Screen& b, int row)
{
    return std::memcmp(&a.at(1, row), &b.at(1, row), sizeof(Cell) * Screen::columns) == 0;
}

}  // namespace

int paletteEntryOfTextColour(int colour) { return paletteOfTextColour[static_cast<std::size_t>(colour % 16)]; }

Renderer::Renderer(TerminalCapabilities capabilities) : capabilities_(capabilities) {}

void Renderer::setGeometry(int originColumn, int originRow, int windowColumns, int windowRows)
{
    originColumn_ = std::max(0, originColumn);
    originRow_ = std::max(0, originRow);
    windowColumns_ = windowColumns;
    windowRows_ = windowRows;
    invalidate();
}

void Renderer::invalidate()
{
    // Whatever cleared or drew over the terminal may have left any colours,
    // cursor place and visibility behind.
    lastValid_ = false;
    attributesKnown_ = false;
    cursorColumn_ = -1;
    cursorRow_ = -1;
    cursorVisible_ = -1;
    erasedRow_.fill(false);
    regionUnknown_ = true;
}

void Renderer::cleared()
{
    invalidate();
    if (capabilities_.colours) {
        return;
    }
    lastValid_ = true;
    erasedRow_.fill(true);
    erasedAttributes_.fill(attributesOf(Cell{}));
}

Renderer::Attributes Renderer::attributesOf(const Cell& cell) const
{
    const int colour = cell.foreground % 16;
    const bool bright = colour >= 8;
    Attributes attributes;
    attributes.blink = cell.blink;
    if (codingOf(capabilities_) == ColourCoding::none) {
        attributes.foreground = 0;
        attributes.background = 0;
        attributes.reverse = cell.background % 8 != 0;
        // A field of text on black has nothing else to set it apart.
        attributes.underline = cell.field && !attributes.reverse;
        return attributes;
    }
    if (codingOf(capabilities_) != ColourCoding::ansi) {
        attributes.foreground = colour;
        attributes.background = cell.background % 8;
        return attributes;
    }
    attributes.foreground = ansiOfTextColour[colour % 8];
    if (capabilities_.sixteenColours) {
        attributes.foreground += bright ? 8 : 0;
    } else {
        attributes.bold = bright;
    }
    attributes.background = ansiOfTextColour[cell.background % 8];
    return attributes;
}

// Whether two cells look the same on the terminal. With colours only the
// same cell does: some terminals draw the cursor in the colour of the
// character under it, even a blank's. Without colours a blank's foreground,
// bold and blink show nothing.
bool Renderer::looksAlike(const Cell& a, const Cell& b) const
{
    if (a == b) {
        return true;
    }
    if (capabilities_.colours || !isBlank(a) || !isBlank(b)) {
        return !capabilities_.colours && a.character == b.character && attributesOf(a) == attributesOf(b);
    }
    Attributes first = attributesOf(a);
    const Attributes second = attributesOf(b);
    first.foreground = second.foreground;
    first.bold = second.bold;
    first.blink = second.blink;
    return first == second;
}

// Whether a blank left by an erase in the attributes `erased` shows `cell`:
// the blank in those very attributes, or without colours any blank in the
// same video.
bool Renderer::looksErased(const Cell& cell, const Attributes& erased) const
{
    if (!isBlank(cell)) {
        return false;
    }
    Attributes attributes = attributesOf(cell);
    if (!capabilities_.colours) {
        attributes.foreground = erased.foreground;
        attributes.bold = erased.bold;
        attributes.blink = erased.blink;
    }
    return attributes == erased;
}

// Whether an erase, in the cell's attributes, leaves the cell as it must
// look: with colours where the terminal erases in the current background
// (bce); without colours for a blank in plain video (an erase gives no
// reverse video).
bool Renderer::eraseShows(const Cell& cell) const
{
    return capabilities_.colours ? capabilities_.backColourErase : looksErased(cell, attributesOf(Cell{}));
}

// Whether the terminal's row `row` shows `cell` at `column` already.
bool Renderer::shownIn(const Cell& cell, int column, int row) const
{
    return erasedRow_[static_cast<std::size_t>(row)] ? looksErased(cell, erasedAttributes_[static_cast<std::size_t>(row)])
                                                     : looksAlike(cell, last_.at(column, row));
}

bool Renderer::rowShown(const Screen& screen, int row) const
{
    if (!erasedRow_[static_cast<std::size_t>(row)] && sameRow(screen, last_, row)) {
        return true;
    }
    for (int column = 1; column <= Screen::columns; ++column) {
        if (!shownIn(screen.at(column, row), column, row)) {
            return false;
        }
    }
    return true;
}

void Renderer::setAttributes(std::string& out, const Attributes& wanted)
{
    if (attributesKnown_ && wanted == attributes_) {
        return;
    }
    // Either the attributes that differ, or a reset followed by everything the
    // cell needs; the reset is the only choice when the state is unknown, and
    // otherwise is taken only when it is shorter (bold and blink both off).
    Sequence reset;
    reset.addParameter(0);
    if (wanted.bold) {
        reset.addParameter(1);
    }
    if (wanted.blink) {
        reset.addParameter(5);
    }
    if (wanted.underline) {
        reset.addParameter(4);
    }
    if (wanted.reverse) {
        reset.addParameter(7);
    }
    addForeground(reset, wanted.foreground, codingOf(capabilities_));
    addBackground(reset, wanted.background, codingOf(capabilities_));
    Sequence parameters = reset;
    if (attributesKnown_) {
        Sequence difference;
        if (wanted.bold != attributes_.bold) {
            difference.addParameter(wanted.bold ? 1 : 22);
        }
        if (wanted.blink != attributes_.blink) {
            difference.addParameter(wanted.blink ? 5 : 25);
        }
        if (wanted.underline != attributes_.underline) {
            difference.addParameter(wanted.underline ? 4 : 24);
        }
        if (wanted.reverse != attributes_.reverse) {
            difference.addParameter(wanted.reverse ? 7 : 27);
        }
        if (wanted.foreground != attributes_.foreground) {
            addForeground(difference, wanted.foreground, codingOf(capabilities_));
        }
        if (wanted.background != attributes_.background) {
            addBackground(difference, wanted.background, codingOf(capabilities_));
        }
        if (difference.size() <= reset.size()) {
            parameters = difference;
        }
    }
    out += "\x1b[";
    out += parameters.view();
    out += 'm';
    attributes_ = wanted;
    attributesKnown_ = true;
}

void Renderer::writeCell(std::string& out, const Cell& cell, int column, bool underCursor)
{
    Attributes attributes = attributesOf(cell);
    attributes.reverse = attributes.reverse != underCursor;
    setAttributes(out, attributes);
    appendUtf8(out, shownCharacter(cell));
    // In the window's last column the cursor stays put, waiting to wrap, and
    // terminals disagree about what the next move then does.
    if (originColumn_ + column >= windowColumns_) {
        cursorColumn_ = -1;
        cursorRow_ = -1;
    } else {
        cursorColumn_ = column + 1;
    }
}

// Moves right along the cursor's row by writing again the cells it passes,
// when they need no change of attributes and cost fewer than `limit` bytes.
bool Renderer::rewriteUpTo(std::string& out, const Screen& screen, int column, std::size_t limit)
{
    if (!attributesKnown_) {
        return false;
    }
    std::size_t cost = 0;
    for (int passed = cursorColumn_; passed < column; ++passed) {
        const Cell& cell = screen.at(passed, cursorRow_);
        cost += utf8Length(shownCharacter(cell));
        if (cost >= limit || !(attributesOf(cell) == attributes_)) {
            return false;
        }
    }
    for (int passed = cursorColumn_; passed < column; ++passed) {
        appendUtf8(out, shownCharacter(screen.at(passed, cursorRow_)));
    }
    cursorColumn_ = column;
    return true;
}

void Renderer::moveTo(std::string& out, const Screen& screen, int column, int row)
{
    const bool known = cursorColumn_ > 0 && cursorRow_ > 0;
    if (known && cursorColumn_ == column && cursorRow_ == row) {
        return;
    }
    // Absolute: ESC [ row ; column H, with the parts that are 1 left out.
    const int terminalRow = originRow_ + row;
    const int terminalColumn = originColumn_ + column;
    Sequence best;
    best.add("\x1b[");
    if (terminalRow != 1 || terminalColumn != 1) {
        best.addNumber(terminalRow);
    }
    if (terminalColumn != 1) {
        best.add(';');
        best.addNumber(terminalColumn);
    }
    best.add('H');
    if (known) {
        Sequence relative;
        if (row == cursorRow_ && column > cursorColumn_) {
            relative = relativeMove(column - cursorColumn_, 'C');
        } else if (row == cursorRow_) {
            // Backspaces, while they are shorter than ESC [ n D.
            const int left = cursorColumn_ - column;
            relative = relativeMove(left, 'D');
            if (static_cast<std::size_t>(left) < relative.size()) {
                relative = Sequence();
                for (int i = 0; i < left; ++i) {
                    relative.add('\b');
                }
            }
        } else if (column == cursorColumn_) {
            relative = row > cursorRow_ ? relativeMove(row - cursorRow_, 'B') : relativeMove(cursorRow_ - row, 'A');
        }
        if (relative.size() > 0 && relative.size() < best.size()) {
            best = relative;
        }
        if (row == cursorRow_ && column > cursorColumn_ && rewriteUpTo(out, screen, column, best.size())) {
            return;
        }
    }
    out += best.view();
    cursorColumn_ = column;
    cursorRow_ = row;
}

// The first column of the blanks that end the row, all in the same
// attributes, so that one erase shows them; past the last column if none.
int Renderer::trailingBlankRun(const Screen& screen, int row) const
{
    const Cell& last = screen.at(Screen::columns, row);
    if (!isBlank(last)) {
        return Screen::columns + 1;
    }
    const Attributes attributes = attributesOf(last);
    int column = Screen::columns;
    while (column > 1) {
        const Cell& before = screen.at(column - 1, row);
        if (!isBlank(before) || !(attributesOf(before) == attributes)) {
            break;
        }
        --column;
    }
    return column;
}

// Whether erasing from `column` to the end of the row costs less than
// writing the blanks that changed there (one byte each, plus the moves over
// the ones that did not).
bool Renderer::eraseIsShorter(const Screen& screen, int column, int row, bool everyCell) const
{
    std::size_t cost = 0;
    int gap = 0;
    for (int at = column; at <= Screen::columns; ++at) {
        if (everyCell || !shownIn(screen.at(at, row), at, row)) {
            cost += 1 + std::min(static_cast<std::size_t>(gap), gap > 0 ? relativeMove(gap, 'C').size() : 0);
            gap = 0;
            if (cost > eraseToEndOfLine.size()) {
                return true;
            }
        } else {
            ++gap;
        }
    }
    return false;
}

// The first row of the blank rows that end the grid, all in the attributes
// of the last cell, so that one erase to the end of the screen shows them;
// past the last row if none.
int Renderer::blankRowsFrom(const Screen& screen) const
{
    const Attributes attributes = attributesOf(screen.at(Screen::columns, Screen::rows));
    int row = Screen::rows + 1;
    while (row > 1 && trailingBlankRun(screen, row - 1) == 1 && attributesOf(screen.at(1, row - 1)) == attributes) {
        --row;
    }
    return row;
}

// How many cells from `column` on one ECH should clear: the blanks that run
// on from it in its attributes, up to the last of them that changed; 0 when
// writing them (and moving on from their end) is as short.
int Renderer::blanksToErase(const Screen& screen, int column, int row, bool everyCell) const
{
    const Cell& first = screen.at(column, row);
    const Attributes attributes = attributesOf(first);
    int lastChanged = column;
    int at = column + 1;
    for (; at <= Screen::columns; ++at) {
        const Cell& cell = screen.at(at, row);
        if (!isBlank(cell) || !(attributesOf(cell) == attributes)) {
            break;
        }
        if (everyCell || !shownIn(cell, at, row)) {
            lastChanged = at;
        }
    }
    int next = lastChanged + 1;  // the next cell to be written on this row, if any
    while (next <= Screen::columns && !everyCell && shownIn(screen.at(next, row), next, row)) {
        ++next;
    }
    const int count = lastChanged - column + 1;
    const bool nextOnRow = next <= Screen::columns;
    const std::size_t asBlanks =
        static_cast<std::size_t>(count) + (nextOnRow ? rightMoveCost(next - lastChanged - 1) : 0);
    const std::size_t asErase = eraseCharacters(count).size() + (nextOnRow ? rightMoveCost(next - column) : 0);
    return asErase < asBlanks ? count : 0;
}

// Line moves act on whole terminal rows, so they are used only where the
// grid spans the window's width.
bool Renderer::mayMoveLines() const
{
    return lastValid_ && (capabilities_.scrollRegion || capabilities_.insertDeleteLines) && originColumn_ == 0 &&
           windowColumns_ == Screen::columns;
}

// Roughly what writing row `row` of `screen` costs over what the terminal
// shows in its row `from`: the bytes of the cells that differ, and a move
// and a change of colours before each run of them.
std::size_t Renderer::rowCostOver(const Screen& screen, int row, int from) const
{
    constexpr std::size_t runCost = 6;
    std::size_t cost = 0;
    bool inRun = false;
    for (int column = 1; column <= Screen::columns; ++column) {
        const Cell& cell = screen.at(column, row);
        if (shownIn(cell, column, from)) {
            inRun = false;
            continue;
        }
        cost += (inRun ? 0 : runCost) + utf8Length(cp437ToUnicode(cell.character));
        inRun = true;
    }
    return cost;
}

// Whether the terminal's row `from` shows row `row` of `screen` as it is.
bool Renderer::rowShownFrom(const Screen& screen, int row, int from) const
{
    for (int column = 1; column <= Screen::columns; ++column) {
        if (!shownIn(screen.at(column, row), column, from)) {
            return false;
        }
    }
    return true;
}

std::size_t Renderer::rowCostOverErased(const Screen& screen, int row, const Attributes& erased) const
{
    constexpr std::size_t runCost = 6;
    std::size_t cost = 0;
    bool inRun = false;
    for (int column = 1; column <= Screen::columns; ++column) {
        const Cell& cell = screen.at(column, row);
        if (looksErased(cell, erased)) {
            inRun = false;
            continue;
        }
        cost += (inRun ? 0 : runCost) + utf8Length(cp437ToUnicode(cell.character));
        inRun = true;
    }
    return cost;
}

// The attributes the rows a move uncovers are left in: with bce those set
// before it (the last cell's of the first uncovered row); without colours
// plain video; otherwise the terminal's own colours, which show no cell of
// the grid (a foreground no cell has).
Renderer::Attributes Renderer::vacatedAttributes(const Screen& screen, const LineMove& move) const
{
    if (!capabilities_.colours) {
        return attributesOf(Cell{});
    }
    if (!capabilities_.backColourErase) {
        Attributes unknown;
        unknown.foreground = -2;
        return unknown;
    }
    const int uncovered = move.shift > 0 ? move.bottom - move.shift + 1 : move.top;
    return attributesOf(screen.at(Screen::columns, uncovered));
}

// The bytes of a line move, with the scrolling region or with line delete
// and insert, from wherever the cursor is.
std::string Renderer::lineMoveBytes(const LineMove& move, bool withRegion) const
{
    const int top = originRow_ + move.top;
    const int bottom = originRow_ + move.bottom;
    const int count = move.shift > 0 ? move.shift : -move.shift;
    const auto rowMove = [](int row) { return row == 1 ? std::string("\x1b[H") : "\x1b[" + std::to_string(row) + "H"; };
    std::string out;
    if (withRegion) {
        const bool wholeWindow = top == 1 && windowRows_ >= 0 && bottom == windowRows_;
        if (!wholeWindow) {
            out += "\x1b[" + std::to_string(top) + ";" + std::to_string(bottom) + "r";
        }
        out += rowMove(move.shift > 0 ? bottom : top);
        for (int i = 0; i < count; ++i) {
            out += move.shift > 0 ? "\n" : "\x1bM";
        }
        if (!wholeWindow) {
            out += "\x1b[r";
        }
        return out;
    }
    // Deleting lines pulls up every row below; inserting them again lower
    // down puts those rows back, except at the window's bottom.
    const bool atWindowBottom = windowRows_ >= 0 && bottom >= windowRows_;
    const std::string lines = count == 1 ? std::string() : std::to_string(count);
    if (move.shift > 0) {
        out += rowMove(top) + "\x1b[" + lines + "M";
        if (!atWindowBottom) {
            out += rowMove(bottom - count + 1) + "\x1b[" + lines + "L";
        }
    } else {
        if (!atWindowBottom) {
            out += rowMove(bottom - count + 1) + "\x1b[" + lines + "M";
        }
        out += rowMove(top) + "\x1b[" + lines + "L";
    }
    return out;
}

// The line move that saves most, by the rough costs of the rows it shifts
// and uncovers; false when none saves anything. Only shifts that bring some
// changed row onto a row the terminal shows the same way are tried.
bool Renderer::bestLineMove(const Screen& screen, LineMove& best) const
{
    std::array<bool, Screen::rows + 1> changed{};
    std::array<std::size_t, Screen::rows + 1> base{};
    bool anyChanged = false;
    for (int row = 1; row <= Screen::rows; ++row) {
        changed[static_cast<std::size_t>(row)] = !rowShown(screen, row);
        anyChanged = anyChanged || changed[static_cast<std::size_t>(row)];
        base[static_cast<std::size_t>(row)] = changed[static_cast<std::size_t>(row)] ? rowCostOver(screen, row, row) : 0;
    }
    if (!anyChanged) {
        return false;
    }
    // What row `row` saves when it is uncovered by a move whose first
    // uncovered row is `first`, worked out once, and only if some shift is
    // worth trying.
    std::array<std::array<long, Screen::rows + 1>, Screen::rows + 1> uncoveredGain{};
    bool uncoveredKnown = false;
    long bestGain = 0;
    for (int shift = -(Screen::rows - 1); shift <= Screen::rows - 1; ++shift) {
        if (shift == 0) {
            continue;
        }
        bool worthTrying = false;
        for (int row = 1; row <= Screen::rows && !worthTrying; ++row) {
            const int from = row + shift;
            worthTrying = changed[static_cast<std::size_t>(row)] && from >= 1 && from <= Screen::rows &&
                          !erasedRow_[static_cast<std::size_t>(from)] && rowShownFrom(screen, row, from);
        }
        if (!worthTrying) {
            continue;
        }
        if (!uncoveredKnown) {
            for (int first = 1; first <= Screen::rows; ++first) {
                const Attributes vacated = vacatedAttributes(screen, LineMove{first, first, -1});
                if (first > 1 && vacated == vacatedAttributes(screen, LineMove{first - 1, first - 1, -1})) {
                    // The same attributes as the row above's: the same gains.
                    for (int row = first; row <= Screen::rows; ++row) {
                        uncoveredGain[static_cast<std::size_t>(first)][static_cast<std::size_t>(row)] =
                            uncoveredGain[static_cast<std::size_t>(first - 1)][static_cast<std::size_t>(row)];
                    }
                    continue;
                }
                for (int row = first; row <= Screen::rows; ++row) {
                    uncoveredGain[static_cast<std::size_t>(first)][static_cast<std::size_t>(row)] =
                        static_cast<long>(base[static_cast<std::size_t>(row)]) -
                        static_cast<long>(rowCostOverErased(screen, row, vacated));
                }
            }
            uncoveredKnown = true;
        }
        const int count = shift > 0 ? shift : -shift;
        // movedSum[row]: what rows 1 to row save once the rows are shifted onto them.
        std::array<long, Screen::rows + 1> movedSum{};
        for (int row = 1; row <= Screen::rows; ++row) {
            const int from = row + shift;
            const long saved = from >= 1 && from <= Screen::rows
                                   ? static_cast<long>(base[static_cast<std::size_t>(row)]) -
                                         static_cast<long>(rowCostOver(screen, row, from))
                                   : 0;
            movedSum[static_cast<std::size_t>(row)] = movedSum[static_cast<std::size_t>(row - 1)] + saved;
        }
        for (int top = 1; top <= Screen::rows; ++top) {
            for (int bottom = top + count; bottom <= Screen::rows; ++bottom) {
                const LineMove move{top, bottom, shift};
                const int firstUncovered = shift > 0 ? bottom - count + 1 : top;
                const int firstMoved = shift > 0 ? top : top + count;
                const int lastMoved = shift > 0 ? bottom - count : bottom;
                long gain = movedSum[static_cast<std::size_t>(lastMoved)] -
                            movedSum[static_cast<std::size_t>(firstMoved - 1)];
                for (int row = firstUncovered; row < firstUncovered + count; ++row) {
                    gain += uncoveredGain[static_cast<std::size_t>(firstUncovered)][static_cast<std::size_t>(row)];
                }
                if (gain <= bestGain) {
                    continue;
                }
                std::size_t cost = std::string::npos;
                if (capabilities_.scrollRegion) {
                    cost = lineMoveBytes(move, true).size();
                }
                if (capabilities_.insertDeleteLines) {
                    cost = std::min(cost, lineMoveBytes(move, false).size());
                }
                gain -= static_cast<long>(cost);
                if (gain > bestGain) {
                    bestGain = gain;
                    best = move;
                }
            }
        }
    }
    return bestGain > 0;
}

// Sends the line move and shifts what the renderer knows of the terminal's
// rows with it.
void Renderer::moveLines(std::string& out, const Screen& screen, const LineMove& move)
{
    const Attributes vacated = vacatedAttributes(screen, move);
    if (capabilities_.colours ? capabilities_.backColourErase : !attributesKnown_ || attributes_.reverse) {
        // The uncovered rows take the current attributes.
        setAttributes(out, capabilities_.colours ? vacated : attributesOf(Cell{}));
    }
    std::string withRegion = capabilities_.scrollRegion ? lineMoveBytes(move, true) : std::string();
    std::string withLines = capabilities_.insertDeleteLines ? lineMoveBytes(move, false) : std::string();
    const bool useRegion = !withRegion.empty() && (withLines.empty() || withRegion.size() <= withLines.size());
    if (regionUnknown_ && capabilities_.scrollRegion) {
        // A frame cut short may have left a region set, inside which line
        // feeds, inserts and deletes would act: it is reset first.
        out += "\x1b[r";
    }
    regionUnknown_ = false;
    out += useRegion ? withRegion : withLines;
    // Resetting the region homes the cursor; a line insert or delete may
    // leave it anywhere on its row.
    const bool homed = useRegion && withRegion.find("\x1b[r") != std::string::npos;
    if (homed && originRow_ == 0) {
        cursorColumn_ = 1;
        cursorRow_ = 1;
    } else {
        cursorColumn_ = -1;
        cursorRow_ = -1;
    }
    const int count = move.shift > 0 ? move.shift : -move.shift;
    const auto keep = [this](int to, int from) {
        for (int column = 1; column <= Screen::columns; ++column) {
            last_.at(column, to) = last_.at(column, from);
        }
        erasedRow_[static_cast<std::size_t>(to)] = erasedRow_[static_cast<std::size_t>(from)];
        erasedAttributes_[static_cast<std::size_t>(to)] = erasedAttributes_[static_cast<std::size_t>(from)];
    };
    if (move.shift > 0) {
        for (int row = move.top; row + count <= move.bottom; ++row) {
            keep(row, row + count);
        }
    } else {
        for (int row = move.bottom; row - count >= move.top; --row) {
            keep(row, row - count);
        }
    }
    const int firstUncovered = move.shift > 0 ? move.bottom - count + 1 : move.top;
    for (int row = firstUncovered; row < firstUncovered + count; ++row) {
        erasedRow_[static_cast<std::size_t>(row)] = true;
        erasedAttributes_[static_cast<std::size_t>(row)] = vacated;
    }
}

// Clears the whole window in the attributes an erase there leaves the last
// cell in, and forgets every row.
void Renderer::clearWindow(std::string& out, const Screen& screen)
{
    const Cell& last = screen.at(Screen::columns, Screen::rows);
    setAttributes(out, attributesOf(capabilities_.colours ? last : Cell{}));
    out += "\x1b[2J";
    erasedRow_.fill(true);
    erasedAttributes_.fill(attributes_);
}

std::string Renderer::render(const Screen& screen, bool cursorVisible)
{
    if (!capabilities_.colours) {
        return renderShown(screen, cursorVisible);
    }
    // With colours a field shows by them alone: its mark changes nothing
    // that is seen, and is no change to send.
    Screen shown = screen;
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns; ++column) {
            shown.at(column, row).field = false;
        }
    }
    return renderShown(shown, cursorVisible);
}

std::string Renderer::renderShown(const Screen& screen, bool cursorVisible)
{
    if (lastValid_ && markedCell_.column > 0) {
        // The cell drawn under the cursor is drawn again as it is: a colour
        // no cell has makes it differ from the last frame.
        last_.at(markedCell_.column, markedCell_.row).foreground = 0xFF;
    }
    markedCell_ = {0, 0};
    if (!mayMoveLines()) {
        return paint(screen, cursorVisible, {});
    }
    std::string best;
    bool found = false;
    // As many line moves as save bytes by the estimate (a few at most),
    // each chosen over the rows as the ones before it left them.
    Renderer moved = *this;
    std::string moves;
    LineMove move;
    constexpr int mostMoves = 4;
    for (int count = 0; count < mostMoves && moved.bestLineMove(screen, move); ++count) {
        moved.moveLines(moves, screen, move);
    }
    if (!moves.empty()) {
        best = moved.paint(screen, cursorVisible, moves);
        found = true;
    }
    // A clear of the whole window, where most rows change and an erase shows
    // the blanks.
    Renderer clearedFirst = *this;
    const bool wholeWindow = originRow_ == 0 && windowRows_ == Screen::rows;
    int changedRows = 0;
    for (int row = 1; row <= Screen::rows; ++row) {
        changedRows += rowShown(screen, row) ? 0 : 1;
    }
    std::string clearedBytes;
    if (wholeWindow && changedRows > Screen::rows / 2 &&
        (capabilities_.colours ? capabilities_.backColourErase : true)) {
        std::string clear;
        clearedFirst.clearWindow(clear, screen);
        clearedBytes = clearedFirst.paint(screen, cursorVisible, clear);
    }
    // The estimates chose; each frame is put together whole and the
    // shortest sent, so a move or a clear never costs bytes.
    std::string plain = paint(screen, cursorVisible, {});
    if (found && best.size() < plain.size() && (clearedBytes.empty() || best.size() <= clearedBytes.size())) {
        *this = std::move(moved);
        return best;
    }
    if (!clearedBytes.empty() && clearedBytes.size() < plain.size()) {
        *this = std::move(clearedFirst);
        return clearedBytes;
    }
    return plain;
}

std::string Renderer::paint(const Screen& screen, bool cursorVisible, std::string_view moves)
{
    std::string out;
    const bool everyCell = !lastValid_;
    if (everyCell) {
        out.reserve(static_cast<std::size_t>(Screen::columns * Screen::rows) * 2);
    }
    if (!cursorVisible && cursorVisible_ != 0 && capabilities_.cursorVisibility) {
        out += hideCursor;
        cursorVisible_ = 0;
    }
    out += moves;
    // Erasing to the end of the line also colours whatever stands right of the
    // grid, so it is used only when the grid reaches the window's right edge.
    const bool mayErase =
        (capabilities_.backColourErase || !capabilities_.colours) && originColumn_ + Screen::columns >= windowColumns_;
    // A whole repaint may erase the blank rows at the bottom at once, where
    // that touches nothing but the grid: it fills the window's lower right.
    const bool mayEraseBelow =
        everyCell && mayErase && originColumn_ == 0 && windowRows_ >= 0 && originRow_ + Screen::rows >= windowRows_;
    const int blankRows = mayEraseBelow && eraseShows(screen.at(Screen::columns, Screen::rows)) ? blankRowsFrom(screen)
                                                                                                 : Screen::rows + 1;
    // Erasing characters in place touches only grid cells.
    const bool mayEraseCharacters =
        (capabilities_.backColourErase || !capabilities_.colours) && capabilities_.eraseCharacters;
    for (int row = 1; row <= Screen::rows; ++row) {
        if (!everyCell && rowShown(screen, row)) {
            continue;
        }
        if (row >= blankRows) {
            moveTo(out, screen, 1, row);
            setAttributes(out, attributesOf(screen.at(1, row)));
            out += eraseBelow;
            break;
        }
        const int blankRun = mayErase ? trailingBlankRun(screen, row) : Screen::columns + 1;
        for (int column = 1; column <= Screen::columns; ++column) {
            const Cell& cell = screen.at(column, row);
            if (!everyCell && shownIn(cell, column, row)) {
                continue;
            }
            moveTo(out, screen, column, row);
            if (column >= blankRun && eraseShows(cell) && eraseIsShorter(screen, column, row, everyCell)) {
                setAttributes(out, attributesOf(cell));
                out += eraseToEndOfLine;
                break;
            }
            if (mayEraseCharacters && isBlank(cell) && eraseShows(cell)) {
                if (const int count = blanksToErase(screen, column, row, everyCell); count > 0) {
                    setAttributes(out, attributesOf(cell));
                    out += eraseCharacters(count).view();
                    column += count - 1;
                    continue;
                }
            }
            writeCell(out, cell, column);
        }
    }
    if (cursorVisible) {
        const int column = std::clamp(screen.cursor.column, 1, Screen::columns);
        const int row = std::clamp(screen.cursor.row, 1, Screen::rows);
        if (capabilities_.markCursorCell) {
            moveTo(out, screen, column, row);
            writeCell(out, screen.at(column, row), column, true);
            markedCell_ = {column, row};
        }
        moveTo(out, screen, column, row);
        if (cursorVisible_ != 1 && capabilities_.cursorVisibility) {
            out += showCursor;
            cursorVisible_ = 1;
        }
        // Without colours, what is typed next lands at the cursor in the
        // video of the cell there (an answer field's): it is set now, once,
        // rather than before the first letter of every answer. (With colours
        // the field's blanks and the typed letters often differ.)
        if (attributesKnown_ && !capabilities_.colours) {
            setAttributes(out, attributesOf(screen.at(column, row)));
        }
    }
    last_ = screen;
    lastValid_ = true;
    erasedRow_.fill(false);
    return out;
}

}  // namespace torvane
