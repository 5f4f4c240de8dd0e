#include "e2e/pty_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/cp437.hpp"

namespace torvane::testing {

const char* programPath() { return TORVANE2_PROGRAM; }

void PrintTo(const ExitStatus& status, std::ostream* out)
{
    switch (status.kind) {
    case ExitStatus::Kind::exited: *out << "exit code " << status.value; break;
    case ExitStatus::Kind::killed:
        *out << "killed by signal " << status.value << " (" << strsignal(status.value) << ")";
        break;
    case ExitStatus::Kind::stillRunning: *out << "still running"; break;
    }
}

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

void setFlags(int fd, int statusFlags)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | statusFlags);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

void closeFd(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

int millisecondsUntil(Clock::time_point end)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}

// In the child, between fork and exec: only system calls.
[[noreturn]] void becomeProgram(int terminalSlave, int input, int output, int error, char* const* argv,
                                char* const* environment, bool hangUpIgnored)
{
    ::setsid();
    ::ioctl(terminalSlave, TIOCSCTTY, 0);
    // Out of the way of 0 to 2 first, in case one of them is a source.
    const int sources[3] = {::fcntl(input, F_DUPFD, 100), ::fcntl(output, F_DUPFD, 100), ::fcntl(error, F_DUPFD, 100)};
    for (int target = 0; target < 3; ++target) {
        ::dup2(sources[target], target);
    }
    ::close_range(3, ~0U, 0);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s = 1; s < NSIG; ++s) {
        ::signal(s, SIG_DFL);
    }
    if (hangUpIgnored) {
        ::signal(SIGHUP, SIG_IGN);
    }
    ::execve(argv[0], argv, environment);
    ::_exit(127);
}

// The arguments, or the environment, as execve takes them: pointers into
// `texts`, ending in a null pointer.
std::vector<char*> nullTerminated(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

PtyProgram::PtyProgram(Setup setup) : screen_(setup.columns, setup.rows)
{
    winsize size{};
    size.ws_col = static_cast<unsigned short>(setup.columns);
    size.ws_row = static_cast<unsigned short>(setup.rows);
    int slave = -1;
    if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
        fail("openpty");
    }
    ::tcgetattr(master_, &initialAttributes_);

    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
        fail("pipe2");
    }
    int input = slave;
    int output = slave;
    int inputSlave = -1;
    int outputPipeEnd = -1;
    if (setup.input == Input::devNull) {
        input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    } else if (setup.input == Input::separateTerminal) {
        if (::openpty(&inputMaster_, &inputSlave, nullptr, nullptr, &size) != 0) {
            fail("openpty");
        }
        input = inputSlave;
    }
    if (setup.output == Output::pipe) {
        int outputPipe[2];
        if (::pipe2(outputPipe, O_CLOEXEC) != 0) {
            fail("pipe2");
        }
        stdoutPipe_ = outputPipe[0];
        outputPipeEnd = outputPipe[1];
        output = outputPipeEnd;
    }

    // Made before the fork, since the child may only make system calls. The
    // setup's variables come first, so that each wins over a default of its
    // name.
    std::vector<std::string> argumentTexts = setup.runUnder;
    argumentTexts.emplace_back(programPath());
    argumentTexts.insert(argumentTexts.end(), setup.arguments.begin(), setup.arguments.end());
    // The folders are made here and left empty.
    const std::filesystem::path& home = home_.path();
    const std::filesystem::path configDirs = home / "xdg";
    const std::filesystem::path configHome = home / ".config";
    const std::filesystem::path dataHome = home / ".local" / "share";
    for (const std::filesystem::path& folder : {configDirs, configHome, dataHome}) {
        std::filesystem::create_directories(folder);
    }
    std::vector<std::string> environmentTexts;
    if (setup.environment != nullptr) {
        environmentTexts.emplace_back(setup.environment);
    }
    environmentTexts.insert(environmentTexts.end(), setup.variables.begin(), setup.variables.end());
    for (std::string variable : {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"}) {
        environmentTexts.push_back(std::move(variable));
    }
    environmentTexts.push_back("HOME=" + home.string());
    environmentTexts.push_back("XDG_CONFIG_DIRS=" + configDirs.string());
    environmentTexts.push_back("XDG_CONFIG_HOME=" + configHome.string());
    environmentTexts.push_back("XDG_DATA_HOME=" + dataHome.string());
    const std::vector<char*> argv = nullTerminated(argumentTexts);
    const std::vector<char*> environment = nullTerminated(environmentTexts);
    child_ = ::fork();
    if (child_ == 0) {
        becomeProgram(slave, input, output, errorPipe[1], argv.data(), environment.data(), setup.hangUpIgnored);
    }
    if (child_ < 0) {
        fail("fork");
    }
    pidFd_ = static_cast<int>(::syscall(SYS_pidfd_open, child_, 0));
    if (input != slave) {
        ::close(input);
    }
    ::close(slave);
    ::close(errorPipe[1]);
    if (outputPipeEnd >= 0) {
        ::close(outputPipeEnd);
    }
    stderrPipe_ = errorPipe[0];
    setFlags(master_, O_NONBLOCK);
    setFlags(stderrPipe_, O_NONBLOCK);
    if (stdoutPipe_ >= 0) {
        setFlags(stdoutPipe_, O_NONBLOCK);
    }
    if (inputMaster_ >= 0) {
        setFlags(inputMaster_, O_NONBLOCK);
    }
}

PtyProgram::~PtyProgram()
{
    if (child_ > 0 && !reaped_) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    for (int* fd : {&pidFd_, &master_, &inputMaster_, &stdoutPipe_, &stderrPipe_}) {
        closeFd(*fd);
    }
}

void PtyProgram::send(std::string_view bytes)
{
    const int fd = inputMaster_ >= 0 ? inputMaster_ : master_;
    if (fd < 0) {
        ADD_FAILURE() << "the keyboard is already closed";
        return;
    }
    const auto end = Clock::now() + defaultDeadline;
    while (!bytes.empty()) {
        const auto written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN && Clock::now() < end) {
            pump(10);  // the program is busy writing: read its output so it can go on
        } else {
            ADD_FAILURE() << "cannot type on the terminal: " << std::strerror(errno);
            return;
        }
    }
}

void PtyProgram::resize(int columns, int rows)
{
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    if (::ioctl(master_, TIOCSWINSZ, &size) != 0) {
        ADD_FAILURE() << "TIOCSWINSZ: " << std::strerror(errno);
    }
    screen_.resize(columns, rows);
}

void PtyProgram::signal(int signal)
{
    if (!reaped_) {
        ::kill(child_, signal);
    }
}

::testing::AssertionResult PtyProgram::waitUntilStopped(std::chrono::milliseconds deadline)
{
    const auto end = Clock::now() + deadline;
    const std::string statPath = "/proc/" + std::to_string(child_) + "/stat";
    while (Clock::now() < end) {
        std::ifstream stat(statPath);
        std::string line;
        std::getline(stat, line);
        // The state follows the command name, which stands in parentheses.
        const auto close = line.rfind(") ");
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'T') {
            return ::testing::AssertionSuccess();
        }
        if (childEnded()) {
            return ::testing::AssertionFailure() << "the program ended instead of stopping";
        }
        pump(5);
    }
    return ::testing::AssertionFailure() << "the program did not stop" << describe();
}

::testing::AssertionResult PtyProgram::waitUntilSignalTaken(int signal, std::chrono::milliseconds deadline)
{
    const auto end = Clock::now() + deadline;
    const std::string statusPath = "/proc/" + std::to_string(child_) + "/status";
    const unsigned long long bit = 1ULL << (signal - 1);
    while (Clock::now() < end) {
        // The thread's own pending signals and the whole process's, in hex.
        std::ifstream status(statusPath);
        bool pending = false;
        bool read = false;
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("SigPnd:") || line.starts_with("ShdPnd:")) {
                read = true;
                pending = pending || (std::stoull(line.substr(7), nullptr, 16) & bit) != 0;
            }
        }
        if (childEnded()) {
            return ::testing::AssertionFailure() << "the program ended on signal " << signal << describe();
        }
        if (read && !pending) {
            return ::testing::AssertionSuccess();
        }
        pump(5);
    }
    return ::testing::AssertionFailure() << "signal " << signal << " is still pending" << describe();
}

int PtyProgram::unreadInput() const
{
    const int fd = inputMaster_ >= 0 ? inputMaster_ : master_;
    const char* name = fd >= 0 ? ::ptsname(fd) : nullptr;
    const int side = name != nullptr ? ::open(name, O_RDONLY | O_NOCTTY | O_NONBLOCK) : -1;
    int unread = -1;
    if (side >= 0) {
        if (::ioctl(side, FIONREAD, &unread) != 0) {
            unread = -1;
        }
        ::close(side);
    }
    return unread;
}

::testing::AssertionResult PtyProgram::sendAndWaitUntilRead(std::string_view bytes)
{
    signal(SIGSTOP);
    if (auto stopped = waitUntilStopped(); !stopped) {
        return stopped;
    }
    send(bytes);
    const auto end = Clock::now() + defaultDeadline;
    while (unreadInput() < static_cast<int>(bytes.size()) && Clock::now() < end) {
        ::usleep(1000);
    }
    const int arrived = unreadInput();
    signal(SIGCONT);
    if (arrived < static_cast<int>(bytes.size())) {
        return ::testing::AssertionFailure() << "only " << arrived << " of " << bytes.size() << " bytes arrived";
    }
    while (unreadInput() > 0 && Clock::now() < end) {
        pump(5);
    }
    if (unreadInput() != 0) {
        return ::testing::AssertionFailure() << "the program did not read what was typed" << describe();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PtyProgram::stallOutput()
{
    int last = -1;
    int unchanged = 0;
    for (int round = 0; round < 500 && unchanged < 5; ++round) {
        resize(round % 2 == 0 ? screen_.columns() + 1 : screen_.columns() - 1, screen_.rows());
        ::usleep(20'000);
        int unread = 0;
        if (::ioctl(master_, FIONREAD, &unread) != 0) {
            return ::testing::AssertionFailure() << "FIONREAD: " << std::strerror(errno);
        }
        unchanged = unread > 0 && unread == last ? unchanged + 1 : 0;
        last = unread;
    }
    if (unchanged < 5) {
        return ::testing::AssertionFailure() << "the terminal's buffer never filled";
    }
    return ::testing::AssertionSuccess();
}

void PtyProgram::closeTerminal() { closeFd(master_); }

void PtyProgram::closeInput() { closeFd(inputMaster_); }

termios PtyProgram::currentAttributes() const
{
    termios attributes{};
    if (master_ < 0 || ::tcgetattr(master_, &attributes) != 0) {
        ADD_FAILURE() << "cannot read the terminal's settings";
    }
    return attributes;
}

void PtyProgram::readAvailable(int& fd, std::string& into, bool toScreen)
{
    std::array<char, 16384> buffer{};
    for (;;) {
        const auto count = ::read(fd, buffer.data(), buffer.size());
        if (count > 0) {
            const std::string_view bytes(buffer.data(), static_cast<std::size_t>(count));
            into.append(bytes);
            if (toScreen) {
                feedScreen(bytes);
            }
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && errno == EAGAIN) {
            return;
        } else {
            // End of file, or EIO once no process holds the terminal any more.
            if (toScreen) {
                masterDrained_ = true;
            } else {
                closeFd(fd);
            }
            return;
        }
    }
}

// libvterm turns a UTF-8 character split between two writes into U+FFFD, so
// an unfinished character at the end of a read waits for the next one.
void PtyProgram::feedScreen(std::string_view bytes)
{
    partialCharacter_.append(bytes);
    std::size_t complete = partialCharacter_.size();
    for (std::size_t back = 1; back <= 3 && back <= partialCharacter_.size(); ++back) {
        const auto byte = static_cast<unsigned char>(partialCharacter_[partialCharacter_.size() - back]);
        if ((byte & 0xC0U) == 0x80U) {
            continue;  // a continuation byte: look further back for the lead
        }
        const std::size_t length = byte >= 0xF0U ? 4 : byte >= 0xE0U ? 3 : byte >= 0xC0U ? 2 : 1;
        if (length > back) {
            complete = partialCharacter_.size() - back;
        }
        break;
    }
    screen_.feed(std::string_view(partialCharacter_).substr(0, complete));
    partialCharacter_.erase(0, complete);
}

bool PtyProgram::childEnded()
{
    if (!reaped_) {
        int status = 0;
        if (::waitpid(child_, &status, WNOHANG) == child_) {
            reaped_ = true;
            if (WIFEXITED(status)) {
                status_ = ExitStatus::exitedWith(WEXITSTATUS(status));
            } else if (WIFSIGNALED(status)) {
                status_ = ExitStatus{ExitStatus::Kind::killed, WTERMSIG(status)};
            }
        }
    }
    return reaped_;
}

bool PtyProgram::everythingRead() const
{
    return (master_ < 0 || masterDrained_) && stdoutPipe_ < 0 && stderrPipe_ < 0;
}

void PtyProgram::pump(int timeoutMs)
{
    std::array<pollfd, 4> fds{};
    nfds_t count = 0;
    const bool watchMaster = master_ >= 0 && !masterDrained_;
    for (const int fd : {watchMaster ? master_ : -1, stdoutPipe_, stderrPipe_, reaped_ ? -1 : pidFd_}) {
        if (fd >= 0) {
            fds[count++] = pollfd{fd, POLLIN, 0};
        }
    }
    if (count > 0) {
        ::poll(fds.data(), count, timeoutMs);
    }
    if (watchMaster) {
        readAvailable(master_, terminalOutput_, true);
    }
    if (stdoutPipe_ >= 0) {
        readAvailable(stdoutPipe_, pipedOutput_, false);
    }
    if (stderrPipe_ >= 0) {
        readAvailable(stderrPipe_, errorOutput_, false);
    }
    (void)childEnded();
}

::testing::AssertionResult PtyProgram::waitUntil(const ScreenCondition& condition, std::string_view what,
                                                 std::chrono::milliseconds deadline)
{
    const auto end = Clock::now() + deadline;
    for (;;) {
        ::testing::AssertionResult result = condition(screen_);
        if (result) {
            return result;
        }
        if (reaped_ && everythingRead()) {
            std::ostringstream status;
            PrintTo(status_, &status);
            return ::testing::AssertionFailure() << "waiting for " << what << ", the program ended with "
                                                 << status.str() << ": " << result.message() << describe();
        }
        if (Clock::now() >= end) {
            return ::testing::AssertionFailure()
                   << "still no " << what << " after " << deadline.count() << " ms: " << result.message() << describe();
        }
        pump(millisecondsUntil(end));
    }
}

ExitStatus PtyProgram::waitForExit(std::chrono::milliseconds deadline)
{
    const auto end = Clock::now() + deadline;
    while (!(childEnded() && everythingRead()) && Clock::now() < end) {
        pump(millisecondsUntil(end));
    }
    return reaped_ ? status_ : ExitStatus{};
}

std::string PtyProgram::describe() const
{
    std::ostringstream out;
    out << "\nthe terminal shows (" << screen_.columns() << "x" << screen_.rows() << "):\n";
    for (int row = 1; row <= screen_.rows(); ++row) {
        out << (row < 10 ? " " : "") << row << "|" << screen_.rowText(row) << "|\n";
    }
    if (!errorOutput_.empty()) {
        out << "stderr: " << errorOutput_;
    }
    return out.str();
}

::testing::AssertionResult sameTerminalModes(const termios& before, const termios& after)
{
    struct Flags {
        const char* name;
        tcflag_t before;
        tcflag_t after;
    };
    const Flags flags[] = {{"c_iflag", before.c_iflag, after.c_iflag},
                           {"c_oflag", before.c_oflag, after.c_oflag},
                           {"c_cflag", before.c_cflag, after.c_cflag},
                           {"c_lflag", before.c_lflag, after.c_lflag}};
    bool same = true;
    std::ostringstream message;
    message << std::hex;
    for (const Flags& f : flags) {
        if (f.before != f.after) {
            same = false;
            message << f.name << " was 0x" << f.before << ", is 0x" << f.after << "; ";
        }
    }
    for (std::size_t i = 0; i < NCCS; ++i) {
        if (before.c_cc[i] != after.c_cc[i]) {
            same = false;
            message << "c_cc[" << std::dec << i << "] was " << int(before.c_cc[i]) << ", is " << int(after.c_cc[i])
                    << std::hex << "; ";
        }
    }
    return same ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << message.str();
}

ScreenCondition showsGrid(const Screen& grid, int originColumn, int originRow)
{
    return [grid, originColumn, originRow](const VtermScreen& terminal) {
        // TERM=xterm-256color: the text mode's colours as 256-colour entries.
        return terminalShowsGrid(terminal, grid, originColumn, originRow, true, true);
    };
}

ScreenCondition rowContains(int row, std::string_view utf8)
{
    return [row, text = std::string(utf8)](const VtermScreen& terminal) -> ::testing::AssertionResult {
        const std::string shown = terminal.rowText(row);
        if (shown.find(text) != std::string::npos) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "row " << row << " is \"" << shown << "\", wanted \"" << text << "\"";
    };
}

ScreenCondition anyRowContains(std::string_view utf8)
{
    return [text = std::string(utf8)](const VtermScreen& terminal) -> ::testing::AssertionResult {
        for (int row = 1; row <= terminal.rows(); ++row) {
            if (terminal.rowText(row).find(text) != std::string::npos) {
                return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure() << "no row shows \"" << text << "\"";
    };
}

::testing::AssertionResult cellsShow(const VtermScreen& terminal, int column, int row, std::string_view utf8,
                                     int foreground, int background)
{
    std::string shown;
    int count = 0;
    for (const char c : utf8) {
        count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    for (int c = column; c < column + count; ++c) {
        appendUtf8(shown, terminal.cell(c, row).character);
    }
    if (shown != utf8) {
        return ::testing::AssertionFailure() << "from (" << column << ", " << row << ") the terminal shows \"" << shown
                                             << "\", wanted \"" << utf8 << "\"";
    }
    for (int c = column; c < column + count; ++c) {
        const TerminalCell cell = terminal.cell(c, row);
        const int wantForeground = paletteEntryOfTextColour[foreground % 16];
        const int wantBackground = paletteEntryOfTextColour[background % 8];
        if (cell.foreground != wantForeground || cell.background != wantBackground) {
            return ::testing::AssertionFailure()
                   << "cell (" << c << ", " << row << ") has palette colours " << cell.foreground << " on "
                   << cell.background << ", wanted text colours " << foreground << " on " << background << " (palette "
                   << wantForeground << " on " << wantBackground << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace torvane::testing
