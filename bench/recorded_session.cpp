#include "recorded_session.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <string_view>
#include <utility>

#include "app/main_menu.hpp"
#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/program_exit.hpp"
#include "console/terminal.hpp"
#include "shell/globals.hpp"
#include "shell/page.hpp"

namespace torvane::bench {

namespace {

// Replays scripted keys and keeps every screen it is shown. Each key carries
// the kind of the frames shown while the program waits for it, so a frame is
// named after what the pupil sees, not after what comes next.
class RecordingTerminal final : public Terminal {
public:
    void script(std::string_view kind, std::string_view keys)
    {
        for (const char key : keys) {
            script_.push_back({Key::character(static_cast<std::uint8_t>(key)), std::string(kind)});
        }
    }

    // Goes through an exercise as a pupil leaving every page would: "q" and
    // Enter on a page, "c" at its prompts, until its family menu is back.
    void scriptLeavingEveryPage() { script_.push_back({Key::endOfInput(), std::string(leavingEveryPage)}); }

    void show(const Screen& screen, bool cursorVisible) override
    {
        std::string kind = frames.empty() ? "first paint" : script_.empty() ? "end" : script_.front().kind;
        if (kind == leavingEveryPage) {
            kind = kindWhileLeaving(screen);
        }
        frames.push_back({kind, screen, cursorVisible});
        last_ = screen;
    }

    Key readKey() override
    {
        const Key key = nextKey();
        if (key.kind == KeyKind::character) {
            typed += static_cast<char>(key.code);
        }
        return key;
    }

    std::vector<RecordedFrame> frames;
    std::string typed;  // every key read, in order

private:
    Key nextKey()
    {
        while (!script_.empty() && script_.front().kind == leavingEveryPage) {
            const bool onPage = contains(last_, "Teclear  'q'") || contains(last_, "Pulsa tecla 'c'");
            if (onPage && ++keysWhileLeaving_ < mostKeysInAnExercise) {
                const bool prompt = contains(last_, "Pulsa tecla 'c'");
                const Key key = Key::character(prompt ? 'c' : leftLastPage_ ? '\r' : 'q');
                leftLastPage_ = !prompt && !leftLastPage_;
                return key;
            }
            script_.pop_front();
            keysWhileLeaving_ = 0;
            leftLastPage_ = false;
        }
        if (script_.empty()) {
            return Key::endOfInput();
        }
        const Key key = script_.front().key;
        script_.pop_front();
        return key;
    }

public:
    void bell() override {}
    void startTone(int /*hz*/) override {}
    void stopTone() override {}
    bool sleep(int /*milliseconds*/) override { return true; }

private:
    struct Step {
        Key key;
        std::string kind;
    };
    static constexpr std::string_view leavingEveryPage = "leaving every page";
    // An exercise that never comes back to its menu ends the session here.
    static constexpr int mostKeysInAnExercise = 2000;

    static bool contains(const Screen& screen, std::string_view text)
    {
        for (int row = 1; row <= Screen::rows; ++row) {
            if (screen.rowText(row).find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // What the pupil sees while leaving every page: a page, its answer being
    // left ("q" typed), a prompt between pages, the score.
    std::string kindWhileLeaving(const Screen& screen) const
    {
        if (contains(screen, "FIN DE ESTA PRUEBA")) {
            return "score";
        }
        if (contains(screen, "Pulsa tecla 'c'")) {
            return "continue prompt";
        }
        return leftLastPage_ ? "typing a letter" : "exercise page";
    }

    std::deque<Step> script_;
    Screen last_;
    int keysWhileLeaving_ = 0;
    bool leftLastPage_ = false;
};

constexpr std::string_view enter = "\r";

void runProgram(RecordingTerminal& terminal)
{
    installTerminal(terminal);
    resetGlobals();
    try {
        runMainMenu();
    } catch (const ProgramExit&) {
        // " SALIR" or the end of the script: the session is over.
    }
}

// The first page of the exercise: a wrong spelling typed first, then the
// three right ones, and the continue prompt.
void scriptFirstPage(RecordingTerminal& terminal)
{
    terminal.script("exercise page", "a");
    terminal.script("typing a letter", "varcar\r");
    terminal.script("wrong answer", "a");
    terminal.script("typing a letter", "barcar\r");
    terminal.script("next item", "a");
    terminal.script("typing a letter", "bsorber\r");
    terminal.script("next item", "a");
    terminal.script("typing a letter", "ctividad\r");
    terminal.script("continue prompt", "c");
}

// Whether option 1 of the spelling menu opens a page (the frame's corner)
// rather than coming straight back to the menu.
bool firstSpellingExerciseIsWired()
{
    RecordingTerminal probe;
    probe.script("title screen", "c");
    probe.script("main menu", "1");
    probe.script("family menu", "1");
    runProgram(probe);
    return !probe.frames.empty() && probe.frames.back().screen.at(2, 2).character == 201;
}

// A page in the layout of the first spelling exercise, drawn with the
// shell's operations, for when that exercise cannot be reached yet.
void runDrawnSpellingPage()
{
    struct Triple {
        std::array<std::string_view, 3> words;
        std::string_view correct;
    };
    static constexpr Triple triples[] = {
        {{"abarcar", "avarcar", "habarcar"}, "abarcar"},
        {{"asorber", "absorber", "agsorber"}, "absorber"},
        {{"atividad", "actividad", "actividaz"}, "actividad"},
    };
    startExercise();
    clearScreen();
    drawPageFrame();
    writeAt(10, 2, 0, 1, " ORTOGRAFíA DE  PALABRAS  "_cp);
    writeAt(17, 5, 0, 6, "                                              ");
    writeAt(17, 6, 0, 6, " ¿Cuál de estas tres palabras es la correcta? "_cp);
    writeAt(17, 7, 0, 6, " Escribe en minúsculas la que es la correcta  "_cp);
    writeAt(17, 8, 0, 6, "                                              ");
    int column = 15;
    for (const Triple& triple : triples) {
        for (int i = 0; i < 3; ++i) {
            writeAt(column, 13 + i, 2, 0, triple.words[static_cast<std::size_t>(i)]);
        }
        const AnswerField field{{column, 17}, {yellow, black}, "?                   ", 15};
        static_cast<void>(askAnswer(field, triple.correct));
        column += 20;
    }
    writeAt({35, 19}, feedback::correctColours, feedback::correct);
    waitForContinue();
    showScore();
    waitForEndOfTest();
}

}  // namespace

RecordedSession recordSession()
{
    RecordedSession session;
    session.realExercise = firstSpellingExerciseIsWired();
    RecordingTerminal terminal;
    terminal.script("title screen", "c");
    terminal.script("main menu", "1");
    if (session.realExercise) {
        terminal.script("family menu", "1");
        scriptFirstPage(terminal);
        for (int page = 2; page <= 11; ++page) {
            terminal.script("exercise page", "q");
            terminal.script("typing a letter", enter);
            terminal.script(page < 11 ? "continue prompt" : "score", "c");
        }
        terminal.script("family menu", "S");
        // The first exercise of each other family, every page left.
        for (const char family : {'2', '3', '4'}) {
            terminal.script("main menu", std::string_view(&family, 1));
            terminal.script("family menu", "1");
            terminal.scriptLeavingEveryPage();
            terminal.script("family menu", "S");
        }
        terminal.script("main menu", "S");
        runProgram(terminal);
    } else {
        terminal.script("family menu", "S");
        terminal.script("main menu", "S");
        runProgram(terminal);
        scriptFirstPage(terminal);
        terminal.script("score", "c");
        try {
            runDrawnSpellingPage();
        } catch (const ProgramExit&) {
        }
    }
    session.frames = std::move(terminal.frames);
    session.keys = std::move(terminal.typed);
    return session;
}

}  // namespace torvane::bench
