#pragma once

#include <string_view>

#include "shell/catalogue.hpp"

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

// Every exercise of the program, in the menus' order, as the results and
// the report name them.
[[nodiscard]] const Catalogue& exerciseCatalogue();

}  // namespace torvane
