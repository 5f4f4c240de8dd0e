#pragma once

#include <termios.h>

#include <string_view>

namespace torvane::signals {

// The signals the real terminal acts on. Their handlers only note what came
// and wake the port's wait through a self-pipe; the port acts on the notes
// on its own path, where the terminal can be given back. A crash alone is
// acted on in its handler: it writes the leave sequence and the modes it was
// given, then the default action runs.

// Installs the handlers (SIGINT, SIGTERM, SIGHUP unless ignored, SIGQUIT,
// SIGWINCH, SIGTSTP, SIGCONT, the crashes; SIGPIPE ignored), with what a
// crash gives the terminal back: modes, and at most the first 160 bytes of
// leave.
void install(const termios& modes, std::string_view leave);
// The terminal has been given back: a crash from now on writes nothing.
void disarmCrashRestore();

// The self-pipe's end the port waits on beside its input, non-blocking;
// -1 when it could not be made.
[[nodiscard]] int wakeDescriptor();
// Empties the self-pipe once its wake-up has been seen.
void drainWakes();

// Each of these tells whether its signal came since it was last asked, and
// forgets it: the signal that ends the program (0: none), a stop from
// outside (SIGTSTP), a continue after any stop, a change of the window.
[[nodiscard]] int takeEndingSignal();
[[nodiscard]] bool takeStopRequest();
[[nodiscard]] bool takeContinued();
[[nodiscard]] bool takeWindowChange();
// A continue came, not yet taken.
[[nodiscard]] bool continuedPending();
// The port stopped itself (SIGSTOP after a SIGTSTP): it is taken back as
// after a continue.
void noteContinued();

}  // namespace torvane::signals
