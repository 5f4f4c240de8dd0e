#include "console/screen.hpp"

#include <algorithm>

#include "console/cp437.hpp"

namespace torvane {

void Screen::scrollUp(Cell blank)
{
    std::copy(cells_.begin() + columns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - columns, cells_.end(), blank);
    ++scrollCount_;
}

std::string Screen::text(int column, int row, int length) const
{
    std::string out;
    for (int c = column; c < column + length && contains(c, row); ++c) {
        appendUtf8(out, shownCharacter(at(c, row)));
    }
    return out;
}

std::string Screen::toString() const
{
    std::string out;
    for (int row = 1; row <= rows; ++row) {
        out += rowText(row);
        out += '\n';
    }
    return out;
}

}  // namespace torvane
