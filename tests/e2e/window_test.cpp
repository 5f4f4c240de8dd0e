// The window around the 80x25 grid: too small, larger, resized at any moment.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/colour.hpp"
#include "e2e/expected_screens.hpp"
#include "e2e/program_steps.hpp"
#include "e2e/pty_program.hpp"
#include "support/temporary_folder.hpp"

namespace torvane::testing {
namespace {

// Outside the grid the window is blank: nothing left from an earlier layout.
::testing::AssertionResult blankAroundGrid(const VtermScreen& terminal, int originColumn, int originRow)
{
    for (int row = 1; row <= terminal.rows(); ++row) {
        for (int column = 1; column <= terminal.columns(); ++column) {
            const bool inGrid = column > originColumn && column <= originColumn + Screen::columns && row > originRow &&
                                row <= originRow + Screen::rows;
            const TerminalCell cell = terminal.cell(column, row);
            if (!inGrid && (cell.character != U' ' || (cell.background != -1 && cell.background != 0))) {
                return ::testing::AssertionFailure() << "cell (" << column << ", " << row << ") outside the grid is "
                                                     << "not blank: background " << cell.background;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

ScreenCondition showsTooSmallMessage(int columns, int rows)
{
    const ScreenCondition request = anyRowContains("al menos 80 columnas y 25 filas");
    const ScreenCondition size =
        anyRowContains("ahora tiene " + std::to_string(columns) + " columnas y " + std::to_string(rows) + " filas");
    return [request, size](const VtermScreen& terminal) {
        if (auto shown = request(terminal); !shown) {
            return shown;
        }
        return size(terminal);
    };
}

TEST(ProgramWindow, TooSmallShowsAMessageIgnoresKeysAndGoesOnWhenItGrows)
{
    const std::vector<Screen> expected = expectedScreens("c4");
    PtyProgram program({.columns = 80, .rows = 24});
    ASSERT_TRUE(program.waitUntil(showsTooSmallMessage(80, 24), "the too-small message"));
    EXPECT_TRUE(rowContains(1, "La ventana es demasiado pequeña.")(program.screen()));
    // Typed blind, while the title is still being built: none of them may count.
    ASSERT_TRUE(program.sendAndWaitUntilRead("c4c4"));
    program.resize(79, 24);
    ASSERT_TRUE(program.waitUntil(showsTooSmallMessage(79, 24), "the message for 79x24"));
    program.resize(80, 25);
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[0]), "the title screen once the window is large enough"));

    // Too small again at the title's prompt, keys typed, then large enough.
    program.resize(79, 25);
    ASSERT_TRUE(program.waitUntil(showsTooSmallMessage(79, 25), "the too-small message at the prompt"));
    ASSERT_TRUE(program.sendAndWaitUntilRead("c4"));
    program.resize(79, 23);
    ASSERT_TRUE(program.waitUntil(showsTooSmallMessage(79, 23), "the message for 79x23"));
    program.resize(80, 25);
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[0]), "the title screen redrawn"));
    EXPECT_TRUE(program.screen().cursorVisible());

    // If a blind "c" had been taken, this "c" would reach the main menu and
    // ring its bell, and this "4" would find the logic menu already open.
    const int bells = program.screen().bells();
    program.send("c");
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[1]), "the main menu"));
    program.send("4");
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[2]), "the logic menu"));
    EXPECT_EQ(program.screen().bells(), bells);

    // A key typed just as the window grows back is read with the window
    // change still pending: it is meant for the menu the pupil sees again.
    program.resize(60, 20);
    ASSERT_TRUE(program.waitUntil(showsTooSmallMessage(60, 20), "the message for 60x20"));
    program.signal(SIGSTOP);
    ASSERT_TRUE(program.waitUntilStopped());
    program.resize(80, 25);
    program.send("1");
    program.signal(SIGCONT);
    EXPECT_TRUE(program.waitUntil(anyRowContains("Serie de domin"), "the dominoes page, chosen with the key"));
}

TEST(ProgramWindow, IsCentredInALargerWindowAndFollowsEveryResize)
{
    const std::vector<Screen>& expected = titleAndMainMenu();
    PtyProgram program({.columns = 90, .rows = 28});
    ASSERT_TRUE(program.waitUntil(onAlternateScreen(), "the program's first frame"));
    // During the title's animation.
    program.resize(100, 30);
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[0], 10, 2), "the title centred in 100x30"));
    EXPECT_TRUE(cellsShow(program.screen(), 11, 3, " ", 14, 0));  // grid (1, 1)
    EXPECT_TRUE(cellsShow(program.screen(), 12, 4, "╔", 1, 0));   // grid (2, 2)
    EXPECT_TRUE(blankAroundGrid(program.screen(), 10, 2));

    // At the title's prompt.
    program.resize(90, 28);
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[0], 5, 1), "the title centred in 90x28"));
    EXPECT_TRUE(blankAroundGrid(program.screen(), 5, 1));

    program.send("c");
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[1], 5, 1), "the main menu centred in 90x28"));
    EXPECT_EQ(program.screen().cursor(), (Position{5 + 74, 1 + 22}));
    EXPECT_TRUE(blankAroundGrid(program.screen(), 5, 1));
}

}  // namespace
}  // namespace torvane::testing

namespace torvane::testing {
namespace {

// A VTE terminal (VTE_VERSION) is asked to grow a 24-row window to 80x25 and
// does, as xfce4-terminal does: the title comes without the too-small
// message, and on the way out the window is asked back to 24 rows. Any other
// terminal is never asked.
TEST(ProgramWindow, AsksAVteTerminalToGrowTo80x25AndBackOnTheWayOut)
{
    constexpr std::string_view grow = "\x1b[8;25;80t";
    PtyProgram program({.columns = 80, .rows = 24, .environment = "VTE_VERSION=7006"});
    ASSERT_TRUE(program.waitUntil(
        [&](const VtermScreen&) {
            return program.terminalOutput().find(grow) != std::string::npos
                       ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << "no request to grow";
        },
        "the request to grow"));
    program.resize(80, 25);
    ASSERT_TRUE(program.waitUntil(showsGrid(expectedScreens("")[0]), "the title screen"));
    EXPECT_EQ(program.terminalOutput().find("columnas y 25 filas"), std::string::npos);
    program.signal(SIGTERM);
    program.waitForExit();
    EXPECT_NE(program.terminalOutput().find("\x1b[8;24;80t"), std::string::npos);

    PtyProgram other({.columns = 80, .rows = 24});
    ASSERT_TRUE(other.waitUntil(showsTooSmallMessage(80, 24), "the too-small message"));
    other.signal(SIGTERM);
    other.waitForExit();
    EXPECT_EQ(other.terminalOutput().find("\x1b[8;"), std::string::npos);
}

// rxvt-unicode's cursor is black, unseen on the page, and it ignores the
// reset of the cursor's colour: the program greys the cursor only after the
// terminal has told its own colour, and sets that colour back on the way out.
TEST(ProgramWindow, GreysRxvtsCursorOnlyWhereItsOwnColourCanBeSetBack)
{
    constexpr std::string_view query = "\x1b]12;?\x07";
    constexpr std::string_view grey = "\x1b]12;#AAAAAA\x07";
    constexpr std::string_view own = "\x1b]12;rgb:1234/5678/9abc\x07";
    const auto output = [](const PtyProgram& program, std::string_view bytes) {
        return [&program, bytes](const VtermScreen&) {
            return program.terminalOutput().find(bytes) != std::string::npos
                       ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << "not sent yet";
        };
    };

    PtyProgram answering({.environment = "TERM=rxvt-unicode-256color"});
    ASSERT_TRUE(answering.waitUntil(output(answering, query), "the question for the cursor's colour"));
    answering.send(std::string(own) + "c");  // and the title's key, typed just after it
    ASSERT_TRUE(answering.waitUntil(anyRowContains("Ejercicios ortográficos"), "the main menu"));
    answering.signal(SIGTERM);
    answering.waitForExit();
    const std::string& sent = answering.terminalOutput();
    ASSERT_NE(sent.find(grey), std::string::npos);
    EXPECT_GT(sent.rfind(own), sent.rfind(grey));
    EXPECT_EQ(sent.find("\x1b]112"), std::string::npos);

    // Without an answer the cursor keeps its black, and the cell under it is
    // drawn in reverse video: at the first exercise's field, that cell alone.
    PtyProgram silent({.environment = "TERM=rxvt-unicode-256color"});
    ASSERT_TRUE(silent.waitUntil(output(silent, query), "the question for the cursor's colour"));
    silent.send("c");
    ASSERT_TRUE(silent.waitUntil(anyRowContains("Ejercicios ortográficos"), "the main menu"));
    silent.send("1");
    ASSERT_TRUE(silent.waitUntil(anyRowContains(" SALIR al menú general"), "the spelling menu"));
    silent.send("1");
    ASSERT_TRUE(silent.waitUntil(
        [](const VtermScreen& terminal) -> ::testing::AssertionResult {
            if (!anyRowContains("Escribe")(terminal) || !terminal.cursorVisible()) {
                return ::testing::AssertionFailure() << "not at a field yet";
            }
            const Position cursor = terminal.cursor();
            for (int row = 1; row <= terminal.rows(); ++row) {
                for (int column = 1; column <= terminal.columns(); ++column) {
                    const bool underCursor = cursor == Position{column, row};
                    if (terminal.cell(column, row).reverse != underCursor) {
                        return ::testing::AssertionFailure()
                               << "cell " << column << "," << row
                               << (underCursor ? " under the cursor is plain" : " reversed");
                    }
                }
            }
            return ::testing::AssertionSuccess();
        },
        "the field's cell under the cursor in reverse video"));
    silent.signal(SIGTERM);
    silent.waitForExit();
    EXPECT_NE(silent.terminalOutput().find(query), std::string::npos);
    EXPECT_EQ(silent.terminalOutput().find("\x1b]12;#"), std::string::npos);
}

// On a terminal without colours (TERM=vt100) the answer field of the first
// exercise, yellow text on black, is underlined.
TEST(ProgramWindow, WithoutColoursTheAnswerFieldIsUnderlined)
{
    PtyProgram program({.environment = "TERM=vt100"});
    ASSERT_TRUE(program.waitUntil(anyRowContains("Pulsa tecla 'c' para continuar"), "the title screen"));
    program.send("c");
    ASSERT_TRUE(program.waitUntil(anyRowContains("Ejercicios ortográficos"), "the main menu"));
    program.send("1");
    ASSERT_TRUE(program.waitUntil(anyRowContains(" SALIR al menú general"), "the spelling menu"));
    program.send("1");
    ASSERT_TRUE(program.waitUntil(
        [](const VtermScreen& terminal) -> ::testing::AssertionResult {
            if (!anyRowContains("Escribe")(terminal) || !terminal.cursorVisible()) {
                return ::testing::AssertionFailure() << "not at a field yet";
            }
            const Position at = terminal.cursor();
            const TerminalCell cell = terminal.cell(at.column, at.row);
            if (!cell.underline || cell.reverse) {
                return ::testing::AssertionFailure() << "the field at " << at.column << "," << at.row << " is "
                                                     << (cell.reverse ? "reversed" : "plain");
            }
            return ::testing::AssertionSuccess();
        },
        "the field underlined"));
    program.signal(SIGTERM);
    program.waitForExit();
}

// GNU screen given 256 colours (`term screen-256color` in .screenrc) gets
// the palette's entries: brown is 130, not the dark yellow of its 8 colours.
TEST(ProgramWindow, ScreenWith256ColoursShowsBrownAs130)
{
    PtyProgram program({.environment = "TERM=screen-256color"});
    ASSERT_TRUE(program.waitUntil(showsGrid(expectedScreens("")[0]), "the title screen in the 256-colour palette"));
    program.signal(SIGTERM);
    program.waitForExit();
    EXPECT_EQ(program.terminalOutput().find("38;2;"), std::string::npos) << "no 24-bit colour inside screen";
}

// GNU screen itself passes the program's 256-colour brown on to the
// terminal it runs in, where it knows that terminal has 256 colours: in
// xterm-256color as it stands, and in xterm as installed (TERM=xterm, 8
// colours in terminfo) with the two lines the README gives for .screenrc.
// Every brown character of the title shows there as 130.
TEST(ProgramWindow, UnderGnuScreenGiven256ColoursBrownIs130)
{
    if (::access("/usr/bin/screen", X_OK) != 0) {
        GTEST_SKIP() << "GNU screen is not installed";
    }
    struct Case {
        const char* term;  // the terminal screen runs in
        const char* screenrc;
    };
    const Case cases[] = {
        {"TERM=xterm-256color", ""},
        {"TERM=xterm", "term screen-256color\ntermcapinfo xterm* 'Co#256:AB=\\E[48;5;%dm:AF=\\E[38;5;%dm'\n"},
    };
    const Screen title = expectedScreens("")[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        TemporaryFolder folder;
        const std::filesystem::path sockets = folder.path() / "sockets";
        std::filesystem::create_directory(sockets);
        std::filesystem::permissions(sockets, std::filesystem::perms::owner_all);
        std::ofstream(folder.file("screenrc")) << c.screenrc << "startup_message off\n";
        PtyProgram program({.environment = c.term,
                            .variables = {"SCREENDIR=" + sockets.string()},
                            .runUnder = {"/usr/bin/screen", "-c", folder.file("screenrc")}});
        ASSERT_TRUE(program.waitUntil(
            [&title](const VtermScreen& terminal) -> ::testing::AssertionResult {
                int browns = 0;
                for (int row = 1; row <= Screen::rows; ++row) {
                    for (int column = 1; column <= Screen::columns; ++column) {
                        const Cell& want = title.at(column, row);
                        if (want.foreground != brown || shownCharacter(want) == U' ') {
                            continue;
                        }
                        ++browns;
                        const TerminalCell got = terminal.cell(column, row);
                        if (got.character != shownCharacter(want) ||
                            got.foreground != paletteEntryOfTextColour[brown]) {
                            return ::testing::AssertionFailure()
                                   << "cell " << column << "," << row << " shows colour " << got.foreground;
                        }
                    }
                }
                return browns > 0 ? ::testing::AssertionSuccess()
                                  : ::testing::AssertionFailure() << "the title has no brown character";
            },
            "the title's brown as 130 under GNU screen"));
        // Leaving the program ends screen's only window, and screen with it.
        program.send("c");
        ASSERT_TRUE(program.waitUntil(anyRowContains(" SALIR"), "the main menu"));
        program.send("s");
        EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(0));
    }
}

}  // namespace
}  // namespace torvane::testing
