#include "terminal/posix_terminal.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/program_exit.hpp"
#include "terminal/output.hpp"
#include "terminal/signals.hpp"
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

}  // namespace

PosixTerminal::PosixTerminal(bool readerMode)
    : renderer_(TerminalCapabilities{}), reader_(readerMode), speaker_(openSystemAudio)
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
    enter_ = reader_ ? readerEnterSequenceOf(setup) : enterSequenceOf(setup);
    leave_ = leaveSequenceOf(setup);
    scrollRegion_ = setup.capabilities.scrollRegion;
    mayAskForSize_ = setup.mayAskForSize && !reader_;
    wakeDescriptor_ = signals::wakeDescriptor();
    raw_ = saved_;
    raw_.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
    raw_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw_.c_cflag |= CS8;
    raw_.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
    raw_.c_cc[VMIN] = 1;
    raw_.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw_);
    active_ = true;
    if (setup.setCursorColour && !greyTheCursor()) {
        // The cursor keeps its own colour, black on rxvt-unicode: the cell
        // under it is drawn in reverse video, so that the field is found.
        TerminalCapabilities capabilities = setup.capabilities;
        capabilities.markCursorCell = true;
        renderer_ = Renderer(capabilities);
    }
    // A crash may come in the middle of any frame.
    signals::install(saved_, scrollRegion_ ? std::string(scrollRegionReset) + leave_ : leave_);

    // The window may close, or a signal end the program, while it is being
    // taken: the terminal is then given back here, since a half-made object
    // has no destructor to do it.
    try {
        send(enter_);
        growWindow();
        measureWindow();
        if (!earlyInput_.empty()) {
            measureAgainIfChanged();
            keys_.feed(earlyInput_, monotonicMs());
        }
    } catch (...) {
        restore();
        throw;
    }
}

// The terminal is asked for its cursor's colour, and what it answers within
// a short wait is kept; keys typed meanwhile are kept for the first read.
bool PosixTerminal::greyTheCursor()
{
    if (!writeBefore(cursorColourQuery, monotonicMs() + cursorAnswerWaitMs)) {
        return false;
    }
    std::string input;
    CursorColourAnswer answer;
    const long deadline = monotonicMs() + cursorAnswerWaitMs;
    constexpr std::size_t longestAnswer = 256;
    while (!answer.complete && input.size() < longestAnswer && monotonicMs() < deadline) {
        fd_set readable;
        if (waitForDescriptors({STDIN_FILENO}, static_cast<int>(deadline - monotonicMs()), readable) <= 0) {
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
    if (answer.colour.empty()) {
        return false;
    }
    enter_ += greyCursor;
    leave_ = cursorColourSequence(answer.colour) + leave_;
    return true;
}

PosixTerminal::~PosixTerminal() { restore(); }

void PosixTerminal::restore()
{
    if (!active_) {
        return;
    }
    active_ = false;
    signals::disarmCrashRestore();
    // Errors are ignored here: the terminal may already be gone.
    const bool written = giveBack(saved_, leaveNow() + sizeBack_);
    speaker_.close();
    // A sound thread left stuck inside its library still holds standard
    // error quiet; the terminal is ours again, so a last error line shows.
    QuietStandardError::giveBack();
    if (!written) {
        stopWritingToTerminal();
    }
}

void PosixTerminal::suspend()
{
    speaker_.stop();
    giveBack(saved_, leaveNow());
    ::raise(SIGSTOP);  // the program stands here until it is continued
    signals::noteContinued();
}

// The leave sequence, after a reset of the scrolling region where the last
// frame was not taken whole (cut short, or left by a signal while it went
// out) and may have set one.
std::string PosixTerminal::leaveNow() const
{
    return scrollRegion_ && (frameInFlight_ || frameDropped_) ? std::string(scrollRegionReset) + leave_ : leave_;
}

void PosixTerminal::endOnPendingSignal()
{
    if (const int signal = signals::takeEndingSignal(); signal != 0) {
        throw ProgramExit{signal == SIGINT ? exit_code::breakRequest : exit_code::signalBase + signal};
    }
}

void PosixTerminal::handleSignals()
{
    if (const int signal = signals::takeEndingSignal(); signal != 0) {
        if (signal != SIGINT) {
            throw ProgramExit{exit_code::signalBase + signal};
        }
        keys_.push(Key::breakRequest());
    }
    if (signals::takeStopRequest()) {
        suspend();
    }
    bool measure = false;
    if (signals::takeContinued()) {
        // At once: waiting for the output to drain could be for ever.
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw_);
        send(enter_);
        forgetFrame();
        measure = true;  // the window may have changed while stopped
    }
    if (signals::takeWindowChange() || measure) {
        measureWindow();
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
    frameInFlight_ = true;
    frameDropped_ = !sendBefore(frame, monotonicMs() + frameDeadlineMs);
    frameInFlight_ = false;
}

bool PosixTerminal::sendBefore(std::string_view bytes, long deadline)
{
    while (!bytes.empty()) {
        if (monotonicMs() >= deadline) {
            forgetFrame();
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
        if (signals::continuedPending()) {
            // Stopped meanwhile: what the terminal had not read of this frame
            // was dropped on the way out, so its rest would land out of
            // place. The whole page is painted again once the terminal is
            // taken back.
            forgetFrame();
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
    if (signals::takeStopRequest()) {
        suspend();
    }
    if (keys_.hasBreakRequest()) {
        throw ProgramExit{exit_code::breakRequest};
    }
    fd_set writable;
    fd_set readable;
    FD_ZERO(&writable);
    FD_ZERO(&readable);
    FD_SET(STDOUT_FILENO, &writable);
    FD_SET(wakeDescriptor_, &readable);
    int highest = std::max(STDOUT_FILENO, wakeDescriptor_);
    if (!inputClosed_) {
        FD_SET(STDIN_FILENO, &readable);
        highest = std::max(highest, STDIN_FILENO);
    }
    timeval timeout{0, 100'000};
    if (::select(highest + 1, &readable, &writable, nullptr, &timeout) <= 0) {
        return;
    }
    if (FD_ISSET(wakeDescriptor_, &readable)) {
        signals::drainWakes();
    }
    if (!inputClosed_ && FD_ISSET(STDIN_FILENO, &readable)) {
        readInput();
        if (keys_.hasBreakRequest()) {
            // The ^C cannot be shown on a terminal that takes no output.
            throw ProgramExit{exit_code::breakRequest};
        }
    }
}

void PosixTerminal::paint()
{
    if (tooSmall()) {
        drawTooSmallMessage();
        forgetFrame();
        pendingOutput_.clear();
        return;
    }
    std::string out = pendingOutput_;
    pendingOutput_.clear();
    if (reader_) {
        out += readerRenderer_.render(words_);
    } else if (haveScreen_) {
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

void PosixTerminal::showWords(const PageWords& words)
{
    words_ = words;
    if (reader_) {
        paint();
    }
}

void PosixTerminal::forgetFrame()
{
    renderer_.invalidate();
    readerRenderer_.invalidate();
}

void PosixTerminal::bell() { pendingOutput_ += '\a'; }

long long PosixTerminal::nowMs() { return monotonicMs(); }

void PosixTerminal::startTone(int hz)
{
    if (!speaker_.start(hz)) {
        bell();
    }
}

void PosixTerminal::stopTone() { speaker_.stop(); }

}  // namespace torvane
