#include "ncurses_reference.hpp"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "ansi/renderer.hpp"
#include "console/cp437.hpp"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>

namespace torvane::bench {

namespace {

// Text-mode colour numbers to the ANSI palette (bright ones 8 to 15).
constexpr int ansiOfTextColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The colour number ncursesw is given for a text-mode colour.
int colourOf(int colour, NcursesColours colours)
{
    switch (colours) {
    case NcursesColours::palette256: return paletteEntryOfTextColour(colour);
    case NcursesColours::direct: return static_cast<int>(textModeRgb[colour % 16]);
    case NcursesColours::ansi:
    case NcursesColours::none: break;
    }
    const bool bright = colour % 16 >= 8 && COLORS >= 16;
    return ansiOfTextColour[colour % 8] + (bright ? 8 : 0);
}

long position(std::FILE* out)
{
    std::fflush(out);
    return static_cast<long>(::lseek(::fileno(out), 0, SEEK_CUR));
}

}  // namespace

NcursesBytes ncursesBytes(const std::vector<RecordedFrame>& frames, const char* term, NcursesColours colours)
{
    NcursesBytes bytes;
    std::setlocale(LC_ALL, "C.UTF-8");
    ::setenv("LINES", "25", 1);
    ::setenv("COLUMNS", "80", 1);
    std::FILE* out = std::tmpfile();
    std::FILE* in = std::fopen("/dev/null", "r");
    SCREEN* screen = out != nullptr && in != nullptr ? newterm(term, out, in) : nullptr;
    if (screen == nullptr) {
        return bytes;
    }
    if (colours != NcursesColours::none) {
        start_color();
    }
    noecho();
    long before = position(out);
    bytes.setUp = static_cast<std::size_t>(before);
    for (const RecordedFrame& frame : frames) {
        for (int row = 1; row <= Screen::rows; ++row) {
            for (int column = 1; column <= Screen::columns; ++column) {
                const Cell& cell = frame.screen.at(column, row);
                const wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.character)), L'\0'};
                cchar_t drawn;
                const bool bold = colours == NcursesColours::ansi && COLORS < 16 && cell.foreground % 16 >= 8;
                // alloc_pair (ncurses 6.1) takes extended colours, the 24-bit ones included.
                const bool plain = colours == NcursesColours::none;
                const int pair =
                    plain ? 0 : alloc_pair(colourOf(cell.foreground, colours), colourOf(cell.background % 8, colours));
                const attr_t reverse = plain && cell.background % 8 != 0 ? A_REVERSE : A_NORMAL;
                setcchar(&drawn, text, (cell.blink ? A_BLINK : A_NORMAL) | (bold ? A_BOLD : A_NORMAL) | reverse, 0,
                         &pair);
                mvadd_wch(row - 1, column - 1, &drawn);
            }
        }
        curs_set(frame.cursorVisible ? 1 : 0);
        move(frame.screen.cursor.row - 1, frame.screen.cursor.column - 1);
        refresh();
        const long after = position(out);
        bytes.frames.push_back(static_cast<std::size_t>(after - before));
        before = after;
    }
    endwin();
    bytes.tearDown = static_cast<std::size_t>(position(out) - before);
    delscreen(screen);
    std::fclose(in);
    std::fclose(out);
    return bytes;
}

}  // namespace torvane::bench
