#pragma once

#include <termios.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ansi/key_queue.hpp"
#include "ansi/reader_renderer.hpp"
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
// In the reader mode it shows the page in words instead of the grid, in any
// window size.
class PosixTerminal final : public Terminal {
public:
    explicit PosixTerminal(bool readerMode = false);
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
    void showWords(const PageWords& words) override;

private:
    // Set-up and the way out (posix_terminal.cpp).
    // The cursor is made grey only where its own colour is known, to be set
    // back on the way out; keys typed while the terminal is asked are kept.
    // False where it stays as it was.
    bool greyTheCursor();
    // Gives the terminal back and stops until continued.
    void suspend();
    [[nodiscard]] std::string leaveNow() const;
    // Acts on the signals that came: ends the program, queues a break
    // request, stops, takes the terminal back, measures the window.
    void handleSignals();
    // Ends the program for a signal that came in while output was slow.
    void endOnPendingSignal();

    // Frames out (posix_terminal.cpp).
    void paint();
    // The next paint writes everything again.
    void forgetFrame();
    // Rings the bell for a tone that could not be played after all.
    void ringForLostTone();
    // Sends a frame; one the terminal has not taken within a deadline is
    // dropped, and the next repaints every cell.
    void send(std::string_view bytes);
    // False when the deadline passed first.
    bool sendBefore(std::string_view bytes, long deadline);
    // While the terminal takes no output: waits at most 100 ms for room,
    // acting meanwhile on an ending signal, a stop or a typed Ctrl-C.
    void waitForOutputRoom();

    // The window (posix_window.cpp).
    // Asks a terminal known to honour it to grow a window smaller than the
    // page, and waits briefly for the new size.
    void growWindow();
    void measureWindow();
    // Measures a window too small for the page again if its size has
    // changed, its change not handled yet (or not even signalled): keys
    // typed just after it grew are meant for the page the pupil sees again.
    void measureAgainIfChanged();
    void drawTooSmallMessage();
    [[nodiscard]] bool tooSmall() const;

    // Input and the wait (posix_input.cpp).
    // Waits until done() holds (true) or timeoutMs passes (false; -1: no
    // limit), decoding input and handling signals and resizes on the way.
    bool pump(int timeoutMs, const std::function<bool()>& done);
    void readInput();

    std::string enter_;  // the bytes that take the terminal, and give it back
    std::string leave_;
    std::string earlyInput_;  // typed while the terminal was asked for its cursor's colour
    std::string sizeBack_;    // asks for the window's first size, if it was asked to grow
    bool mayAskForSize_ = false;
    termios saved_{};
    termios raw_{};
    bool active_ = false;
    bool inputClosed_ = false;
    int wakeDescriptor_ = -1;  // woken by the signal handlers
    KeyQueue keys_;
    Renderer renderer_;
    bool reader_ = false;
    ReaderRenderer readerRenderer_;
    PageWords words_;
    bool frameDropped_ = false;  // the last frame was not taken whole: the next one repaints every cell
    bool frameInFlight_ = false;  // a frame is going out (a signal may end the program before it is whole)
    bool scrollRegion_ = false;   // the renderer may set a scrolling region inside a frame
    std::string pendingOutput_;  // bells, sent with the next paint
    Speaker speaker_;
    Screen screen_;
    bool cursorVisible_ = false;
    bool haveScreen_ = false;
    int windowColumns_ = Screen::columns;
    int windowRows_ = Screen::rows;
};

}  // namespace torvane
