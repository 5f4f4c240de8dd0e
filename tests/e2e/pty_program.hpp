#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/temporary_folder.hpp"
#include "support/vterm_screen.hpp"

namespace torvane::testing {

// The built program, as the build passes it to the tests.
[[nodiscard]] const char* programPath();

// How a child process ended.
struct ExitStatus {
    enum class Kind { exited, killed, stillRunning };
    Kind kind = Kind::stillRunning;
    int value = 0;  // the exit code, or the signal that killed it

    static ExitStatus exitedWith(int code) { return {Kind::exited, code}; }
    friend bool operator==(const ExitStatus&, const ExitStatus&) = default;
};
void PrintTo(const ExitStatus& status, std::ostream* out);

// A condition on what the terminal shows; its failure message says what it saw.
using ScreenCondition = std::function<::testing::AssertionResult(const VtermScreen&)>;

// Long enough for the title animation on a loaded machine; only a bound
// against hangs, never a measure of speed.
inline constexpr std::chrono::milliseconds defaultDeadline{10000};

// The program started in a pseudo-terminal of a given size, its output pumped
// into an in-memory terminal emulator of the same size. The child is always
// killed and reaped when this object goes away.
//
// Its environment is its own, whatever the machine running the tests holds:
// TERM, LANG, LC_ALL and PATH, and a home folder of its own (HOME) whose
// configuration folders (XDG_CONFIG_DIRS, XDG_CONFIG_HOME) and data folder
// (XDG_DATA_HOME) are empty, so that no school's configuration in /etc/xdg
// or in the user's ~/.config reaches it.
class PtyProgram {
public:
    enum class Input {
        terminal,          // stdin is the terminal, as in a shell
        devNull,           // stdin is /dev/null
        separateTerminal,  // stdin is a second pseudo-terminal, so it can close on its own
    };
    enum class Output {
        terminal,  // stdout is the terminal
        pipe,      // stdout is a pipe the test reads
    };
    struct Setup {
        int columns = 80;
        int rows = 25;
        Input input = Input::terminal;
        Output output = Output::terminal;
        const char* environment = nullptr;     // one more variable, "NAME=value", over any default of its name
        std::vector<std::string> variables{};  // more of them, as environment
        std::vector<std::string> arguments{};  // after the program's name
        // A program the built one runs under (GNU screen), with its
        // arguments: they come before the program's path.
        std::vector<std::string> runUnder{};
        bool hangUpIgnored = false;            // started as under nohup: SIGHUP ignored
    };

    friend void PrintTo(const Setup& setup, std::ostream* out)
    {
        *out << setup.columns << "x" << setup.rows << (setup.input == Input::devNull ? ", stdin /dev/null" : "")
             << (setup.input == Input::separateTerminal ? ", stdin a separate terminal" : "")
             << (setup.output == Output::pipe ? ", stdout a pipe" : "")
             << (setup.hangUpIgnored ? ", SIGHUP ignored" : "");
        if (setup.environment != nullptr) {
            *out << " " << setup.environment;
        }
        for (const std::string& variable : setup.variables) {
            *out << " " << variable;
        }
        for (const std::string& argument : setup.arguments) {
            *out << " " << argument;
        }
    }

    PtyProgram() : PtyProgram(Setup{}) {}
    explicit PtyProgram(Setup setup);
    ~PtyProgram();
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    // Types bytes on the keyboard (the terminal, or the separate input terminal).
    void send(std::string_view bytes);
    // Changes the window size; the kernel tells the program with SIGWINCH.
    void resize(int columns, int rows);
    void signal(int signal);
    // Waits until the program has really stopped (after SIGTSTP or SIGSTOP):
    // a signal is only delivered, not acted on, when kill returns.
    ::testing::AssertionResult waitUntilStopped(std::chrono::milliseconds deadline = defaultDeadline);
    // Waits until a signal sent to the program is no longer pending: it has
    // been delivered (or was ignored, and so never pending at all).
    ::testing::AssertionResult waitUntilSignalTaken(int signal, std::chrono::milliseconds deadline = defaultDeadline);
    // Types bytes and waits until the program has read every one of them, so
    // that they meet the program in the state it is in now. The kernel hands
    // typed bytes on to the program's side later, and a resize can overtake
    // them; so the program is held stopped until the bytes are there.
    ::testing::AssertionResult sendAndWaitUntilRead(std::string_view bytes);
    // Stops reading the terminal and resizes the window until the program's
    // repaints fill the terminal's buffer: the program is then held writing,
    // as on a frozen link. Reading resumes with the next wait.
    ::testing::AssertionResult stallOutput();
    // Closes the window: the terminal's master side goes away.
    void closeTerminal();
    // Closes the separate input terminal, leaving the window open.
    void closeInput();

    // Pumps output until the screen satisfies condition, or the deadline
    // passes, or the program ends without satisfying it.
    ::testing::AssertionResult waitUntil(const ScreenCondition& condition, std::string_view what,
                                         std::chrono::milliseconds deadline = defaultDeadline);
    // Pumps output until the program has ended and all its output is read.
    ExitStatus waitForExit(std::chrono::milliseconds deadline = defaultDeadline);

    [[nodiscard]] const VtermScreen& screen() const { return screen_; }
    // The program's own home folder, with its empty configuration folders.
    [[nodiscard]] const std::filesystem::path& home() const { return home_.path(); }
    // The program's process, while it runs.
    [[nodiscard]] pid_t processId() const { return child_; }
    // The terminal's settings before the program started, and now.
    [[nodiscard]] const termios& initialAttributes() const { return initialAttributes_; }
    [[nodiscard]] termios currentAttributes() const;
    // Every byte the program wrote to the terminal, to stdout when it is a
    // pipe, and to stderr.
    [[nodiscard]] const std::string& terminalOutput() const { return terminalOutput_; }
    [[nodiscard]] const std::string& pipedOutput() const { return pipedOutput_; }
    [[nodiscard]] const std::string& errorOutput() const { return errorOutput_; }

private:
    // Waits at most timeoutMs for anything to happen, then reads all there is.
    void pump(int timeoutMs);
    void readAvailable(int& fd, std::string& into, bool toScreen);
    void feedScreen(std::string_view bytes);
    [[nodiscard]] bool childEnded();
    // Bytes typed that the program has not read yet, or -1 if unknown.
    [[nodiscard]] int unreadInput() const;
    [[nodiscard]] bool everythingRead() const;
    [[nodiscard]] std::string describe() const;

    TemporaryFolder home_;
    VtermScreen screen_;
    termios initialAttributes_{};
    pid_t child_ = -1;
    int pidFd_ = -1;
    int master_ = -1;
    bool masterDrained_ = false;  // every byte read, and no process holds the terminal any more
    int inputMaster_ = -1;        // the separate input terminal's master, if any
    int stdoutPipe_ = -1;
    int stderrPipe_ = -1;
    bool reaped_ = false;
    ExitStatus status_;
    std::string partialCharacter_;  // the start of a UTF-8 character whose end is still to come
    std::string terminalOutput_;
    std::string pipedOutput_;
    std::string errorOutput_;
};

// The settings that raw mode changes and a restore must give back.
::testing::AssertionResult sameTerminalModes(const termios& before, const termios& after);

// Conditions on the screen, for waitUntil.
[[nodiscard]] ScreenCondition showsGrid(const Screen& grid, int originColumn = 0, int originRow = 0);
[[nodiscard]] ScreenCondition rowContains(int row, std::string_view utf8);
[[nodiscard]] ScreenCondition anyRowContains(std::string_view utf8);

// The terminal shows utf8 from (column, row) on, each cell in text-mode
// colours foreground on background.
::testing::AssertionResult cellsShow(const VtermScreen& terminal, int column, int row, std::string_view utf8,
                                     int foreground, int background);

}  // namespace torvane::testing
