#include "app/main_menu.hpp"

#include <array>
#include <optional>
#include <string>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/program_exit.hpp"
#include "logic/logic_menu.hpp"
#include "operational/operational_menu.hpp"
#include "semantic/semantic_menu.hpp"
#include "shell/family_menu.hpp"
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

// Their names alone, in the same order: the catalogue's.
std::array<const FamilyMenu*, 4> familyNames()
{
    return {&spellingFamilyNames(), &semanticFamilyNames(), &operationalFamilyNames(), &logicFamilyNames()};
}

}  // namespace

void runMainMenu(std::string_view firstExercise, AfterFirstExercise after)
{
    soundStartUp();
    showTitleScreen();
    const MenuDefinition menu = mainMenuDefinition();
    const auto all = families();
    const std::optional<ParsedIdentifier> exercise = parseExerciseIdentifier(firstExercise);
    for (std::size_t family = 0; family < all.size(); ++family) {
        if (firstExercise == all[family]->identifier) {
            runFamilyMenu(*all[family]);
            break;
        }
        if (!exercise || exercise->family != all[family]->identifier) {
            continue;
        }
        if (after == AfterFirstExercise::end) {
            setForeground(14);
            setBackground(0);
            clearScreen();
            runFamilyExercise(*all[family], exercise->option);
            throw ProgramExit{exit_code::normal};
        }
        runFamilyMenu(*all[family], static_cast<int>(exercise->option));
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

const Catalogue& exerciseCatalogue()
{
    static const Catalogue catalogue = [] {
        Catalogue made;
        const auto all = familyNames();
        for (std::size_t family = 0; family < all.size(); ++family) {
            const FamilyMenu& menu = *all[family];
            for (std::size_t option = 0; option < menu.options.size(); ++option) {
                made.push_back({exerciseIdentifier(menu.identifier, option), std::string(menu.identifier),
                                static_cast<int>(option + 1), plainSpanish(menu.title), std::string(menu.heading),
                                plainSpanish(menu.options[option]), plainSpanish(familyOptions[family])});
            }
        }
        return made;
    }();
    return catalogue;
}

}  // namespace torvane
