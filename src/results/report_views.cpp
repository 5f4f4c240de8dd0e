/*
 * Turns a class report and the exercise catalogue into what people read: a plain-text report, a
 * CSV table and the sheets of a spreadsheet. The catalogue sets the order of exercises in all
 * three, while the report supplies the pupils, their summaries and their single runs. Two ranked
 * lists, pupils in need and hardest exercises, are worked out once per output and feed both the
 * text's short lists and two of the sheets. Many results hold pointers into the report or the
 * catalogue instead of copies, so both must outlive them. The sheets go further: their rows are
 * built only when a row function is called, and those functions still read the report and the
 * catalogue then.
 */
#include "results/report_views.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "console/utf8.hpp"
#include "results/csv.hpp"

namespace torvane {

namespace {

// Cut to `cells` terminal cells and padded with blanks to them.
std::string fitted(std::string_view text, std::size_t cells)
{
    // The padding below is an unsigned subtraction, so it counts on cellsPrefix never giving back
    // more than the cells asked for. Widths are in terminal cells, not bytes, because an accented
    // letter takes two bytes in UTF-8 but one cell.
    const std::string_view shown = cellsPrefix(text, cells);
    return std::string(shown) + std::string(cells - terminalCells(shown), ' ');
}

// Cut to `cells` cells with "…" in place of what is left out, then padded.
std::string shortened(std::string_view text, std::size_t cells)
{
    if (terminalCells(text) <= cells) {
        return fitted(text, cells);
    }
    // One cell is kept for the "…", so a limit of 19 leaves 18 cells of text. The limit must be at
    // least 1, or the unsigned subtraction wraps round.
    return fitted(std::string(cellsPrefix(text, cells - 1)) + "…", cells);
}

// Unlike fitted, this never cuts: a figure wider than its column is shown whole and pushes the
// rest of the row to the right. The comparison keeps the subtraction from going below zero.
std::string rightAligned(const std::string& text, std::size_t cells)
{
    const std::size_t used = terminalCells(text);
    return std::string(cells > used ? cells - used : 0, ' ') + text;
}

using PupilExercises = std::map<std::string, ExerciseSummary>;

// A pupil's map holds no entry for an exercise never tried, so a missing identifier is an answer
// here and not an error.
ExerciseState stateOf(const PupilExercises& exercises, const std::string& identifier)
{
    const auto found = exercises.find(identifier);
    return found == exercises.end() ? ExerciseState::notDone : found->second.state();
}

// How many exercises of the catalogue a family has.
std::size_t familySize(const Catalogue& catalogue, const std::string& family)
{
    return static_cast<std::size_t>(std::count_if(catalogue.begin(), catalogue.end(),
        [&](const CatalogueEntry& e) { return e.familyIdentifier == family; }));
}

}  // namespace

// Shows two units at most and leaves out a second unit that is zero. 59 gives "59 s", 120 gives "2
// min", 125 gives "2 min 5 s", 3600 gives "1 h".
std::string duration(std::int64_t seconds)
{
    const auto number = [](std::int64_t n) { return std::to_string(n); };
    if (seconds < 60) {
        return number(seconds) + " s";
    }
    if (seconds < 3600) {
        return number(seconds / 60) + " min" + (seconds % 60 == 0 ? "" : " " + number(seconds % 60) + " s");
    }
    // From an hour up the odd seconds are dropped, not rounded: 3725 leaves 125 after the hour,
    // which is 2 whole minutes, so it reads "1 h 2 min".
    const std::int64_t minutes = (seconds % 3600) / 60;
    return number(seconds / 3600) + " h" + (minutes == 0 ? "" : " " + number(minutes) + " min");
}

StateColours stateColours(ExerciseState state)
{
    // informe.css colours the page's grid with the same (a test sees to it).
    switch (state) {
    case ExerciseState::clean: return {"#B7E1A1", "#124D00"};
    case ExerciseState::withMistakes: return {"#FFE08A", "#5C4300"};
    case ExerciseState::skippedThrough: return {"#F4B6B6", "#6B0000"};
    case ExerciseState::unfinished: return {"#C9DDF2", "#17375E"};
    case ExerciseState::notDone: return {"#F2F2F2", "#777777"};
    }
    // Reached only by a value outside the cases above. The switch has no default label, so a
    // compiler that warns about unhandled enumerators can point out a newly added state.
    return {"#FFFFFF", "#000000"};
}

// Ranks the pupils by mean mark, the lowest first. Each entry points at the name held in the
// report, so the list must not outlive it.
std::vector<PupilNeed> pupilsInNeed(const Report& report)
{
    std::vector<PupilNeed> needs;
    for (const auto& [pupil, exercises] : report.pupils) {
        // The structured binding refers to the element in the report, not to a copy, which is why
        // its address stays good after the loop.
        PupilNeed need{&pupil};
        std::int64_t sum = 0;
        bool allClean = true;
        for (const auto& [identifier, summary] : exercises) {
            if (summary.times == 0 || summary.state() == ExerciseState::unfinished) {
                continue;  // only runs that reached their score line have a mark
            }
            ++need.goneThrough;
            sum += summary.best.score();
            need.skippedPages += summary.skippedPages;
            // One exercise with mistakes, or with any skipped page, is enough to clear this flag
            // for good; a clean state alone does not do.
            allClean = allClean && summary.state() == ExerciseState::clean && summary.skippedPages == 0;
        }
        // Pupils with nothing to judge and pupils with nothing to improve are both left out. The
        // first test also keeps the division below from dividing by zero.
        if (need.goneThrough == 0 || allClean) {
            continue;
        }
        // Each exercise weighs the same, by its best run only. Marks of 70, 85 and 90 sum to 245,
        // and 245 / 3 = 81.67 is rounded to 82.
        need.meanMark = static_cast<int>(std::lround(static_cast<double>(sum) / static_cast<double>(need.goneThrough)));
        needs.push_back(need);
    }
    // On equal means the pupil with more skipped pages comes first. Where those are equal too, the
    // stable sort keeps the report's order, so the same report gives the same list each time.
    std::stable_sort(needs.begin(), needs.end(), [](const PupilNeed& a, const PupilNeed& b) {
        return a.meanMark != b.meanMark ? a.meanMark < b.meanMark : a.skippedPages > b.skippedPages;
    });
    return needs;
}

namespace {

// Only exactly 1 takes the singular; zero takes the plural, as in "0 páginas saltadas".
std::string plural(std::int64_t n, std::string_view one, std::string_view many)
{
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

// Gives, after the pupil's name, words such as "nota media 82 en 3 ejercicios; 1 página saltada".
// There is no closing full stop, because shortListsText adds it to each item.
std::string needWords(const PupilNeed& need)
{
    return *need.pupil + ": nota media " + std::to_string(need.meanMark) + " en " +
           plural(static_cast<std::int64_t>(need.goneThrough), "ejercicio", "ejercicios") + "; " +
           plural(need.skippedPages, "página saltada", "páginas saltadas");
}

// Ranks the catalogue's exercises by the class's mean mark, the lowest first. It leaves out those
// nobody has gone through, using the same test for a finished run as pupilsInNeed. The entries
// point into the catalogue.
std::vector<HardExercise> hardestExercises(const Report& report, const Catalogue& catalogue)
{
    std::vector<HardExercise> hard;
    for (const CatalogueEntry& exercise : catalogue) {
        HardExercise h{&exercise};
        std::int64_t sum = 0;
        std::int64_t errors = 0;
        std::int64_t pages = 0;
        for (const auto& pupil : report.pupils) {
            const auto found = pupil.second.find(exercise.identifier);
            if (found == pupil.second.end() || found->second.times == 0 ||
                found->second.state() == ExerciseState::unfinished) {
                continue;
            }
            ++h.pupils;
            sum += found->second.best.score();
            // A summary without pages still counts towards the mean mark, but its errors are left
            // out too, since they would raise the rate with no pages to set against them.
            if (found->second.pages > 0) {
                errors += found->second.errors;
                pages += found->second.pages;
            }
        }
        if (h.pupils == 0) {
            continue;
        }
        h.meanMark = static_cast<int>(std::lround(static_cast<double>(sum) / static_cast<double>(h.pupils)));
        // Total errors over total pages, so longer work weighs more: 3 errors in 4 pages and 1 in
        // 12 give 4 / 16 = 0.25. With no pages known the rate is -1, a mark for "no figure" that
        // hardWords and the sheet test for.
        h.errorsPerPage = pages > 0 ? static_cast<double>(errors) / static_cast<double>(pages) : -1;
        hard.push_back(h);
    }
    // Equal marks are settled by the higher error rate. The -1 of an unknown rate is below any
    // real one, so those exercises come last among their equals.
    std::stable_sort(hard.begin(), hard.end(), [](const HardExercise& a, const HardExercise& b) {
        return a.meanMark != b.meanMark ? a.meanMark < b.meanMark : a.errorsPerPage > b.errorsPerPage;
    });
    return hard;
}

std::string hardWords(const HardExercise& hard)
{
    std::string words = hard.exercise->exercise + " (" + hard.exercise->heading + " " +
                        std::to_string(hard.exercise->number) + "): nota media " + std::to_string(hard.meanMark) +
                        " de " + plural(static_cast<std::int64_t>(hard.pupils), "alumno", "alumnos");
    if (hard.errorsPerPage >= 0) {
        // A decimal comma, as a Spanish teacher writes it.
        char figure[32];
        // Always two decimals, so 1.5 is shown as "1,50". If the C locale already writes a comma,
        // the replacement below finds no point and changes nothing.
        std::snprintf(figure, sizeof figure, "%.2f", hard.errorsPerPage);
        std::string shown = figure;
        std::replace(shown.begin(), shown.end(), '.', ',');
        words += "; " + shown + " errores por página";
    }
    return words;
}

// Picks day, month and year by position, so "2025-03-14T10:05:12" gives "14/03/2025". A text that
// does not start with a day is shown as it is, cut to the same ten cells so that it still fits the
// date column.
std::string dayOf(std::string_view date)
{
    if (!startsWithDay(date)) {
        return std::string(cellsPrefix(date, 10));
    }
    return std::string(date.substr(8, 2)) + "/" + std::string(date.substr(5, 2)) + "/" + std::string(date.substr(0, 4));
}

// Goes by the catalogue, not by the pupil's own map, so an exercise that is not in the catalogue
// adds nothing to the count or to the time.
PupilProgress progressOf(const PupilExercises& exercises, const Catalogue& catalogue)
{
    PupilProgress progress;
    progress.total = catalogue.size();
    for (const CatalogueEntry& exercise : catalogue) {
        const ExerciseState state = stateOf(exercises, exercise.identifier);
        if (isDone(state)) {
            ++progress.done;
        } else {
            // Left in catalogue order, which reportText needs to group them by family. The state
            // goes along so that leftItem can tell a skipped or unfinished exercise from one never
            // begun.
            progress.left.push_back({&exercise, state});
        }
        // Time is added whatever the state, so that spent on exercises not counted as done is in
        // the total too.
        if (const auto found = exercises.find(exercise.identifier); found != exercises.end()) {
            progress.seconds += found->second.seconds;
        }
    }
    return progress;
}

std::string doneWords(const PupilProgress& progress)
{
    return "ha hecho " + std::to_string(progress.done) + " de " + std::to_string(progress.total) + " ejercicios";
}

// The sentence for an empty list ends in its own full stop; the other form has no ending, because
// reportText follows it with a colon and the list.
std::string leftWords(const PupilProgress& progress)
{
    return progress.left.empty() ? std::string("Ha hecho todos los ejercicios.")
                                 : "Sin hacer (" + std::to_string(progress.left.size()) + ")";
}

std::string leftItem(const PupilProgress::Left& left)
{
    switch (left.state) {
    case ExerciseState::skippedThrough: return left.exercise->exercise + " (saltado)";
    case ExerciseState::unfinished: return left.exercise->exercise + " (sin terminar)";
    default: return left.exercise->exercise;
    }
}

// Draws two heading lines and then one row for each pupil. Every exercise takes two cells, its
// mark and a blank, and one more blank parts the families. The exercises of a family must stand
// together in the catalogue, since a heading is as wide as the whole family while a new group
// starts at each change.
std::string reportGrid(const Report& report, const Catalogue& catalogue)
{
    constexpr std::size_t nameCells = 19;
    std::string families = fitted("", nameCells + 1);
    std::string numbers = fitted("Alumno", nameCells + 1);
    std::string family;
    for (const CatalogueEntry& exercise : catalogue) {
        if (exercise.familyIdentifier != family) {
            family = exercise.familyIdentifier;
            if (&exercise != &catalogue.front()) {
                families += " ";
                numbers += " ";
            }
            // A family of 4 exercises gets 8 cells, just the width of its figures below. A longer
            // heading is cut, as it would push the next families out of line.
            families += fitted(exercise.heading, 2 * familySize(catalogue, family));
        }
        // Only the last digit fits in the cell: exercise 12 is headed by a 2.
        numbers += std::to_string(exercise.number % 10) + " ";
    }
    const auto trimmed = [](std::string line) {
        // On a line of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole
        // line is erased and an empty one is left.
        line.erase(line.find_last_not_of(' ') + 1);
        return line + "\n";
    };
    std::string out = trimmed(families) + trimmed(numbers);
    for (const auto& [pupil, exercises] : report.pupils) {
        std::string row = shortened(pupil, nameCells) + " ";
        family.clear();
        for (const CatalogueEntry& exercise : catalogue) {
            // Puts the blank between families at the same places as the heading did; the two loops
            // must change together or the marks drift from their numbers.
            if (exercise.familyIdentifier != family) {
                if (!family.empty()) {
                    row += " ";
                }
                family = exercise.familyIdentifier;
            }
            const auto found = exercises.find(exercise.identifier);
            // The mark must be one cell wide to keep the columns straight.
            row += std::string(found == exercises.end() ? stateMark(ExerciseState::notDone) : found->second.mark()) + " ";
        }
        out += trimmed(row);
    }
    out += "(Cada casilla, la mejor vez: ✓ sin errores ni saltos; una cifra de 0 a 9, con\n"
           " errores o saltos: las decenas de la nota (7 es de 70 a 79); s saltado, con\n"
           " todas sus páginas saltadas; … sin terminar, dejado a medias; · sin hacer.)\n";
    return out;
}

namespace {

// The verb changes with the number as well as the noun, so plural cannot build this sentence.
std::string repeatedWords(std::int64_t repeated)
{
    return std::to_string(repeated) +
           (repeated == 1 ? " línea repetida (la misma vez de un ejercicio) se ha contado una vez."
                          : " líneas repetidas (la misma vez de un ejercicio) se han contado una vez.");
}

}  // namespace

// Gives the lines that go above a report: pupils and days, then the files, then any repeated
// lines. A width of 0 means no wrapping; otherwise lines are broken between files, never inside a
// name, so one very long name may still pass the width.
std::vector<std::string> classHeading(const Report& report, std::size_t width)
{
    const std::size_t pupils = report.pupils.size();
    std::string first = "Informe de la clase: " + std::to_string(pupils) + (pupils == 1 ? " alumno" : " alumnos");
    // One day is written "el", a span "del … al …", and with no first day the dates are left out
    // altogether.
    if (report.firstDay == report.lastDay && !report.firstDay.empty()) {
        first += ", el " + dayOf(report.firstDay);
    } else if (!report.firstDay.empty()) {
        first += ", del " + dayOf(report.firstDay) + " al " + dayOf(report.lastDay);
    }
    std::vector<std::string> lines{first};
    // A class folder's files (more than a few, all in one folder) by their
    // folder alone: thirty names before the grid hide it.
    if (report.files.size() > 3) {
        // The folder keeps its final slash, so that "4B/" does not match a file under "4B2/". A
        // first file with no slash gives an empty folder and goes on to the general listing.
        const std::size_t slash = report.files.front().rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : report.files.front().substr(0, slash + 1);
        // Every file must lie directly in the folder: a further slash after it means a subfolder,
        // and then the short form would not be true.
        if (!folder.empty() && std::all_of(report.files.begin(), report.files.end(), [&](const std::string& file) {
                return file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0 &&
                       file.find('/', folder.size()) == std::string::npos;
            })) {
            lines.push_back("Ficheros: los " + std::to_string(report.files.size()) + " de la carpeta " + folder + ".");
            if (report.repeatedLines > 0) {
                lines.push_back(repeatedWords(report.repeatedLines));
            }
            return lines;
        }
    }
    // Many files in several folders are named by their folders and counted:
    // "Ficheros: 21 en /srv/aula/4B/, 2 en /srv/aula/4C/."
    constexpr std::size_t mostNamed = 10;
    std::vector<std::string> items = report.files;
    if (items.size() > mostNamed) {
        std::vector<std::pair<std::string, std::size_t>> folders;
        for (const std::string& file : report.files) {
            const std::size_t slash = file.find_last_of('/');
            // Files named without a folder are counted together under "./". Folders stay in the
            // order they first appear, which is why a plain vector is searched here instead of
            // using a sorted map.
            const std::string folder = slash == std::string::npos ? "./" : file.substr(0, slash + 1);
            const auto known = std::find_if(folders.begin(), folders.end(),
                                            [&](const auto& counted) { return counted.first == folder; });
            if (known == folders.end()) {
                folders.emplace_back(folder, 1);
            } else {
                ++known->second;
            }
        }
        items.clear();
        for (const auto& [folder, count] : folders) {
            items.push_back(std::to_string(count) + " en " + folder);
        }
    }
    std::string files = "Ficheros:";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string item = " " + items[i] + (i + 1 < items.size() ? "," : ".");
        // Each item already carries its leading blank and its comma or full stop, so the measure
        // is exact. The new line starts with one blank and the item brings another, which indents
        // it by two cells.
        if (width > 0 && terminalCells(files) + terminalCells(item) > width) {
            lines.push_back(files);
            files = " ";
        }
        files += item;
    }
    lines.push_back(files);
    if (report.repeatedLines > 0) {
        lines.push_back(repeatedWords(report.repeatedLines));
    }
    return lines;
}

std::string shortListsText(const Report& report, const Catalogue& catalogue)
{
    // Each item on lines of at most 80 cells, the lines after its first
    // indented under it.
    const auto item = [](const std::string& words) {
        std::string out;
        std::string line = "  -";
        std::size_t start = 0;
        while (start < words.size()) {
            std::size_t end = words.find(' ', start);
            if (end == std::string::npos) {
                end = words.size();
            }
            const std::string word = words.substr(start, end - start);
            // The size test is false while the line holds only its three-character start, so a
            // word too long for any line is placed there and does not leave an empty line before
            // it.
            if (terminalCells(line) + 1 + terminalCells(word) > 80 && line.size() > 4) {
                out += line + "\n";
                line = "   ";
            }
            line += " " + word;
            start = end + 1;
        }
        return out + line + ".\n";
    };
    std::string out = std::string(needTitle) + ":\n";
    const std::vector<PupilNeed> needs = pupilsInNeed(report);
    for (std::size_t i = 0; i < needs.size() && i < shortListLength; ++i) {
        out += item(needWords(needs[i]));
    }
    if (needs.empty()) {
        out += "  " + std::string(nobodyInNeed) + "\n";
    }
    out += std::string(hardTitle) + ":\n";
    const std::vector<HardExercise> hard = hardestExercises(report, catalogue);
    std::size_t shown = 0;
    for (const HardExercise& h : hard) {
        // The ranking holds every exercise gone through, hard or not, so isHard sifts it here.
        // Only items printed count towards the limit, and if none pass, the line for nothing hard
        // takes their place.
        if (shown < shortListLength && isHard(h)) {
            out += item(hardWords(h));
            ++shown;
        }
    }
    if (shown == 0) {
        out += "  " + std::string(nothingHard) + "\n";
    }
    return out;
}

// Puts the heading, the grid and the short lists first, then a section for each pupil with a table
// of runs, the total time and what is left to do.
std::string reportText(const Report& report, const Catalogue& catalogue)
{
    if (report.pupils.empty()) {
        return "No hay resultados.\n";
    }
    std::string out;
    for (const std::string& line : classHeading(report, 80)) {
        out += line + "\n";
    }
    out += "\n" + reportGrid(report, catalogue) + "\n";
    out += shortListsText(report, catalogue) + "\n";

    constexpr std::size_t nameCells = 30;
    // The widths add up to 80: 30 for the name, 7, 1, 7, 1, 10, 9, 7 and 8. The rows below build
    // the same sum from the head (37) and runRow (43), so a change of width is needed in both
    // places.
    const std::string columns = fitted("Ejercicio", nameCells) + rightAligned("veces", 7) + " " + fitted("", 7) + " " +
                                fitted("fecha", 10) + rightAligned("errores", 9) + rightAligned("saltos", 7) +
                                rightAligned("páginas", 8) + "\n";
    const auto runRow = [](std::string_view label, const Run& run) {
        // A run with no page count shows "-" and not a 0, which would read as a real figure.
        return " " + fitted(label, 7) + " " + fitted(dayOf(run.when), 10) + rightAligned(std::to_string(run.errors), 9) +
               rightAligned(std::to_string(run.skippedPages), 7) +
               rightAligned(run.pages > 0 ? std::to_string(run.pages) : std::string("-"), 8) + "\n";
    };
    for (const auto& [pupil, exercises] : report.pupils) {
        const PupilProgress progress = progressOf(exercises, catalogue);
        out += "Alumno: " + pupil + " (" + doneWords(progress) + ")\n\n" + columns;
        for (const CatalogueEntry& exercise : catalogue) {
            const auto found = exercises.find(exercise.identifier);
            if (found == exercises.end()) {
                continue;
            }
            const ExerciseSummary& summary = found->second;
            const std::string head = shortened(exercise.exercise, nameCells - 1) + " " +
                                     rightAligned(std::to_string(summary.times), 7);
            // As wide as the head, so the last and best runs line up under the first without
            // repeating the name and the count.
            const std::string blank(terminalCells(head), ' ');
            if (summary.times == 1) {
                out += head + runRow("única", summary.first);
                continue;
            }
            out += head + runRow("primera", summary.first);
            out += blank + runRow("última", summary.last);
            out += blank + runRow("mejor", summary.best);
        }
        out += "Tiempo en total: " + duration(progress.seconds) + ".\n";
        // What is still to do, family by family, semicolons between them,
        // since some names hold commas.
        std::string family;
        std::string line;
        std::string list;
        for (const PupilProgress::Left& left : progress.left) {
            // A change of family closes the line before it with a full stop. The first time round
            // there is no line to close, so nothing is written.
            if (left.exercise->familyIdentifier != family) {
                if (!line.empty()) {
                    list += line + ".\n";
                }
                family = left.exercise->familyIdentifier;
                line = "  " + left.exercise->heading + ":";
            } else {
                line += ";";
            }
            const std::string item = " " + leftItem(left);
            // The extra 1 keeps room for the semicolon or full stop that may follow the item, so
            // the mark never falls past cell 80.
            if (terminalCells(line) + terminalCells(item) + 1 > 80) {
                list += line + "\n";
                line = "   ";
            }
            line += item;
        }
        if (!line.empty()) {
            list += line + ".\n";
        }
        out += leftWords(progress) + (progress.left.empty() ? "\n" : ":\n" + list);
        out += "\n";
    }
    return out;
}

// Writes one row for each pupil and each catalogue exercise, tried or not, so 20 pupils and 40
// exercises give 800 rows under the heading. The order of fields must match the heading's names.
std::string reportCsv(const Report& report, const Catalogue& catalogue)
{
    std::string out =
        "alumno,ejercicio_id,familia,ejercicio,estado,veces,veces_saltado,"
        "primera_fecha,primeras_paginas,primeros_errores,primeros_saltos,"
        "ultima_fecha,ultimas_paginas,ultimos_errores,ultimos_saltos,"
        "mejor_fecha,mejores_paginas,mejores_errores,mejores_saltos,mejor_nota,segundos\n";
    const auto run = [](const Run& r) {
        return csvField(r.when) + "," + std::to_string(r.pages) + "," + std::to_string(r.errors) + "," +
               std::to_string(r.skippedPages) + ",";
    };
    for (const auto& [pupil, exercises] : report.pupils) {
        for (const CatalogueEntry& exercise : catalogue) {
            const auto done = exercises.find(exercise.identifier);
            const ExerciseSummary summary = done == exercises.end() ? ExerciseSummary{} : done->second;
            out += csvField(pupil) + "," + csvField(exercise.identifier) + "," + csvField(exercise.heading) + "," +
                   csvField(exercise.exercise) + "," + csvField(stateWord(summary.state())) + "," +
                   std::to_string(summary.times) + "," + std::to_string(summary.skippedTimes) + ",";
            if (summary.times > 0) {
                out += run(summary.first) + run(summary.last) + run(summary.best) +
                       std::to_string(summary.best.score()) + ",";
            } else {
                // Must hold as many commas as the other branch writes: three runs of four fields
                // and the best mark make 13. One too few would move the seconds into another
                // column.
                out += ",,,,,,,,,,,,,";
            }
            out += std::to_string(summary.seconds) + "\n";
        }
    }
    return out;
}

namespace {

SheetCell text(std::string_view value) { return {SheetCell::Kind::text, std::string(value), 0}; }
SheetCell number(double value) { return {SheetCell::Kind::number, {}, value}; }

// A date and time a spreadsheet takes as one: "2025-03-14T10:05:12" at the
// start of the field (the first release's lines add their offset); any
// other field, a date that is no date among them, is text.
SheetCell dateTime(std::string_view when)
{
    // The first 19 characters are just the date and time; whatever follows them, such as an
    // offset, is dropped from the cell.
    return startsWithDateTime(when) ? SheetCell{SheetCell::Kind::dateTime, std::string(when.substr(0, 19)), 0}
                                    : text(when);
}

}  // namespace

// Builds five sheets whose cells are made row by row on request, row 0 being the heading and row r
// the entry r - 1 of its list. The row functions hold references to the report and the catalogue,
// so neither may be changed or destroyed while the sheets are in use.
std::vector<Sheet> reportSheets(const Report& report, const Catalogue& catalogue)
{
    // All five are made at once because references to them are taken below; adding a sheet later
    // with push_back could move them and leave those references dangling.
    std::vector<Sheet> sheets(5);
    std::vector<SheetCell> exerciseColumns{text("Alumno")};
    for (const CatalogueEntry& exercise : catalogue) {
        exerciseColumns.push_back(text(exercise.exercise));
    }
    std::vector<const std::string*> pupils;
    for (const auto& pupil : report.pupils) {
        pupils.push_back(&pupil.first);
    }
    // Lets a row number lead straight to a pupil's name. The class grid and the gradebook share
    // this one list, so their rows keep the same order.
    auto shared = std::make_shared<const std::vector<const std::string*>>(std::move(pupils));

    // The class grid: each pupil's best run of each exercise, in words.
    Sheet& grid = sheets[0];
    grid.name = "Clase";
    // Names as wide as the longest (within reason); each exercise's column
    // as narrow as its mark, under its name read upwards.
    double nameWidth = 12;
    for (const auto& pupil : report.pupils) {
        // The name's cells plus 2, held between 12 and 40: a name of 20 cells gives 22, and one of
        // 50 gives 40.
        nameWidth = std::max(nameWidth, std::min(40.0, static_cast<double>(terminalCells(pupil.first)) + 2));
    }
    double exerciseWidth = 12;
    for (const CatalogueEntry& exercise : catalogue) {
        exerciseWidth = std::max(exerciseWidth, std::min(44.0, static_cast<double>(terminalCells(exercise.exercise)) + 2));
    }
    // The height follows the longest exercise name, as the headings stand upright: a width of 30
    // gives 165, and the cap of 44 gives 242.
    const double uprightHeading = std::min(44.0, exerciseWidth) * 5.5;
    grid.widths.assign(catalogue.size() + 1, 5);
    grid.widths[0] = nameWidth;
    grid.uprightHeading = uprightHeading;
    grid.rowCount = report.pupils.size() + 1;
    grid.row = [&report, &catalogue, exerciseColumns, shared](std::size_t r) {
        if (r == 0) {
            return exerciseColumns;
        }
        const std::string& pupil = *(*shared)[r - 1];
        const PupilExercises& exercises = report.pupils.at(pupil);
        std::vector<SheetCell> row{text(pupil)};
        for (const CatalogueEntry& exercise : catalogue) {
            const auto found = exercises.find(exercise.identifier);
            const ExerciseState state = found == exercises.end() ? ExerciseState::notDone : found->second.state();
            // A done exercise shows its best score as a number, which a spreadsheet can reckon
            // with; the others show a mark as text.
            SheetCell cell = isDone(state) ? number(found->second.best.score()) : text(pageMark(state, 0));
            cell.coloured = true;
            cell.state = state;
            row.push_back(std::move(cell));
        }
        return row;
    };

    // Who needs help most, every pupil in need, the most first.
    Sheet& needs = sheets[1];
    needs.name = "Necesitan ayuda";
    needs.widths = {nameWidth, 12, 12, 18};
    // The whole list goes in here, not cut to shortListLength as in the text report. The row
    // function shares ownership, so the list lives as long as the function does.
    auto needList = std::make_shared<const std::vector<PupilNeed>>(pupilsInNeed(report));
    needs.rowCount = needList->size() + 1;
    needs.row = [needList](std::size_t r) {
        if (r == 0) {
            return std::vector<SheetCell>{text("Alumno"), text("Nota media"), text("Ejercicios"),
                                          text("Páginas saltadas")};
        }
        const PupilNeed& need = (*needList)[r - 1];
        return std::vector<SheetCell>{text(*need.pupil), number(need.meanMark),
                                      number(static_cast<double>(need.goneThrough)),
                                      number(static_cast<double>(need.skippedPages))};
    };

    // The exercises by how hard the class finds them, the hardest first.
    Sheet& hard = sheets[2];
    hard.name = "Lo más difícil";
    hard.widths = {exerciseWidth, 14, 12, 10, 19};
    // Not sifted by isHard, so every exercise that someone has gone through has its row.
    auto hardList = std::make_shared<const std::vector<HardExercise>>(hardestExercises(report, catalogue));
    hard.rowCount = hardList->size() + 1;
    hard.row = [hardList](std::size_t r) {
        if (r == 0) {
            return std::vector<SheetCell>{text("Ejercicio"), text("Familia"), text("Nota media"), text("Alumnos"),
                                          text("Errores por página")};
        }
        const HardExercise& h = (*hardList)[r - 1];
        // The error rate is rounded to two decimals by way of hundredths, 0.256 becoming 25.6, 26
        // and then 0.26. A rate of -1 gives an empty cell, so that it cannot spoil a sum or a
        // mean.
        return std::vector<SheetCell>{text(h.exercise->exercise), text(h.exercise->heading + " " +
                                                                       std::to_string(h.exercise->number)),
                                      number(h.meanMark), number(static_cast<double>(h.pupils)),
                                      h.errorsPerPage >= 0 ? number(std::round(h.errorsPerPage * 100) / 100)
                                                           : SheetCell{}};
    };

    // Every run counted, in time order, as many as a sheet holds.
    Sheet& runs = sheets[3];
    runs.name = "Veces";
    runs.widths = {nameWidth, 15, 14, exerciseWidth, 18, 9, 9, 9, 10, 7};
    // Pupil by pupil as the grid has them, each one's runs in time order.
    std::map<std::string_view, std::size_t> rank;
    for (const auto& pupil : report.pupils) {
        // The size is read before the name goes in, so the first pupil gets 0, the next 1 and so
        // on.
        rank.emplace(pupil.first, rank.size());
    }
    std::vector<std::pair<std::size_t, const PupilRun*>> ranked;
    ranked.reserve(report.runs.size());
    for (const PupilRun& run : report.runs) {
        const auto found = rank.find(run.pupil);
        // A run whose pupil is not among the report's pupils takes a rank above all the others and
        // so goes to the end of the sheet, not out of it.
        ranked.emplace_back(found == rank.end() ? rank.size() : found->second, &run);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->run.order < b.second->run.order;
    });
    std::vector<const PupilRun*> inOrder;
    inOrder.reserve(ranked.size());
    for (const auto& run : ranked) {
        inOrder.push_back(run.second);
    }
    ranked = {};
    // The heading counts as a row. With two more runs than maxSheetRows, the sheet is full and the
    // remainder below is 3. What does not fit is the end of the sorted list, so the last pupils
    // lose rows first.
    runs.rowCount = std::min(inOrder.size() + 1, maxSheetRows);
    runs.rowsLeftOut = inOrder.size() + 1 - runs.rowCount;
    // The list is moved into the function here, so its size has to be read before this point.
    runs.row = [&catalogue, order = std::make_shared<const std::vector<const PupilRun*>>(std::move(inOrder))](
                   std::size_t r) {
        if (r == 0) {
            return std::vector<SheetCell>{text("Alumno"),  text("Identificador"), text("Familia"), text("Ejercicio"),
                                          text("Fecha"),   text("Páginas"),       text("Errores"), text("Saltos"),
                                          text("Segundos"), text("Nota")};
        }
        const PupilRun& pupilRun = *(*order)[r - 1];
        // Gives null for an identifier the catalogue does not have. Such a run keeps its row and
        // identifier, with family and exercise left blank.
        const CatalogueEntry* exercise = findExercise(catalogue, pupilRun.identifier);
        const Run& run = pupilRun.run;
        return std::vector<SheetCell>{text(pupilRun.pupil), text(pupilRun.identifier),
                                      text(exercise ? exercise->heading : ""), text(exercise ? exercise->exercise : ""),
                                      dateTime(run.when), number(static_cast<double>(run.pages)),
                                      number(static_cast<double>(run.errors)),
                                      number(static_cast<double>(run.skippedPages)),
                                      number(static_cast<double>(run.seconds)), number(run.score())};
    };

    // The gradebook: the best score of each exercise done, and their mean
    // over the whole catalogue.
    Sheet& grades = sheets[4];
    grades.name = "Notas";
    // Two columns more than the exercises: the pupil's name before them and the mean after them.
    grades.widths.assign(catalogue.size() + 2, 5);
    grades.widths[0] = nameWidth;
    grades.uprightHeading = uprightHeading;
    grades.rowCount = report.pupils.size() + 1;
    std::vector<SheetCell> gradeColumns = exerciseColumns;
    gradeColumns.push_back(text("Media de los " + std::to_string(catalogue.size())));
    grades.row = [&report, &catalogue, gradeColumns, shared](std::size_t r) {
        if (r == 0) {
            return gradeColumns;
        }
        const std::string& pupil = *(*shared)[r - 1];
        const PupilExercises& exercises = report.pupils.at(pupil);
        std::vector<SheetCell> row{text(pupil)};
        double sum = 0;
        for (const CatalogueEntry& exercise : catalogue) {
            const auto found = exercises.find(exercise.identifier);
            // The cell stays empty rather than 0, so that a missing mark can be told from a bad
            // one, although both lower the mean alike.
            if (found == exercises.end() || found->second.state() == ExerciseState::unfinished) {
                row.emplace_back();
                continue;
            }
            const int score = found->second.best.score();
            sum += score;
            row.push_back(number(score));
        }
        // Divides by the whole catalogue, so what is not done counts as 0: marks of 80, 90 and 100
        // out of 40 exercises give 270 / 40 = 6.75, shown as 7. An empty catalogue divides by 1 to
        // avoid 0 / 0.
        row.push_back(number(std::round(sum / static_cast<double>(catalogue.empty() ? 1 : catalogue.size()))));
        return row;
    };
    return sheets;
}

// Gives an empty text when every sheet holds all its rows, so a caller can test for that.
// Otherwise there is one sentence for each sheet that overflowed, with a blank between them.
std::string rowsLeftOutWords(const std::vector<Sheet>& sheets, Language language)
{
    const bool spanish = language == Language::spanish;
    std::string words;
    for (const Sheet& sheet : sheets) {
        if (sheet.rowsLeftOut == 0) {
            continue;
        }
        const std::string count = std::to_string(sheet.rowsLeftOut);
        const bool one = sheet.rowsLeftOut == 1;
        const std::string most = std::to_string(maxSheetRows);
        words += (words.empty() ? "" : " ") +
                 (spanish ? count + (one ? " fila no cabe" : " filas no caben") + " en la hoja «" + sheet.name +
                                "», que llega a las " + most + " filas de una hoja de cálculo; el informe de texto " +
                                (one ? "la cuenta." : "las cuenta todas.")
                          : count + (one ? " row does not fit" : " rows do not fit") + " in the sheet '" + sheet.name +
                                "', which reaches a spreadsheet's " + most + " rows; the text report " +
                                (one ? "counts it." : "counts them all."));
    }
    return words;
}

}  // namespace torvane
