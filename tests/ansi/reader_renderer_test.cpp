// The reader mode's renderer, read back through a real terminal emulator:
// one thought to a line, only what is new written, and the cursor where the
// pupil acts; then the menus and the title as a screen reader meets them.
#include "ansi/reader_renderer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_menu.hpp"
#include "console/cp437.hpp"
#include "console/key.hpp"
#include "support/console_fixture.hpp"
#include "support/vterm_screen.hpp"

namespace torvane::testing {
namespace {

Thought text(std::string words) { return {ThoughtKind::text, std::move(words), {}}; }
Thought field(std::string words, std::string typed = {}) { return {ThoughtKind::field, std::move(words), std::move(typed)}; }
Thought option(std::string words) { return {ThoughtKind::option, std::move(words), {}}; }

std::string trimmed(std::string row)
{
    while (!row.empty() && row.back() == ' ') {
        row.pop_back();
    }
    return row;
}

class ReaderRendererTest : public ::testing::Test {
protected:
    ReaderRendererTest() { renderer.setWindow(80, 25); }

    std::string show(const PageWords& words)
    {
        const std::string bytes = renderer.render(words);
        terminal.feed(bytes);
        return bytes;
    }

    ReaderRenderer renderer;
    VtermScreen terminal{80, 25};
};

TEST_F(ReaderRendererTest, WritesEachThoughtOnItsLineAndOnlyWhatIsNew)
{
    PageWords words{1, {text(std::string("¿Cuál es la correcta?"_cp)), text("abarcar"), field("Tu respuesta:")}, -1};
    show(words);
    EXPECT_EQ(trimmed(terminal.rowText(1)), "¿Cuál es la correcta?");
    EXPECT_EQ(trimmed(terminal.rowText(2)), "abarcar");
    EXPECT_EQ(terminal.rowText(3).substr(0, 14), "Tu respuesta: ");
    EXPECT_EQ(terminal.cursor(), (Position{15, 3})) << "after the field's purpose and its blank";
    EXPECT_EQ(show(words), "") << "nothing changed, nothing sent";

    // Typing, a backspace and Enter: the field's line only.
    words.thoughts.back().typed = "abr";
    const std::string typed = show(words);
    EXPECT_EQ(typed.find("correcta"), std::string::npos) << "the page is not written again";
    EXPECT_EQ(trimmed(terminal.rowText(3)), "Tu respuesta: abr");
    words.thoughts.back().typed = "ab";
    show(words);
    EXPECT_EQ(trimmed(terminal.rowText(3)), "Tu respuesta: ab");
    EXPECT_EQ(terminal.cursor(), (Position{17, 3}));

    // The outcome, then a new attempt, each on a line of its own.
    words.thoughts.push_back({ThoughtKind::outcome, "Incorrecto.", {}});
    words.thoughts.push_back(field("Tu respuesta:"));
    show(words);
    EXPECT_EQ(trimmed(terminal.rowText(4)), "Incorrecto.");
    EXPECT_EQ(terminal.cursor(), (Position{15, 5}));

    // A new page starts from the top of a cleared window.
    show(PageWords{2, {text("Pulsa tecla 'c' para continuar...")}, -1});
    EXPECT_EQ(trimmed(terminal.rowText(1)), "Pulsa tecla 'c' para continuar...");
    EXPECT_EQ(trimmed(terminal.rowText(2)), "");
    EXPECT_EQ(terminal.cursor(), (Position{34, 1}));
}

TEST_F(ReaderRendererTest, TheCursorStandsAtTheStartOfTheFocusedOption)
{
    PageWords words{1, {text("TORVANE2"), option("1 - Ejercicios ortográficos"), option("S - SALIR"), text("Pulse su opción")}, 2};
    show(words);
    EXPECT_EQ(terminal.cursor(), (Position{1, 3}));
    words.focus = 1;
    const std::string moved = show(words);
    EXPECT_EQ(moved, "\x1b[2;1H") << "a move of the cursor, nothing written";
    EXPECT_EQ(terminal.cursor(), (Position{1, 2}));
}

TEST_F(ReaderRendererTest, LongLinesWrapAndAFullWindowScrollsWithTheCursorOnTheLastLine)
{
    PageWords words{1, {text(std::string(100, 'a')), text("b")}, -1};
    show(words);
    EXPECT_EQ(trimmed(terminal.rowText(3)), "b") << "the long line takes two rows";
    for (int i = 0; i < 30; ++i) {
        words.thoughts.push_back(text("linea " + std::to_string(i)));
    }
    words.thoughts.push_back(field("Tu respuesta:", "x"));
    show(words);
    EXPECT_EQ(terminal.cursor(), (Position{16, 25}));
    EXPECT_EQ(trimmed(terminal.rowText(25)), "Tu respuesta: x");
    EXPECT_EQ(trimmed(terminal.rowText(24)), "linea 29");
    words.thoughts.back().typed = "xy";
    show(words);
    EXPECT_EQ(trimmed(terminal.rowText(25)), "Tu respuesta: xy");
    EXPECT_EQ(trimmed(terminal.rowText(24)), "linea 29");
}

// An answer long enough to wrap, erased back over the wrap: the rows below
// are cleared as well.
TEST_F(ReaderRendererTest, ErasingAWrappedAnswerClearsWhatWasTypedOnTheNextRow)
{
    PageWords words{1, {field("Tu respuesta:", std::string(75, 'x'))}, -1};
    show(words);
    EXPECT_EQ(terminal.cursor(), (Position{10, 2}));
    words.thoughts.back().typed = std::string(60, 'x');
    show(words);
    EXPECT_EQ(trimmed(terminal.rowText(1)), "Tu respuesta: " + std::string(60, 'x'));
    EXPECT_EQ(trimmed(terminal.rowText(2)), "");
    EXPECT_EQ(terminal.cursor(), (Position{75, 1}));
}

TEST(WordsOf, DropsFramesBlocksAndShadesAndKeepsWhatIsSaid)
{
    struct Case {
        std::string_view text;
        std::string_view words;
    };
    const Case cases[] = {
        {"  ║ ¿Cuál de estas tres palabras?  ║ "_cp, "¿Cuál de estas tres palabras?"_cp},
        {" ███ ███ ██ "_cp, ""},
        {"░░░░"_cp, ""},
        {"    ", ""},
        {" ... ", ""},
        {" * CORRECTO * ", "* CORRECTO *"},
        {"3 + 4 = ?", "3 + 4 = ?"},
        {"año   niño"_cp, "año niño"_cp},
        {"A", "A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wordsOf(c.text), c.words) << cp437ToUtf8(c.text);
    }
}

// The main menu in the reader mode, as a screen reader follows the cursor:
// the title's words without its drawing, then after every arrow the cursor
// at the start of the highlighted option's line.
class ReaderMenu : public ConsoleTest {};

TEST_F(ReaderMenu, EveryArrowPutsTheCursorOnTheHighlightedOption)
{
    ReaderRenderer renderer;
    renderer.setWindow(80, 25);
    VtermScreen reader(80, 25);
    std::vector<std::string> atCursor;
    std::string written;
    terminal.waitingForKey = [&] {
        const std::string bytes = renderer.render(terminal.pageWords);
        written += bytes;
        reader.feed(bytes);
        const Position cursor = reader.cursor();
        atCursor.push_back(cursor.column == 1 ? trimmed(reader.rowText(cursor.row)) : "");
    };
    terminal.type("c");
    terminal.pressExtended(scan::down).pressExtended(scan::down).pressExtended(scan::up).pressExtended(scan::up);
    terminal.type("S");
    EXPECT_EQ(run([] { runMainMenu(); }), exit_code::normal);
    ASSERT_EQ(atCursor.size(), 6U);
    EXPECT_EQ(atCursor[1], "S - SALIR") << "the menu opens on SALIR";
    EXPECT_EQ(atCursor[2], "1 - Ejercicios ortográficos");
    EXPECT_EQ(atCursor[3], "2 - Ejercicios semánticos");
    EXPECT_EQ(atCursor[4], "1 - Ejercicios ortográficos");
    EXPECT_EQ(atCursor[5], "S - SALIR");
    for (const char* frame : {"█", "║", "│", "─", "░", "▄", "▀", "-I I-", "\x1b[5m"}) {
        EXPECT_EQ(written.find(frame), std::string::npos) << frame;
    }
    EXPECT_NE(written.find("TORVANE2"), std::string::npos) << "the title says the name";
}

}  // namespace
}  // namespace torvane::testing
