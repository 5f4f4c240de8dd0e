#include "ansi/renderer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/colour.hpp"
#include "console/cp437.hpp"
#include "support/vterm_screen.hpp"

namespace torvane::testing {
namespace {

// What the real terminal sends before its first frame, and after a resize.
constexpr std::string_view terminalSetUp = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J";
// The attributes are reset before the erase, because a terminal with back colour erase fills the
// cleared window with the current background.
constexpr std::string_view terminalCleared = "\x1b[0m\x1b[2J";

// Writes code page 437 bytes from a 1-based position, one cell each. The text is neither clipped
// nor wrapped, so it has to fit in the row, and the screen's cursor stays where it was.
void put(Screen& screen, int column, int row, std::string_view cp437, int foreground, int background,
         bool blink = false)
{
    for (const char c : cp437) {
        screen.at(column++, row) = Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(foreground),
                                        static_cast<std::uint8_t>(background), blink};
    }
}

// A page of blanks in one colour pair; the cursor is left as a new Screen has it.
Screen filled(int foreground, int background)
{
    Screen screen;
    screen.fill(Cell{' ', static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background), false});
    return screen;
}

// Every colour pair with and without blink, and every code page 437 byte:
// the foreground follows the row, the background bands of ten columns, blink
// alternates every five columns, and the characters run through 0 to 255.
// Every third cell is marked as typed as a capital (a small accented letter
// then shows as its capital), and row 12 as an answer field, which colours
// alone show.
Screen everyColourAndCharacter()
{
    Screen screen;
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns; ++column) {
            const int index = (row - 1) * Screen::columns + (column - 1);
            screen.at(column, row) =
                Cell{static_cast<std::uint8_t>(index % 256), static_cast<std::uint8_t>((row - 1) % 16),
                     static_cast<std::uint8_t>((column - 1) / 10), ((column - 1) / 5) % 2 == 1};
            screen.at(column, row).typedCapital = index % 3 == 0;
            screen.at(column, row).field = row == 12;
        }
    }
    screen.cursor = {33, 12};
    return screen;
}

// Only characters, well-formed CSI sequences and backspaces (a move one
// column left), and with line moves the line feed and reverse index
// (ESC M) that scroll the region: no other raw control byte may reach the
// terminal.
::testing::AssertionResult onlyPrintableAndCsi(std::string_view bytes, bool lineMoves = false)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (lineMoves && (byte == '\n' || (byte == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == 'M'))) {
            i += byte == '\n' ? 0 : 1;
            continue;
        }
        if (byte == 0x1B) {
            if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
                return ::testing::AssertionFailure() << "ESC not followed by '[' at byte " << i;
            }
            i += 2;
            while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) {
                ++i;
            }
            if (i >= bytes.size() || bytes[i] < 0x40 || bytes[i] > 0x7E) {
                return ::testing::AssertionFailure() << "unterminated control sequence ending at byte " << i;
            }
        } else if ((byte < 0x20 && byte != '\b') || byte == 0x7F) {
            return ::testing::AssertionFailure() << "raw control byte " << int{byte} << " at byte " << i;
        }
    }
    return ::testing::AssertionSuccess();
}

// The parameters of every SGR sequence (ESC [ ... m) in the output.
std::vector<int> sgrParameters(std::string_view bytes)
{
    std::vector<int> parameters;
    for (std::size_t start = bytes.find("\x1b["); start != std::string_view::npos;
         start = bytes.find("\x1b[", start + 1)) {
        std::size_t end = start + 2;
        while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) {
            ++end;
        }
        // The scan stopped at something other than 'm', such as the 'H' of a cursor move or the
        // '?' of a mode switch: not an SGR sequence.
        if (end >= bytes.size() || bytes[end] != 'm') {
            continue;
        }
        int value = 0;
        // The loop takes in the 'm' itself, which closes the last parameter: "0;1;33;43m" gives 0,
        // 1, 33 and 43. A missing number counts as 0, so "\x1b[m" gives a single 0.
        for (std::size_t i = start + 2; i <= end; ++i) {
            if (bytes[i] == ';' || bytes[i] == 'm') {
                parameters.push_back(value);
                value = 0;
            } else {
                value = value * 10 + (bytes[i] - '0');
            }
        }
    }
    // The list is flat, so the parts of a 24-bit or 256-colour code would look like parameters of
    // their own. The callers use it only for eight and sixteen colours, where a 1 can only be
    // bold.
    return parameters;
}

// One terminal to test against. By default the window is just the size of the grid. The origin is
// the number of window columns and rows before the grid, so with originColumn 10 the grid's column
// 1 is window column 11.
struct Setting {
    const char* name;
    TerminalCapabilities capabilities;
    int windowColumns = Screen::columns;
    int windowRows = Screen::rows;
    int originColumn = 0;
    int originRow = 0;
};

// A setting prints as its name, so test listings and failures read the same on every run.
void PrintTo(const Setting& setting, std::ostream* out) { *out << setting.name; }

// A renderer whose output goes into libvterm, as the real terminal's does.
class RenderedTerminal {
public:
    explicit RenderedTerminal(const Setting& setting)
        : setting_(setting), renderer_(setting.capabilities), vterm_(setting.windowColumns, setting.windowRows)
    {
        vterm_.feed(terminalSetUp);
        // Set before the first frame, so that even this one lands at the origin.
        renderer_.setGeometry(setting.originColumn, setting.originRow, setting.windowColumns, setting.windowRows);
    }

    // Renders a frame, feeds it to the emulator and returns the bytes for tests that look at them
    // as well.
    std::string paint(const Screen& screen, bool cursorVisible = true)
    {
        std::string bytes = renderer_.render(screen, cursorVisible);
        // Not to be skipped for any frame: the renderer takes what it returned as shown and next
        // time sends only what differs from it.
        vterm_.feed(bytes);
        return bytes;
    }

    ::testing::AssertionResult shows(const Screen& screen, bool cursorVisible = true) const
    {
        // The colour abilities go along because the same cell looks different in each mode: with
        // eight colours, for one, bright text is the dark colour in bold.
        auto cells = terminalShowsGrid(vterm_, screen, setting_.originColumn, setting_.originRow,
                                       setting_.capabilities.sixteenColours, setting_.capabilities.palette256);
        if (!cells) {
            return cells;
        }
        if (vterm_.cursorVisible() != cursorVisible) {
            return ::testing::AssertionFailure() << "cursor " << (vterm_.cursorVisible() ? "shown" : "hidden");
        }
        // The screen's cursor counts from the grid, the emulator's from the window: (33, 12) in a
        // grid with origin (10, 2) is expected at (43, 14).
        const Position want{setting_.originColumn + screen.cursor.column, setting_.originRow + screen.cursor.row};
        // The place counts only while the cursor is shown; a hidden one may stay wherever the last
        // write left it.
        if (cursorVisible && vterm_.cursor() != want) {
            return ::testing::AssertionFailure()
                   << "cursor at (" << vterm_.cursor().column << ", " << vterm_.cursor().row << "), wanted ("
                   << want.column << ", " << want.row << ")";
        }
        return ::testing::AssertionSuccess();
    }

    // Cells outside the grid still show the cleared window.
    ::testing::AssertionResult outsideUntouched() const
    {
        for (int row = 1; row <= vterm_.rows(); ++row) {
            for (int column = 1; column <= vterm_.columns(); ++column) {
                // In window coordinates: with origin (10, 2) the grid covers columns 11 to 90 and
                // rows 3 to 27. Where the window is the size of the grid, every cell is inside and
                // the check has nothing to find.
                const bool inside = column > setting_.originColumn &&
                                    column <= setting_.originColumn + Screen::columns && row > setting_.originRow &&
                                    row <= setting_.originRow + Screen::rows;
                const TerminalCell cell = vterm_.cell(column, row);
                // The value -1 is the terminal's default colour, as the clearing in terminalSetUp
                // leaves it. An erase that ran past the grid would put a real background colour
                // here.
                if (!inside && (cell.character != U' ' || cell.foreground != -1 || cell.background != -1)) {
                    return ::testing::AssertionFailure() << "window cell (" << column << ", " << row << ") painted";
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    // These two let a test act behind the renderer's back, as when it clears the emulator and then
    // has to call invalidate itself.
    Renderer& renderer() { return renderer_; }
    VtermScreen& vterm() { return vterm_; }

private:
    Setting setting_;
    Renderer renderer_;
    VtermScreen vterm_;
};

// The same capabilities, with the scrolling region and with line delete and
// insert.
TerminalCapabilities withLineMoves(TerminalCapabilities capabilities, bool scrollRegion, bool insertDeleteLines)
{
    capabilities.scrollRegion = scrollRegion;
    capabilities.insertDeleteLines = insertDeleteLines;
    return capabilities;
}

bool movesLines(const TerminalCapabilities& capabilities)
{
    return capabilities.scrollRegion || capabilities.insertDeleteLines;
}

// clang-format off
const Setting settings[] = {
    {"SixteenColours",        {true,  false}},
    {"EightColours",          {false, false}},
    {"SixteenColoursErase",   {true,  true}},
    {"EightColoursErase",     {false, true}},
    {"CentredErase",          {true,  true},  100, 30, 10, 2},
    {"CentredEightColours",   {false, false}, 100, 30, 10, 2},
    {"RightEdgeErase",        {true,  true},  90,  26, 10, 1},
    {"DirectColour",          {true,  false, true}},
    {"DirectColourErase",     {true,  true,  true}},
    {"CentredDirectColour",   {true,  true,  true},  100, 30, 10, 2},
    {"EraseWithoutEch",       {true,  true,  false, false}},
    {"BottomEdgeErase",       {true,  true},  80,  27, 0,  2},
    {"Palette256",            {true,  false, false, true, true}},
    {"Palette256Erase",       {true,  true,  false, true, true}},
    {"CentredPalette256",     {true,  true,  false, true, true}, 100, 30, 10, 2},
    {"ScrollRegion",          withLineMoves({true,  false}, true, false)},
    {"ScrollRegionErase",     withLineMoves({true,  true},  true, false)},
    {"LineDeleteInsert",      withLineMoves({true,  false}, false, true)},
    {"LineDeleteInsertErase", withLineMoves({true,  true},  false, true)},
    {"BothLineMovesPalette256", withLineMoves({true, true, false, true, true}, true, true)},
    {"LineMovesCentred",      withLineMoves({true,  true},  true, true), 80, 30, 0, 2},
    {"LineMovesWiderWindow",  withLineMoves({true,  true},  true, true), 100, 30, 10, 2},
};
// clang-format on

// The comparison the tests above rest on compares what a terminal shows: a
// blank's foreground colour, bold and blink show nothing (terminals differ in
// what they keep of them when they erase), but its background, an underline
// or reverse video do, and so does every attribute of a glyph. Each case
// paints a page of blanks and one 'A', then writes over one cell with the
// page's own colours plus what the case adds.
TEST(TerminalShowsGrid, ComparesWhatATerminalCanShow)
{
    struct Case { const char* what; std::string_view bytes; bool shows; };
    const Case cases[] = {
        {"nothing added", "", true},
        {"a bold blank", "\x1b[1;1H\x1b[1m ", true},
        {"a blinking blank", "\x1b[1;1H\x1b[5m ", true},
        {"a blank in another foreground", "\x1b[1;1H\x1b[32m ", true},
        {"a blank on another background", "\x1b[1;1H\x1b[45m ", false},
        {"an underlined blank", "\x1b[1;1H\x1b[4m ", false},
        {"a blank in reverse video", "\x1b[1;1H\x1b[7m ", false},
        {"a glyph where a blank is wanted", "\x1b[1;1Hx", false},
        {"a bold glyph", "\x1b[1;3H\x1b[1mA", false},
        {"a blinking glyph", "\x1b[1;3H\x1b[5mA", false},
        {"a glyph in another foreground", "\x1b[1;3H\x1b[32mA", false},
        {"another glyph", "\x1b[1;3HB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderedTerminal terminal(settings[0]);
        Screen screen = filled(14, 1);
        put(screen, 3, 1, "A", 14, 1);
        terminal.paint(screen);
        ASSERT_TRUE(terminal.shows(screen));
        terminal.vterm().feed(c.bytes);
        EXPECT_EQ(static_cast<bool>(terminalShowsGrid(terminal.vterm(), screen, 0, 0, true, false)), c.shows);
    }
}

class RendererInTerminal : public ::testing::TestWithParam<Setting> {};

TEST_P(RendererInTerminal, FirstFrameShowsEveryColourAndCharacter)
{
    RenderedTerminal terminal(GetParam());
    const Screen screen = everyColourAndCharacter();
    const std::string bytes = terminal.paint(screen);
    EXPECT_TRUE(terminal.shows(screen));
    EXPECT_TRUE(terminal.outsideUntouched());
    EXPECT_TRUE(onlyPrintableAndCsi(bytes, movesLines(GetParam().capabilities)));
}

// The default cell (7 on 0) must still be painted with explicit colours: the
// terminal's own defaults may be a light theme.
TEST_P(RendererInTerminal, FirstFrameNeverReliesOnDefaultColours)
{
    RenderedTerminal terminal(GetParam());
    const Screen screen;
    terminal.paint(screen, false);
    EXPECT_TRUE(terminal.shows(screen, false));
}

TEST_P(RendererInTerminal, SequenceOfChanges)
{
    // Each frame builds on the one before, so the checks between them are ASSERTs: after a wrong
    // frame the later ones would prove nothing.
    RenderedTerminal terminal(GetParam());
    Screen screen = filled(14, 1);
    put(screen, 1, 1, "\xC9" + std::string(78, '\xCD') + "\xBB", 15, 1);
    put(screen, 30, 2, " ORTOGRAFíA "_cp, 14, 4);
    put(screen, 1, 25, " Pulse C para continuar ", 0, 7);
    screen.cursor = {20, 10};
    terminal.paint(screen);
    ASSERT_TRUE(terminal.shows(screen)) << "page";

    put(screen, 5, 10, "Escribe la palabra: ", 15, 1);
    // The prompt fills columns 5 to 24 and the answer 25 to 32, so the cursor at 33 stands just
    // after the last letter, where writing leaves it anyway.
    put(screen, 25, 10, "pingüino"_cp, 14, 0);
    screen.cursor = {33, 10};
    terminal.paint(screen);
    ASSERT_TRUE(terminal.shows(screen)) << "text written";

    // The cursor stays at (33, 10), so the renderer has to go to the changed cell and come back.
    put(screen, 40, 12, "\xA5", 12, 4);
    terminal.paint(screen);
    ASSERT_TRUE(terminal.shows(screen)) << "one cell changed";

    // Blanks across whole rows, which may be erased instead of written where the setting allows
    // it; one of them is the grid's last row.
    put(screen, 1, 10, std::string(80, ' '), 7, 0);
    put(screen, 1, 25, std::string(80, ' '), 14, 1);
    screen.cursor = {1, 10};
    terminal.paint(screen);
    ASSERT_TRUE(terminal.shows(screen)) << "rows blanked";

    put(screen, 35, 20, " CORRECTO ", 4, 6, true);
    terminal.paint(screen, false);
    ASSERT_TRUE(terminal.shows(screen, false)) << "blinking feedback";

    // Only the blink differs from the last frame: a comparison of characters and colours alone
    // would send nothing.
    put(screen, 35, 20, " CORRECTO ", 4, 6, false);
    terminal.paint(screen, false);
    ASSERT_TRUE(terminal.shows(screen, false)) << "blink turned off";

    // In eight-colour mode 14 and 6 share the code 33 and differ by bold alone, so bold has to be
    // switched off here.
    put(screen, 30, 2, " ORTOGRAFíA "_cp, 6, 4);
    // The last cell of the grid, which in some settings is also the last of the window.
    screen.cursor = {80, 25};
    terminal.paint(screen);
    ASSERT_TRUE(terminal.shows(screen)) << "bright colour turned dark";
    EXPECT_TRUE(terminal.outsideUntouched());
}

// Random frames, each a few edits away from the last: texts, fills, blank
// rows, colour and blink changes, cursor moves and visibility.
TEST_P(RendererInTerminal, RandomSequenceOfFrames)
{
    RenderedTerminal terminal(GetParam());
    std::mt19937 random(20240611);
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Screen screen = filled(14, 0);
    for (int frame = 0; frame < 300; ++frame) {
        for (int edits = pick(1, 3); edits > 0; --edits) {
            const int row = pick(1, Screen::rows);
            const int column = pick(1, Screen::columns);
            const Cell colours{' ', static_cast<std::uint8_t>(pick(0, 15)), static_cast<std::uint8_t>(pick(0, 7)),
                               pick(0, 3) == 0};
            switch (pick(0, 4)) {
            case 0:  // a text
                for (int at = column; at <= std::min(Screen::columns, column + pick(0, 20)); ++at) {
                    Cell cell = colours;
                    cell.character = static_cast<std::uint8_t>(pick(0, 255));
                    screen.at(at, row) = cell;
                }
                break;
            case 1:  // blanks from a column to the end of the row
                for (int at = column; at <= Screen::columns; ++at) {
                    screen.at(at, row) = colours;
                }
                break;
            case 2:  // a blank rectangle
                for (int r = row; r <= std::min(Screen::rows, row + pick(0, 5)); ++r) {
                    for (int at = column; at <= std::min(Screen::columns, column + pick(0, 30)); ++at) {
                        screen.at(at, r) = colours;
                    }
                }
                break;
            case 3:  // one cell
                screen.at(column, row).character = static_cast<std::uint8_t>(pick(0, 255));
                break;
            default:  // colours and blink change, characters stay
                for (int at = column; at <= std::min(Screen::columns, column + pick(0, 10)); ++at) {
                    screen.at(at, row).foreground = colours.foreground;
                    screen.at(at, row).blink = colours.blink;
                }
                break;
            }
        }
        if (pick(0, 2) > 0) {
            screen.cursor = {pick(1, Screen::columns), pick(1, Screen::rows)};
        }
        const bool visible = pick(0, 4) > 0;
        const std::string bytes = terminal.paint(screen, visible);
        ASSERT_TRUE(terminal.shows(screen, visible)) << "frame " << frame;
        ASSERT_TRUE(onlyPrintableAndCsi(bytes, movesLines(GetParam().capabilities))) << "frame " << frame;
    }
    EXPECT_TRUE(terminal.outsideUntouched());
}

// After the terminal was cleared behind the renderer's back (a resize, the
// too-small message), invalidate makes it paint every cell again.
TEST_P(RendererInTerminal, InvalidateRepaintsEverything)
{
    RenderedTerminal terminal(GetParam());
    const Screen screen = everyColourAndCharacter();
    terminal.paint(screen);
    terminal.vterm().feed(terminalCleared);
    // Leaves the terminal with a hidden cursor and bold, underline, blink, reverse and red on
    // green set, none of which the renderer knows of. A repaint that counted on its own last
    // attributes or cursor state would come out wrong.
    terminal.vterm().feed("\x1b[?25l\x1b[1;4;5;7;31;42m");
    // Without this the renderer would find the screen unchanged and send nothing, and the window
    // would stay empty.
    terminal.renderer().invalidate();
    terminal.paint(screen);
    EXPECT_TRUE(terminal.shows(screen));
}

// A page whose rows each say which they are, as a menu's or a list's do.
Screen numberedRows()
{
    Screen screen = filled(14, 0);
    for (int row = 1; row <= Screen::rows; ++row) {
        put(screen, 3, row, "\xB3 line " + std::to_string(row) + " of the page " + std::string(20, '\xDB'), 14 - row % 3,
            row % 4 == 0 ? 1 : 0);
    }
    screen.cursor = {5, 5};
    return screen;
}

// Rows `top` to `bottom` shifted up by `shift` (down where negative), the
// rows left behind blank in `blank`, as a scrolled list or a menu redrawn
// one row lower leaves them.
Screen shifted(const Screen& screen, int top, int bottom, int shift, Cell blank)
{
    Screen out = screen;
    for (int row = top; row <= bottom; ++row) {
        const int from = row + shift;
        for (int column = 1; column <= Screen::columns; ++column) {
            out.at(column, row) = from >= top && from <= bottom ? screen.at(column, from) : blank;
        }
    }
    return out;
}

// Rows moved up and down, by one or many, inside a part of the page or all
// of it, then edited: what the terminal shows is the frame, cell for cell,
// whether the renderer moved the lines or wrote them.
TEST_P(RendererInTerminal, MovedRowsShowTheFrame)
{
    // clang-format off
    struct Case { int top; int bottom; int shift; int background; };
    const Case cases[] = {
        {10, 22, 1, 0}, {10, 22, -1, 0}, {1, 25, 1, 0}, {1, 25, -3, 1}, {3, 8, 2, 1}, {16, 25, -1, 0},
        {1, 25, 24, 0}, {1, 25, -24, 4}, {5, 20, 7, 0}, {2, 3, -1, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + " to " + std::to_string(c.bottom) + " by " + std::to_string(c.shift));
        RenderedTerminal terminal(GetParam());
        Screen screen = numberedRows();
        terminal.paint(screen);
        ASSERT_TRUE(terminal.shows(screen));
        screen = shifted(screen, c.top, c.bottom, c.shift, Cell{' ', 7, static_cast<std::uint8_t>(c.background), false});
        std::string bytes = terminal.paint(screen);
        ASSERT_TRUE(terminal.shows(screen)) << "moved";
        EXPECT_TRUE(onlyPrintableAndCsi(bytes, movesLines(GetParam().capabilities)));
        put(screen, 30, c.top, "an edit after the move", 15, 2);
        screen = shifted(screen, 1, 25, 1, Cell{' ', 14, 0, false});
        bytes = terminal.paint(screen, false);
        ASSERT_TRUE(terminal.shows(screen, false)) << "moved again and edited";
        EXPECT_TRUE(terminal.outsideUntouched());
    }
}

// The setting names serve as test names unchanged, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Settings, RendererInTerminal, ::testing::ValuesIn(settings),
                         [](const ::testing::TestParamInfo<Setting>& test) { return std::string(test.param.name); });

TEST(RendererGeometry, ResizeIntoLargerWindowCentresTheGrid)
{
    Renderer renderer;
    VtermScreen vterm(80, 25);
    vterm.feed(terminalSetUp);
    const Screen screen = everyColourAndCharacter();
    vterm.feed(renderer.render(screen, true));
    ASSERT_TRUE(terminalShowsGrid(vterm, screen));

    vterm.resize(100, 30);
    vterm.feed(terminalCleared);
    // No invalidate here: the window was just cleared and the same screen follows, so setGeometry
    // by itself has to make the renderer paint every cell again, now at the new origin.
    renderer.setGeometry(10, 2, 100);
    vterm.feed(renderer.render(screen, true));
    EXPECT_TRUE(terminalShowsGrid(vterm, screen, 10, 2));
    EXPECT_EQ(vterm.cursor(), (Position{10 + 33, 2 + 12}));
    // After the full repaint the renderer is back in step, so the same frame costs no bytes.
    EXPECT_EQ(renderer.render(screen, true), "");
}

TEST(RendererColours, EightColoursShowBrightAsBoldAndNeverSendBrightCodes)
{
    Renderer renderer(TerminalCapabilities{false, false});
    const Screen screen = everyColourAndCharacter();
    const std::string bytes = renderer.render(screen, true);
    bool bold = false;
    for (const int parameter : sgrParameters(bytes)) {
        // The codes 90 to 97 are the bright foregrounds, which a terminal with eight colours need
        // not know.
        EXPECT_FALSE(parameter >= 90 && parameter <= 97) << parameter;
        bold = bold || parameter == 1;
    }
    // The loop would also pass on output with no colours at all; seeing bold shows that the bright
    // cells were really sent.
    EXPECT_TRUE(bold);

    // The other way round: with sixteen colours brightness has its own codes, so bold must not be
    // sent on top of them.
    Renderer sixteen(TerminalCapabilities{true, false});
    for (const int parameter : sgrParameters(sixteen.render(screen, true))) {
        EXPECT_NE(parameter, 1) << "bold in sixteen-colour mode";
    }
}

TEST(RendererColours, TextColourNumbersMapToAnsi)
{
    // clang-format off
    struct Case { int foreground; int background; std::string_view sgr; };
    // Text mode has blue as bit 0 and red as bit 2, ANSI the reverse, so 1 becomes 34, 4 becomes
    // 31 and 3 becomes 36, while 2, 5 and 7 keep their number. Adding 8 moves a foreground to the
    // nineties: 12 is 8 + 4, hence 91.
    const Case cases[] = {
        {0,  0, "\x1b[0;30;40m"}, {1,  1, "\x1b[0;34;44m"}, {2,  2, "\x1b[0;32;42m"}, {3,  3, "\x1b[0;36;46m"},
        {4,  4, "\x1b[0;31;41m"}, {5,  5, "\x1b[0;35;45m"}, {6,  6, "\x1b[0;33;43m"}, {7,  7, "\x1b[0;37;47m"},
        {8,  0, "\x1b[0;90;40m"}, {9,  1, "\x1b[0;94;44m"}, {10, 2, "\x1b[0;92;42m"}, {11, 3, "\x1b[0;96;46m"},
        {12, 4, "\x1b[0;91;41m"}, {13, 5, "\x1b[0;95;45m"}, {14, 6, "\x1b[0;93;43m"}, {15, 7, "\x1b[0;97;47m"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A new renderer for each case, as only a first frame opens with this fixed prefix and a
        // full colour sequence.
        Renderer renderer;
        const std::string bytes = renderer.render(filled(c.foreground, c.background), false);
        // Only the start is compared: "\x1b[?25l" has 6 bytes and "\x1b[H" has 3, which makes the
        // 9, and the colours come straight after them.
        EXPECT_EQ(bytes.substr(0, 9 + c.sgr.size()), "\x1b[?25l\x1b[H" + std::string(c.sgr)) << c.foreground;
    }
}

// Where the terminal takes 24-bit colour, the text mode's own RGB values are
// sent, so brown stays brown beside yellow; elsewhere the 16-colour palette.
TEST(RendererColours, EachModeSendsItsOwnColours)
{
    // clang-format off
    struct Case { const char* mode; TerminalCapabilities capabilities; int foreground; int background; std::string_view sgr; };
    // Yellow on brown tells the modes apart, being one hue bright and dark. With eight colours
    // both are 3, sent as 33 and 43 with a 1 for bold; with sixteen the foreground is 93. In each
    // row the leading 0 resets the attributes first, so a bold after it stays in force.
    const Case cases[] = {
        {"16 colours", {true,  false, false}, yellow,   brown, "\x1b[0;93;43m"},
        {"16 colours", {true,  false, false}, brown,    black, "\x1b[0;33;40m"},
        {"8 colours",  {false, false, false}, yellow,   brown, "\x1b[0;1;33;43m"},
        {"24-bit",     {true,  false, true},  yellow,   brown, "\x1b[0;38;2;255;255;85;48;2;170;85;0m"},
        {"24-bit",     {true,  false, true},  brown,    black, "\x1b[0;38;2;170;85;0;48;2;0;0;0m"},
        {"24-bit",     {true,  false, true},  lightBlue, white, "\x1b[0;38;2;85;85;255;48;2;170;170;170m"},
        {"256",        {true,  false, false, true, true}, yellow, brown, "\x1b[0;38;5;227;48;5;130m"},
        {"256",        {true,  false, false, true, true}, brown,  black, "\x1b[0;38;5;130;48;5;16m"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Renderer renderer(c.capabilities);
        const std::string bytes = renderer.render(filled(c.foreground, c.background), false);
        EXPECT_EQ(bytes.substr(0, 9 + c.sgr.size()), "\x1b[?25l\x1b[H" + std::string(c.sgr))
            << c.mode << ", " << c.foreground << " on " << c.background;
    }
}

// Without colours (vt100) no colour is sent; what a background marks, such as
// the highlighted option or the answer field, is reverse video.
TEST(RendererColours, WithoutColoursABackgroundIsReverseVideo)
{
    TerminalCapabilities none;
    none.colours = false;
    none.sixteenColours = false;
    Renderer renderer(none);
    Screen screen = filled(yellow, black);
    for (int column = 10; column < 20; ++column) {
        screen.at(column, 5).background = cyan;  // the menu's highlighted option
        screen.at(column, 5).foreground = blue;
    }
    screen.at(30, 5).blink = true;
    for (int column = 10; column < 20; ++column) {
        screen.at(column, 7).field = true;  // a field of yellow text on black
        screen.at(column, 9).field = true;  // a field on light grey
        screen.at(column, 9).background = lightGrey;
    }
    screen.at(10, 7).character = 'a';
    const std::string bytes = renderer.render(screen, false);
    // Every SGR parameter sent is a reset, blink, underline or reverse video.
    std::set<std::string> parameters;
    for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
        const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
        if (bytes[end] != 'm') {
            continue;
        }
        std::string list = bytes.substr(at + 2, end - at - 2) + ";";
        for (std::size_t from = 0, to = 0; (to = list.find(';', from)) != std::string::npos; from = to + 1) {
            parameters.insert(list.substr(from, to - from));
        }
    }
    EXPECT_EQ(parameters, (std::set<std::string>{"0", "4", "5", "7"}));
    VtermScreen vterm(80, 25);
    vterm.feed(bytes);
    EXPECT_TRUE(vterm.cell(10, 5).reverse);
    EXPECT_TRUE(vterm.cell(30, 5).blink);
    EXPECT_FALSE(vterm.cell(9, 5).reverse);
    EXPECT_FALSE(vterm.cell(20, 5).reverse);
    EXPECT_FALSE(vterm.cell(10, 5).underline) << "not a field";
    for (const int column : {10, 15, 19}) {
        EXPECT_TRUE(vterm.cell(column, 7).underline && !vterm.cell(column, 7).reverse) << "field on black, " << column;
        EXPECT_TRUE(vterm.cell(column, 9).reverse && !vterm.cell(column, 9).underline) << "field on grey, " << column;
    }
    EXPECT_EQ(vterm.cell(10, 7).character, U'a');
    EXPECT_FALSE(vterm.cell(9, 7).underline || vterm.cell(20, 7).underline) << "only the field";

    // Typed into, and cleared: the field stays underlined, and the rest plain.
    screen.at(11, 7).character = 'b';
    screen.at(10, 7).character = ' ';
    screen.at(12, 7).field = false;
    vterm.feed(renderer.render(screen, true));
    EXPECT_TRUE(vterm.cell(10, 7).underline && vterm.cell(11, 7).underline);
    EXPECT_EQ(vterm.cell(11, 7).character, U'b');
    EXPECT_FALSE(vterm.cell(12, 7).underline);
}

// Where the terminal's own cursor may be unseen on black (rxvt-unicode's,
// black unless greyed), the cell under it is drawn in reverse video, and
// drawn again as it is once the cursor has left it or is hidden.
TEST(RendererCursor, CellUnderAnUnseenCursorIsReverseVideo)
{
    TerminalCapabilities capabilities;
    capabilities.palette256 = true;
    capabilities.backColourErase = true;
    capabilities.markCursorCell = true;
    Renderer renderer(capabilities);
    VtermScreen vterm(80, 25);
    vterm.feed(terminalSetUp);
    const auto reversedCells = [&vterm] {
        std::vector<Position> cells;
        for (int row = 1; row <= Screen::rows; ++row) {
            for (int column = 1; column <= Screen::columns; ++column) {
                if (vterm.cell(column, row).reverse) {
                    cells.push_back({column, row});
                }
            }
        }
        return cells;
    };
    Screen screen = filled(yellow, black);
    put(screen, 1, 10, "Escribe: ", yellow, black);
    screen.cursor = {10, 10};
    vterm.feed(renderer.render(screen, true));
    EXPECT_EQ(reversedCells(), (std::vector<Position>{{10, 10}}));
    EXPECT_EQ(vterm.cursor(), (Position{10, 10}));

    put(screen, 10, 10, "a", yellow, black);  // one letter typed
    screen.cursor = {11, 10};
    vterm.feed(renderer.render(screen, true));
    EXPECT_EQ(reversedCells(), (std::vector<Position>{{11, 10}}));
    EXPECT_EQ(vterm.cell(10, 10).character, U'a');
    EXPECT_EQ(vterm.cursor(), (Position{11, 10}));

    screen.cursor = {80, 25};  // the last cell, where writing leaves the cursor waiting to wrap
    vterm.feed(renderer.render(screen, true));
    EXPECT_EQ(reversedCells(), (std::vector<Position>{{80, 25}}));
    EXPECT_EQ(vterm.cursor(), (Position{80, 25}));

    vterm.feed(renderer.render(screen, false));  // a pause: no cursor, no mark
    EXPECT_TRUE(reversedCells().empty());
    EXPECT_TRUE(terminalShowsGrid(vterm, screen, 0, 0, true, true));
}

// Byte-exact output on an 80x25 window: a uniform page in 14 on 0, cursor
// shown at (10, 5).
class RendererBytes : public ::testing::Test {
protected:
    // Runs anew for each test, so each one starts with the base page painted, the cursor at (10,
    // 5) and 14 on 0 as the current colours; the expected bytes count on all three.
    RendererBytes() : base(filled(14, 0))
    {
        base.cursor = {10, 5};
        vterm.feed(terminalSetUp);
        paint(base);
    }

    // Besides returning the bytes it checks the picture, the cursor's visibility and, if shown,
    // its place, so an expected string that is short but wrong fails here too.
    std::string paint(const Screen& screen, bool visible = true)
    {
        std::string bytes = renderer.render(screen, visible);
        vterm.feed(bytes);
        EXPECT_TRUE(terminalShowsGrid(vterm, screen, 0, 0, capabilities.sixteenColours));
        EXPECT_EQ(vterm.cursorVisible(), visible);
        if (visible) {
            EXPECT_EQ(vterm.cursor(), screen.cursor);
        }
        return bytes;
    }

    // Has to stand above renderer, which is initialised from it: members are initialised in the
    // order of their declaration.
    TerminalCapabilities capabilities{};
    Renderer renderer{capabilities};
    VtermScreen vterm{80, 25};
    Screen base;
};

TEST_F(RendererBytes, EachChangeSendsTheShortestBytes)
{
    // clang-format off
    struct Case {
        // An empty text means that only the cursor changes; the column and row of such a case are
        // not used.
        const char* what;
        int column; int row; std::string_view text; int foreground; int background; bool blink;
        Position cursor;
        std::string_view bytes;
    };
    // From (10, 5), three columns left is three backspaces against the four bytes of "\x1b[3D"; at
    // four columns the two cost the same and the sequence is expected. For "further along the
    // row", 20C goes from column 10 to 30, the X leaves the cursor at 31, and 21D brings it back.
    // In "a gap rewritten" the unchanged blank is written again, as one byte is less than a move.
    // After a write in the window's last column the cursor's place is not certain, so it is sent
    // in full.
    const Case cases[] = {
        {"echo of a letter",         10, 5,  "a",          14, 0, false, {11, 5},  "a"},
        {"echo of ñ",                10, 5,  "\xA4",       14, 0, false, {11, 5},  "\xC3\xB1"},
        {"letter left of cursor",     9, 5,  "b",          14, 0, false, {9, 5},   "\bb\b"},
        {"three columns left",        7, 5,  "b",          14, 0, false, {8, 5},   "\b\b\bb"},
        {"four columns left",         6, 5,  "b",          14, 0, false, {7, 5},   "\x1b[4Db"},
        {"one cell elsewhere",       40, 12, "X",          12, 0, false, {10, 5},  "\x1b[12;40H\x1b[91mX\x1b[5;10H"},
        {"both colours differ",      40, 12, "X",          12, 1, false, {10, 5},  "\x1b[12;40H\x1b[91;44mX\x1b[5;10H"},
        {"blinking letter",          10, 5,  "a",           4, 0, true,  {11, 5},  "\x1b[5;31ma"},
        {"further along the row",    30, 5,  "X",          14, 0, false, {10, 5},  "\x1b[20CX\x1b[21D"},
        {"a gap rewritten",          10, 5,  "a c",        14, 0, false, {13, 5},  "a c"},
        {"down the same column",     10, 8,  "X",          14, 0, false, {10, 5},  "\x1b[3BX\x1b[5;10H"},
        {"cursor home",               0, 0,  "",           14, 0, false, {1, 1},   "\x1b[H"},
        {"cursor to column 1",        0, 0,  "",           14, 0, false, {1, 7},   "\x1b[7H"},
        {"last column, then a move", 80, 3,  "X",          14, 0, false, {80, 3},  "\x1b[3;80HX\x1b[3;80H"},
        {"unchanged frame",           0, 0,  "",           14, 0, false, {10, 5},  ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These three steps bring renderer and emulator back to the same start for each case.
        // Without invalidate, base would go out as a mere difference from the last case, onto a
        // window that has just been cleared.
        renderer.invalidate();
        vterm.feed(terminalCleared);
        paint(base);
        Screen next = base;
        if (!c.text.empty()) {
            put(next, c.column, c.row, c.text, c.foreground, c.background, c.blink);
        }
        next.cursor = c.cursor;
        EXPECT_EQ(paint(next), c.bytes);
    }
}

TEST_F(RendererBytes, TypedLettersAfterTheFirstAreOneByteEach)
{
    Screen next = base;
    // The move to the field is painted first, so that the first letter's bytes hold no cursor
    // movement.
    next.cursor = {20, 12};
    paint(next);
    const std::string word = "sol\xA4";
    std::vector<std::string> sent;
    for (const char letter : word) {
        put(next, next.cursor.column, next.cursor.row, std::string(1, letter), 15, 1);
        // The cursor goes where writing the letter leaves the terminal's own, so no move has to be
        // sent.
        ++next.cursor.column;
        sent.push_back(paint(next));
    }
    // Only the first letter carries the colours, 97 for 15 and 44 for 1; they stay in force for
    // the rest. The last letter is one byte in the code page but two in UTF-8.
    EXPECT_EQ(sent, (std::vector<std::string>{"\x1b[97;44ms", "o", "l", "\xC3\xB1"}));
    // Backspace: the last letter blanked in the field's colours, the cursor back on it.
    --next.cursor.column;
    put(next, next.cursor.column, next.cursor.row, " ", 15, 1);
    // One step left onto the letter, a blank over it, and one step back, as the blank moved the
    // cursor on.
    EXPECT_EQ(paint(next), "\b \b");
}

// A terminal with colours shows a field by them: marking cells as a field's
// is nothing to send.
TEST_F(RendererBytes, AFieldsMarkAloneSendsNothingWhereColoursShowIt)
{
    Screen marked = base;
    for (int column = 10; column < 30; ++column) {
        marked.at(column, 5).field = true;
    }
    EXPECT_EQ(paint(marked), "");
}

TEST_F(RendererBytes, CursorVisibilityIsSentOnlyWhenItChanges)
{
    EXPECT_EQ(paint(base, false), "\x1b[?25l");
    EXPECT_EQ(paint(base, false), "");
    EXPECT_EQ(paint(base, true), "\x1b[?25h");
    EXPECT_EQ(paint(base, true), "");
    Screen moved = base;
    moved.cursor = {30, 5};
    // A move made while the cursor is hidden is not sent but owed. When the cursor is shown again,
    // the 20 columns from 10 to 30 come first and the switch after them, so it never appears in
    // the old place.
    EXPECT_EQ(paint(moved, false), "\x1b[?25l");
    EXPECT_EQ(paint(moved, true), "\x1b[20C\x1b[?25h");
}

TEST_F(RendererBytes, ShorterResetTurnsBoldAndBlinkOff)
{
    Renderer eight(TerminalCapabilities{false, false});
    Screen screen = filled(12, 0);
    screen.at(1, 1).blink = true;
    screen.cursor = {1, 1};
    // The bytes of this frame do not matter here, only the attributes it leaves in force.
    static_cast<void>(eight.render(screen, false));
    // The terminal is bold, blinking, red on black; the new cell is blue on red.
    Screen next = screen;
    put(next, 40, 12, "X", 1, 4);
    // The reset drops the colours together with bold and blink, so both are sent again after it:
    // 34 for blue, 41 for red. The cursor is hidden, so no move back follows.
    EXPECT_EQ(eight.render(next, false), "\x1b[12;40H\x1b[0;34;41mX");
}

TEST_F(RendererBytes, LastColumnOfAWiderWindowKeepsTheCursorKnown)
{
    Renderer centred;
    // The grid's column 80 is now window column 90, with ten more columns to the right of it.
    centred.setGeometry(10, 2, 100);
    VtermScreen wide(100, 30);
    wide.feed(terminalSetUp);
    wide.feed(centred.render(base, true));
    Screen next = base;
    put(next, 80, 3, "X", 14, 0);
    next.cursor = {80, 3};
    const std::string bytes = centred.render(next, true);
    wide.feed(bytes);
    // After the X the cursor stands at window column 91 beyond doubt, so one backspace is enough;
    // in a window that ends with the grid the full position has to be sent.
    EXPECT_EQ(bytes, "\x1b[5;90HX\b");
    EXPECT_TRUE(terminalShowsGrid(wide, next, 10, 2));
    EXPECT_EQ(wide.cursor(), (Position{90, 5}));
}

// Blank runs to the end of a row are erased only where the terminal fills
// them with the current background, and only when nothing stands right of
// the grid.
TEST(RendererErase, BlankRowsUseEraseOnlyWithBackColourErase)
{
    // clang-format off
    struct Case { const char* what; bool backColourErase; int windowColumns; int originColumn; bool erases; };
    // An erase to the end of the row runs to the edge of the window: with the grid centred it
    // would also colour columns 91 to 100, which are not the grid's. With the grid at the right
    // edge both ends meet and erasing is allowed again.
    const Case cases[] = {
        {"erase available",         true,  80,  0,  true},
        {"no back colour erase",    false, 80,  0,  false},
        {"grid centred",            true,  100, 10, false},
        {"grid at the right edge",  true,  90,  10, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Renderer renderer(TerminalCapabilities{true, c.backColourErase});
        renderer.setGeometry(c.originColumn, 0, c.windowColumns);
        VtermScreen vterm(c.windowColumns, 25);
        vterm.feed(terminalSetUp);
        Screen screen = everyColourAndCharacter();
        vterm.feed(renderer.render(screen, false));
        // One row blanked whole and one from the middle, in different colours, so the erase has to
        // come after the right background is set each time.
        put(screen, 1, 7, std::string(80, ' '), 14, 1);
        put(screen, 41, 9, std::string(40, ' '), 7, 0);
        const std::string bytes = renderer.render(screen, false);
        vterm.feed(bytes);
        EXPECT_TRUE(terminalShowsGrid(vterm, screen, c.originColumn, 0));
        EXPECT_EQ(bytes.find("\x1b[K") != std::string::npos, c.erases) << bytes;
        if (c.erases) {
            // Written out, the two runs would take 80 and 40 bytes for the blanks alone, so
            // staying under 40 means that both were erased.
            EXPECT_LT(bytes.size(), 40U);
        }
    }
}

}  // namespace
}  // namespace torvane::testing

namespace torvane::testing {
namespace {

// A run of blanks inside a row is erased in place (ECH) where that is
// shorter than writing it, and only where the terminal has ECH and fills
// erased cells with the current background.
TEST(RendererErase, BlankRunsUseEraseCharactersWhereShorter)
{
    // clang-format off
    struct Case {
        const char* what;
        TerminalCapabilities capabilities;
        int column; int length; int background;  // the run of blanks written over the text
        // Empty where no exact output is asked for, only that no ECH is in it.
        std::string_view bytes;
    };
    // Forty blanks cost 40 bytes against five for "\x1b[40X"; three cost 3 against four for
    // "\x1b[3X", so they are written. The run covers columns 11 to 50 with text after it, so an
    // erase to the end of the row cannot be used. The foreground stays 14, and only the new
    // background is sent.
    const Case cases[] = {
        {"a long run, then text",     {true, true,  false, true},  11, 40, 1, "\x1b[5;11H\x1b[44m\x1b[40X"},
        {"a short run stays blanks",  {true, true,  false, true},  11, 3,  1, "\x1b[5;11H\x1b[44m   "},
        {"no ech",                    {true, true,  false, false}, 11, 40, 1, ""},
        {"no back colour erase",      {true, false, false, true},  11, 40, 1, ""},
        {"direct colour",             {true, true,  true,  true},  11, 40, 1, "\x1b[5;11H\x1b[48;2;0;0;170m\x1b[40X"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Renderer renderer(c.capabilities);
        VtermScreen vterm(80, 25);
        vterm.feed(terminalSetUp);
        Screen screen = filled(14, 0);
        // A small x, as the check below takes a capital X in the output for the end of an ECH.
        put(screen, 1, 5, std::string(80, 'x'), 14, 0);
        vterm.feed(renderer.render(screen, false));
        put(screen, c.column, 5, std::string(static_cast<std::size_t>(c.length), ' '), 14, c.background);
        const std::string bytes = renderer.render(screen, false);
        vterm.feed(bytes);
        // Checked for each case, so the blanks must show in their background even where no exact
        // bytes are given.
        EXPECT_TRUE(terminalShowsGrid(vterm, screen, 0, 0));
        if (!c.bytes.empty()) {
            EXPECT_EQ(bytes, c.bytes);
        } else {
            EXPECT_EQ(bytes.find('X'), std::string::npos) << bytes;
        }
    }
}

// What a terminal without colours must show of the grid: every character,
// reverse video where the background is not black, blink on what is not a
// blank, and never a colour or bold.
::testing::AssertionResult showsWithoutColours(const VtermScreen& terminal, const Screen& grid)
{
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns; ++column) {
            const Cell& want = grid.at(column, row);
            const TerminalCell got = terminal.cell(column, row);
            const char32_t character = cp437ToUnicode(want.character);
            const bool reverse = want.background % 8 != 0;
            const bool blinkShows = character != U' ' && want.blink;
            if (got.character != character || got.reverse != reverse || (character != U' ' && got.blink != blinkShows) ||
                got.bold || got.foreground != -1 || got.background != -1) {
                return ::testing::AssertionFailure() << "grid cell (" << column << ", " << row << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TerminalCapabilities withoutColours()
{
    TerminalCapabilities none;
    none.colours = false;
    none.sixteenColours = false;
    return none;
}

// A line move is sent, in the terminal's own way, where it makes the frame
// shorter; the terminal then shows the frame cell for cell.
TEST(RendererLineMoves, EachTerminalMovesRowsItsOwnWay)
{
    const TerminalCapabilities vt100 = withLineMoves(withoutColours(), true, false);
    const TerminalCapabilities linesOnly = withLineMoves(TerminalCapabilities{true, true}, false, true);
    const TerminalCapabilities both = withLineMoves(TerminalCapabilities{true, true}, true, true);
    // clang-format off
    struct Case {
        const char* what; TerminalCapabilities capabilities;
        int top; int bottom; int shift;
        // Empty: no line move at all. The first move after the renderer was
        // invalidated resets the scrolling region first, where there is one
        // (a frame cut short may have left one set).
        std::string_view move;
    };
    const Case cases[] = {
        {"region, up one",              vt100,     10, 22,  1, "\x1b[r\x1b[10;22r\x1b[22H\n\x1b[r"},
        {"region, down one",            vt100,     10, 22, -1, "\x1b[r\x1b[10;22r\x1b[10H\x1bM\x1b[r"},
        {"region, the whole window",    vt100,      1, 25,  2, "\x1b[r\x1b[25H\n\n"},
        {"lines, up one",               linesOnly, 10, 22,  1, "\x1b[10H\x1b[M\x1b[22H\x1b[L"},
        {"lines, down two to the bottom", linesOnly, 10, 25, -2, "\x1b[10H\x1b[2L"},
        {"the shorter of the two",      both,      10, 22, -1, "\x1b[r\x1b[22H\x1b[M\x1b[10H\x1b[L"},
        {"the region where as short",   both,       1, 25,  1, "\x1b[r\x1b[25H\n"},
        {"no line moves",               TerminalCapabilities{true, true}, 10, 22, 1, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Screen page = numberedRows();
        const Screen next = shifted(page, c.top, c.bottom, c.shift, Cell{' ', 14, 0, false});
        Renderer renderer(c.capabilities);
        renderer.setGeometry(0, 0, Screen::columns, Screen::rows);
        VtermScreen vterm(80, 25);
        vterm.feed(terminalSetUp);
        vterm.feed(renderer.render(page, true));
        const std::string bytes = renderer.render(next, true);
        vterm.feed(bytes);
        if (c.capabilities.colours) {
            EXPECT_TRUE(terminalShowsGrid(vterm, next));
        } else {
            EXPECT_TRUE(showsWithoutColours(vterm, next));
        }
        EXPECT_EQ(vterm.cursor(), next.cursor);
        if (c.move.empty()) {
            EXPECT_EQ(bytes.find_first_of("\nrLM"), std::string::npos) << bytes;
            continue;
        }
        EXPECT_EQ(bytes.substr(bytes.find("\x1b["), c.move.size()), c.move) << bytes;
        // Shorter than the same frame written without moving lines.
        Renderer writer(withLineMoves(c.capabilities, false, false));
        writer.setGeometry(0, 0, Screen::columns, Screen::rows);
        static_cast<void>(writer.render(page, true));
        EXPECT_LT(bytes.size(), writer.render(next, true).size());
    }
}

// Without colours a cleared terminal already shows every blank in plain
// video, and an erase gives one: frames of every kind, rows moved among
// them, show cell for cell, and the cursor is never hidden where the
// terminal cannot show it again.
TEST(RendererWithoutColours, RandomFramesAfterAClearShowTheFrame)
{
    for (const bool scrollRegion : {false, true}) {
        SCOPED_TRACE(scrollRegion ? "scrolling region" : "no line moves");
        TerminalCapabilities capabilities = withLineMoves(withoutColours(), scrollRegion, false);
        capabilities.cursorVisibility = false;
        Renderer renderer(capabilities);
        renderer.setGeometry(0, 0, Screen::columns, Screen::rows);
        VtermScreen vterm(80, 25);
        vterm.feed("\x1b[?7l\x1b[0m\x1b[2J");
        renderer.cleared();
        std::mt19937 random(20270103);
        auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        Screen screen = numberedRows();
        for (int frame = 0; frame < 200; ++frame) {
            const int row = pick(1, Screen::rows);
            const Cell colours{' ', static_cast<std::uint8_t>(pick(0, 15)),
                               static_cast<std::uint8_t>(pick(0, 3) == 0 ? pick(1, 7) : 0), pick(0, 5) == 0};
            switch (pick(0, 3)) {
            case 0:
                screen = shifted(screen, row, std::min(Screen::rows, row + pick(1, 12)), pick(0, 1) == 0 ? 1 : -pick(1, 3),
                                 colours);
                break;
            case 1:
                put(screen, pick(1, 60), row, "texto " + std::to_string(frame), colours.foreground, colours.background,
                    colours.blink);
                break;
            case 2:
                put(screen, pick(1, 40), row, std::string(static_cast<std::size_t>(pick(1, 40)), ' '), colours.foreground,
                    colours.background, colours.blink);
                break;
            default:
                screen = filled(colours.foreground, 0);
                break;
            }
            screen.cursor = {pick(1, Screen::columns), pick(1, Screen::rows)};
            const std::string bytes = renderer.render(screen, pick(0, 1) == 0);
            vterm.feed(bytes);
            ASSERT_TRUE(showsWithoutColours(vterm, screen)) << "frame " << frame;
            ASSERT_EQ(bytes.find("\x1b[?25"), std::string::npos) << "frame " << frame;
            ASSERT_TRUE(onlyPrintableAndCsi(bytes, scrollRegion)) << "frame " << frame;
        }
    }
}

// A frame cut short may leave a scrolling region set behind the renderer's
// back; once it is invalidated, its line moves still act on the rows it
// means.
TEST(RendererLineMoves, ARegionLeftSetIsResetBeforeTheNextMove)
{
    for (const bool insertDeleteLines : {false, true}) {
        SCOPED_TRACE(insertDeleteLines ? "scrolling region and line delete and insert" : "scrolling region");
        Renderer renderer(withLineMoves(TerminalCapabilities{true, true}, true, insertDeleteLines));
        renderer.setGeometry(0, 0, Screen::columns, Screen::rows);
        VtermScreen vterm(80, 25);
        vterm.feed(terminalSetUp);
        const Screen page = numberedRows();
        vterm.feed(renderer.render(page, true));
        vterm.feed("\x1b[5;10r");
        renderer.invalidate();
        vterm.feed(renderer.render(page, true));
        for (const int shift : {1, -2}) {
            const Screen next = shifted(page, 3, 20, shift, Cell{' ', 14, 0, false});
            vterm.feed(renderer.render(next, true));
            ASSERT_TRUE(terminalShowsGrid(vterm, next)) << "shift " << shift;
            vterm.feed(renderer.render(page, true));
            ASSERT_TRUE(terminalShowsGrid(vterm, page)) << "back from shift " << shift;
        }
    }
}

}  // namespace
}  // namespace torvane::testing
