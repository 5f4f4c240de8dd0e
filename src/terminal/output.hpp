#pragma once

#include <sys/select.h>
#include <termios.h>

#include <initializer_list>
#include <string_view>

namespace torvane {

// The real terminal's ways with its descriptors: a clock, a wait on several
// of them at once, and output that never blocks for longer than a deadline,
// so that a terminal that reads nothing (a frozen link, a paused window)
// cannot hold the program in write.

// A steady clock's milliseconds.
[[nodiscard]] long monotonicMs();

// Waits until one of fds can be read (or written, for `forWriting`), or
// timeoutMs passes (-1: no limit); `ready` tells which. select rather than
// poll, which does not support terminal devices on macOS.
int waitForDescriptors(std::initializer_list<int> fds, int timeoutMs, fd_set& ready, bool forWriting = false);

// stdout made non-blocking for as long as this lives; its own flags come
// back afterwards.
class NonBlockingOutput {
public:
    NonBlockingOutput();
    ~NonBlockingOutput();
    NonBlockingOutput(const NonBlockingOutput&) = delete;
    NonBlockingOutput& operator=(const NonBlockingOutput&) = delete;

private:
    int flags_;
};

// Writes bytes to stdout, waiting for the terminal to take them until the
// deadline (monotonicMs) at most; false when it gave up.
bool writeBefore(std::string_view bytes, long deadline);

// The leave sequence, then the modes (at once: waiting for the output to
// drain could be for ever). When the terminal takes no output, what it has
// not read of the frames is dropped to make room; CAN first cancels a
// sequence cut short by that. False when even then nothing could be sent.
bool giveBack(const termios& modes, std::string_view leave);

// The terminal has stopped taking output: what is still printed on the way
// out (the ^C, an error line) goes nowhere rather than wait for it.
void stopWritingToTerminal();

// The window has been closed: the terminal that stdout writes to has hung
// up. Reads and writes may fail before the hang-up signal arrives, and the
// program must then end as for that signal, not as for a closed keyboard.
// (Where poll cannot watch a terminal, as on macOS, this says no.)
[[nodiscard]] bool windowHungUp();

// Ends the program for a terminal that has gone: as for a hang-up when the
// window was closed, as for the end of input otherwise.
[[noreturn]] void endForLostTerminal();

}  // namespace torvane
