// The program in a web page: the same main menu, behind the page's terminal.
#include <emscripten.h>

#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/main_menu.hpp"
#include "console/colour.hpp"
#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/program_exit.hpp"
#include "console/utf8.hpp"
#include "options/command_line.hpp"
#include "results/results_line.hpp"
#include "results/run_rules.hpp"
#include "shell/family_menu.hpp"
#include "shell/globals.hpp"
#include "shell/results.hpp"
#include "web/web_terminal.hpp"

namespace {

using namespace torvane;

// clang-format off
EM_JS(void, reportError, (const char* message), {
    console.error("torvane2: " + UTF8ToString(message));
});
// A text the page knows, by the name of its function in Module.page (UTF-8,
// cut to capacity); its length.
EM_JS(int, pageText, (const char* name, char* out, int capacity), {
    const bytes = new TextEncoder().encode(Module.page[UTF8ToString(name)]());
    const count = Math.min(bytes.length, capacity);
    HEAPU8.set(bytes.subarray(0, count), out);
    return count;
});
// A finished exercise: the results file's header and line, and the figures
// the LMS is told of.
// The pupil's name as the downloads' file names hold it comes with it.
// With them come the rules' verdicts, so that the page and the LMS package
// judge nothing again: the run's score, whether it was skipped through, and
// whether it was left before its end.
EM_JS(void, pageResult, (const char* header, int headerLength, const char* line, int lineLength,
                         const char* identifier, int pages, int errors, int skips, int seconds, const char* fileName,
                         int score, int skippedThrough, int unfinished), {
    const text = (pointer, length) => new TextDecoder().decode(HEAPU8.slice(pointer, pointer + length));
    Module.page.result(text(header, headerLength), text(line, lineLength),
                       { identifier: UTF8ToString(identifier), pages, errors, skips, seconds,
                         fileName: UTF8ToString(fileName), score, skippedThrough: skippedThrough !== 0,
                         unfinished: unfinished !== 0 });
});
// clang-format on

std::string textOfPage(const char* name)
{
    char text[256];
    const int length = pageText(name, text, sizeof text);
    return std::string(text, static_cast<std::size_t>(length));
}

// Every exercise that reaches its score is kept by the page, in the same
// line as the native results file writes.
bool keepInPage(const ExerciseResult& result)
{
    const std::string pupil = printable(textOfPage("pupil"));
    const std::string line = resultLine(result, std::time(nullptr), pupil);
    pageResult(resultsHeader.data(), static_cast<int>(resultsHeader.size()), line.data(), static_cast<int>(line.size()),
               result.identifier.c_str(), result.pages, result.errors, result.skippedPages, result.seconds,
               safeFileName(pupil).c_str(), runScore(result.pages, result.errors, result.skippedPages),
               skippedThrough(result.pages, result.skippedPages) ? 1 : 0, result.unfinished ? 1 : 0);
    return true;
}

// Where the program starts: the exercise or family the page names, or, in a
// session taken up again, the menu of the family of the exercise done last
// (whatever the LMS kept: anything that is no exercise's identifier is
// passed over).
std::string firstExercise()
{
    std::string first = textOfPage("firstExercise");
    if (first.empty()) {
        if (const auto last = parseExerciseIdentifier(textOfPage("resumeAfter"))) {
            first = std::string(last->family);
        }
    }
    return first;
}

// A line of the closing screen, drawn centred; its words are said apart.
void drawCentred(int row, int foreground, std::string_view text)
{
    drawAt({(Screen::columns - static_cast<int>(text.size())) / 2 + 1, row}, {foreground, black}, text);
}

// What the pupil sees once the program has ended: that it has, and how to
// start again (a key, or reloading the page); an LMS's activity of one
// exercise is over, and the pupil goes back to the course. In words: the
// end as the page's heading, then what to do as one sentence, in Spanish
// only (the English gloss is the grid's, for a teacher who reads no
// Spanish); said at once, as the program waits for nothing after it.
void drawClosingScreen(int code, bool exerciseAlone)
{
    setBackground(black);
    clearScreen();
    const auto sayLine = [](int row, int foreground, ThoughtKind kind, std::string_view text) {
        drawCentred(row, foreground, text);
        console().think(kind, text);
    };
    sayLine(10, white, ThoughtKind::heading, exerciseAlone ? "El ejercicio ha terminado."_cp : "torvane2 ha terminado."_cp);
    if (code == exit_code::internalError) {
        sayLine(11, lightRed, ThoughtKind::text, "(por un error inesperado)"_cp);
    }
    if (exerciseAlone) {
        sayLine(13, yellow, ThoughtKind::text, "Ya puedes cerrar esta ventana y volver al curso."_cp);
        drawCentred(17, lightGrey, "(The exercise is over: close this window and go back to the course.)"_cp);
    } else {
        drawCentred(13, yellow, "Pulsa cualquier tecla para empezar de nuevo,"_cp);
        drawCentred(14, yellow, "o vuelve a cargar la página."_cp);
        console().think(ThoughtKind::text, "Pulsa cualquier tecla para empezar de nuevo, o vuelve a cargar la página."_cp);
        drawCentred(17, lightGrey, "(The program has ended: press any key or reload the page to start again.)"_cp);
    }
    console().sayNow();
}

}  // namespace

// What the page calls in the module.
extern "C" {

// The page is being closed: an exercise in the middle is kept as unfinished.
EMSCRIPTEN_KEEPALIVE void torvaneLeaving() { publishUnfinished(errorCount, pageSkipCount); }

}

int main()
{
    // Static: the program-wide console keeps a reference to it, and the page
    // goes on after main returns.
    static WebTerminal terminal;
    int code = exit_code::normal;
    installTerminal(terminal);
    setResultObserver(keepInPage);
    // ?ejercicio=ortografia-3 in the address starts that exercise; launched
    // by an LMS as that exercise's activity, the program ends with it.
    const bool alone = textOfPage("exerciseAlone") == "1";
    try {
        runMainMenu(firstExercise(), alone ? AfterFirstExercise::end : AfterFirstExercise::familyMenu);
    } catch (const ProgramExit& exit) {
        code = exit.code;
    } catch (const std::exception& error) {
        reportError(error.what());
        code = exit_code::internalError;
    }
    drawClosingScreen(code, alone);
    terminal.finish(console().screen(), code);
    return code;
}
