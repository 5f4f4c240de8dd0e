#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/cp437.hpp"

namespace torvane {

// One character cell of the text screen: a code page 437 byte, a foreground
// colour 0 to 15 that may blink, and a background colour 0 to 7. Two marks
// say how the cell is shown, never what it holds: a small accented letter
// the pupil typed as a capital, shown as that capital (the code page has no
// Á, Í, Ó or Ú, and the line keeps the small letter the program writes);
// and a cell of an answer field, which a terminal without colours underlines
// where nothing else sets the field apart.
struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool blink = false;
    bool typedCapital = false;
    bool field = false;

    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

// The Unicode character a cell shows.
[[nodiscard]] constexpr char32_t shownCharacter(const Cell& cell)
{
    const char32_t code = cp437ToUnicode(cell.character);
    return cell.typedCapital && isSmallLetter(cell.character) && code >= 0xE0 && code <= 0xFE ? code - 0x20 : code;
}

struct Position {
    int column = 1;
    int row = 1;

    friend constexpr bool operator==(const Position&, const Position&) = default;
};

// The 80 by 25 grid, addressed (column, row) from (1, 1). A plain value: it
// knows nothing of terminals, which lets every screen be checked in a test.
class Screen {
public:
    static constexpr int columns = 80;
    static constexpr int rows = 25;

    [[nodiscard]] static constexpr bool contains(int column, int row)
    {
        return column >= 1 && column <= columns && row >= 1 && row <= rows;
    }

    [[nodiscard]] Cell& at(int column, int row) { return cells_[index(column, row)]; }
    [[nodiscard]] const Cell& at(int column, int row) const { return cells_[index(column, row)]; }

    void fill(Cell blank) { cells_.fill(blank); }

    // Moves every row up by one and blanks row 25 with the given cell.
    void scrollUp(Cell blank);

    // How many times the screen has scrolled, so that a line editor can follow
    // its own echo when typing scrolls the screen.
    [[nodiscard]] long scrollCount() const { return scrollCount_; }

    // `length` characters from (column, row) in UTF-8, for tests.
    [[nodiscard]] std::string text(int column, int row, int length) const;
    [[nodiscard]] std::string rowText(int row) const { return text(1, row, columns); }
    // The whole grid as 25 lines of UTF-8 text.
    [[nodiscard]] std::string toString() const;

    Position cursor;

    friend bool operator==(const Screen& a, const Screen& b) { return a.cells_ == b.cells_ && a.cursor == b.cursor; }

private:
    static constexpr std::size_t index(int column, int row)
    {
        return static_cast<std::size_t>((row - 1) * columns + (column - 1));
    }

    std::array<Cell, static_cast<std::size_t>(columns* rows)> cells_{};
    long scrollCount_ = 0;
};

}  // namespace torvane
