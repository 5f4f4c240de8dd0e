#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/screen.hpp"

struct VTerm;
struct VTermScreen;

namespace torvane::testing {

// What a real terminal shows in one cell, read back from libvterm.
struct TerminalCell {
    char32_t character = U' ';
    int foreground = -1;  // ANSI palette index 0-15, -1 for the default
    int background = -1;
    int foregroundRgb = -1;  // 0xRRGGBB when the terminal was given a 24-bit colour, else -1
    int backgroundRgb = -1;
    bool blink = false;
    bool bold = false;
    bool underline = false;
    bool reverse = false;
};

// A terminal emulator in memory: bytes in, cells out (1-based positions).
class VtermScreen {
public:
    VtermScreen(int columns, int rows);
    ~VtermScreen();
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    void feed(std::string_view bytes);
    void resize(int columns, int rows);

    [[nodiscard]] TerminalCell cell(int column, int row) const;
    [[nodiscard]] std::string rowText(int row) const;  // UTF-8
    [[nodiscard]] std::string text() const;            // every row, one per line
    [[nodiscard]] Position cursor() const;             // 1-based
    [[nodiscard]] bool cursorVisible() const { return cursorVisible_; }
    [[nodiscard]] bool altScreen() const { return altScreen_; }
    [[nodiscard]] int bells() const { return bells_; }
    [[nodiscard]] int columns() const { return columns_; }
    [[nodiscard]] int rows() const { return rows_; }

private:
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int columns_;
    int rows_;
    bool cursorVisible_ = true;
    bool altScreen_ = false;
    int bells_ = 0;

    friend struct VtermCallbacks;
};

// The ANSI palette index a text-mode colour number is shown in.
[[nodiscard]] int ansiIndexOfTextColour(int colour);

// The text mode's own colour as 0xRRGGBB.
[[nodiscard]] int rgbOfTextColour(int colour);

// Compares every cell of the grid with the terminal, the grid's (1, 1) at
// terminal cell (originColumn + 1, originRow + 1). Bright foregrounds are
// expected as palette 8-15, or as bold 0-7 when sixteenColours is false; no
// cell may be bold otherwise, nor underlined or reversed. A blank (a space
// wanted and shown) is compared by what a terminal shows of it: its
// background, never its foreground colour, bold or blink. A cell given a
// 24-bit colour must show the text mode's own RGB value of its colour; with
// palette256, every colour must be its entry of the 256-colour palette.
::testing::AssertionResult terminalShowsGrid(const VtermScreen& terminal, const Screen& grid, int originColumn = 0,
                                             int originRow = 0, bool sixteenColours = true, bool palette256 = false);

// The 256-colour palette's entry nearest to each text-mode colour, worked out
// by hand from the 6x6x6 cube (levels 0, 95, 135, 175, 215, 255) and the
// greys (8 + 10 n): brown #AA5500 is 130 (#AF5F00).
inline constexpr int paletteEntryOfTextColour[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                                                     240, 63, 83, 87, 203, 207, 227, 231};

}  // namespace torvane::testing
