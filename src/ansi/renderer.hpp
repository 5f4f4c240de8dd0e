#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/screen.hpp"

namespace torvane {

// What the renderer may use on the terminal at hand.
struct TerminalCapabilities {
    bool sixteenColours = true;    // bright foregrounds as SGR 90-97, else bold
    bool backColourErase = false;  // erase-to-end-of-line fills with the current background
    bool directColour = false;     // 24-bit colour: the text mode's own RGB values, not the terminal's palette
    bool eraseCharacters = true;   // ECH (erase n characters in place); with backColourErase it clears a run of blanks
    // 256 colours without 24-bit: the text mode's colours as their nearest
    // entries of the fixed part of the 256-colour palette, since the first 16
    // are the terminal's theme (xterm shows brown as #CDCD00).
    bool palette256 = false;
    // False where the terminal has no colours (vt100): no colour is sent, and
    // a cell on any background but black is shown in reverse video, so that
    // what colour marks (the highlighted option, the answer field) stays seen;
    // an answer field of text on black is underlined.
    bool colours = true;
    // The terminal's own cursor may be unseen on the program's black
    // (rxvt-unicode's is black, and is greyed only where its colour can be
    // set back): the cell under the cursor is drawn in reverse video too.
    bool markCursorCell = false;
    // The cursor can be hidden and shown again (civis, cnorm): a vt100's is
    // always shown, and nothing is sent for it there.
    bool cursorVisibility = true;
    // Rows move with the scrolling region (csr, with ind as LF and ri as
    // ESC M) or by deleting and inserting lines (dl, il), where that is
    // shorter than writing them again.
    bool scrollRegion = false;
    bool insertDeleteLines = false;
};

// The text mode's own colours as 0xRRGGBB, by colour number 0 to 15.
inline constexpr unsigned textModeRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The entry of the 256-colour palette the renderer sends for a text-mode
// colour number (0 to 15) where the terminal has that palette.
[[nodiscard]] int paletteEntryOfTextColour(int colour);

// Keeps the last frame it sent and produces only the bytes that turn the
// terminal from that frame into the next one: the shortest cursor move
// (backspaces for a short move left), only the colour attributes that change,
// an erase for a run of blanks where that is shorter, UTF-8 for every code
// page 437 character. No repeat-character (REP): tmux repeats only ASCII.
// Pure: it returns bytes and never writes them.
class Renderer {
public:
    explicit Renderer(TerminalCapabilities capabilities = {});

    // Where the grid's top-left cell stands on the terminal (0-based offsets,
    // to centre the grid in a larger window) and the window's width and
    // height (-1: not known); forgets the last frame, so the next render
    // repaints everything.
    void setGeometry(int originColumn, int originRow, int windowColumns, int windowRows = -1);
    // The next render repaints every cell (after the terminal was cleared or
    // drawn over).
    void invalidate();
    // The terminal was just cleared in its own colours (ESC [ 0 m ESC [ 2 J):
    // without colours every blank the grid shows in plain video is there
    // already; with colours nothing is known of the terminal's own
    // background, and every cell is painted as after invalidate.
    void cleared();

    // The bytes that show `screen`, with the terminal's cursor at
    // screen.cursor when cursorVisible and hidden otherwise.
    [[nodiscard]] std::string render(const Screen& screen, bool cursorVisible);

private:
    // The SGR state of the terminal: foreground as an ANSI palette index 0-15
    // (8-15 are sent as 90-97), background 0-7, blink and bold; with direct
    // colour or the 256-colour palette, foreground and background are
    // text-mode colour numbers instead.
    struct Attributes {
        int foreground = -1;
        int background = -1;
        bool blink = false;
        bool bold = false;
        bool underline = false;  // only without colours: an answer field on black
        bool reverse = false;    // without colours a coloured background; the cell under the cursor

        friend constexpr bool operator==(const Attributes&, const Attributes&) = default;
    };

    // Rows moved on the terminal: `top` to `bottom` (grid rows) shifted up by
    // `shift` rows, or down where `shift` is negative.
    struct LineMove {
        int top = 0;
        int bottom = 0;
        int shift = 0;
    };

    // render, from a grid whose marks are those this terminal shows.
    [[nodiscard]] std::string renderShown(const Screen& screen, bool cursorVisible);
    [[nodiscard]] Attributes attributesOf(const Cell& cell) const;
    [[nodiscard]] bool looksAlike(const Cell& a, const Cell& b) const;
    [[nodiscard]] bool looksErased(const Cell& cell, const Attributes& erased) const;
    [[nodiscard]] bool eraseShows(const Cell& cell) const;
    [[nodiscard]] bool shownIn(const Cell& cell, int column, int row) const;
    [[nodiscard]] bool rowShown(const Screen& screen, int row) const;
    // The bytes of the frame after `moves`, line moves or a clear already
    // made on the renderer's idea of the terminal.
    [[nodiscard]] std::string paint(const Screen& screen, bool cursorVisible, std::string_view moves);
    void clearWindow(std::string& out, const Screen& screen);
    [[nodiscard]] bool mayMoveLines() const;
    [[nodiscard]] std::size_t rowCostOver(const Screen& screen, int row, int from) const;
    [[nodiscard]] bool rowShownFrom(const Screen& screen, int row, int from) const;
    [[nodiscard]] std::size_t rowCostOverErased(const Screen& screen, int row, const Attributes& erased) const;
    [[nodiscard]] Attributes vacatedAttributes(const Screen& screen, const LineMove& move) const;
    [[nodiscard]] std::string lineMoveBytes(const LineMove& move, bool withRegion) const;
    [[nodiscard]] bool bestLineMove(const Screen& screen, LineMove& best) const;
    void moveLines(std::string& out, const Screen& screen, const LineMove& move);
    void setAttributes(std::string& out, const Attributes& wanted);
    void moveTo(std::string& out, const Screen& screen, int column, int row);
    bool rewriteUpTo(std::string& out, const Screen& screen, int column, std::size_t limit);
    void writeCell(std::string& out, const Cell& cell, int column, bool underCursor = false);
    [[nodiscard]] int trailingBlankRun(const Screen& screen, int row) const;
    [[nodiscard]] bool eraseIsShorter(const Screen& screen, int column, int row, bool everyCell) const;
    [[nodiscard]] int blankRowsFrom(const Screen& screen) const;
    [[nodiscard]] int blanksToErase(const Screen& screen, int column, int row, bool everyCell) const;

    TerminalCapabilities capabilities_;
    int originColumn_ = 0;
    int originRow_ = 0;
    int windowColumns_ = Screen::columns;
    int windowRows_ = -1;
    Screen last_;
    bool lastValid_ = false;
    // Rows of the terminal that hold only blanks in the attributes beside
    // them (erased by a clear or uncovered by a line move), whatever last_
    // says of them.
    std::array<bool, Screen::rows + 1> erasedRow_{};
    std::array<Attributes, Screen::rows + 1> erasedAttributes_{};
    // Whether a scrolling region may be set on the terminal (after whatever
    // the renderer did not draw, or a frame cut short).
    bool regionUnknown_ = true;
    Attributes attributes_;  // as the terminal has them now
    bool attributesKnown_ = false;
    int cursorColumn_ = -1;  // the terminal's cursor, in grid coordinates; -1 unknown
    int cursorRow_ = -1;
    int cursorVisible_ = -1;     // -1 unknown, 0 hidden, 1 shown
    Position markedCell_{0, 0};  // the cell drawn under the cursor, column 0 if none
};

}  // namespace torvane
