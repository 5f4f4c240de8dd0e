// Every way the built program can end other than " SALIR": Ctrl-C, signals,
// a closed window, a closed keyboard, no terminal at all. Each gives its exit
// code and leaves the terminal as it was.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>

#include "e2e/program_steps.hpp"
#include "e2e/pty_program.hpp"

namespace torvane::testing {
namespace {

// The page echoes the ^C; the shell's screen is left without one.
TEST(ProgramExit, CtrlCInTheMainMenuEndsWith255AndLeavesNoCaretCBehind)
{
    PtyProgram program;
    ASSERT_TRUE(reachMainMenu(program));
    program.send("\x03");
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(255));
    EXPECT_TRUE(terminalRestored(program));
    for (int row = 1; row <= 25; ++row) {
        EXPECT_FALSE(rowContains(row, "^C")(program.screen())) << "row " << row;
    }
    EXPECT_EQ(program.errorOutput(), "");
}

enum class When {
    titleAnimation,  // during one of the pauses that build the title
    mainMenu,        // while the main menu waits for a key
    outputStalled,   // in the main menu, held writing to a terminal that reads nothing
};

struct SignalCase {
    const char* name;
    int signal;  // 0: Ctrl-C typed on the keyboard
    When when;
    int exitCode;                // -1: the program goes on
    bool hangUpIgnored = false;  // started under nohup
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class ProgramSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(ProgramSignal, EndsWithItsCodeAndRestoresTheTerminal)
{
    const SignalCase& c = GetParam();
    PtyProgram program({.hangUpIgnored = c.hangUpIgnored});
    if (c.when != When::titleAnimation) {
        ASSERT_TRUE(reachMainMenu(program));
    } else {
        ASSERT_TRUE(program.waitUntil(onAlternateScreen(), "the program's first frame"));
    }
    if (c.when == When::outputStalled) {
        ASSERT_TRUE(program.stallOutput());
    }
    if (c.signal == 0) {
        program.send("\x03");
    } else {
        program.signal(c.signal);
    }
    if (c.exitCode < 0) {
        // The signal taken, the program goes on: the main menu still opens
        // a family's menu, and its " SALIR" still ends the program.
        if (c.signal != 0) {
            ASSERT_TRUE(program.waitUntilSignalTaken(c.signal));
        }
        program.send("4");
        ASSERT_TRUE(program.waitUntil(anyRowContains("PRUEBAS LóGICAS"), "the logic menu after the signal"));
        program.send("S");
        ASSERT_TRUE(program.waitUntil(anyRowContains(" Ejercicios lógicos"), "the main menu again"));
        program.send("s");
        EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(0));
    } else {
        // Generous: the program gives up on a stalled terminal within half a second.
        EXPECT_EQ(program.waitForExit(std::chrono::milliseconds(3000)), ExitStatus::exitedWith(c.exitCode));
    }
    EXPECT_TRUE(terminalRestored(program));
    EXPECT_EQ(program.errorOutput(), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ProgramSignal, ::testing::Values(
    SignalCase{"TermInMenu",       SIGTERM, When::mainMenu,       143},
    SignalCase{"HangUpInMenu",     SIGHUP,  When::mainMenu,       129},
    SignalCase{"InterruptInMenu",  SIGINT,  When::mainMenu,       255},
    SignalCase{"TermInTitle",      SIGTERM, When::titleAnimation, 143},
    SignalCase{"HangUpInTitle",    SIGHUP,  When::titleAnimation, 129},
    SignalCase{"InterruptInTitle", SIGINT,  When::titleAnimation, 255},
    SignalCase{"TermWhileOutputStalls", SIGTERM, When::outputStalled, 143},
    SignalCase{"InterruptWhileOutputStalls", SIGINT, When::outputStalled, 255},
    SignalCase{"CtrlCTypedWhileOutputStalls", 0, When::outputStalled, 255},
    SignalCase{"HangUpUnderNohup", SIGHUP,  When::mainMenu,       -1, true}),
    [](const ::testing::TestParamInfo<SignalCase>& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

void PrintTo(When when, std::ostream* out) { *out << (when == When::mainMenu ? "main menu" : "title animation"); }

// Closing the window takes the terminal away: the program must end as for a
// hang-up, not wait for keys that can no longer come, nor spin.
class ProgramClosedWindow : public ::testing::TestWithParam<When> {};

TEST_P(ProgramClosedWindow, EndsAsForAHangUp)
{
    PtyProgram program;
    if (GetParam() == When::mainMenu) {
        ASSERT_TRUE(reachMainMenu(program));
    } else {
        ASSERT_TRUE(program.waitUntil(onAlternateScreen(), "the program's first frame"));
    }
    program.closeTerminal();
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(129));
    EXPECT_EQ(program.errorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramClosedWindow, ::testing::Values(When::titleAnimation, When::mainMenu),
                         [](const ::testing::TestParamInfo<When>& testInfo) {
                             return std::string(testInfo.param == When::mainMenu ? "InMenu" : "InTitle");
                         });

// The keyboard (stdin, a terminal of its own here) closes while the window
// stays: the program ends with the end-of-input code and gives the window back.
struct EndOfInputCase {
    const char* name;
    int rows;      // 24: the window is too small all along
    bool atTitle;  // close at the title's key wait, else during the animation
};

void PrintTo(const EndOfInputCase& c, std::ostream* out) { *out << c.name; }

class ProgramEndOfInput : public ::testing::TestWithParam<EndOfInputCase> {};

TEST_P(ProgramEndOfInput, EndsWithCode3AndRestoresTheWindow)
{
    const EndOfInputCase& c = GetParam();
    PtyProgram program({.columns = 80, .rows = c.rows, .input = PtyProgram::Input::separateTerminal});
    if (c.atTitle) {
        ASSERT_TRUE(program.waitUntil(showsGrid(titleAndMainMenu()[0]), "the title screen"));
    } else if (c.rows < 25) {
        ASSERT_TRUE(program.waitUntil(anyRowContains("80 columnas y 25 filas"), "the too-small message"));
    } else {
        ASSERT_TRUE(program.waitUntil(onAlternateScreen(), "the program's first frame"));
    }
    program.closeInput();
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(3));
    EXPECT_TRUE(terminalRestored(program));
    EXPECT_EQ(program.errorOutput(), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ProgramEndOfInput, ::testing::Values(
    EndOfInputCase{"DuringTheTitleAnimation",  25, false},
    EndOfInputCase{"AtTheTitlePrompt",         25, true},
    EndOfInputCase{"WhileTheWindowIsTooSmall", 24, false}),
    [](const ::testing::TestParamInfo<EndOfInputCase>& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

// Without a terminal on both stdin and stdout, or on a terminal that cannot
// place the cursor, there is nothing to draw on or read from: one line on
// stderr, code 2, and the terminal left untouched.
class ProgramWithoutTerminal : public ::testing::TestWithParam<PtyProgram::Setup> {};

TEST_P(ProgramWithoutTerminal, SaysSoOnOneLineAndEndsWithCode2)
{
    PtyProgram program(GetParam());
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(2));
    const std::string& message = program.errorOutput();
    EXPECT_TRUE(message.starts_with("torvane2: ")) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_TRUE(message.ends_with("\n")) << message;
    EXPECT_EQ(program.terminalOutput(), "");
    EXPECT_EQ(program.pipedOutput(), "");
    EXPECT_TRUE(sameTerminalModes(program.initialAttributes(), program.currentAttributes()));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramWithoutTerminal,
                         ::testing::Values(PtyProgram::Setup{.input = PtyProgram::Input::devNull},
                                           PtyProgram::Setup{.output = PtyProgram::Output::pipe},
                                           // A terminal that cannot place the cursor cannot show a page.
                                           PtyProgram::Setup{.environment = "TERM=dumb"}),
                         [](const ::testing::TestParamInfo<PtyProgram::Setup>& testInfo) {
                             if (testInfo.param.environment != nullptr) {
                                 return std::string("DumbTerminal");
                             }
                             return std::string(testInfo.param.input == PtyProgram::Input::devNull ? "StdinFromDevNull"
                                                                                                   : "StdoutToAPipe");
                         });

}  // namespace
}  // namespace torvane::testing

namespace torvane::testing {
namespace {

// Stopped from outside, the program gives the terminal back to the shell;
// continued, it takes it again and repaints where it was.
TEST(ProgramSuspend, GivesTheTerminalBackWhileStoppedAndTakesItAgainWhenContinued)
{
    PtyProgram program;
    ASSERT_TRUE(reachMainMenu(program));
    program.signal(SIGTSTP);
    ASSERT_TRUE(program.waitUntilStopped());
    ASSERT_TRUE(program.waitUntil(
        [](const VtermScreen& terminal) {
            return terminal.altScreen() ? ::testing::AssertionFailure() << "still on the alternate screen"
                                        : ::testing::AssertionSuccess();
        },
        "the main screen while stopped"));
    // The line mode comes back right after the screen; allow it a moment.
    ::testing::AssertionResult modes = ::testing::AssertionFailure();
    for (int attempt = 0; attempt < 200 && !modes; ++attempt) {
        modes = sameTerminalModes(program.initialAttributes(), program.currentAttributes());
        if (!modes) {
            ::usleep(10'000);
        }
    }
    EXPECT_TRUE(modes);
    program.signal(SIGCONT);
    // The stall was made with resizes: the window is set back to 80x25, and
    // the menu awaited as painted for it.
    program.resize(80, 25);
    ASSERT_TRUE(program.waitUntil(showsGrid(titleAndMainMenu()[1]), "the main menu again"));
    program.signal(SIGTERM);
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(143)) << program.screen().text();
    EXPECT_TRUE(terminalRestored(program));
}

}  // namespace
}  // namespace torvane::testing

namespace torvane::testing {
namespace {

// A stop while the program is held writing to a terminal that reads nothing
// still gives the terminal back and stops at once; continued, it goes on.
TEST(ProgramSuspend, StopsAtOnceWhileOutputStalls)
{
    PtyProgram program;
    ASSERT_TRUE(reachMainMenu(program));
    ASSERT_TRUE(program.stallOutput());
    program.signal(SIGTSTP);
    ASSERT_TRUE(program.waitUntilStopped(std::chrono::milliseconds(2000)));
    program.signal(SIGCONT);
    // The stall was made with resizes: the window is set back to 80x25, and
    // the menu awaited as painted for it.
    program.resize(80, 25);
    ASSERT_TRUE(program.waitUntil(showsGrid(titleAndMainMenu()[1]), "the main menu again"));
    program.signal(SIGTERM);
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(143)) << program.screen().text();
    EXPECT_TRUE(terminalRestored(program));
}

}  // namespace
}  // namespace torvane::testing
