#include "terminal/terminal_setup.hpp"

namespace torvane {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

TerminalSetup chooseTerminalSetup(const TerminalEnvironment& environment)
{
    const std::string_view term = environment.term;
    // GNU screen drops 24-bit colours and reads their stray "2" as dim, so
    // they are never sent inside it, whatever the outer terminal announces.
    const bool screen = startsWith(term, "screen") || environment.insideScreen;
    const bool tmux = startsWith(term, "tmux") || environment.insideTmux;
    // The program's own terminal when both may be in play: tmux also runs
    // under TERM=screen; with both variables set, screen is assumed.
    const bool innermostTmux = tmux && !environment.insideScreen;
    const bool announcesDirect = environment.colourTerm == "truecolor" || environment.colourTerm == "24bit";
    const bool direct =
        !screen && (announcesDirect || environment.directColourFlag || environment.colours >= 0x1000000);

    TerminalSetup setup;
    TerminalCapabilities& capabilities = setup.capabilities;
    capabilities.directColour = direct;
    capabilities.palette256 = !direct && environment.colours >= 256;
    capabilities.sixteenColours = direct || environment.colours >= 16;
    // tmux's terminfo has neither bce nor ech, yet tmux erases (EL, ED, ECH)
    // in the current background as the terminals with bce do; GNU screen
    // does not unless told to, so there the flags stand as terminfo says.
    capabilities.backColourErase = environment.backColourErase || innermostTmux;
    capabilities.eraseCharacters = environment.eraseCharacters || innermostTmux;

    setup.canShowPages = environment.terminfoKnown ? environment.cursorAddressing : term != "dumb" && !term.empty();

    // VTE and rxvt-unicode grow the window as asked. konsole reports the new
    // size without growing (its first row then scrolls out of sight); xterm,
    // kitty, tmux and screen ignore the request; an unknown terminal may do
    // either. Inside tmux or screen the outer terminal's variables are
    // inherited, and say nothing of the window the program is in.
    const bool honoursSize = !environment.vteVersion.empty() || startsWith(term, "rxvt-unicode");
    setup.mayAskForSize = honoursSize && environment.konsoleVersion.empty() && !tmux && !screen;

    setup.setCursorColour = startsWith(term, "rxvt") && !tmux && !screen;
    return setup;
}

}  // namespace torvane
