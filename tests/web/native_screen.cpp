// The native program's screen, for the browser tests to compare the page
// with: runs the built program in a pseudo-terminal, follows a script of
// steps and prints the cells the terminal shows at the end as JSON.
//
//   native_screen STEP...
//     wait=TEXT   until some row shows TEXT (UTF-8)
//     type=BYTES  types the bytes
//     dump        prints the screen, once the program has stopped drawing
//
// Each dump is one line: {"cells": [[code point, foreground, background,
// blink], ...]}, the 80x25 cells row by row, colours as text-mode numbers.
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "e2e/pty_program.hpp"
#include "console/screen.hpp"
#include "support/vterm_screen.hpp"

namespace {

using namespace torvane;
using namespace torvane::testing;

// A text-mode colour from what the terminal shows; default colours are the
// terminal's own light grey on black.
// The RGB of an entry of the 256-colour palette's fixed part.
int rgbOfPaletteEntry(int entry)
{
    constexpr int levels[6] = {0, 95, 135, 175, 215, 255};
    if (entry >= 232) {
        const int grey = 8 + 10 * (entry - 232);
        return grey << 16 | grey << 8 | grey;
    }
    const int cube = entry - 16;
    return levels[cube / 36] << 16 | levels[(cube / 6) % 6] << 8 | levels[cube % 6];
}

// A text-mode colour from what the terminal shows: its own RGB, its entry of
// the 256-colour palette (TERM=xterm-256color), or its ANSI index; default
// colours are the terminal's own light grey on black.
int textColour(int ansiIndex, int rgb, int fallback)
{
    for (int colour = 0; colour < 16; ++colour) {
        const int entry = paletteEntryOfTextColour[colour];
        if (rgb >= 0 ? rgbOfTextColour(colour) == rgb || rgbOfPaletteEntry(entry) == rgb
                     : ansiIndex == entry ||
                           (ansiIndex >= 0 && ansiIndex < 16 && ansiIndexOfTextColour(colour) == ansiIndex)) {
            return colour;
        }
    }
    return rgb < 0 && ansiIndex < 0 ? fallback : -1;
}

void dump(PtyProgram& program)
{
    // The keys typed may still be on their way, and the frames they bring:
    // read until nothing has come for 400 ms.
    std::size_t read = 0;
    do {
        read = program.terminalOutput().size();
        (void)program.waitUntil([](const VtermScreen&) { return ::testing::AssertionFailure(); }, "quiet",
                                std::chrono::milliseconds(400));
    } while (program.terminalOutput().size() != read);
    const VtermScreen& terminal = program.screen();
    std::string json = "{\"cells\": [";
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns; ++column) {
            const TerminalCell cell = terminal.cell(column, row);
            int foreground = textColour(cell.foreground, cell.foregroundRgb, 7);
            if (cell.bold && foreground >= 0 && foreground < 8) {
                foreground += 8;  // an 8-colour terminal's bright foreground
            }
            const int background = textColour(cell.background, cell.backgroundRgb, 0);
            json += (row == 1 && column == 1 ? "[" : ", [") +
                    std::to_string(static_cast<unsigned long>(cell.character)) + ", " + std::to_string(foreground) +
                    ", " + std::to_string(background) + ", " + (cell.blink ? "true" : "false") + "]";
        }
    }
    json += "]}\n";
    std::fputs(json.c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    PtyProgram program;
    for (int i = 1; i < argc; ++i) {
        const std::string_view step = argv[i];
        if (step.starts_with("wait=")) {
            if (const auto shown = program.waitUntil(anyRowContains(step.substr(5)), step); !shown) {
                std::fprintf(stderr, "native_screen: %s\n%s\n", shown.message(), program.screen().text().c_str());
                return 1;
            }
        } else if (step.starts_with("type=")) {
            program.send(step.substr(5));
        } else if (step == "dump") {
            dump(program);
        } else {
            std::fprintf(stderr, "native_screen: unknown step %s\n", argv[i]);
            return 2;
        }
    }
    return 0;
}
