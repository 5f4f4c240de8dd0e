#include "terminal/terminfo.hpp"

#include <unistd.h>

#include <cstdlib>

// term.h defines a macro for every capability name (columns, lines, ...), so
// it is included here alone, after everything else.
#include <curses.h>
#include <term.h>

namespace torvane {

namespace {

std::string_view variable(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

bool hasString(const char* name)
{
    const char* value = tigetstr(const_cast<char*>(name));
    return value != nullptr && value != reinterpret_cast<char*>(-1);
}

bool hasFlag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

}  // namespace

TerminalSetup queryTerminalSetup()
{
    TerminalEnvironment environment;
    environment.term = variable("TERM");
    environment.colourTerm = variable("COLORTERM");
    environment.vteVersion = variable("VTE_VERSION");
    environment.konsoleVersion = variable("KONSOLE_VERSION");
    environment.xtermVersion = variable("XTERM_VERSION");
    environment.insideTmux = !variable("TMUX").empty();
    environment.insideScreen = !variable("STY").empty();
    environment.noColourWish = !variable("NO_COLOR").empty();
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) == OK) {
        environment.terminfoKnown = true;
        environment.colours = tigetnum(const_cast<char*>("colors"));
        environment.backColourErase = hasFlag("bce");
        environment.eraseCharacters = hasString("ech");
        // Direct-colour entries (xterm-direct and the like) say so with RGB,
        // with tmux's Tc, or with a count of 2^24 colours.
        environment.directColourFlag = hasFlag("RGB") || hasFlag("Tc");
        environment.cursorAddressing = hasString("cup");
        environment.alternateScreen = hasString("smcup") && hasString("rmcup");
        environment.cursorVisibility = hasString("civis") && hasString("cnorm");
        environment.autoMarginModes = hasString("rmam") && hasString("smam");
        environment.scrollRegion = hasString("csr") && hasString("ind") && hasString("ri");
        environment.insertDeleteLines = hasString("il") && hasString("dl");
        del_curterm(cur_term);
    }
    return chooseTerminalSetup(environment);
}

}  // namespace torvane
