// The built program in a pseudo-terminal: start-up, menus and keys as a
// pupil meets them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.hpp"
#include "e2e/expected_screens.hpp"
#include "e2e/program_steps.hpp"
#include "e2e/pty_program.hpp"

namespace torvane::testing {
namespace {

// "#" stands for a full block.
std::string blocks(std::string_view pattern)
{
    std::string out;
    for (const char c : pattern) {
        out += c == '#' ? "█" : std::string(1, c);
    }
    return out;
}

std::string repeated(std::string_view utf8, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += utf8;
    }
    return out;
}

TEST(Program, StartsWithTheTitleScreenThenShowsTheMainMenu)
{
    PtyProgram program;
    ASSERT_TRUE(program.waitUntil(showsGrid(titleAndMainMenu()[0]), "the title screen"));
    const VtermScreen& terminal = program.screen();
    EXPECT_TRUE(terminal.altScreen());

    const std::string_view letterRows[] = {
        "### ### ##  # #  #  # # ###", " #  # # # # # # # # ### #  ", " #  # # ##  # # ### ### ## ",
        " #  # # # # # # # # # # #  ", " #  ### # #  #  # # # # ###",
    };
    for (int k = 0; k < 5; ++k) {
        for (int letter = 0; letter < 7; ++letter) {
            EXPECT_TRUE(cellsShow(terminal, 28 + 4 * letter, 5 + k,
                                  blocks(letterRows[k].substr(static_cast<std::size_t>(4 * letter), 3)), 7 - letter, 0))
                << "letter " << letter + 1 << ", row " << 5 + k;
        }
    }
    EXPECT_TRUE(cellsShow(terminal, 29, 11, "          -I I-           ", 15, 0));
    for (const int row : {3, 17}) {
        EXPECT_TRUE(cellsShow(terminal, 25, row, repeated("█", 33), 6, 0)) << "outline row " << row;
    }
    for (int row = 4; row <= 16; ++row) {
        EXPECT_TRUE(cellsShow(terminal, 25, row, "█", 6, 0)) << "outline row " << row;
        EXPECT_TRUE(cellsShow(terminal, 57, row, "█", 6, 0)) << "outline row " << row;
    }
    EXPECT_TRUE(cellsShow(terminal, 2, 2, "╔" + repeated("═", 76) + "╗", 1, 0));
    EXPECT_TRUE(cellsShow(terminal, 2, 24, "╚" + repeated("═", 76) + "╝", 1, 0));
    for (int row = 3; row <= 23; ++row) {
        EXPECT_TRUE(cellsShow(terminal, 2, row, "║", 1, 0)) << "frame row " << row;
        EXPECT_TRUE(cellsShow(terminal, 79, row, "║", 1, 0)) << "frame row " << row;
    }
    EXPECT_TRUE(cellsShow(terminal, 2, 25, "torvane2", 9, 0));
    EXPECT_TRUE(cellsShow(terminal, 22, 23, " Pulsa tecla 'c' para continuar... ", 15, 1));

    program.send("c");
    ASSERT_TRUE(program.waitUntil(showsGrid(titleAndMainMenu()[1]), "the main menu"));
    EXPECT_TRUE(cellsShow(terminal, 12, 3, " ┌" + repeated("─", 52) + "┐ ", 1, 3));
    EXPECT_TRUE(cellsShow(terminal, 12, 4, " │ " + repeated("▄", 50) + " │ ", 1, 3));
    for (int row = 5; row <= 18; ++row) {
        EXPECT_TRUE(cellsShow(terminal, 12, row, " │ ", 1, 3)) << "box row " << row;
        EXPECT_TRUE(cellsShow(terminal, 65, row, " │ ", 1, 3)) << "box row " << row;
    }
    EXPECT_TRUE(cellsShow(terminal, 12, 19, " │ " + repeated("▀", 50) + " │ ", 1, 3));
    EXPECT_TRUE(cellsShow(terminal, 12, 20, " └" + repeated("─", 52) + "┘ ", 1, 3));
    EXPECT_TRUE(cellsShow(terminal, 35, 6, " TORVANE2 ", 1, 3));
    struct Option {
        int row;
        const char* hotKey;
        const char* text;
    };
    const Option options[] = {{9, "1", " Ejercicios ortográficos"},
                              {11, "2", " Ejercicios semánticos"},
                              {13, "3", " Ejercicios operatorios"},
                              {15, "4", " Ejercicios lógicos"},
                              {17, "S", " SALIR"}};
    for (const Option& option : options) {
        EXPECT_TRUE(cellsShow(terminal, 18, option.row, option.hotKey, 12, 0));
        EXPECT_TRUE(cellsShow(terminal, 20, option.row, "- ", 7, 0));
        const bool highlighted = option.row == 17;
        EXPECT_TRUE(cellsShow(terminal, 22, option.row, option.text, highlighted ? 1 : 7, highlighted ? 3 : 0));
    }
    EXPECT_TRUE(cellsShow(terminal, 10, 22, "Pulse su opción o use las teclas de flecha y pulse < Return>", 1, 3));
    EXPECT_EQ(terminal.cursor(), (Position{74, 22}));
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_EQ(program.errorOutput(), "");
}

// What the program needs only as it takes the terminal (the terminfo
// library, asked once) or only for a teacher's workbook is not mapped while
// a pupil's session waits at the title.
TEST(Program, HoldsNeitherTheTerminfoNorTheWorkbookLibraryWhileItWaitsAtTheTitle)
{
    PtyProgram program;
    ASSERT_TRUE(program.waitUntil(anyRowContains("Pulsa tecla 'c' para continuar..."), "the title's prompt"));
    std::ifstream maps("/proc/" + std::to_string(program.processId()) + "/maps");
    ASSERT_TRUE(maps.is_open());
    std::string held;
    int libraries = 0;
    for (std::string line; std::getline(maps, line);) {
        libraries += line.find("/libc.so") != std::string::npos ? 1 : 0;
        for (const char* name : {"/libtinfo", "/libncurses", "/libxlsxwriter"}) {
            if (line.find(name) != std::string::npos) {
                held += line + "\n";
            }
        }
    }
    EXPECT_GT(libraries, 0) << "the C library's mappings are listed too";
    EXPECT_EQ(held, "");
}

TEST(Program, EntersTheLogicMenuComesBackAndEndsWithSalir)
{
    const std::vector<Screen> expected = expectedScreens("c4ss");
    ASSERT_EQ(expected.size(), 4U);
    PtyProgram program;
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[0]), "the title screen"));
    program.send("c");
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[1]), "the main menu"));
    program.send("4");
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[2]), "the logic menu"));
    const VtermScreen& terminal = program.screen();
    EXPECT_TRUE(cellsShow(terminal, 12, 4, " ┌" + repeated("─", 52) + "┐ ", 1, 7));
    EXPECT_TRUE(cellsShow(terminal, 12, 19, " └" + repeated("─", 52) + "┘ ", 1, 7));
    const char* const hotKeys[] = {"1", "2", "3", "4", "5", "6", "7", "S"};
    for (int option = 1; option <= 8; ++option) {
        const int row = 8 + option;
        EXPECT_TRUE(cellsShow(terminal, 18, row, hotKeys[option - 1], 12, 0)) << "option " << option;
        const TerminalCell first = terminal.cell(22, row);
        EXPECT_EQ(first.background, paletteEntryOfTextColour[option == 4 ? 7 : 0]) << "option " << option;
    }
    EXPECT_TRUE(cellsShow(terminal, 22, 12, " Problemas sin números_2", 1, 7));
    EXPECT_TRUE(cellsShow(terminal, 22, 16, " SALIR al menú general", 7, 0));
    EXPECT_TRUE(cellsShow(terminal, 10, 21, "Pulse su opción o use las teclas de flecha y pulse < Return>", 1, 7));
    EXPECT_EQ(terminal.cursor(), (Position{74, 21}));

    program.send("s");
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[3]), "the main menu again"));
    EXPECT_TRUE(cellsShow(terminal, 22, 17, " SALIR", 1, 3));
    EXPECT_TRUE(cellsShow(terminal, 22, 15, " Ejercicios lógicos", 7, 0));

    program.send("s");
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(0));
    EXPECT_TRUE(terminalRestored(program));
    // Everything was drawn on the alternate screen: the main one is as it was.
    for (int row = 1; row <= terminal.rows(); ++row) {
        EXPECT_EQ(terminal.rowText(row), std::string(80, ' ')) << "row " << row;
    }
    EXPECT_EQ(program.errorOutput(), "");
}

TEST(Program, ArrowsInBothFormsMoveTheHighlightAndEnterChooses)
{
    const Key down = Key::extended(scan::down);
    const Key up = Key::extended(scan::up);
    const std::vector<Screen> expected =
        expectedScreens({Key::character('c'), down, down, down, down, up, up, Key::character(keys::enter)});
    ASSERT_EQ(expected.size(), 9U);
    PtyProgram program;
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[0]), "the title screen"));
    program.send("c");
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[1]), "the main menu on \" SALIR\""));
    const int bellsBefore = program.screen().bells();
    program.send("\x1b[B");
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[2]), "option 1 after CSI down (wrapping)"));
    EXPECT_TRUE(cellsShow(program.screen(), 22, 9, " Ejercicios ortográficos", 1, 3));
    program.send("\x1bOB");
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[3]), "option 2 after SS3 down"));
    // Two sequences in one read.
    program.send("\x1b[B\x1bOB");
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[5]), "option 4 after CSI and SS3 down together"));
    program.send("\x1b[A");
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[6]), "option 3 after CSI up"));
    program.send("\x1bOA");
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[7]), "option 2 after SS3 up"));
    program.send("\r");
    ASSERT_TRUE(program.waitUntil(showsGrid(expected[8]), "the semantic menu on its option 2"));
    EXPECT_EQ(program.screen().cell(22, 10).background, paletteEntryOfTextColour[2]);
    EXPECT_EQ(program.screen().bells(), bellsBefore) << "a sequence was taken for an unknown key";
}

// An Esc that nothing follows is the Esc key once its short wait is over,
// and erases what was typed; the next letter is a letter, not Alt and it.
TEST(Program, ALoneEscErasesTheTypedAnswerAfterItsWait)
{
    PtyProgram program;
    ASSERT_TRUE(reachMainMenu(program));
    program.send("4");
    program.send("1");
    ASSERT_TRUE(program.waitUntil(anyRowContains("Serie de domin"), "the dominoes page"));
    // The first empty domino's upper half; the cursor may show elsewhere
    // while the page is still being drawn.
    const Position field{48, 9};
    const auto cursorAt = [&](int typed) -> ScreenCondition {
        return [=](const VtermScreen& s) {
            return s.cursorVisible() && s.cursor() == Position{field.column + typed, field.row}
                       ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << "the cursor is at column " << s.cursor().column;
        };
    };
    ASSERT_TRUE(program.waitUntil(cursorAt(0), "the answer field"));
    program.send("12");
    ASSERT_TRUE(program.waitUntil(cursorAt(2), "the echo of 12"));
    program.send("\x1b");
    ASSERT_TRUE(program.waitUntil(cursorAt(0), "the field erased by the lone Esc"));
    program.send("3");
    ASSERT_TRUE(program.waitUntil(cursorAt(1), "the echo of 3"));
    EXPECT_EQ(program.screen().cell(field.column, field.row).character, U'3');
    EXPECT_EQ(program.screen().cell(field.column + 1, field.row).character, U' ') << "the 2 erased";
    program.send("\x03");
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(255));
    EXPECT_TRUE(terminalRestored(program));
}

// A terminal that announces 24-bit colour gets the text mode's own colours:
// the title's outline is brown (#AA5500), not the palette's dark yellow.
TEST(Program, UnderTrueColourShowsTheTextModesOwnBrown)
{
    PtyProgram program({.environment = "COLORTERM=truecolor"});
    ASSERT_TRUE(program.waitUntil(showsGrid(titleAndMainMenu()[0]), "the title screen in 24-bit colour"));
    const TerminalCell outline = program.screen().cell(25, 3);
    EXPECT_EQ(outline.foregroundRgb, 0xAA5500);
    EXPECT_EQ(outline.backgroundRgb, 0x000000);
    EXPECT_EQ(program.screen().cell(39, 11).foregroundRgb, 0xFFFFFF) << "the white \"-I I-\"";
    program.send("\x03");
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(255));
    EXPECT_TRUE(terminalRestored(program));
}


// The SGR parameters the program sent, sequence by sequence.
std::vector<std::vector<int>> sgrParameters(std::string_view output)
{
    std::vector<std::vector<int>> sequences;
    for (std::size_t at = output.find("\x1b["); at != std::string_view::npos; at = output.find("\x1b[", at + 1)) {
        const std::size_t end = output.find_first_not_of("0123456789;", at + 2);
        if (end == std::string_view::npos || output[end] != 'm') {
            continue;
        }
        std::vector<int> parameters;
        int value = 0;
        for (std::size_t i = at + 2; i <= end; ++i) {
            if (output[i] == ';' || output[i] == 'm') {
                parameters.push_back(value);
                value = 0;
            } else {
                value = value * 10 + (output[i] - '0');
            }
        }
        sequences.push_back(parameters);
    }
    return sequences;
}

// NO_COLOR set (any value but empty) is the user's wish over the terminal's
// colours: not one colour sequence, and the highlighted option of the main
// menu still stands out, in reverse video.
TEST(Program, UnderNoColorSendsNoColourAndKeepsReverseVideo)
{
    PtyProgram program({.environment = "NO_COLOR=1"});
    ASSERT_TRUE(program.waitUntil(anyRowContains("Pulsa tecla 'c' para continuar..."), "the title screen"));
    program.send("c");
    ASSERT_TRUE(program.waitUntil(anyRowContains("Ejercicios ortográficos"), "the main menu"));
    bool reverse = false;
    for (const std::vector<int>& parameters : sgrParameters(program.terminalOutput())) {
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const int p = parameters[i];
            EXPECT_FALSE((p >= 30 && p <= 49 && p != 39 && p != 49) || (p >= 90 && p <= 107))
                << "colour parameter " << p;
            reverse = reverse || p == 7;
        }
    }
    EXPECT_TRUE(reverse) << "no reverse video for the highlighted option";
    program.send("\x03");
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(255));
    EXPECT_TRUE(terminalRestored(program));
}


// Frames (U+2500-U+257F), blocks and shades (U+2580-U+259F) in UTF-8 bytes.
bool hasFrameBlockOrShade(std::string_view bytes)
{
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const auto next = static_cast<unsigned char>(bytes[i + 1]);
        if (lead == 0xE2 && next >= 0x94 && next <= 0x96) {
            return true;
        }
    }
    return false;
}

ScreenCondition cursorOnRowStarting(std::string_view utf8)
{
    return [utf8](const VtermScreen& terminal) {
        const Position cursor = terminal.cursor();
        if (cursor.column == 1 && terminal.rowText(cursor.row).starts_with(utf8)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the cursor is at " << cursor.column << "," << cursor.row << " on \""
                                             << terminal.rowText(cursor.row) << "\"";
    };
}

// The reader mode, as a pupil with a screen reader starts it in a small
// window: the title's words with no drawing, the main menu one option to a
// line, the cursor on the highlighted option after each arrow, an exercise's
// field with the cursor after its purpose, and not one frame, block, shade
// or colour on the way; ACCESSIBLE=1 asks for the same.
TEST(Program, InReaderModeSaysThePagesAndPutsTheCursorWhereThePupilActs)
{
    for (const PtyProgram::Setup& setup : {PtyProgram::Setup{.columns = 60, .rows = 20, .arguments = {"--lector"}},
                                           PtyProgram::Setup{.environment = "ACCESSIBLE=1"}}) {
        SCOPED_TRACE(setup.environment == nullptr ? "--lector" : setup.environment);
        PtyProgram program(setup);
        ASSERT_TRUE(program.waitUntil(rowContains(1, "TORVANE2"), "the title's name"));
        ASSERT_TRUE(program.waitUntil(anyRowContains("Pulsa tecla 'c' para continuar..."), "the title's prompt"));
        program.send("c");
        ASSERT_TRUE(program.waitUntil(cursorOnRowStarting("S: SALIR"), "the main menu on SALIR"));
        // Below the title's words, after a blank line.
        EXPECT_EQ(program.screen().rowText(3).find_first_not_of(' '), std::string::npos);
        EXPECT_TRUE(program.screen().rowText(4).starts_with("TORVANE2"));
        EXPECT_TRUE(program.screen().rowText(5).starts_with("1: Ejercicios ortográficos"));
        program.send("\x1b[B");
        ASSERT_TRUE(program.waitUntil(cursorOnRowStarting("1: Ejercicios ortográficos"), "down to option 1"));
        program.send("\x1b[A");
        ASSERT_TRUE(program.waitUntil(cursorOnRowStarting("S: SALIR"), "up to SALIR again"));
        program.send("11");
        ASSERT_TRUE(program.waitUntil(anyRowContains("¿Cuál de estas tres palabras es la correcta?"), "the first page"));
        ASSERT_TRUE(program.waitUntil(
            [](const VtermScreen& terminal) {
                const Position cursor = terminal.cursor();
                return terminal.rowText(cursor.row).starts_with("Tu respuesta (q para saltar la página): ")
                           ? ::testing::AssertionSuccess()
                           : ::testing::AssertionFailure() << "not at the field";
            },
            "the cursor at the field"));
        EXPECT_FALSE(hasFrameBlockOrShade(program.terminalOutput()));
        for (const std::vector<int>& parameters : sgrParameters(program.terminalOutput())) {
            for (const int p : parameters) {
                EXPECT_EQ(p, 0) << "an attribute or colour sent";
            }
        }
        program.send("\x03");
        EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(255));
        EXPECT_TRUE(terminalRestored(program));
    }
}

// What a terminal without colours must show of a grid: its text, and
// reverse video wherever the background is not black.
ScreenCondition showsInReverseVideo(const Screen& grid)
{
    return [grid](const VtermScreen& terminal) -> ::testing::AssertionResult {
        for (int row = 1; row <= Screen::rows; ++row) {
            if (terminal.rowText(row) != grid.rowText(row)) {
                return ::testing::AssertionFailure() << "row " << row << " shows \"" << terminal.rowText(row) << "\"";
            }
            for (int column = 1; column <= Screen::columns; ++column) {
                if (terminal.cell(column, row).reverse != (grid.at(column, row).background % 8 != 0)) {
                    return ::testing::AssertionFailure() << "cell (" << column << ", " << row << ") in the wrong video";
                }
            }
        }
        return ::testing::AssertionSuccess();
    };
}

// A vt100's entry lists neither the alternate screen nor a way to hide the
// cursor: none is sent, the pages show in reverse video where colour marks
// them, and on the way out the last page stays, with the cursor on a line of
// its own below it.
TEST(Program, OnAVt100SendsOnlyWhatItsEntryListsAndLeavesTheLastPage)
{
    const std::vector<Screen> expected = expectedScreens("c4ss");
    ASSERT_EQ(expected.size(), 4U);
    PtyProgram program({.environment = "TERM=vt100"});
    ASSERT_TRUE(program.waitUntil(showsInReverseVideo(expected[0]), "the title screen"));
    const char* const steps[] = {"c", "4", "s"};
    for (int step = 1; step <= 3; ++step) {
        program.send(steps[step - 1]);
        ASSERT_TRUE(program.waitUntil(showsInReverseVideo(expected[static_cast<std::size_t>(step)]), "the next menu"))
            << "after " << steps[step - 1];
    }
    program.send("s");
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(0));
    const std::string& sent = program.terminalOutput();
    EXPECT_EQ(sent.find("\x1b[?1049"), std::string::npos);
    EXPECT_EQ(sent.find("\x1b[?25"), std::string::npos);
    EXPECT_TRUE(sameTerminalModes(program.initialAttributes(), program.currentAttributes()));
    const VtermScreen& terminal = program.screen();
    // The main menu, one row higher: the new line below it scrolled it up.
    for (int row = 2; row <= Screen::rows; ++row) {
        EXPECT_EQ(terminal.rowText(row - 1), expected[3].rowText(row)) << "row " << row;
    }
    EXPECT_EQ(terminal.rowText(Screen::rows), std::string(80, ' '));
    EXPECT_EQ(terminal.cursor(), (Position{1, Screen::rows}));
    EXPECT_FALSE(terminal.altScreen());
    EXPECT_EQ(program.errorOutput(), "");
}

}  // namespace
}  // namespace torvane::testing
