#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_menu.hpp"
#include "console/cp437.hpp"
#include "logic/logic_menu.hpp"
#include "shell/family_menu.hpp"
#include "shell/globals.hpp"
#include "shell/menu.hpp"
#include "shell/results.hpp"
#include "support/console_fixture.hpp"

namespace torvane::testing {
namespace {

constexpr int accentForeground = 1;
constexpr int normalForeground = 7;
constexpr int hotKeyForeground = 12;

// The main menu, reached through the title screen.
class MainMenu : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        terminal.type("c");
    }
    std::optional<int> runProgram()
    {
        return run([] { runMainMenu(); });
    }
};

TEST_F(MainMenu, FirstOpensWithSalirHighlightedAtItsPlaces)
{
    terminal.snapshot().type("s");
    EXPECT_EQ(runProgram(), exit_code::normal);
    const Screen& menu = terminal.snapshots.at(0);
    // Box, columns 12 to 67 of rows 3 to 20.
    EXPECT_EQ(
        menu.text(12, 3, 56), " ┌" + std::string() + [] {
            std::string s;
            for (int i = 0; i < 52; ++i)
                s += "─";
            return s;
        }() + "┐ ");
    EXPECT_EQ(menu.text(12, 4, 4), " │ ▄");
    EXPECT_EQ(menu.text(64, 4, 4), "▄ │ ");
    EXPECT_EQ(menu.text(12, 12, 3), " │ ");
    EXPECT_EQ(menu.text(65, 12, 3), " │ ");
    EXPECT_EQ(menu.text(12, 19, 4), " │ ▀");
    EXPECT_EQ(menu.text(12, 20, 3), " └─");
    EXPECT_EQ(menu.text(65, 20, 3), "─┘ ");
    EXPECT_EQ(menu.text(12, 21, 56), std::string(56, ' '));
    EXPECT_TRUE(cellsHave(menu, 12, 3, 56, accentForeground, 3));
    EXPECT_TRUE(cellsHave(menu, 12, 20, 56, accentForeground, 3));
    // Title centred on row 6, options on rows 9 to 17, prompt on row 22.
    EXPECT_EQ(menu.text(35, 6, 10), " TORVANE2 ");
    EXPECT_TRUE(cellsHave(menu, 35, 6, 10, accentForeground, 3));
    const char* options[] = {" Ejercicios ortográficos", " Ejercicios semánticos", " Ejercicios operatorios",
                             " Ejercicios lógicos", " SALIR"};
    const char hotKeys[] = "1234S";
    for (int i = 0; i < 5; ++i) {
        const int row = 9 + 2 * i;
        EXPECT_EQ(menu.text(18, row, 1), std::string(1, hotKeys[i]));
        EXPECT_TRUE(cellsHave(menu, 18, row, 1, hotKeyForeground, 0));
        EXPECT_EQ(menu.text(20, row, 2), "- ");
        const std::string text = options[i];
        EXPECT_EQ(menu.text(22, row, characterCount(text)), text);
        const bool highlighted = i == 4;
        EXPECT_TRUE(cellsHave(menu, 22, row, characterCount(text), highlighted ? accentForeground : normalForeground,
                              highlighted ? 3 : 0))
            << text;
    }
    EXPECT_EQ(menu.text(10, 22, 60), "Pulse su opción o use las teclas de flecha y pulse < Return>");
    EXPECT_TRUE(cellsHave(menu, 10, 22, 60, accentForeground, 3));
    EXPECT_EQ(menu.cursor, (Position{74, 22}));
}

TEST_F(MainMenu, SalirEndsWithCodeZeroOnAClearedScreen)
{
    terminal.type("S");
    EXPECT_EQ(runProgram(), exit_code::normal);
    EXPECT_EQ(screen().toString(), Screen{}.toString());
    EXPECT_TRUE(cellsHave(screen(), 1, 12, 80, 14, 0));
    EXPECT_TRUE(terminal.finished());
}

TEST_F(MainMenu, ArrowsMoveTheHighlightAndWrapAround)
{
    // From " SALIR": down wraps to option 1, up wraps back to " SALIR", up
    // again to option 4; Esc then "H" is another up; Enter chooses option 3.
    terminal.pressExtended(scan::down).snapshot();
    terminal.pressExtended(scan::up).snapshot();
    terminal.pressExtended(scan::up).snapshot();
    terminal.pressExtended(scan::left).pressExtended(scan::right).snapshot();
    terminal.press(Key::character(keys::escape)).type("H").snapshot();
    terminal.press(Key::character(keys::enter));
    terminal.type("S").type("S");
    EXPECT_EQ(runProgram(), exit_code::normal);
    const auto highlightedRow = [](const Screen& s) {
        for (int row = 9; row <= 17; row += 2) {
            if (s.at(22, row).background == 3) {
                return row;
            }
        }
        return 0;
    };
    ASSERT_EQ(terminal.snapshots.size(), 5U);
    EXPECT_EQ(highlightedRow(terminal.snapshots[0]), 9);
    EXPECT_EQ(highlightedRow(terminal.snapshots[1]), 17);
    EXPECT_EQ(highlightedRow(terminal.snapshots[2]), 15);
    EXPECT_EQ(highlightedRow(terminal.snapshots[3]), 15) << "left and right change nothing";
    EXPECT_EQ(highlightedRow(terminal.snapshots[4]), 13);
    EXPECT_EQ(terminal.bellCount, 0);
}

TEST_F(MainMenu, UnknownKeysRingTheBell)
{
    // Esc then "x", a blank (the hot key of the unused options), "9" and F1.
    terminal.press(Key::character(keys::escape)).type("x").type(" 9").pressExtended(scan::f1).type("s");
    EXPECT_EQ(runProgram(), exit_code::normal);
    EXPECT_EQ(terminal.bellCount, 4);
}

TEST_F(MainMenu, EnterAndHotKeyGiveTheSameChoice)
{
    terminal.type("4").snapshot().type("S");  // into the logic menu and back
    terminal.pressExtended(scan::up).press(Key::character(keys::enter)).snapshot().type("S").type("S");
    EXPECT_EQ(runProgram(), exit_code::normal);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    EXPECT_EQ(terminal.snapshots[0].text(40 - 8, 7, 17), " PRUEBAS LóGICAS ");
    EXPECT_EQ(terminal.snapshots[1].text(40 - 8, 7, 17), " PRUEBAS LóGICAS ");
}

TEST_F(MainMenu, ChoiceIsCarriedFromMenuToMenu)
{
    // "4" opens the logic menu on its option 4; back with "s", the main menu
    // highlights " SALIR".
    terminal.type("4").snapshot().type("s").snapshot().type("s");
    EXPECT_EQ(runProgram(), exit_code::normal);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    const Screen& logic = terminal.snapshots[0];
    EXPECT_EQ(logic.text(22, 12, 24), " Problemas sin números_2");
    EXPECT_TRUE(cellsHave(logic, 22, 12, 24, accentForeground, 7));
    EXPECT_TRUE(cellsHave(logic, 22, 11, 10, normalForeground, 0));
    EXPECT_TRUE(cellsHave(terminal.snapshots[1], 22, 17, 6, accentForeground, 3));
}

// An exercise named at start runs right after the title, exactly as when
// chosen in the menus, under its identifier; its end leads to its family's
// menu with its option lit, and that menu's " SALIR" to the main menu. A name that is no exercise's leaves the program
// as it is.
TEST_F(MainMenu, ExerciseNamedAtStartRunsAfterTheTitle)
{
    const auto pages = [this](std::string_view start) {
        SetUp();
        terminal.snapshot();  // the exercise's first page, or the main menu
        for (int page = 0; page < 3; ++page) {
            terminal.typeLine("q").type("c");
        }
        terminal.snapshot().type("S").snapshot().type("S");
        std::vector<std::string> identifiers;
        setResultObserver([&identifiers](const ExerciseResult& result) {
            identifiers.push_back(result.identifier);
            return true;
        });
        EXPECT_EQ(run([start] { runMainMenu(start); }), exit_code::normal);
        setResultObserver({});
        EXPECT_EQ(identifiers, std::vector<std::string>{"operaciones-5"}) << start;
        return terminal.snapshots;
    };
    const std::vector<Screen> named = pages("operaciones-5");
    ASSERT_EQ(named.size(), 3U);
    EXPECT_EQ(named[1].text(22, 13, 11), " Fracciones");
    EXPECT_TRUE(cellsHave(named[1], 22, 13, 11, accentForeground, 4));

    // The same pages, reached through the menus.
    SetUp();
    terminal.type("3").type("5").snapshot();
    for (int page = 0; page < 3; ++page) {
        terminal.typeLine("q").type("c");
    }
    terminal.snapshot().type("S").snapshot().type("S");
    EXPECT_EQ(runProgram(), exit_code::normal);
    ASSERT_EQ(terminal.snapshots.size(), 3U);
    EXPECT_EQ(terminal.snapshots[0], named[0]);
    EXPECT_EQ(terminal.snapshots[1], named[1]);
    EXPECT_EQ(terminal.snapshots[2], named[2]);

    for (const std::string_view unknown :
         {"", "operaciones-8", "operaciones-0", "operaciones-55", "Operaciones-5", "operacione", "logica-"}) {
        SetUp();
        terminal.snapshot().type("S");
        EXPECT_EQ(run([unknown] { runMainMenu(unknown); }), exit_code::normal) << unknown;
        EXPECT_TRUE(cellsHave(terminal.snapshots.at(0), 22, 17, 6, accentForeground, 3)) << unknown;  // " SALIR"
    }
}

// An exercise named at start as an LMS's activity of its own: after its
// score and the end-of-test prompt the program ends; a family named alone
// has its menu open after the title, with no option chosen yet.
TEST_F(MainMenu, AnExerciseAloneEndsTheProgramAndAFamilyOpensItsMenu)
{
    for (int page = 0; page < 3; ++page) {
        terminal.typeLine("q").type("c");
    }
    std::vector<std::string> identifiers;
    setResultObserver([&identifiers](const ExerciseResult& result) {
        identifiers.push_back(result.identifier);
        return true;
    });
    EXPECT_EQ(run([] { runMainMenu("operaciones-5", AfterFirstExercise::end); }), exit_code::normal);
    setResultObserver({});
    EXPECT_EQ(identifiers, std::vector<std::string>{"operaciones-5"});
    EXPECT_TRUE(terminal.finished()) << "no key is read after the end-of-test prompt";

    SetUp();
    terminal.snapshot().type("S").snapshot().type("S");
    EXPECT_EQ(run([] { runMainMenu("logica"); }), exit_code::normal);
    ASSERT_EQ(terminal.snapshots.size(), 2U);
    EXPECT_NE(terminal.snapshots[0].toString().find("PRUEBAS L"), std::string::npos);
    EXPECT_NE(terminal.snapshots[1].toString().find("TORVANE2"), std::string::npos) << "the main menu";
}

// The family menus: 8 options at the places of the 8-option layout.
struct FamilyCase {
    char key;
    int accent;
    const char* title;
    const char* options[7];
};

const FamilyCase families[] = {
    {'1',
     6,
     " EJERCICIOS ORTOGRáFICOS  ",
     {" Ortografía palabras_3", " Singular y plural", " Corrección de Textos_2", " Escritura de números_2",
      " Acentos_1", " Acentos_2", " Letras-Frases_2"}},
    {'2',
     2,
     " EJERCICIOS SEMáNTICOS  ",
     {" Exclusión de palabras_2", " Clasificar palabras_2", " Completar frases(palabras equívocas)_2",
      " Masculino y femenino", " Completar frases_2", " Nominaciones", " Refranes"}},
    {'3',
     4,
     " EJERCICIOS OPERATORIOS  ",
     {" Secuencias_3", " Contar hacia atrás", " Problemas aritméticos sencillos(x/:)_2", " Números Romanos",
      " Fracciones", " Longitud, peso y volumen", " Fechas, años y siglos"}},
    {'4',
     7,
     " PRUEBAS LóGICAS ",
     {" Dominós", " Palabras cruzadas", " Analogías", " Problemas sin números_2", " Series_2",
      " Solución de problemas_2", " Silogismos"}},
};

TEST_F(MainMenu, FamilyMenusShowTheirOptionsAtTheirPlaces)
{
    for (const FamilyCase& family : families) {
        SetUp();
        terminal.type(std::string(1, family.key)).snapshot().type("S").type("S");
        EXPECT_EQ(runProgram(), exit_code::normal);
        ASSERT_EQ(terminal.snapshots.size(), 1U);
        const Screen& menu = terminal.snapshots[0];
        const std::string title = family.title;
        const int titleLength = characterCount(title);
        EXPECT_EQ(menu.text(40 - titleLength / 2, 7, titleLength), title);
        EXPECT_TRUE(cellsHave(menu, 12, 4, 56, accentForeground, family.accent)) << title;
        EXPECT_TRUE(cellsHave(menu, 12, 19, 56, accentForeground, family.accent)) << title;
        EXPECT_EQ(menu.text(12, 19, 4), " └──") << "box rows 4 to 19";
        for (int i = 0; i < 8; ++i) {
            const int row = 9 + i;
            const std::string text = i < 7 ? family.options[i] : " SALIR al menú general";
            EXPECT_EQ(menu.text(18, row, 1), std::string(1, i < 7 ? static_cast<char>('1' + i) : 'S'));
            EXPECT_EQ(menu.text(22, row, characterCount(text)), text);
        }
        const int highlighted = family.key - '1';
        EXPECT_TRUE(cellsHave(menu, 22, 9 + highlighted, 5, accentForeground, family.accent)) << title;
        EXPECT_EQ(menu.text(10, 21, 60), "Pulse su opción o use las teclas de flecha y pulse < Return>");
        EXPECT_EQ(menu.cursor, (Position{74, 21}));
    }
}

// The family menus in the page's words, as a screen reader says them: each
// option its key, a colon and its name, with no sign a screen reader spells
// out (a dash, a slash, a "_", a smile made of "x/:"), the prompt naming
// the keys, and which option is lit, which only the highlight shows.
TEST_F(MainMenu, FamilyMenusSayTheirOptionsInWordsAScreenReaderReadsPlainly)
{
    const std::vector<std::string> expected[] = {
        {"1: Ortografía palabras 3", "7: Letras en frases 2", "S: SALIR al menú general"},
        {"3: Completar frases(palabras equívocas) 2"},
        {"3: Problemas aritméticos sencillos de multiplicar y dividir 2", "4: Números Romanos"},
        {"1: Dominós", "4: Problemas sin números 2"},
    };
    for (std::size_t f = 0; f < std::size(families); ++f) {
        SetUp();
        std::vector<std::string> options;
        std::string prompt;
        std::string opening;
        terminal.waitingForKey = [&] {
            if (!options.empty() || terminal.pageWords.thoughts.empty() ||
                terminal.pageWords.thoughts.front().words.find("TORVANE2") != std::string::npos) {
                return;
            }
            for (const Thought& thought : terminal.pageWords.thoughts) {
                if (thought.kind == ThoughtKind::option) {
                    options.push_back(cp437ToUtf8(thought.words));
                }
            }
            const std::vector<Thought>& thoughts = terminal.pageWords.thoughts;
            prompt = cp437ToUtf8(thoughts[thoughts.size() - 2].words);
            opening = cp437ToUtf8(thoughts.back().words);
        };
        terminal.type("c").type(std::string(1, families[f].key)).type("S").type("S");
        EXPECT_EQ(run([] { runMainMenu(); }), exit_code::normal);
        ASSERT_EQ(options.size(), 8U) << families[f].title;
        for (const std::string& option : options) {
            EXPECT_EQ(option.find_first_of("_-/"), std::string::npos) << option;
            EXPECT_EQ(option.find(':'), 1U) << option;
        }
        for (const std::string& option : expected[f]) {
            EXPECT_NE(std::find(options.begin(), options.end(), option), options.end()) << option;
        }
        EXPECT_EQ(prompt, "Pulsa la tecla de tu opción, o usa las flechas arriba y abajo y pulsa Intro.");
        // The option Enter would choose, lit as the menu opens: the one of
        // the main menu's number.
        EXPECT_EQ(opening, "Al abrir el menú, está seleccionada la opción " + options[f] + ".");
    }
}

class FamilyMenuTest : public ConsoleTest {};

TEST_F(FamilyMenuTest, OptionOfAnExerciseNotBuiltReturnsToItsMenu)
{
    // A family whose exercises are not built yet: choosing option 7 brings
    // the menu back with it highlighted.
    static constexpr FamilyMenu unbuilt{
        15,
        " PRUEBAS LóGICAS "_cp,
        {" Dominós"_cp, " Palabras cruzadas", " Analogías"_cp, " Problemas sin números_2"_cp, " Series_2",
         " Solución de problemas_2"_cp, " Silogismos"},
        {},
    };
    terminal.type("7").snapshot().type("S");
    EXPECT_EQ(run([] { runFamilyMenu(unbuilt); }), std::nullopt);
    EXPECT_TRUE(terminal.finished());
    EXPECT_EQ(terminal.snapshots.at(0).text(22, 15, 11), " Silogismos");
    EXPECT_TRUE(cellsHave(terminal.snapshots.at(0), 22, 15, 11, accentForeground, 7));
}

TEST(MenuLayout, FormulasGiveThePlacesOfBothSizes)
{
    const MenuLayout five = menuLayout(5, 50);
    EXPECT_EQ(five.step, 2);
    EXPECT_EQ(five.top, 5);
    EXPECT_EQ(five.boxTop, 3);
    EXPECT_EQ(five.boxTop + five.boxHeight + 4, 20);
    EXPECT_EQ(five.boxLeft, 12);
    EXPECT_EQ(five.optionRow(1), 9);
    EXPECT_EQ(five.optionRow(5), 17);
    EXPECT_EQ(five.promptRow, 22);
    const MenuLayout eight = menuLayout(8, 50);
    EXPECT_EQ(eight.step, 1);
    EXPECT_EQ(eight.top, 6);
    EXPECT_EQ(eight.boxTop, 4);
    EXPECT_EQ(eight.boxTop + eight.boxHeight + 4, 19);
    EXPECT_EQ(eight.optionRow(1), 9);
    EXPECT_EQ(eight.optionRow(8), 16);
    EXPECT_EQ(eight.promptRow, 21);
    EXPECT_EQ(eight.restingColumn, 74);
}

}  // namespace
}  // namespace torvane::testing
