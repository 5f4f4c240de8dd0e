#include "terminal/posix_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/select.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <initializer_list>

#include "console/program_exit.hpp"
#include "console/utf8.hpp"
#include "terminal/terminal_setup.hpp"
#include "terminal/terminfo.hpp"

namespace torvane {

namespace {

// The cursor in the text mode's light grey while the program runs.
constexpr std::string_view greyCursor = "\x1b]12;#AAAAAA\x07";
// How long a terminal has to tell its cursor's colour.
constexpr int cursorAnswerWaitMs = 250;
// How long a frame may wait for a terminal that takes no output before it
// is dropped (and the next one repaints everything).
constexpr int frameDeadlineMs = 500;
// How often a dropped frame is tried again while the program waits.
constexpr int frameRetryMs = 200;
// How long a terminal asked to grow its window has to do it.
constexpr int growWaitMs = 500;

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

// A stop from outside (SIGTSTP) gives the terminal back before stopping; a
// continue (after any stop, SIGSTOP included) takes it again, since the shell
// resets the terminal while the program is stopped.
volatile sig_atomic_t suspendRequested = 0;
volatile sig_atomic_t continued = 0;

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

void install(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the wait returns early and the flag is seen
    ::sigaction(signal, &action, nullptr);
}

// While the window is too small the pupil cannot see the page, so keys typed
// blind are dropped; Ctrl-C and the end of input still count.
// The window has been closed: the terminal that stdout writes to has hung
// up. Reads and writes may fail before the hang-up signal arrives, and the
// program must then end as for that signal, not as for a closed keyboard.
// (Where poll cannot watch a terminal, as on macOS, this says no.)
bool windowHungUp()
{
    pollfd output{STDOUT_FILENO, POLLOUT, 0};
    return ::poll(&output, 1, 0) == 1 && (output.revents & POLLHUP) != 0 && (output.revents & POLLNVAL) == 0;
}

[[noreturn]] void endForLostTerminal()
{
    throw ProgramExit{windowHungUp() ? exit_code::signalBase + SIGHUP : exit_code::endOfInput};
}

bool countsWhileTooSmall(const Key& key)
{
    return key.kind == KeyKind::breakRequest || key.kind == KeyKind::endOfInput;
}

// Waits until one of fds can be read (or written, for `forWriting`), or
// timeoutMs passes (-1: no limit); `ready` tells which. select rather than
// poll, which does not support terminal devices on macOS.
int waitForDescriptors(std::initializer_list<int> fds, int timeoutMs, fd_set& ready, bool forWriting = false)
{
    FD_ZERO(&ready);
    int highest = -1;
    for (const int fd : fds) {
        FD_SET(fd, &ready);
        highest = std::max(highest, fd);
    }
    timeval timeout{timeoutMs / 1000, static_cast<suseconds_t>((timeoutMs % 1000) * 1000)};
    fd_set* readSet = forWriting ? nullptr : &ready;
    fd_set* writeSet = forWriting ? &ready : nullptr;
    return ::select(highest + 1, readSet, writeSet, nullptr, timeoutMs < 0 ? nullptr : &timeout);
}

long nowMs()
{
    using namespace std::chrono;
    return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// stdout made non-blocking for as long as this lives, so a terminal that
// reads nothing (a frozen link, a paused window) cannot hold the program in
// write; its own flags come back afterwards.
class NonBlockingOutput {
public:
    NonBlockingOutput() : flags_(::fcntl(STDOUT_FILENO, F_GETFL))
    {
        if (flags_ >= 0) {
            ::fcntl(STDOUT_FILENO, F_SETFL, flags_ | O_NONBLOCK);
        }
    }
    ~NonBlockingOutput()
    {
        if (flags_ >= 0) {
            ::fcntl(STDOUT_FILENO, F_SETFL, flags_);
        }
    }
    NonBlockingOutput(const NonBlockingOutput&) = delete;
    NonBlockingOutput& operator=(const NonBlockingOutput&) = delete;

private:
    int flags_;
};

// Empties the signal handlers' wake pipe once its wake-up has been seen.
void drainWakePipe()
{
    char drain[64];
    while (::read(wakePipe[0], drain, sizeof drain) > 0) {
    }
}

// Writes bytes to stdout, waiting for the terminal to take them until the
// deadline (nowMs) at most; false when it gave up.
bool writeBefore(std::string_view bytes, long deadline)
{
    const NonBlockingOutput nonBlocking;
    while (!bytes.empty()) {
        const auto written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN && nowMs() < deadline) {
            fd_set writable;
            waitForDescriptors({STDOUT_FILENO}, static_cast<int>(deadline - nowMs()), writable, true);
        } else {
            break;
        }
    }
    return bytes.empty();
}

// How long giving the terminal back may take: first while the terminal reads
// what is already on its way, then, with that dropped, in all.
constexpr int drainMs = 150;
constexpr int giveBackMs = 450;

// The leave sequence, then the modes (at once: waiting for the output to
// drain could be for ever). When the terminal takes no output, what it has
// not read of the frames is dropped to make room; CAN first cancels a
// sequence cut short by that. False when even then nothing could be sent.
bool giveBack(const termios& modes, std::string_view leave)
{
    const long start = nowMs();
    bool sent = writeBefore(leave, start + drainMs);
    if (!sent) {
        ::tcflush(STDOUT_FILENO, TCOFLUSH);
        std::string cancelled(1, '\x18');
        cancelled += leave;
        sent = writeBefore(cancelled, start + giveBackMs);
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    return sent;
}

// The terminal has stopped taking output: what is still printed on the way
// out (the ^C, an error line) goes nowhere rather than wait for it.
void stopWritingToTerminal()
{
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) {
        return;
    }
    ::dup2(null, STDOUT_FILENO);
    if (::isatty(STDERR_FILENO) != 0) {
        ::dup2(null, STDERR_FILENO);
    }
    ::close(null);
}

}  // namespace

PosixTerminal::PosixTerminal() : renderer_(TerminalCapabilities{}), speaker_(openSystemAudio)
{
    if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
        throw NotATerminal("la entrada y la salida deben ser una terminal (stdin and stdout must be a terminal)");
    }
    if (::tcgetattr(STDIN_FILENO, &saved_) != 0) {
        throw NotATerminal("no se puede preparar la terminal (cannot set up the terminal)");
    }
    const TerminalSetup setup = queryTerminalSetup();
    if (!setup.canShowPages) {
        throw NotATerminal(
            "esta terminal no puede mostrar el programa: no sitúa el cursor (this terminal cannot show the program)");
    }
    renderer_ = Renderer(setup.capabilities);
    enter_ = enterSequenceOf(setup);
    leave_ = leaveSequenceOf(setup);
    mayAskForSize_ = setup.mayAskForSize;
    if (wakePipe[0] < 0 && ::pipe(wakePipe) == 0) {
        for (const int fd : wakePipe) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    raw_ = saved_;
    raw_.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
    raw_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw_.c_cflag |= CS8;
    raw_.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
    raw_.c_cc[VMIN] = 1;
    raw_.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw_);
    active_ = true;
    if (setup.setCursorColour) {
        greyTheCursor();
    }

    fatalRestore = saved_;
    fatalLeaveLength = std::min(leave_.size(), sizeof fatalLeave);
    std::memcpy(fatalLeave, leave_.data(), fatalLeaveLength);
    fatalRestoreArmed = 1;
    install(SIGINT, onEndingSignal);
    install(SIGTERM, onEndingSignal);
    // Started under nohup, a hang-up is ignored, and stays so.
    struct sigaction inherited {};
    if (::sigaction(SIGHUP, nullptr, &inherited) != 0 || inherited.sa_handler != SIG_IGN) {
        install(SIGHUP, onEndingSignal);
    }
    install(SIGQUIT, onEndingSignal);
    install(SIGWINCH, onWindowChange);
    install(SIGTSTP, onSuspend);
    install(SIGCONT, onContinue);
    for (const int fatal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        install(fatal, onFatalSignal);
    }
    ::signal(SIGPIPE, SIG_IGN);

    // The window may close, or a signal end the program, while it is being
    // taken: the terminal is then given back here, since a half-made object
    // has no destructor to do it.
    try {
        send(enter_);
        growWindow();
        measureWindow();
        if (!earlyInput_.empty()) {
            std::vector<Key> decoded;
            decoder_.feed(earlyInput_, decoded);
            queueKeys(decoded);
        }
    } catch (...) {
        restore();
        throw;
    }
}

// The cursor is made grey only where its own colour is known, to be set
// back on the way out: the terminal is asked, and what it answers within a
// short wait is kept; keys typed meanwhile are kept for the first read.
void PosixTerminal::greyTheCursor()
{
    if (!writeBefore(cursorColourQuery, nowMs() + cursorAnswerWaitMs)) {
        return;
    }
    std::string input;
    CursorColourAnswer answer;
    const long deadline = nowMs() + cursorAnswerWaitMs;
    constexpr std::size_t longestAnswer = 256;
    while (!answer.complete && input.size() < longestAnswer && nowMs() < deadline) {
        fd_set readable;
        if (waitForDescriptors({STDIN_FILENO}, static_cast<int>(deadline - nowMs()), readable) <= 0) {
            continue;
        }
        char buffer[128];
        const auto count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            break;  // the keyboard's end is found again by the first read
        }
        input.append(buffer, static_cast<std::size_t>(count));
        answer = readCursorColourAnswer(input);
    }
    earlyInput_ = answer.complete ? answer.otherInput : input;
    if (!answer.colour.empty()) {
        enter_ += greyCursor;
        leave_ = cursorColourSequence(answer.colour) + leave_;
    }
}

void PosixTerminal::growWindow()
{
    winsize size{};
    if (!mayAskForSize_ || ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0 ||
        (size.ws_col >= Screen::columns && size.ws_row >= Screen::rows)) {
        return;
    }
    // Never narrower or shorter than it was: only the side that is short grows.
    const int columns = std::max<int>(size.ws_col, Screen::columns);
    const int rows = std::max<int>(size.ws_row, Screen::rows);
    send("\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t");
    // On the way out (not for a stop: the program comes back to the window)
    // the window is asked back to the size it had.
    sizeBack_ = "\x1b[8;" + std::to_string(size.ws_row) + ";" + std::to_string(size.ws_col) + "t";
    const long deadline = nowMs() + growWaitMs;
    while (nowMs() < deadline) {
        winsize now{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &now) == 0 && now.ws_col >= Screen::columns &&
            now.ws_row >= Screen::rows) {
            break;
        }
        fd_set readable;
        waitForDescriptors({wakePipe[0]}, 20, readable);
    }
}

PosixTerminal::~PosixTerminal() { restore(); }

void PosixTerminal::restore()
{
    if (!active_) {
        return;
    }
    active_ = false;
    fatalRestoreArmed = 0;
    // Errors are ignored here: the terminal may already be gone.
    const bool written = giveBack(saved_, leave_ + sizeBack_);
    speaker_.close();
    // A sound thread left stuck inside its library still holds standard
    // error quiet; the terminal is ours again, so a last error line shows.
    QuietStandardError::giveBack();
    if (!written) {
        stopWritingToTerminal();
    }
}

void PosixTerminal::send(std::string_view bytes)
{
    if (bytes.empty() && !frameDropped_) {
        return;  // nothing changed: no system call at all
    }
    // While a frame goes out the program waits for room together with the
    // keyboard and the signals, never in write.
    const NonBlockingOutput nonBlocking;
    std::string_view frame = bytes;
    std::string cancelled;
    if (frameDropped_) {
        // The last frame was cut short: CAN ends a sequence it may have cut,
        // and the renderer repaints every cell.
        cancelled = "\x18\x1b[0m";
        cancelled += bytes;
        frame = cancelled;
    }
    frameDropped_ = !sendBefore(frame, nowMs() + frameDeadlineMs);
}

bool PosixTerminal::sendBefore(std::string_view bytes, long deadline)
{
    while (!bytes.empty()) {
        if (nowMs() >= deadline) {
            renderer_.invalidate();
            return false;
        }
        const auto written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) {
            endOnPendingSignal();
            continue;
        }
        if (written < 0 && errno != EAGAIN) {
            endForLostTerminal();  // the terminal is gone
        }
        waitForOutputRoom();
        if (continued != 0) {
            // Stopped meanwhile: what the terminal had not read of this frame
            // was dropped on the way out, so its rest would land out of
            // place. The whole page is painted again once the terminal is
            // taken back.
            renderer_.invalidate();
            return false;
        }
    }
    return true;
}

void PosixTerminal::waitForOutputRoom()
{
    // An ending signal, a stop or a typed Ctrl-C acts at once; anything else
    // waits until this frame is out, so a repaint never runs inside another.
    endOnPendingSignal();
    if (suspendRequested != 0) {
        suspendRequested = 0;
        suspend();
    }
    if (pendingBreaks_ > 0) {
        throw ProgramExit{exit_code::breakRequest};
    }
    fd_set writable;
    fd_set readable;
    FD_ZERO(&writable);
    FD_ZERO(&readable);
    FD_SET(STDOUT_FILENO, &writable);
    FD_SET(wakePipe[0], &readable);
    int highest = std::max(STDOUT_FILENO, wakePipe[0]);
    if (!inputClosed_) {
        FD_SET(STDIN_FILENO, &readable);
        highest = std::max(highest, STDIN_FILENO);
    }
    timeval timeout{0, 100'000};
    if (::select(highest + 1, &readable, &writable, nullptr, &timeout) <= 0) {
        return;
    }
    if (FD_ISSET(wakePipe[0], &readable)) {
        drainWakePipe();
    }
    if (!inputClosed_ && FD_ISSET(STDIN_FILENO, &readable)) {
        readInput();
        if (pendingBreaks_ > 0) {
            // The ^C cannot be shown on a terminal that takes no output.
            throw ProgramExit{exit_code::breakRequest};
        }
    }
}

void PosixTerminal::suspend()
{
    speaker_.stop();
    giveBack(saved_, leave_);
    ::raise(SIGSTOP);  // the program stands here until it is continued
    continued = 1;
}

bool PosixTerminal::tooSmall() const { return windowColumns_ < Screen::columns || windowRows_ < Screen::rows; }

void PosixTerminal::measureWindow()
{
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        windowColumns_ = size.ws_col;
        windowRows_ = size.ws_row;
    }
    if (!tooSmall()) {
        renderer_.setGeometry((windowColumns_ - Screen::columns) / 2, (windowRows_ - Screen::rows) / 2, windowColumns_,
                              windowRows_);
    }
    send("\x1b[0m\x1b[2J");
    renderer_.cleared();
    paint();
}

void PosixTerminal::drawTooSmallMessage()
{
    const std::string lines[] = {
        "La ventana es demasiado pequeña.",
        "torvane2 necesita al menos 80 columnas y 25 filas;",
        "ahora tiene " + std::to_string(windowColumns_) + " columnas y " + std::to_string(windowRows_) + " filas.",
        "Agranda la ventana para continuar.",
        "(The window is too small: at least 80x25 is needed.)",
    };
    std::string out = "\x1b[?25l\x1b[0m\x1b[2J";
    int row = 1;
    for (const std::string& line : lines) {
        if (row > windowRows_) {
            break;
        }
        out += "\x1b[" + std::to_string(row++) + ";1H";
        // Cut to the window's width, counting characters, not UTF-8 bytes.
        out += utf8Prefix(line, static_cast<std::size_t>(std::max(windowColumns_, 0)));
    }
    send(out);
}

void PosixTerminal::paint()
{
    if (tooSmall()) {
        drawTooSmallMessage();
        renderer_.invalidate();
        pendingOutput_.clear();
        return;
    }
    std::string out = pendingOutput_;
    pendingOutput_.clear();
    if (haveScreen_) {
        out += renderer_.render(screen_, cursorVisible_);
    }
    send(out);
}

void PosixTerminal::ringForLostTone()
{
    if (speaker_.toneLost()) {
        bell();
    }
}

void PosixTerminal::show(const Screen& screen, bool cursorVisible)
{
    handleSignals();
    ringForLostTone();
    screen_ = screen;
    cursorVisible_ = cursorVisible;
    haveScreen_ = true;
    paint();
}

void PosixTerminal::endOnPendingSignal()
{
    if (pendingSignal != 0) {
        const int signal = pendingSignal;
        pendingSignal = 0;
        throw ProgramExit{signal == SIGINT ? exit_code::breakRequest : exit_code::signalBase + signal};
    }
}

void PosixTerminal::handleSignals()
{
    if (pendingSignal != 0) {
        const int signal = pendingSignal;
        pendingSignal = 0;
        if (signal == SIGINT) {
            keys_.push_back(Key::breakRequest());
            ++pendingBreaks_;
        } else {
            throw ProgramExit{exit_code::signalBase + signal};
        }
    }
    if (suspendRequested != 0) {
        suspendRequested = 0;
        suspend();
    }
    if (continued != 0) {
        continued = 0;
        // At once: waiting for the output to drain could be for ever.
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw_);
        send(enter_);
        renderer_.invalidate();
        windowChanged = 1;  // the window may have changed while stopped
    }
    if (windowChanged != 0) {
        windowChanged = 0;
        measureWindow();
    }
}

void PosixTerminal::readInput()
{
    char buffer[512];
    const auto count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    std::vector<Key> decoded;
    if (count > 0) {
        decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(count)), decoded);
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        if (windowHungUp()) {
            endForLostTerminal();
        }
        inputClosed_ = true;
        decoder_.flush(decoded);
        decoded.push_back(Key::endOfInput());
    }
    queueKeys(decoded);
}

void PosixTerminal::queueKeys(const std::vector<Key>& decoded)
{
    // Judged by the window as it was when they came, not when they are read:
    // a pause would otherwise keep them for the first read after the window
    // has grown. A window that has grown back by now (its change not handled
    // yet, or not even signalled) is measured first: keys typed just after
    // it grew are meant for the page the pupil sees again.
    if (!decoded.empty() && tooSmall()) {
        winsize size{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
            (size.ws_col != windowColumns_ || size.ws_row != windowRows_)) {
            windowChanged = 0;
            measureWindow();
        }
    }
    for (const Key& key : decoded) {
        if (!tooSmall() || countsWhileTooSmall(key)) {
            keys_.push_back(key);
            pendingBreaks_ += key == Key::breakRequest() ? 1 : 0;
        }
    }
}

bool PosixTerminal::pump(int timeoutMs, const std::function<bool()>& done)
{
    const long deadline = timeoutMs < 0 ? -1 : nowMs() + timeoutMs;
    for (;;) {
        handleSignals();
        if (done()) {
            return true;
        }
        int wait = -1;
        if (deadline >= 0) {
            const long left = deadline - nowMs();
            if (left <= 0) {
                return false;
            }
            wait = static_cast<int>(left);
        }
        // A frame the terminal did not take is painted again every so often,
        // whole, until it goes out: the page must not stay half drawn.
        if (frameDropped_) {
            paint();
            if (frameDropped_ && (wait < 0 || wait > frameRetryMs)) {
                wait = frameRetryMs;
            }
        }
        const bool escapePending = decoder_.waitingForMore();
        if (escapePending && (wait < 0 || wait > InputDecoder::escapeTimeoutMs)) {
            wait = InputDecoder::escapeTimeoutMs;
        }
        // Once stdin has closed only the signal pipe is watched, so a closed
        // input never turns the wait into a busy loop.
        fd_set readable;
        const int ready = inputClosed_ ? waitForDescriptors({wakePipe[0]}, wait, readable)
                                       : waitForDescriptors({wakePipe[0], STDIN_FILENO}, wait, readable);
        if (ready < 0 && errno != EINTR) {
            throw ProgramExit{exit_code::endOfInput};
        }
        if (ready == 0 && escapePending) {
            std::vector<Key> decoded;
            decoder_.flush(decoded);
            queueKeys(decoded);
        }
        if (ready <= 0) {
            continue;
        }
        if (FD_ISSET(wakePipe[0], &readable)) {
            drainWakePipe();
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
        const Key key = keys_.front();
        keys_.pop_front();
        pendingBreaks_ -= key == Key::breakRequest() ? 1 : 0;
        // Typed ahead before the window shrank, and now out of sight.
        if (tooSmall() && !countsWhileTooSmall(key)) {
            continue;
        }
        return key;
    }
}

bool PosixTerminal::hasBreakRequest() const { return pendingBreaks_ > 0; }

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
    while (remaining > 0 && !hasBreakRequest() && !inputClosed_) {
        if (tooSmall()) {
            pump(-1, [this] { return !tooSmall() || hasBreakRequest() || inputClosed_; });
            continue;
        }
        const long start = nowMs();
        const int feedAgain = speaker_.feed();
        if (speaker_.toneLost()) {
            bell();
            paint();
        }
        const long wait = feedAgain < 0 ? remaining : std::min<long>(remaining, feedAgain);
        pump(static_cast<int>(wait), [this] { return tooSmall() || hasBreakRequest(); });
        remaining -= nowMs() - start;
    }
    if (pendingBreaks_ == 0) {
        return true;
    }
    keys_.erase(std::find(keys_.begin(), keys_.end(), Key::breakRequest()));
    --pendingBreaks_;
    return false;
}

void PosixTerminal::bell() { pendingOutput_ += '\a'; }

long long PosixTerminal::nowMs() { return ::torvane::nowMs(); }

void PosixTerminal::startTone(int hz)
{
    if (!speaker_.start(hz)) {
        bell();
    }
}

void PosixTerminal::stopTone() { speaker_.stop(); }

}  // namespace torvane
