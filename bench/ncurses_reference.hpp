#pragma once

#include <cstddef>
#include <vector>

#include "recorded_session.hpp"

namespace torvane::bench {

// How ncursesw is given the cells' colours: as the ANSI palette (8 or 16),
// as the text mode's nearest entries of the 256-colour palette (the ones the
// renderer sends), or as their 24-bit values on a direct-colour terminal;
// on a terminal without colours (vt100), a cell on any background but black
// in reverse video, as the renderer shows it.
enum class NcursesColours { ansi, palette256, direct, none };

// The bytes ncursesw sends to draw the session cell by cell with the same
// colours, blink and cursor on the terminal `term`, as a plain curses program
// would: the yardstick for the renderer's own bytes. `setUp` is what it
// sends before the first frame (with that frame's first refresh counted in
// the frame), `tearDown` what endwin sends. Empty when ncursesw cannot be set
// up for `term`.
struct NcursesBytes {
    std::size_t setUp = 0;
    std::vector<std::size_t> frames;
    std::size_t tearDown = 0;
};
[[nodiscard]] NcursesBytes ncursesBytes(const std::vector<RecordedFrame>& frames, const char* term,
                                        NcursesColours colours);

}  // namespace torvane::bench
