#pragma once

#include <string>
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
    std::string_view xtermVersion;    // XTERM_VERSION: xterm itself, whatever TERM says
    bool insideTmux = false;          // TMUX is set
    bool insideScreen = false;        // STY is set
    bool noColourWish = false;        // NO_COLOR is set and not empty: the user wants no colours
    bool terminfoKnown = false;       // terminfo has an entry for TERM
    int colours = -1;                 // terminfo's colors, -1 when not known
    bool directColourFlag = false;    // terminfo's RGB or tmux's Tc
    bool backColourErase = false;     // terminfo's bce
    bool eraseCharacters = false;     // terminfo's ech
    bool cursorAddressing = false;    // terminfo's cup
    // Where terminfo knows the terminal, what else its entry lists; an
    // unknown terminal is taken to have the first three, as xterm does.
    bool alternateScreen = false;    // smcup and rmcup
    bool cursorVisibility = false;   // civis and cnorm
    bool autoMarginModes = false;    // rmam and smam
    bool scrollRegion = false;       // csr, ind and ri
    bool insertDeleteLines = false;  // il and dl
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
    // (OSC 12): on rxvt-unicode it is black by default, unseen on the black
    // page. rxvt-unicode ignores the reset (OSC 112), so the terminal is
    // asked for its cursor's colour first (OSC 12 ; ?) and the grey is set
    // only where the answer can be given back on the way out; where it
    // gives none, the cell under the cursor is drawn in reverse video.
    bool setCursorColour = false;
    // The program's screen is the terminal's alternate one (smcup, rmcup),
    // and the wrap at the last column is turned off while it runs (rmam,
    // smam): only where the terminal's entry lists them.
    bool alternateScreen = true;
    bool autoMarginModes = true;
};

[[nodiscard]] TerminalSetup chooseTerminalSetup(const TerminalEnvironment& environment);

// What takes the terminal before the first frame: the alternate screen, no
// automatic wrap at the last column, the cursor hidden until the first wait,
// each where the terminal has it. The page is cleared once the window is
// measured, which always follows.
[[nodiscard]] std::string enterSequenceOf(const TerminalSetup& setup);
// The reader mode's: the same screen, but long lines wrap and the cursor is
// always shown, since a screen reader follows it.
[[nodiscard]] std::string readerEnterSequenceOf(const TerminalSetup& setup);
// What gives the terminal back after the last frame. With the alternate
// screen, the page is cleared and the cursor homed before it is left: where
// that screen is off (GNU screen's default) the last page would otherwise
// stay, and the shell's prompt would land where the answer's cursor was.
// Without it (vt100, the Linux console) the last page stays, as on any
// terminal without one, and the prompt goes on a line of its own below it.
[[nodiscard]] std::string leaveSequenceOf(const TerminalSetup& setup);
// Put before the leave sequence where the program may have been cut off in
// the middle of a frame that set a scrolling region (csr): the shell would
// otherwise scroll inside it.
inline constexpr std::string_view scrollRegionReset = "\x1b[r";

// The query for the cursor's colour, and what a terminal's answer to it
// holds: the colour (as "rgb:ffff/ffff/ffff" or "#AAAAAA", only such
// characters), and every other byte that came with it (keys typed
// meanwhile), in order.
inline constexpr std::string_view cursorColourQuery = "\x1b]12;?\x07";
struct CursorColourAnswer {
    bool complete = false;  // the whole answer is in: the colour, if any, is known
    std::string colour;     // empty where the answer held none that can be sent back
    std::string otherInput;
};
[[nodiscard]] CursorColourAnswer readCursorColourAnswer(std::string_view input);
// The sequence that sets the cursor's colour.
[[nodiscard]] std::string cursorColourSequence(std::string_view colour);

}  // namespace torvane
