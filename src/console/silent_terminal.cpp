#include "console/silent_terminal.hpp"

#include "console/colour.hpp"

namespace torvane {

Screen SilentTerminal::flashed(const Screen& screen)
{
    Screen out = screen;
    for (int column = 1; column <= Screen::columns; ++column) {
        Cell& cell = out.at(column, flashRow);
        const auto foreground = static_cast<std::uint8_t>(cell.foreground % 8);
        const std::uint8_t background = cell.background;
        if (foreground == background) {
            cell.foreground = background == lightGrey ? std::uint8_t{black} : background;
            cell.background = background == lightGrey ? std::uint8_t{black} : std::uint8_t{lightGrey};
        } else {
            cell.foreground = background;
            cell.background = foreground;
        }
        cell.blink = false;
    }
    return out;
}

void SilentTerminal::show(const Screen& screen, bool cursorVisible)
{
    last_ = screen;
    lastCursorVisible_ = cursorVisible;
    inner_.show(flashing_ ? flashed(screen) : screen, cursorVisible);
}

Key SilentTerminal::readKey()
{
    if (breakPending_) {
        breakPending_ = false;
        return Key::breakRequest();
    }
    return inner_.readKey();
}

void SilentTerminal::hold(int milliseconds)
{
    if (!breakPending_ && !inner_.sleep(milliseconds)) {
        breakPending_ = true;
    }
}

void SilentTerminal::bell()
{
    if (flashing_) {
        return;  // already showing
    }
    inner_.show(flashed(last_), lastCursorVisible_);
    hold(flashMs);
    inner_.show(last_, lastCursorVisible_);
}

void SilentTerminal::startTone(int /*hz*/)
{
    if (!flashing_) {
        flashing_ = true;
        flashedMs_ = 0;
        inner_.show(flashed(last_), lastCursorVisible_);
    }
}

void SilentTerminal::stopTone()
{
    if (!flashing_) {
        return;
    }
    if (flashedMs_ < flashMs) {
        hold(flashMs - flashedMs_);
    }
    flashing_ = false;
    inner_.show(last_, lastCursorVisible_);
}

bool SilentTerminal::sleep(int milliseconds)
{
    if (breakPending_) {
        breakPending_ = false;
        return false;
    }
    const bool slept = inner_.sleep(milliseconds);
    if (flashing_) {
        flashedMs_ += milliseconds;
    }
    return slept;
}

}  // namespace torvane
