#include "terminal/terminal_setup.hpp"

#include <string>

namespace torvane {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// VTE_VERSION as a number (7006 for 0.70.6); 0 when it is not one.
int versionNumber(std::string_view text)
{
    int value = 0;
    for (const char c : text.substr(0, 6)) {
        if (c < '0' || c > '9') {
            return 0;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// VTE takes 24-bit colour from 0.36 on.
constexpr int firstDirectColourVte = 3600;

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
    // Terminals installed with TERM=xterm, whose terminfo entry has 8
    // colours, say what they are in a variable of their own: xterm has the
    // 256-colour palette, VTE (from 0.36) and konsole take 24-bit colour.
    // Inside tmux or screen those variables are the outer terminal's.
    const bool ownVariables = !tmux && !screen;
    const bool announcesDirect = environment.colourTerm == "truecolor" || environment.colourTerm == "24bit" ||
                                 (ownVariables && (versionNumber(environment.vteVersion) >= firstDirectColourVte ||
                                                   !environment.konsoleVersion.empty()));
    const bool announces256 = ownVariables && !environment.xtermVersion.empty();
    const bool direct =
        !screen && (announcesDirect || environment.directColourFlag || environment.colours >= 0x1000000);
    const bool palette256 = !direct && (environment.colours >= 256 || announces256);
    // A terminal whose terminfo has no colours (vt100, vt220) gets none, and
    // so does a user who asks for none (NO_COLOR): the colourless path keeps
    // reverse video for what colour marks.
    const bool coloured = !environment.noColourWish &&
                          (direct || palette256 || !environment.terminfoKnown || environment.colours >= 8);

    TerminalSetup setup;
    TerminalCapabilities& capabilities = setup.capabilities;
    capabilities.colours = coloured;
    capabilities.directColour = direct;
    capabilities.palette256 = palette256;
    capabilities.sixteenColours = direct || palette256 || environment.colours >= 16;
    // tmux's terminfo has neither bce nor ech, yet tmux erases (EL, ED, ECH)
    // in the current background as the terminals with bce do; GNU screen
    // does not unless told to, so there the flags stand as terminfo says.
    // Without colours a coloured background is reverse video, which no
    // erase gives.
    capabilities.backColourErase = coloured && (environment.backColourErase || innermostTmux);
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

    const bool known = environment.terminfoKnown;
    setup.alternateScreen = !known || environment.alternateScreen;
    setup.autoMarginModes = !known || environment.autoMarginModes;
    capabilities.cursorVisibility = !known || environment.cursorVisibility;
    capabilities.scrollRegion = known && environment.scrollRegion;
    capabilities.insertDeleteLines = known && environment.insertDeleteLines;
    return setup;
}

std::string enterSequenceOf(const TerminalSetup& setup)
{
    std::string sequence;
    if (setup.alternateScreen) {
        sequence += "\x1b[?1049h";
    }
    if (setup.autoMarginModes) {
        sequence += "\x1b[?7l";
    }
    if (setup.capabilities.cursorVisibility) {
        sequence += "\x1b[?25l";
    }
    return sequence;
}

std::string readerEnterSequenceOf(const TerminalSetup& setup)
{
    std::string sequence;
    if (setup.alternateScreen) {
        sequence += "\x1b[?1049h";
    }
    if (setup.autoMarginModes) {
        sequence += "\x1b[?7h";
    }
    if (setup.capabilities.cursorVisibility) {
        sequence += "\x1b[?25h";
    }
    return sequence;
}

std::string leaveSequenceOf(const TerminalSetup& setup)
{
    std::string sequence;
    if (setup.alternateScreen) {
        sequence += "\x1b[0m\x1b[2J\x1b[H";
    } else {
        // To the last row (a row past it stops there), and a new line.
        sequence += "\x1b[m\x1b[999H\n";
    }
    if (setup.autoMarginModes) {
        sequence += "\x1b[?7h";
    }
    if (setup.capabilities.cursorVisibility) {
        sequence += "\x1b[?25h";
    }
    if (setup.alternateScreen) {
        sequence += "\x1b[?1049l";
    }
    return sequence;
}

CursorColourAnswer readCursorColourAnswer(std::string_view input)
{
    constexpr std::string_view introducer = "\x1b]12;";
    constexpr std::size_t longestColour = 40;
    CursorColourAnswer answer;
    const std::size_t start = input.find(introducer);
    if (start == std::string_view::npos) {
        answer.otherInput = std::string(input);
        return answer;
    }
    answer.otherInput = std::string(input.substr(0, start));
    const std::string_view body = input.substr(start + introducer.size());
    std::size_t end = 0;
    std::size_t terminatorLength = 0;
    for (; end < body.size(); ++end) {
        if (body[end] == '\x07') {
            terminatorLength = 1;
            break;
        }
        if (body[end] == '\x1b') {
            if (end + 1 == body.size()) {
                return answer;  // ESC \\ cut in two: more is on its way
            }
            terminatorLength = body[end + 1] == '\\' ? 2 : 0;
            break;
        }
    }
    if (end == body.size()) {
        return answer;
    }
    answer.complete = true;
    const std::string_view colour = body.substr(0, end);
    const bool sendable = !colour.empty() && colour.size() <= longestColour &&
                          colour.find_first_not_of("0123456789abcdefABCDEFrgbi:/#.") == std::string_view::npos;
    if (sendable && terminatorLength > 0) {
        answer.colour = std::string(colour);
    }
    answer.otherInput += std::string(body.substr(end + terminatorLength));
    return answer;
}

std::string cursorColourSequence(std::string_view colour) { return "\x1b]12;" + std::string(colour) + "\x07"; }

}  // namespace torvane
