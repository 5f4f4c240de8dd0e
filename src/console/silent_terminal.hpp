#pragma once

#include "console/screen.hpp"
#include "console/terminal.hpp"

namespace torvane {

// Another terminal with its speaker and bell taken away, for a quiet
// classroom. Every tone and bell is shown instead: row 25 is drawn reversed
// for as long as the tone sounds, and at least flashMs, then restored exactly.
// Everything else (the screen, the keys and the length of every pause)
// passes through unchanged.
class SilentTerminal final : public Terminal {
public:
    static constexpr int flashMs = 150;
    static constexpr int flashRow = Screen::rows;

    explicit SilentTerminal(Terminal& inner) : inner_(inner) {}

    void show(const Screen& screen, bool cursorVisible) override;
    Key readKey() override;
    void bell() override;
    void startTone(int hz) override;
    void stopTone() override;
    bool sleep(int milliseconds) override;
    [[nodiscard]] long long nowMs() override { return inner_.nowMs(); }
    void announce(std::string_view words) override { inner_.announce(words); }
    void showWords(const PageWords& words) override { inner_.showWords(words); }

    // The screen with its flash row reversed: each cell's colours swapped,
    // on light grey where they were the same (black blanks on black).
    [[nodiscard]] static Screen flashed(const Screen& screen);

private:
    // Keeps the flash on screen; a break request that cuts the wait short is
    // kept for the next read or pause.
    void hold(int milliseconds);

    Terminal& inner_;
    Screen last_;
    bool lastCursorVisible_ = false;
    bool flashing_ = false;
    int flashedMs_ = 0;
    bool breakPending_ = false;
};

}  // namespace torvane
