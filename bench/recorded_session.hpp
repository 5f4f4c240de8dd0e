#pragma once

#include <string>
#include <vector>

#include "console/screen.hpp"

namespace torvane::bench {

// One frame the program handed to its terminal, and what the pupil was doing
// when it was shown ("title screen", "typing a letter", ...).
struct RecordedFrame {
    std::string kind;
    Screen screen;
    bool cursorVisible = false;
};

struct RecordedSession {
    std::vector<RecordedFrame> frames;
    // False when the first spelling exercise was not reachable from its menu
    // and the session used a page drawn here with the shell's own operations.
    bool realExercise = false;
    // The keys the session typed, in order: the same session at a pty.
    std::string keys;
};

// Runs the program from the title screen through the main menu, the spelling
// menu and the first spelling exercise (a wrong answer, right answers, pages
// left with "q", the score), then the first exercise of each other family
// with every page left, back to the main menu and out, on a terminal that
// records every frame.
[[nodiscard]] RecordedSession recordSession();

}  // namespace torvane::bench
