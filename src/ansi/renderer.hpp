#pragma once

#include <string>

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

    // render, from a grid whose marks are those this terminal shows.
    [[nodiscard]] std::string renderShown(const Screen& screen, bool cursorVisible);
    [[nodiscard]] Attributes attributesOf(const Cell& cell) const;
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
    Attributes attributes_;  // as the terminal has them now
    bool attributesKnown_ = false;
    int cursorColumn_ = -1;  // the terminal's cursor, in grid coordinates; -1 unknown
    int cursorRow_ = -1;
    int cursorVisible_ = -1;     // -1 unknown, 0 hidden, 1 shown
    Position markedCell_{0, 0};  // the cell drawn under the cursor, column 0 if none
};

}  // namespace torvane
