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
        if (everyCell || !(screen.at(at, row) == last_.at(at, row))) {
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
        if (everyCell || !(cell == last_.at(at, row))) {
            lastChanged = at;
        }
    }
    int next = lastChanged + 1;  // the next cell to be written on this row, if any
    while (next <= Screen::columns && !everyCell && screen.at(next, row) == last_.at(next, row)) {
        ++next;
    }
    const int count = lastChanged - column + 1;
    const bool nextOnRow = next <= Screen::columns;
    const std::size_t asBlanks =
        static_cast<std::size_t>(count) + (nextOnRow ? rightMoveCost(next - lastChanged - 1) : 0);
    const std::size_t asErase = eraseCharacters(count).size() + (nextOnRow ? rightMoveCost(next - column) : 0);
    return asErase < asBlanks ? count : 0;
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
    std::string out;
    if (lastValid_ && markedCell_.column > 0) {
        // The cell drawn under the cursor is drawn again as it is: a colour
        // no cell has makes it differ from the last frame.
        last_.at(markedCell_.column, markedCell_.row).foreground = 0xFF;
    }
    markedCell_ = {0, 0};
    const bool everyCell = !lastValid_;
    if (everyCell) {
        out.reserve(static_cast<std::size_t>(Screen::columns * Screen::rows) * 2);
    }
    if (!cursorVisible && cursorVisible_ != 0) {
        out += hideCursor;
        cursorVisible_ = 0;
    }
    // Erasing to the end of the line also colours whatever stands right of the
    // grid, so it is used only when the grid reaches the window's right edge.
    const bool mayErase = capabilities_.backColourErase && originColumn_ + Screen::columns >= windowColumns_;
    // A whole repaint may erase the blank rows at the bottom at once, where
    // that touches nothing but the grid: it fills the window's lower right.
    const bool mayEraseBelow =
        everyCell && mayErase && originColumn_ == 0 && windowRows_ >= 0 && originRow_ + Screen::rows >= windowRows_;
    const int blankRows = mayEraseBelow ? blankRowsFrom(screen) : Screen::rows + 1;
    // Erasing characters in place touches only grid cells.
    const bool mayEraseCharacters = capabilities_.backColourErase && capabilities_.eraseCharacters;
    for (int row = 1; row <= Screen::rows; ++row) {
        if (!everyCell && sameRow(screen, last_, row)) {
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
            if (!everyCell && cell == last_.at(column, row)) {
                continue;
            }
            moveTo(out, screen, column, row);
            if (column >= blankRun && eraseIsShorter(screen, column, row, everyCell)) {
                setAttributes(out, attributesOf(cell));
                out += eraseToEndOfLine;
                break;
            }
            if (mayEraseCharacters && isBlank(cell)) {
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
        if (cursorVisible_ != 1) {
            out += showCursor;
            cursorVisible_ = 1;
        }
    }
    last_ = screen;
    lastValid_ = true;
    return out;
}

}  // namespace torvane
