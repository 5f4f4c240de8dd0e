#include "ncurses_reference.hpp"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "console/cp437.hpp"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>

namespace torvane::bench {

namespace {

// Text-mode colour numbers to the ANSI palette (bright ones 8 to 15).
constexpr int ansiOfTextColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int pairOf(int foreground, int background)
{
    const bool bright = foreground % 16 >= 8 && COLORS >= 16;
    const int ansiForeground = ansiOfTextColour[foreground % 8] + (bright ? 8 : 0);
    const int ansiBackground = ansiOfTextColour[background % 8];
    const int pair = 1 + ansiForeground * 8 + ansiBackground;
    init_pair(static_cast<short>(pair), static_cast<short>(ansiForeground), static_cast<short>(ansiBackground));
    return pair;
}

long position(std::FILE* out)
{
    std::fflush(out);
    return static_cast<long>(::lseek(::fileno(out), 0, SEEK_CUR));
}

}  // namespace

std::vector<std::size_t> ncursesBytesPerFrame(const std::vector<RecordedFrame>& frames, const char* term)
{
    std::vector<std::size_t> sizes;
    std::setlocale(LC_ALL, "C.UTF-8");
    ::setenv("LINES", "25", 1);
    ::setenv("COLUMNS", "80", 1);
    std::FILE* out = std::tmpfile();
    std::FILE* in = std::fopen("/dev/null", "r");
    SCREEN* screen = out != nullptr && in != nullptr ? newterm(term, out, in) : nullptr;
    if (screen == nullptr) {
        return sizes;
    }
    start_color();
    noecho();
    long before = position(out);
    for (const RecordedFrame& frame : frames) {
        for (int row = 1; row <= Screen::rows; ++row) {
            for (int column = 1; column <= Screen::columns; ++column) {
                const Cell& cell = frame.screen.at(column, row);
                const wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.character)), L'\0'};
                cchar_t drawn;
                const bool bold = COLORS < 16 && cell.foreground % 16 >= 8;
                setcchar(&drawn, text, (cell.blink ? A_BLINK : A_NORMAL) | (bold ? A_BOLD : A_NORMAL),
                         static_cast<short>(pairOf(cell.foreground, cell.background)), nullptr);
                mvadd_wch(row - 1, column - 1, &drawn);
            }
        }
        curs_set(frame.cursorVisible ? 1 : 0);
        move(frame.screen.cursor.row - 1, frame.screen.cursor.column - 1);
        refresh();
        const long after = position(out);
        sizes.push_back(static_cast<std::size_t>(after - before));
        before = after;
    }
    endwin();
    delscreen(screen);
    std::fclose(in);
    std::fclose(out);
    return sizes;
}

}  // namespace torvane::bench
