#include "terminal/signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace torvane::signals {

namespace {

// State the signal handlers may touch: flags, a self-pipe to wake the wait, and
// what a fatal signal needs to give the terminal back.
volatile sig_atomic_t pendingSignal = 0;
volatile sig_atomic_t windowChanged = 0;
int wakePipe[2] = {-1, -1};
termios fatalRestore{};
volatile sig_atomic_t fatalRestoreArmed = 0;
// The bytes that give the terminal back, as a crash must write them: built
// before the handlers are armed, never changed while they are.
char fatalLeave[160];
std::size_t fatalLeaveLength = 0;

// A stop from outside (SIGTSTP) gives the terminal back before stopping; a
// continue (after any stop, SIGSTOP included) takes it again, since the shell
// resets the terminal while the program is stopped.
volatile sig_atomic_t suspendRequested = 0;
volatile sig_atomic_t continued = 0;

void wake()
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto ignored = ::write(wakePipe[1], &byte, 1);
    errno = saved;
}

void onEndingSignal(int signal)
{
    pendingSignal = signal;
    wake();
}

void onSuspend(int /*signal*/)
{
    suspendRequested = 1;
    wake();
}

void onContinue(int /*signal*/)
{
    continued = 1;
    wake();
}

void onWindowChange(int /*signal*/)
{
    windowChanged = 1;
    wake();
}

// A crash still gives the terminal back before the default action runs,
// without waiting for a terminal that takes no output.
void onFatalSignal(int signal)
{
    if (fatalRestoreArmed != 0) {
        const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
        ::fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
        [[maybe_unused]] const auto ignored = ::write(STDOUT_FILENO, fatalLeave, fatalLeaveLength);
        ::fcntl(STDOUT_FILENO, F_SETFL, flags);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &fatalRestore);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void installHandler(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the wait returns early and the flag is seen
    ::sigaction(signal, &action, nullptr);
}

// Once for the whole program: the handlers write into it from then on.
void openWakePipe()
{
    if (wakePipe[0] < 0 && ::pipe(wakePipe) == 0) {
        for (const int fd : wakePipe) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
}

bool take(volatile sig_atomic_t& flag)
{
    if (flag == 0) {
        return false;
    }
    flag = 0;
    return true;
}

}  // namespace

int wakeDescriptor()
{
    openWakePipe();
    return wakePipe[0];
}

void install(const termios& modes, std::string_view leave)
{
    openWakePipe();
    fatalRestore = modes;
    fatalLeaveLength = std::min(leave.size(), sizeof fatalLeave);
    std::memcpy(fatalLeave, leave.data(), fatalLeaveLength);
    fatalRestoreArmed = 1;
    installHandler(SIGINT, onEndingSignal);
    installHandler(SIGTERM, onEndingSignal);
    // Started under nohup, a hang-up is ignored, and stays so.
    struct sigaction inherited {};
    if (::sigaction(SIGHUP, nullptr, &inherited) != 0 || inherited.sa_handler != SIG_IGN) {
        installHandler(SIGHUP, onEndingSignal);
    }
    installHandler(SIGQUIT, onEndingSignal);
    installHandler(SIGWINCH, onWindowChange);
    installHandler(SIGTSTP, onSuspend);
    installHandler(SIGCONT, onContinue);
    for (const int fatal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        installHandler(fatal, onFatalSignal);
    }
    ::signal(SIGPIPE, SIG_IGN);
}

void disarmCrashRestore() { fatalRestoreArmed = 0; }

void drainWakes()
{
    char drain[64];
    while (::read(wakePipe[0], drain, sizeof drain) > 0) {
    }
}

int takeEndingSignal()
{
    const int signal = pendingSignal;
    pendingSignal = 0;
    return signal;
}

bool takeStopRequest() { return take(suspendRequested); }

bool takeContinued() { return take(continued); }

bool takeWindowChange() { return take(windowChanged); }

bool continuedPending() { return continued != 0; }

void noteContinued() { continued = 1; }

}  // namespace torvane::signals
