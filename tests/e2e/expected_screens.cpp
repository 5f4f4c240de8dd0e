#include "e2e/expected_screens.hpp"

#include "app/main_menu.hpp"
#include "console/console.hpp"
#include "console/program_exit.hpp"
#include "support/scripted_terminal.hpp"
#include "shell/globals.hpp"

namespace torvane::testing {

std::vector<Screen> expectedScreens(const std::vector<Key>& keys)
{
    // Static: the program-wide console keeps a reference to it.
    static ScriptedTerminal terminal;
    resetGlobals();
    terminal.reset();
    installTerminal(terminal);
    for (const Key& key : keys) {
        terminal.snapshot().press(key);
    }
    terminal.snapshot();
    try {
        runMainMenu();
    } catch (const ProgramExit&) {
        // The script ran out, or it chose " SALIR".
    }
    return terminal.snapshots;
}

std::vector<Screen> expectedScreens(std::string_view keys)
{
    std::vector<Key> script;
    for (const char c : keys) {
        script.push_back(Key::character(static_cast<std::uint8_t>(c)));
    }
    return expectedScreens(script);
}

}  // namespace torvane::testing
