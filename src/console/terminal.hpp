#pragma once

#include <string_view>

#include "console/key.hpp"
#include "console/screen.hpp"
#include "console/words.hpp"

namespace torvane {

// The console's only way to the outside world. The real terminal paints the
// grid on the user's terminal; the scripted one replays keys for tests.
class Terminal {
public:
    Terminal() = default;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    virtual ~Terminal() = default;

    // Makes the user see this grid, with the cursor at screen.cursor when
    // cursorVisible. Called only when the program is about to wait.
    virtual void show(const Screen& screen, bool cursorVisible) = 0;
    // Blocks until the next key.
    virtual Key readKey() = 0;
    virtual void bell() = 0;
    // Starts a tone of hz (above 18) until stopTone.
    virtual void startTone(int hz) = 0;
    virtual void stopTone() = 0;
    // Waits; returns false if a break request (Ctrl-C) cut the wait short.
    virtual bool sleep(int milliseconds) = 0;
    // Milliseconds on a clock that only goes forward, from any start: how
    // long an exercise took. A terminal without a clock says 0.
    [[nodiscard]] virtual long long nowMs() { return 0; }
    // Words for a screen reader about a moment the grid does not show (a
    // wrong answer only clears its field and sounds the tone), in code page
    // 437. A terminal without a reader has nothing to do.
    virtual void announce(std::string_view /*words*/) {}
    // The page in words as it stands, given just before every show and when
    // an outcome must be heard before its tone. Only a terminal that shows
    // the page in words (the reader mode) has anything to do.
    virtual void showWords(const PageWords& /*words*/) {}
};

}  // namespace torvane
