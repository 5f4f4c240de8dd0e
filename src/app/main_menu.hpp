#pragma once

#include <array>
#include <string>
#include <string_view>

namespace torvane {

// What the end of an exercise named at start leads to.
enum class AfterFirstExercise {
    familyMenu,  // its family's menu, as if it had been chosen there
    end,         // the program's end (an LMS's activity of that one exercise)
};

// The program: start-up tone, title screen, then the main menu until " SALIR",
// which ends the program with exit code 0 (by throwing ProgramExit). A first
// exercise named by its identifier ("ortografia-3") runs right after the
// title; a family named by its own ("ortografia") has its menu open there;
// any other name is ignored.
[[noreturn]] void runMainMenu(std::string_view firstExercise = {},
                              AfterFirstExercise after = AfterFirstExercise::familyMenu);

// One exercise of the program, as the results name it.
struct CatalogueEntry {
    std::string identifier;        // "ortografia-3"
    std::string_view family;       // code page 437: the family menu's title
    std::string_view exercise;     // code page 437: the exercise's option
    std::string_view familyOption;  // code page 437: the family's option in the main menu
};

// The 28 exercises, in the menus' order.
[[nodiscard]] std::array<CatalogueEntry, 28> exerciseCatalogue();

}  // namespace torvane
