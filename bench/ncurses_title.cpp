// A plain ncursesw program that draws the frames the program shows up to its
// title screen, as recorded by renderer_bench --title-frames, and waits for a
// key: the yardstick for the program's memory and start. Only C calls, so
// that it needs no C++ library at run time, as a C curses program would not.
//
// The file holds frames of 80x25 cells, 8 bytes a cell: the character's
// Unicode code point (4 bytes, little-endian), its foreground and background
// as entries of the 256-colour palette, blink (0 or 1) and a spare byte.

#include <clocale>
#include <cstdint>
#include <cstdio>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>

namespace {

constexpr int columns = 80;
constexpr int rows = 25;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: ncurses_title FRAMES\n", stderr);
        return 2;
    }
    std::FILE* frames = std::fopen(argv[1], "rb");
    if (frames == nullptr) {
        std::perror(argv[1]);
        return 2;
    }
    std::setlocale(LC_ALL, "");
    initscr();
    start_color();
    cbreak();
    noecho();
    curs_set(0);
    static unsigned char frame[columns * rows * 8];
    while (std::fread(frame, sizeof frame, 1, frames) == 1) {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const unsigned char* cell = frame + (row * columns + column) * 8;
                const auto code = static_cast<std::uint32_t>(cell[0] | cell[1] << 8 | cell[2] << 16) |
                                  static_cast<std::uint32_t>(cell[3]) << 24;
                const wchar_t text[2] = {static_cast<wchar_t>(code), L'\0'};
                const int pair = alloc_pair(cell[4], cell[5]);
                cchar_t drawn;
                setcchar(&drawn, text, cell[6] != 0 ? A_BLINK : A_NORMAL, 0, &pair);
                mvadd_wch(row, column, &drawn);
            }
        }
        refresh();
    }
    std::fclose(frames);
    getch();
    endwin();
    return 0;
}
