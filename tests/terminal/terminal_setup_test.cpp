// How the program drives a terminal, from its environment and terminfo: the
// colour mode, whether it asks for an 80x25 window, the cursor's colour, and
// whether it can show the program at all. Each row is a terminal as it sets
// its variables (seen in xterm, rxvt-unicode, kitty, xfce4-terminal,
// lxterminal, konsole, tmux and screen).
#include "terminal/terminal_setup.hpp"

#include <gtest/gtest.h>

namespace torvane::testing {
namespace {

enum class Mode { none, eight, sixteen, palette256, direct };

Mode modeOf(const TerminalCapabilities& capabilities)
{
    if (!capabilities.colours) {
        return Mode::none;
    }
    if (capabilities.directColour) {
        return Mode::direct;
    }
    if (capabilities.palette256) {
        return Mode::palette256;
    }
    return capabilities.sixteenColours ? Mode::sixteen : Mode::eight;
}

struct Row {
    const char* name;
    TerminalEnvironment environment;
    Mode mode;
    bool asksForSize;
    bool greyCursor;
    bool shows = true;
};

// The terminals that erase in the current background: those whose terminfo
// says bce, and tmux (checked in tmux itself: EL, ED and ECH fill with the
// current background), but not GNU screen.
bool erasesInColour(const char* name)
{
    const std::string_view row = name;
    return row.find("tmux") != std::string_view::npos;
}

TerminalEnvironment known(std::string_view term, int colours, std::string_view colourTerm = {})
{
    TerminalEnvironment environment;
    environment.term = term;
    environment.colourTerm = colourTerm;
    environment.terminfoKnown = true;
    environment.colours = colours;
    environment.cursorAddressing = true;
    return environment;
}

TerminalEnvironment with(TerminalEnvironment environment, void (*change)(TerminalEnvironment&))
{
    change(environment);
    return environment;
}

TEST(TerminalSetup, EachTerminalGetsItsColoursItsSizeRequestAndItsCursor)
{
    // clang-format off
    const Row rows[] = {
        {"xterm",              known("xterm-256color", 256),                     Mode::palette256, false, false},
        {"TERM=xterm, not xterm", known("xterm", 8),                             Mode::eight,      false, false},
        {"xterm as installed", with(known("xterm", 8), [](TerminalEnvironment& e) { e.xtermVersion = "XTerm(379)"; }),
                                                                                  Mode::palette256, false, false},
        {"xterm's variable inside tmux", with(known("tmux", 8), [](TerminalEnvironment& e) {
                                   e.xtermVersion = "XTerm(379)"; e.insideTmux = true; }),
                                                                                  Mode::eight,      false, false},
        {"konsole with TERM=xterm", with(known("xterm", 8), [](TerminalEnvironment& e) { e.konsoleVersion = "220401"; }),
                                                                                  Mode::direct,     false, false},
        {"an old VTE",         with(known("xterm", 8), [](TerminalEnvironment& e) { e.vteVersion = "3405"; }),
                                                                                  Mode::eight,      true,  false},
        {"vt100",              known("vt100", -1),                               Mode::none,       false, false},
        {"vt220, with bce",    with(known("vt220", -1), [](TerminalEnvironment& e) { e.backColourErase = true; }),
                                                                                  Mode::none,       false, false},
        {"xterm-direct",       with(known("xterm-direct", 0x1000000), [](TerminalEnvironment& e) { e.directColourFlag = true; }),
                                                                                  Mode::direct,     false, false},
        {"rxvt-unicode",       known("rxvt-unicode-256color", 256),              Mode::palette256, true,  true},
        {"kitty",              known("xterm-kitty", 256, "truecolor"),           Mode::direct,     false, false},
        {"xfce4-terminal (VTE)", with(known("xterm-256color", 256, "truecolor"), [](TerminalEnvironment& e) { e.vteVersion = "7006"; }),
                                                                                  Mode::direct,     true,  false},
        {"lxterminal (VTE)",   with(known("xterm", 8), [](TerminalEnvironment& e) { e.vteVersion = "6800"; }),
                                                                                  Mode::direct,     true,  false},
        {"konsole, that says VTE too", with(known("xterm-256color", 256, "truecolor"), [](TerminalEnvironment& e) {
                                   e.vteVersion = "5000"; e.konsoleVersion = "220401"; }),
                                                                                  Mode::direct,     false, false},
        {"tmux in VTE",        with(known("tmux-256color", 256, "truecolor"), [](TerminalEnvironment& e) {
                                   e.vteVersion = "7006"; e.insideTmux = true; }),
                                                                                  Mode::direct,     false, false},
        {"tmux with TERM screen", with(known("screen-256color", 256), [](TerminalEnvironment& e) { e.insideTmux = true; }),
                                                                                  Mode::palette256, false, false},
        {"screen in kitty",    with(known("screen", 8, "truecolor"), [](TerminalEnvironment& e) { e.insideScreen = true; }),
                                                                                  Mode::eight,      false, false},
        {"screen given 256 colours", with(known("screen-256color", 256), [](TerminalEnvironment& e) { e.insideScreen = true; }),
                                                                                  Mode::palette256, false, false},
        {"screen-256color in VTE", with(known("screen-256color", 256, "truecolor"), [](TerminalEnvironment& e) {
                                   e.vteVersion = "7006"; e.insideScreen = true; }),
                                                                                  Mode::palette256, false, false},
        {"rxvt inside screen", with(known("rxvt-unicode-256color", 256), [](TerminalEnvironment& e) { e.insideScreen = true; }),
                                                                                  Mode::palette256, false, false},
        {"Linux console",      known("linux", 8),                                Mode::eight,      false, false},
        {"unknown terminal",   [] { TerminalEnvironment e; e.term = "strange-term"; return e; }(),
                                                                                  Mode::eight,      false, false},
        {"unknown, truecolor", [] { TerminalEnvironment e; e.term = "strange-term"; e.colourTerm = "24bit"; return e; }(),
                                                                                  Mode::direct,     false, false},
        {"dumb",               with(known("dumb", -1), [](TerminalEnvironment& e) { e.cursorAddressing = false; }),
                                                                                  Mode::none,       false, false, false},
        {"dumb, no terminfo",  [] { TerminalEnvironment e; e.term = "dumb"; return e; }(),
                                                                                  Mode::eight,      false, false, false},
        {"no TERM",            TerminalEnvironment{},                            Mode::eight,      false, false, false},
        // NO_COLOR, set and not empty, is the user's wish over any terminal's
        // colours; set but empty it says nothing.
        {"kitty, NO_COLOR=1",  with(known("xterm-kitty", 256, "truecolor"), [](TerminalEnvironment& e) { e.noColourWish = true; }),
                                                                                  Mode::none,       false, false},
        {"xterm-direct, NO_COLOR", with(known("xterm-direct", 0x1000000), [](TerminalEnvironment& e) {
                                   e.directColourFlag = true; e.noColourWish = true; }),
                                                                                  Mode::none,       false, false},
        {"xfce4-terminal, NO_COLOR", with(known("xterm-256color", 256, "truecolor"), [](TerminalEnvironment& e) {
                                   e.vteVersion = "7006"; e.noColourWish = true; }),
                                                                                  Mode::none,       true,  false},
        {"unknown, NO_COLOR",  [] { TerminalEnvironment e; e.term = "strange-term"; e.noColourWish = true; return e; }(),
                                                                                  Mode::none,       false, false},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TerminalSetup setup = chooseTerminalSetup(row.environment);
        EXPECT_EQ(modeOf(setup.capabilities), row.mode);
        EXPECT_EQ(setup.mayAskForSize, row.asksForSize);
        EXPECT_EQ(setup.setCursorColour, row.greyCursor);
        EXPECT_EQ(setup.canShowPages, row.shows);
        EXPECT_EQ(setup.capabilities.backColourErase, erasesInColour(row.name));
        EXPECT_EQ(setup.capabilities.eraseCharacters, erasesInColour(row.name));
    }
}

// The terminal's answer to the question for its cursor's colour, as
// rxvt-unicode gives it, with keys typed before or after it.
TEST(TerminalSetup, CursorColourAnswer)
{
    struct Case {
        const char* name;
        std::string_view input;
        bool complete;
        std::string_view colour;
        std::string_view otherInput;
    };
    // clang-format off
    const Case cases[] = {
        {"with BEL",            "\x1b]12;rgb:0000/0000/0000\x07",      true,  "rgb:0000/0000/0000", ""},
        {"with ST",             "\x1b]12;rgb:ffff/ffff/ffff\x1b\\",    true,  "rgb:ffff/ffff/ffff", ""},
        {"keys around it",      "ab\x1b]12;#101010\x07" "cd",         true,  "#101010",            "abcd"},
        {"not yet whole",       "\x1b]12;rgb:00",                       false, "",                   ""},
        {"ST cut in two",       "\x1b]12;rgb:00\x1b",                  false, "",                   ""},
        {"no answer, keys",     "abc",                                  false, "",                   "abc"},
        {"a colour to refuse",  "\x1b]12;\x1b[2J;x\x07",               true,  "",                   "\x1b[2J;x\x07"},
        {"an injected command", "\x1b]12;red;\x1b]0;title\x07",        true,  "",                   "\x1b]0;title\x07"},
        {"an empty colour",     "\x1b]12;\x07q",                       true,  "",                   "q"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CursorColourAnswer answer = readCursorColourAnswer(c.input);
        EXPECT_EQ(answer.complete, c.complete);
        EXPECT_EQ(answer.colour, c.colour);
        EXPECT_EQ(answer.otherInput, c.otherInput);
    }
    EXPECT_EQ(cursorColourSequence("rgb:0000/0000/0000"), "\x1b]12;rgb:0000/0000/0000\x07");
}

// The program takes and gives back the terminal with what its terminfo entry
// lists, and nothing else: a vt100 has neither the alternate screen nor a
// way to hide the cursor, so it keeps the last page and shows its cursor.
TEST(TerminalSetup, EnterAndLeaveSendOnlyWhatTheEntryLists)
{
    // clang-format off
    struct Case {
        const char* name;
        bool terminfoKnown; bool alternateScreen; bool cursorVisibility; bool autoMarginModes; bool scrollRegion;
        std::string_view enter;
        std::string_view leave;
    };
    const Case cases[] = {
        {"xterm-256color",    true,  true,  true,  true,  true,
         "\x1b[?1049h\x1b[?7l\x1b[?25l",
         "\x1b[0m\x1b[2J\x1b[H\x1b[?7h\x1b[?25h\x1b[?1049l"},
        {"vt100",             true,  false, false, true,  true,
         "\x1b[?7l",
         "\x1b[m\x1b[999H\n\x1b[?7h"},
        {"linux",             true,  false, true,  true,  true,
         "\x1b[?7l\x1b[?25l",
         "\x1b[m\x1b[999H\n\x1b[?7h\x1b[?25h"},
        {"an entry with none", true, false, false, false, false,
         "",
         "\x1b[m\x1b[999H\n"},
        {"unknown to terminfo", false, false, false, false, true,
         "\x1b[?1049h\x1b[?7l\x1b[?25l",
         "\x1b[0m\x1b[2J\x1b[H\x1b[?7h\x1b[?25h\x1b[?1049l"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerminalEnvironment environment = known(c.name, c.alternateScreen ? 256 : -1);
        environment.terminfoKnown = c.terminfoKnown;
        environment.alternateScreen = c.alternateScreen;
        environment.cursorVisibility = c.cursorVisibility;
        environment.autoMarginModes = c.autoMarginModes;
        environment.scrollRegion = c.scrollRegion;
        const TerminalSetup setup = chooseTerminalSetup(environment);
        EXPECT_EQ(enterSequenceOf(setup), c.enter);
        EXPECT_EQ(leaveSequenceOf(setup), c.leave);
        EXPECT_EQ(setup.capabilities.cursorVisibility, !c.terminfoKnown || c.cursorVisibility);
        // Rows are moved only where terminfo says how.
        EXPECT_EQ(setup.capabilities.scrollRegion, c.terminfoKnown && c.scrollRegion);
    }
}

}  // namespace
}  // namespace torvane::testing
