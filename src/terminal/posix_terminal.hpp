#pragma once

#include <termios.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ansi/input_decoder.hpp"
#include "ansi/renderer.hpp"
#include "sound/speaker.hpp"
#include "sound/system_audio.hpp"
#include "console/terminal.hpp"

namespace torvane {

// Raised when stdin or stdout is not a terminal.
class NotATerminal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user's terminal, driven through POSIX termios: raw mode on the
// alternate screen, the grid centred in the window, repainted only where it
// changed. Ctrl-C is read as a key; SIGINT, SIGTERM and SIGHUP are caught and
// end the program through the normal path, so the terminal is always restored.
class PosixTerminal final : public Terminal {
public:
    PosixTerminal();
    ~PosixTerminal() override;

    // Gives the terminal back as it was found; safe to call more than once.
    void restore();

    void show(const Screen& screen, bool cursorVisible) override;
    Key readKey() override;
    void bell() override;
    void startTone(int hz) override;
    void stopTone() override;
    bool sleep(int milliseconds) override;
    [[nodiscard]] long long nowMs() override;

private:
    // Waits until done() holds (true) or timeoutMs passes (false; -1: no
    // limit), decoding input and handling signals and resizes on the way.
    bool pump(int timeoutMs, const std::function<bool()>& done);
    [[nodiscard]] bool hasBreakRequest() const;
    void readInput();
    void queueKeys(const std::vector<Key>& decoded);
    void handleSignals();
    // Ends the program for a signal that came in while output was slow.
    void endOnPendingSignal();
    // Rings the bell for a tone that could not be played after all.
    void ringForLostTone();
    void measureWindow();
    // Greys the cursor where the terminal tells its own colour, to be set
    // back on the way out; false where it stays as it was.
    bool greyTheCursor();
    // Asks a terminal known to honour it to grow a window smaller than the
    // page, and waits briefly for the new size.
    void growWindow();
    void paint();
    void drawTooSmallMessage();
    // Sends a frame; one the terminal has not taken within a deadline is
    // dropped, and the next repaints every cell.
    void send(std::string_view bytes);
    // False when the deadline passed first.
    bool sendBefore(std::string_view bytes, long deadline);
    // While the terminal takes no output: waits at most 100 ms for room,
    // acting meanwhile on an ending signal, a stop or a typed Ctrl-C.
    void waitForOutputRoom();
    // Gives the terminal back and stops until continued.
    void suspend();
    [[nodiscard]] bool tooSmall() const;

    std::string enter_;  // the bytes that take the terminal, and give it back
    std::string leave_;
    std::string earlyInput_;  // typed while the terminal was asked for its cursor's colour
    std::string sizeBack_;  // asks for the window's first size, if it was asked to grow
    bool mayAskForSize_ = false;
    termios saved_{};
    termios raw_{};
    bool active_ = false;
    bool inputClosed_ = false;
    InputDecoder decoder_;
    Renderer renderer_;
    std::deque<Key> keys_;
    int pendingBreaks_ = 0;
    bool frameDropped_ = false;  // break requests among keys_, so a pause knows of one at once
    std::string pendingOutput_;  // bells, sent with the next paint
    Speaker speaker_;
    Screen screen_;
    bool cursorVisible_ = false;
    bool haveScreen_ = false;
    int windowColumns_ = Screen::columns;
    int windowRows_ = Screen::rows;
};

}  // namespace torvane
