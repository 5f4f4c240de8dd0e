#pragma once

#include <array>
#include <string>
#include <string_view>

namespace torvane {

// The program: start-up tone, title screen, then the main menu until " SALIR",
// which ends the program with exit code 0 (by throwing ProgramExit). A first
// exercise named by its identifier ("ortografia-3") runs right after the
// title, and its end leads to its family's menu, as if chosen there; any
// other name is ignored.
[[noreturn]] void runMainMenu(std::string_view firstExercise = {});

// One exercise of the program, as the results name it.
struct CatalogueEntry {
    std::string identifier;     // "ortografia-3"
    std::string_view family;    // code page 437: the family menu's title
    std::string_view exercise;  // code page 437: the exercise's option
};

// The 28 exercises, in the menus' order.
[[nodiscard]] std::array<CatalogueEntry, 28> exerciseCatalogue();

}  // namespace torvane
