#include "console/renderer.hpp"

#include "console/cp437.hpp"

// Placeholder: repaints everything, until the diffing renderer lands.
namespace torvane {

namespace {
constexpr int ansiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
}

Renderer::Renderer(TerminalCapabilities capabilities) : capabilities_(capabilities) {}

void Renderer::setGeometry(int originColumn, int originRow, int windowColumns)
{
    originColumn_ = originColumn;
    originRow_ = originRow;
    windowColumns_ = windowColumns;
    invalidate();
}

void Renderer::invalidate() { lastValid_ = false; }

std::string Renderer::render(const Screen& screen, bool cursorVisible)
{
    std::string out = "\x1b[?25l";
    for (int row = 1; row <= Screen::rows; ++row) {
        out += "\x1b[" + std::to_string(originRow_ + row) + ";" + std::to_string(originColumn_ + 1) + "H";
        for (int column = 1; column <= Screen::columns; ++column) {
            const Cell& cell = screen.at(column, row);
            out += "\x1b[0;" + std::to_string((cell.foreground > 7 ? 90 : 30) + ansiColour[cell.foreground % 8]) + ";" +
                   std::to_string(40 + ansiColour[cell.background % 8]) + (cell.blink ? ";5m" : "m");
            appendUtf8(out, cp437ToUnicode(cell.character));
        }
    }
    out += "\x1b[" + std::to_string(originRow_ + screen.cursor.row) + ";" +
           std::to_string(originColumn_ + screen.cursor.column) + "H";
    if (cursorVisible) {
        out += "\x1b[?25h";
    }
    last_ = screen;
    lastValid_ = true;
    return out;
}

}  // namespace torvane
