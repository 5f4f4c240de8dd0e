#include "app/main_menu.hpp"

#include <string>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/program_exit.hpp"
#include "logic/logic_menu.hpp"
#include "operational/operational_menu.hpp"
#include "semantic/semantic_menu.hpp"
#include "shell/globals.hpp"
#include "shell/menu.hpp"
#include "shell/title.hpp"
#include "spelling/spelling_menu.hpp"

namespace torvane {

namespace {

// The four families' options, in the order of families() below.
constexpr std::array<std::string_view, 4> familyOptions = {
    " Ejercicios ortográficos"_cp,
    " Ejercicios semánticos"_cp,
    " Ejercicios operatorios"_cp,
    " Ejercicios lógicos"_cp,
};

MenuDefinition mainMenuDefinition()
{
    MenuDefinition menu;
    menu.accentBackground = 3;
    menu.normalBackground = 0;
    menu.optionCount = 5;
    menu.width = 50;
    for (std::size_t family = 0; family < familyOptions.size(); ++family) {
        menu.options[family] = familyOptions[family];
    }
    menu.options[4] = " SALIR";
    menu.hotKeys = {'1', '2', '3', '4', 'S', ' ', ' ', ' ', ' ', ' '};
    menu.title = " TORVANE2 ";
    return menu;
}

// The four families, in the main menu's order.
std::array<const FamilyMenu*, 4> families()
{
    return {&spellingFamily(), &semanticFamily(), &operationalFamily(), &logicFamily()};
}

}  // namespace

void runMainMenu(std::string_view firstExercise, AfterFirstExercise after)
{
    soundStartUp();
    showTitleScreen();
    const MenuDefinition menu = mainMenuDefinition();
    const auto all = families();
    for (std::size_t family = 0; family < all.size(); ++family) {
        const std::string_view name = all[family]->identifier;
        if (firstExercise == name) {
            runFamilyMenu(*all[family]);
            break;
        }
        const std::string prefix = std::string(name) + "-";
        const std::string_view rest =
            firstExercise.substr(0, prefix.size()) == prefix ? firstExercise.substr(prefix.size()) : std::string_view{};
        if (rest.size() != 1 || rest[0] < '1' || rest[0] > '7') {
            continue;
        }
        if (after == AfterFirstExercise::end) {
            setForeground(14);
            setBackground(0);
            clearScreen();
            runFamilyExercise(*all[family], static_cast<std::size_t>(rest[0] - '1'));
            throw ProgramExit{exit_code::normal};
        }
        runFamilyMenu(*all[family], rest[0] - '1');
        break;
    }
    for (;;) {
        showMenu(menu);
        setForeground(14);
        setBackground(0);
        clearScreen();
        if (menuChoice < '1' || menuChoice > '4') {
            throw ProgramExit{exit_code::normal};
        }
        runFamilyMenu(*all[static_cast<std::size_t>(menuChoice - '1')]);
    }
}

std::array<CatalogueEntry, 28> exerciseCatalogue()
{
    std::array<CatalogueEntry, 28> catalogue;
    std::size_t next = 0;
    std::size_t familyIndex = 0;
    for (const FamilyMenu* family : families()) {
        for (std::size_t option = 0; option < family->options.size(); ++option) {
            catalogue[next++] = {std::string(family->identifier) + "-" + std::to_string(option + 1), family->title,
                                 family->options[option], familyOptions[familyIndex]};
        }
        ++familyIndex;
    }
    return catalogue;
}

}  // namespace torvane
