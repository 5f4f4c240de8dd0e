// The real terminal's input and its one wait: the keyboard, the signals'
// wake-ups, a dropped frame tried again and the wait after an Esc, all in
// one select; the keys themselves are the key queue's.
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/program_exit.hpp"
#include "terminal/output.hpp"
#include "terminal/posix_terminal.hpp"
#include "terminal/signals.hpp"

namespace torvane {

namespace {

// How often a dropped frame is tried again while the program waits.
constexpr int frameRetryMs = 200;

}  // namespace

void PosixTerminal::readInput()
{
    char buffer[512];
    const auto count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count > 0) {
        // Judged by the window as it is when they come, not when they are
        // read: a pause would otherwise keep them for the first read after
        // the window has grown.
        measureAgainIfChanged();
        keys_.feed(std::string_view(buffer, static_cast<std::size_t>(count)), monotonicMs());
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        if (windowHungUp()) {
            endForLostTerminal();
        }
        inputClosed_ = true;
        measureAgainIfChanged();
        keys_.close();
    }
}

bool PosixTerminal::pump(int timeoutMs, const std::function<bool()>& done)
{
    const long deadline = timeoutMs < 0 ? -1 : monotonicMs() + timeoutMs;
    for (;;) {
        handleSignals();
        if (done()) {
            return true;
        }
        long long wait = -1;
        const long now = monotonicMs();
        if (deadline >= 0) {
            const long left = deadline - now;
            if (left <= 0) {
                return false;
            }
            wait = left;
        }
        // A frame the terminal did not take is painted again every so often,
        // whole, until it goes out: the page must not stay half drawn.
        if (frameDropped_) {
            paint();
            if (frameDropped_ && (wait < 0 || wait > frameRetryMs)) {
                wait = frameRetryMs;
            }
        }
        const bool escapePending = keys_.escapePending();
        wait = keys_.waitLimit(now, wait);
        // Once stdin has closed only the signal pipe is watched, so a closed
        // input never turns the wait into a busy loop.
        fd_set readable;
        const int ready = inputClosed_
                              ? waitForDescriptors({wakeDescriptor_}, static_cast<int>(wait), readable)
                              : waitForDescriptors({wakeDescriptor_, STDIN_FILENO}, static_cast<int>(wait), readable);
        if (ready < 0 && errno != EINTR) {
            throw ProgramExit{exit_code::endOfInput};
        }
        if (ready == 0 && escapePending) {
            // Nothing more has come: a lone Esc is the Esc key.
            measureAgainIfChanged();
            keys_.settle(monotonicMs());
        }
        if (ready <= 0) {
            continue;
        }
        if (FD_ISSET(wakeDescriptor_, &readable)) {
            signals::drainWakes();
        }
        if (!inputClosed_ && FD_ISSET(STDIN_FILENO, &readable)) {
            readInput();
        }
    }
}

Key PosixTerminal::readKey()
{
    for (;;) {
        pump(-1, [this] { return !keys_.empty(); });
        // None when every key waiting was typed ahead before the window
        // shrank, and is now out of sight.
        if (const auto key = keys_.pop()) {
            return *key;
        }
    }
}

bool PosixTerminal::sleep(int milliseconds)
{
    // Keys typed during a pause wait for the next read; only a break request
    // cuts it short. While the window is too small the pause stands still;
    // once the input has closed no key can come and the next read ends the
    // program, so the pause is cut short.
    // A tone sounds for the pause: its samples go out ahead, topped up
    // between the waits below until all are written.
    if (!speaker_.pause(milliseconds)) {
        bell();
        paint();
    }
    long remaining = milliseconds;
    while (remaining > 0 && !keys_.hasBreakRequest() && !inputClosed_) {
        if (tooSmall()) {
            pump(-1, [this] { return !tooSmall() || keys_.hasBreakRequest() || inputClosed_; });
            continue;
        }
        const long start = monotonicMs();
        const int feedAgain = speaker_.feed();
        if (speaker_.toneLost()) {
            bell();
            paint();
        }
        const long wait = feedAgain < 0 ? remaining : std::min<long>(remaining, feedAgain);
        pump(static_cast<int>(wait), [this] { return tooSmall() || keys_.hasBreakRequest(); });
        remaining -= monotonicMs() - start;
    }
    return !keys_.takeBreakRequest();
}

}  // namespace torvane
