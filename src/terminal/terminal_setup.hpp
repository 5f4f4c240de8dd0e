#pragma once

#include <string_view>

#include "ansi/renderer.hpp"

namespace torvane {

// What the program knows of the terminal it starts on: the environment it
// inherits and what terminfo says of TERM.
struct TerminalEnvironment {
    std::string_view term;            // TERM
    std::string_view colourTerm;      // COLORTERM
    std::string_view vteVersion;      // VTE_VERSION: a VTE terminal (GNOME Terminal, xfce4-terminal...)
    std::string_view konsoleVersion;  // KONSOLE_VERSION
    bool insideTmux = false;          // TMUX is set
    bool insideScreen = false;        // STY is set
    bool terminfoKnown = false;       // terminfo has an entry for TERM
    int colours = -1;                 // terminfo's colors, -1 when not known
    bool directColourFlag = false;    // terminfo's RGB or tmux's Tc
    bool backColourErase = false;     // terminfo's bce
    bool eraseCharacters = false;     // terminfo's ech
    bool cursorAddressing = false;    // terminfo's cup
};

// How the program drives that terminal.
struct TerminalSetup {
    TerminalCapabilities capabilities;
    // The terminal can show the program at all: it moves the cursor to any
    // cell. A dumb terminal (TERM=dumb, an editor's shell) cannot.
    bool canShowPages = true;
    // When the window is smaller than 80x25, ask the terminal to grow it
    // (ESC [ 8 ; rows ; columns t): only where the terminal is known to
    // honour the request and to report its new size truly.
    bool mayAskForSize = false;
    // Set the cursor to the text mode's light grey while the program runs
    // (OSC 12) and give the terminal's own back on the way out (OSC 112):
    // on rxvt-unicode it is black by default, unseen on the black page.
    bool setCursorColour = false;
};

[[nodiscard]] TerminalSetup chooseTerminalSetup(const TerminalEnvironment& environment);

}  // namespace torvane
