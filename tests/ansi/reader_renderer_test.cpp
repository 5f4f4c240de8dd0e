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
Thought field(std::string words, std::string typed = {})
{
    return {ThoughtKind::field, std::move(words), std::move(typed)};
}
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

    // A new page goes below the last one, after a blank line: a screen
    // reader says what a change adds, and the two pages' common lines would
    // be lost if the new one were written over the old. Its opening thought,
    // the same question as the last page's, is not written again.
    const std::string next =
        show(PageWords{2, {text(std::string("¿Cuál es la correcta?"_cp)), text("abrazo"), field("Tu respuesta:")}, -1});
    EXPECT_EQ(next.find("\x1b[2J"), std::string::npos) << "the window is not cleared";
    EXPECT_EQ(next.find("correcta"), std::string::npos) << "the question is not written again";
    EXPECT_EQ(trimmed(terminal.rowText(5)), "Tu respuesta:");
    EXPECT_EQ(trimmed(terminal.rowText(6)), "");
    EXPECT_EQ(trimmed(terminal.rowText(7)), "abrazo");
    EXPECT_EQ(trimmed(terminal.rowText(8)), "Tu respuesta:");
    EXPECT_EQ(terminal.cursor(), (Position{15, 8}));

    // Only the opening run is left out: a thought after one that differs is
    // written, whatever the last page said there.
    show(PageWords{3, {text("otra pregunta"), text("abrazo"), field("Tu respuesta:")}, -1});
    EXPECT_EQ(trimmed(terminal.rowText(10)), "otra pregunta");
    EXPECT_EQ(trimmed(terminal.rowText(11)), "abrazo");
    EXPECT_EQ(trimmed(terminal.rowText(12)), "Tu respuesta:");
}

// Only the first page, and the first after the window changed, clear it.
TEST_F(ReaderRendererTest, AChangedWindowStartsAgainFromTheTopOfAClearedWindow)
{
    show(PageWords{1, {text("TORVANE2"), text("Pulsa tecla 'c' para continuar...")}, -1});
    renderer.setWindow(80, 25);
    const std::string again = show(PageWords{1, {text("TORVANE2"), text("Pulsa tecla 'c' para continuar...")}, -1});
    EXPECT_NE(again.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(trimmed(terminal.rowText(1)), "TORVANE2");
    EXPECT_EQ(trimmed(terminal.rowText(3)), "");
}

// Pages below pages fill the window and scroll it: the cursor stays on the
// newest page's field and the focused option of a menu is still found.
TEST_F(ReaderRendererTest, PagesBelowPagesScrollTheWindowAndTheCursorFollows)
{
    for (long page = 1; page <= 6; ++page) {
        show(PageWords{page,
                       {text(std::string("Página "_cp) + std::to_string(page)), text("uno"), text("dos"),
                        field("Tu respuesta:", "x")},
                       -1});
    }
    EXPECT_EQ(trimmed(terminal.rowText(25)), "Tu respuesta: x");
    EXPECT_EQ(trimmed(terminal.rowText(22)), "Página 6");
    EXPECT_EQ(trimmed(terminal.rowText(21)), "");
    EXPECT_EQ(terminal.cursor(), (Position{16, 25}));
    PageWords menu{7,
                   {text("TORVANE2"), option(std::string("1: Ejercicios ortográficos"_cp)), option("S: SALIR"),
                    text("Pulse la tecla")},
                   2};
    show(menu);
    EXPECT_EQ(trimmed(terminal.rowText(21)), "");
    EXPECT_EQ(trimmed(terminal.rowText(23)), "1: Ejercicios ortográficos");
    EXPECT_EQ(terminal.cursor(), (Position{1, 24}));
    menu.focus = 1;
    show(menu);
    EXPECT_EQ(terminal.cursor(), (Position{1, 23}));
}

// A long thought wraps between its words, never inside one, so that a
// screen reader reading row by row says whole words.
TEST_F(ReaderRendererTest, LongThoughtsWrapBetweenWordsAndTheFieldAfterThem)
{
    std::string sentence;
    for (int i = 0; i < 12; ++i) {
        sentence += "palabras ";
    }
    sentence += "fin.";
    PageWords words{1, {text(sentence), field(sentence), text("b")}, -1};
    words.thoughts[1].typed = "";
    show(words);
    for (int row = 1; row <= 4; ++row) {
        const std::string shown = trimmed(terminal.rowText(row));
        EXPECT_TRUE(shown.starts_with("palabras") || shown == "fin.") << row << ": " << shown;
    }
    EXPECT_EQ(trimmed(terminal.rowText(2)), "palabras palabras palabras fin.");
    EXPECT_EQ(trimmed(terminal.rowText(5)), "b");
    // The answer follows the field's wrapped purpose on its last row.
    words.thoughts.pop_back();
    show(PageWords{
        2, {field("Escribe la palabra que falta en esta frase tan larga que no cabe en una sola fila:", "hola")}, -1});
    EXPECT_EQ(trimmed(terminal.rowText(8)), "fila: hola");
    EXPECT_EQ(terminal.cursor(), (Position{11, 8}));
}

TEST(WrappedRows, BreakAtBlanksAndCutOnlyAWordWiderThanARow)
{
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"", 10, {""}},
        {"uno dos", 10, {"uno dos"}},
        {"uno dos tres", 7, {"uno dos", "tres"}},
        {"uno dos tres", 8, {"uno dos", "tres"}},
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"a abcdefgh", 5, {"a", "abcde", "fgh"}},
        {"uno  dos", 10, {"uno  dos"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrappedRows(c.text, c.width), c.rows) << c.text << " at " << c.width;
    }
}

TEST_F(ReaderRendererTest, TheCursorStandsAtTheStartOfTheFocusedOption)
{
    PageWords words{
        1, {text("TORVANE2"), option("1: Ejercicios ortográficos"), option("S: SALIR"), text("Pulse la tecla")}, 2};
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
        {"  Escribe tu nombre y pulsa <RETURN>    ", "Escribe tu nombre y pulsa Intro"},
        {" Puedes solicitar ayuda escribiendo '0' y pulsando <RETURN> ",
         "Puedes solicitar ayuda escribiendo '0' y pulsando Intro"},
        {"use las teclas de flecha y pulse < Return>", "use las teclas de flecha y pulse Intro"},
        {"<RETURN> <RETURN>", "Intro Intro"},
        {"<RETURN", "<RETURN"},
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
    EXPECT_EQ(atCursor[1], "S: SALIR") << "the menu opens on SALIR";
    EXPECT_EQ(atCursor[2], "1: Ejercicios ortográficos");
    EXPECT_EQ(atCursor[3], "2: Ejercicios semánticos");
    EXPECT_EQ(atCursor[4], "1: Ejercicios ortográficos");
    EXPECT_EQ(atCursor[5], "S: SALIR");
    for (const char* frame : {"█", "║", "│", "─", "░", "▄", "▀", "-I I-", "\x1b[5m"}) {
        EXPECT_EQ(written.find(frame), std::string::npos) << frame;
    }
    EXPECT_NE(written.find("TORVANE2"), std::string::npos) << "the title says the name";
    EXPECT_NE(written.find("Al abrir el menú, está seleccionada la opción S: SALIR."), std::string::npos)
        << "Enter would leave the program: the page says so";
}

}  // namespace
}  // namespace torvane::testing
