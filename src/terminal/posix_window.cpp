// The window of the real terminal: its size, a request to grow it, and the
// message shown instead of the page while it is too small.
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "console/utf8.hpp"
#include "terminal/output.hpp"
#include "terminal/posix_terminal.hpp"
#include "terminal/signals.hpp"

namespace torvane {

namespace {

// How long a terminal asked to grow its window has to do it.
constexpr int growWaitMs = 500;

}  // namespace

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
    const long deadline = monotonicMs() + growWaitMs;
    while (monotonicMs() < deadline) {
        winsize now{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &now) == 0 && now.ws_col >= Screen::columns &&
            now.ws_row >= Screen::rows) {
            break;
        }
        fd_set readable;
        waitForDescriptors({wakeDescriptor_}, 20, readable);
    }
}

// The page in words wraps to any window.
bool PosixTerminal::tooSmall() const
{
    return !reader_ && (windowColumns_ < Screen::columns || windowRows_ < Screen::rows);
}

void PosixTerminal::measureWindow()
{
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        windowColumns_ = size.ws_col;
        windowRows_ = size.ws_row;
    }
    // While the window is too small the pupil cannot see the page, so keys
    // typed blind are dropped.
    keys_.setBlind(tooSmall());
    if (!tooSmall()) {
        renderer_.setGeometry((windowColumns_ - Screen::columns) / 2, (windowRows_ - Screen::rows) / 2, windowColumns_,
                              windowRows_);
    }
    readerRenderer_.setWindow(windowColumns_, windowRows_);
    send("\x1b[0m\x1b[2J");
    renderer_.cleared();
    paint();
}

void PosixTerminal::measureAgainIfChanged()
{
    if (!tooSmall()) {
        return;
    }
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
        (size.ws_col != windowColumns_ || size.ws_row != windowRows_)) {
        [[maybe_unused]] const bool signalled = signals::takeWindowChange();  // handled here
        measureWindow();
    }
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

}  // namespace torvane
