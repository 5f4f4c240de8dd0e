#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/program_exit.hpp"
#include "support/scripted_terminal.hpp"
#include "shell/globals.hpp"

namespace torvane::testing {

// A fresh program-wide console on a scripted terminal, with the shared
// variables as at program start.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        terminal.reset();
        installTerminal(terminal);
    }

    [[nodiscard]] const Screen& screen() const { return console().screen(); }

    // Runs f; returns the exit code if it ended the program (as every
    // script does that runs out of keys), nothing if f returned.
    template <class F>
    std::optional<int> run(F&& f)
    {
        try {
            f();
        } catch (const ProgramExit& exit) {
            return exit.code;
        }
        return std::nullopt;
    }

    // The number of wrong-answer tones: 100 Hz for 50 ms.
    [[nodiscard]] int wrongAnswerTones() const
    {
        int count = 0;
        for (const auto& t : terminal.tones) {
            count += t.hz == 100 && t.durationMs == 50 ? 1 : 0;
        }
        return count;
    }

    ScriptedTerminal terminal;
};

// The number of characters of a UTF-8 text, which is the number of cells it
// takes on the grid.
inline int characterCount(std::string_view utf8)
{
    int count = 0;
    for (const char c : utf8) {
        count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return count;
}

// Cell checks read best as one expectation per cell or run of cells.
inline ::testing::AssertionResult cellsHave(const Screen& screen, int column, int row, int length, int foreground,
                                            int background, bool blink = false)
{
    for (int c = column; c < column + length; ++c) {
        const Cell& cell = screen.at(c, row);
        if (cell.foreground != foreground || cell.background != background || cell.blink != blink) {
            return ::testing::AssertionFailure()
                   << "cell (" << c << ", " << row << ") is " << int(cell.foreground) << " on " << int(cell.background)
                   << (cell.blink ? " blinking" : "") << ", expected " << foreground << " on " << background
                   << (blink ? " blinking" : "");
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace torvane::testing
