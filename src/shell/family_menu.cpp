#include "shell/family_menu.hpp"

#include <string>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "shell/globals.hpp"
#include "shell/menu.hpp"
#include "shell/results.hpp"

namespace torvane {

namespace {

MenuDefinition familyMenuDefinition(const FamilyMenu& family)
{
    MenuDefinition menu;
    menu.accentBackground = family.accentBackground;
    menu.normalBackground = 0;
    menu.optionCount = 8;
    menu.width = 50;
    for (std::size_t i = 0; i < family.options.size(); ++i) {
        menu.options[i] = family.options[i];
        menu.optionWords[i] = family.optionWords[i];
        menu.hotKeys[i] = static_cast<char>('1' + i);
    }
    menu.options[7] = " SALIR al menú general"_cp;
    menu.hotKeys[7] = 'S';
    menu.title = family.title;
    return menu;
}

}  // namespace

std::string exerciseIdentifier(std::string_view family, std::size_t option)
{
    return std::string(family) + "-" + std::to_string(option + 1);
}

std::optional<ParsedIdentifier> parseExerciseIdentifier(std::string_view identifier)
{
    const std::size_t dash = identifier.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 2 != identifier.size()) {
        return std::nullopt;
    }
    const std::string_view family = identifier.substr(0, dash);
    for (const char c : family) {
        if (c < 'a' || c > 'z') {
            return std::nullopt;
        }
    }
    const char number = identifier[dash + 1];
    if (number < '1' || number > '7') {
        return std::nullopt;
    }
    return ParsedIdentifier{family, static_cast<std::size_t>(number - '1')};
}

void runFamilyExercise(const FamilyMenu& family, std::size_t option)
{
    const ExerciseEntry exercise = family.exercises[option];
    if (exercise != nullptr) {
        const RunningExercise running(family.title, family.options[option],
                                      exerciseIdentifier(family.identifier, option));
        exercise();
    }
}

void runFamilyMenu(const FamilyMenu& family, int firstOption)
{
    const MenuDefinition menu = familyMenuDefinition(family);
    if (firstOption >= 0 && static_cast<std::size_t>(firstOption) < family.options.size()) {
        // The menu then shows with this exercise's option lit, as after
        // choosing it.
        menuChoice = static_cast<char>('1' + firstOption);
        setForeground(14);
        setBackground(0);
        clearScreen();
        runFamilyExercise(family, static_cast<std::size_t>(firstOption));
    }
    for (;;) {
        clearScreen();
        showMenu(menu);
        setForeground(14);
        setBackground(0);
        clearScreen();
        if (menuChoice == 'S') {
            return;
        }
        runFamilyExercise(family, static_cast<std::size_t>(menuChoice - '1'));
    }
}

}  // namespace torvane
