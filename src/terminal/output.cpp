/*
 * Sends bytes to stdout against a deadline and hands the terminal back even when it reads nothing.
 * writeBefore makes stdout non-blocking while it runs, alternating write with a select wait.
 * giveBack calls it up to twice on one clock, then sets the modes whether or not the bytes went
 * out. The rest handles a terminal that takes no more output or has hung up.
 */
#include "terminal/output.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

#include "console/program_exit.hpp"

namespace torvane {

long monotonicMs()
{
    using namespace std::chrono;
    return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int waitForDescriptors(std::initializer_list<int> fds, int timeoutMs, fd_set& ready, bool forWriting)
{
    FD_ZERO(&ready);
    int highest = -1;
    for (const int fd : fds) {
        FD_SET(fd, &ready);
        highest = std::max(highest, fd);
    }
    // 1250 ms becomes 1 s and 250000 µs.
    timeval timeout{timeoutMs / 1000, static_cast<suseconds_t>((timeoutMs % 1000) * 1000)};
    fd_set* readSet = forWriting ? nullptr : &ready;
    fd_set* writeSet = forWriting ? &ready : nullptr;
    return ::select(highest + 1, readSet, writeSet, nullptr, timeoutMs < 0 ? nullptr : &timeout);
}

// O_NONBLOCK belongs to the open file description, which other processes may share, so it must not
// outlast this object. Negative flags_ means they could not be read, and stdout is left alone.
NonBlockingOutput::NonBlockingOutput() : flags_(::fcntl(STDOUT_FILENO, F_GETFL))
{
    if (flags_ >= 0) {
        ::fcntl(STDOUT_FILENO, F_SETFL, flags_ | O_NONBLOCK);
    }
}

NonBlockingOutput::~NonBlockingOutput()
{
    if (flags_ >= 0) {
        ::fcntl(STDOUT_FILENO, F_SETFL, flags_);
    }
}

bool writeBefore(std::string_view bytes, long deadline)
{
    const NonBlockingOutput nonBlocking;
    while (!bytes.empty()) {
        const auto written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN && monotonicMs() < deadline) {
            fd_set writable;
            waitForDescriptors({STDOUT_FILENO}, static_cast<int>(deadline - monotonicMs()), writable, true);
        } else {
            break;
        }
    }
    return bytes.empty();
}

namespace {

// How long giving the terminal back may take: first while the terminal reads
// what is already on its way, then, with that dropped, in all.
constexpr int drainMs = 150;
constexpr int giveBackMs = 450;

}  // namespace

bool giveBack(const termios& modes, std::string_view leave)
{
    const long start = monotonicMs();
    bool sent = writeBefore(leave, start + drainMs);
    // Both deadlines count from start: a first try that uses up its 150 ms leaves about 300 ms for
    // the second. The leave sequence is sent again whole, since the flush may have dropped part of
    // it.
    if (!sent) {
        ::tcflush(STDOUT_FILENO, TCOFLUSH);
        std::string cancelled(1, '\x18');
        cancelled += leave;
        sent = writeBefore(cancelled, start + giveBackMs);
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    return sent;
}

void stopWritingToTerminal()
{
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) {
        return;
    }
    ::dup2(null, STDOUT_FILENO);
    // Standard error redirected to a file or pipe keeps its target, so error lines still arrive
    // there.
    if (::isatty(STDERR_FILENO) != 0) {
        ::dup2(null, STDERR_FILENO);
    }
    ::close(null);
}

bool windowHungUp()
{
    pollfd output{STDOUT_FILENO, POLLOUT, 0};
    // The zero timeout checks without waiting; poll reports POLLHUP even though only POLLOUT was
    // requested.
    return ::poll(&output, 1, 0) == 1 && (output.revents & POLLHUP) != 0 && (output.revents & POLLNVAL) == 0;
}

void endForLostTerminal()
{
    throw ProgramExit{windowHungUp() ? exit_code::signalBase + SIGHUP : exit_code::endOfInput};
}

}  // namespace torvane
