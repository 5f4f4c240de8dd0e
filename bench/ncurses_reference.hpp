#pragma once

#include <cstddef>
#include <vector>

#include "recorded_session.hpp"

namespace torvane::bench {

// The bytes ncursesw sends for each frame of the session, drawn cell by cell
// with the same colours, blink and cursor on the terminal `term` (by default
// xterm-256color: 16 colours, background-colour erase; with 8 colours the
// bright ones are bold), as a plain curses program would: the yardstick for
// the renderer's own bytes. Empty when ncursesw cannot be set up.
[[nodiscard]] std::vector<std::size_t> ncursesBytesPerFrame(const std::vector<RecordedFrame>& frames,
                                                          const char* term = "xterm-256color");

}  // namespace torvane::bench
