#pragma once

namespace torvane {

// The program: start-up tone, title screen, then the main menu until " SALIR",
// which ends the program with exit code 0 (by throwing ProgramExit).
[[noreturn]] void runMainMenu();

}  // namespace torvane
