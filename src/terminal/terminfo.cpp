#include "terminal/terminfo.hpp"

#include <dlfcn.h>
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

// The terminfo library is asked once, as the terminal is taken, and never
// again: it is loaded by its soname for the question and unloaded after it,
// so that a session does not keep it mapped (with its tables and the pages
// the kernel maps around each one touched, about 0.2 MB while the program
// waits; the few bytes it keeps for itself, about 150, stay on the heap
// with nothing pointing to them). The soname has no slash, so the system's
// loader looks where it would for a linked library, never where the
// environment points.
class Terminfo {
public:
    Terminfo()
        : handle_(::dlopen(TORVANE_TINFO_SONAME, RTLD_NOW | RTLD_LOCAL)),
          setupterm_(take<decltype(&::setupterm)>("setupterm")),
          tigetnum_(take<decltype(&::tigetnum)>("tigetnum")),
          tigetflag_(take<decltype(&::tigetflag)>("tigetflag")),
          tigetstr_(take<decltype(&::tigetstr)>("tigetstr")),
          setCurterm_(take<decltype(&::set_curterm)>("set_curterm")),
          delCurterm_(take<decltype(&::del_curterm)>("del_curterm"))
    {
    }
    ~Terminfo()
    {
        if (handle_ != nullptr) {
            ::dlclose(handle_);
        }
    }
    Terminfo(const Terminfo&) = delete;
    Terminfo& operator=(const Terminfo&) = delete;

    // The entry of the terminal on stdout read; false where the library or
    // one of its functions is missing, or the entry is unknown.
    bool setUp()
    {
        int error = 0;
        return setupterm_ != nullptr && tigetnum_ != nullptr && tigetflag_ != nullptr && tigetstr_ != nullptr &&
               setCurterm_ != nullptr && delCurterm_ != nullptr &&
               setupterm_(nullptr, STDOUT_FILENO, &error) == OK;
    }
    int number(const char* name) const { return tigetnum_(const_cast<char*>(name)); }
    bool flag(const char* name) const { return tigetflag_(const_cast<char*>(name)) > 0; }
    bool hasString(const char* name) const
    {
        const char* value = tigetstr_(const_cast<char*>(name));
        return value != nullptr && value != reinterpret_cast<char*>(-1);
    }
    // The entry read by setUp given back, before the library goes.
    void release() { delCurterm_(setCurterm_(nullptr)); }

private:
    template <typename Function>
    Function take(const char* name) const
    {
        return handle_ == nullptr ? nullptr : reinterpret_cast<Function>(::dlsym(handle_, name));
    }

    void* handle_;
    decltype(&::setupterm) setupterm_;
    decltype(&::tigetnum) tigetnum_;
    decltype(&::tigetflag) tigetflag_;
    decltype(&::tigetstr) tigetstr_;
    decltype(&::set_curterm) setCurterm_;
    decltype(&::del_curterm) delCurterm_;
};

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
    Terminfo terminfo;
    if (terminfo.setUp()) {
        environment.terminfoKnown = true;
        environment.colours = terminfo.number("colors");
        environment.backColourErase = terminfo.flag("bce");
        environment.eraseCharacters = terminfo.hasString("ech");
        // Direct-colour entries (xterm-direct and the like) say so with RGB,
        // with tmux's Tc, or with a count of 2^24 colours.
        environment.directColourFlag = terminfo.flag("RGB") || terminfo.flag("Tc");
        environment.cursorAddressing = terminfo.hasString("cup");
        environment.alternateScreen = terminfo.hasString("smcup") && terminfo.hasString("rmcup");
        environment.cursorVisibility = terminfo.hasString("civis") && terminfo.hasString("cnorm");
        environment.autoMarginModes = terminfo.hasString("rmam") && terminfo.hasString("smam");
        environment.scrollRegion = terminfo.hasString("csr") && terminfo.hasString("ind") && terminfo.hasString("ri");
        environment.insertDeleteLines = terminfo.hasString("il") && terminfo.hasString("dl");
        terminfo.release();
    }
    return chooseTerminalSetup(environment);
}

}  // namespace torvane
