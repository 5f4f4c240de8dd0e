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
    const std::string_view shown = cellsPrefix(text, cells);
    return std::string(shown) + std::string(cells - terminalCells(shown), ' ');
}

std::string rightAligned(const std::string& text, std::size_t cells)
{
    const std::size_t used = terminalCells(text);
    return std::string(cells > used ? cells - used : 0, ' ') + text;
}

using PupilExercises = std::map<std::string, ExerciseSummary>;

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

std::string duration(std::int64_t seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

std::string dayOf(std::string_view date)
{
    if (!startsWithDay(date)) {
        return std::string(cellsPrefix(date, 10));
    }
    return std::string(date.substr(8, 2)) + "/" + std::string(date.substr(5, 2)) + "/" + std::string(date.substr(0, 4));
}

PupilProgress progressOf(const PupilExercises& exercises, const Catalogue& catalogue)
{
    PupilProgress progress;
    progress.total = catalogue.size();
    for (const CatalogueEntry& exercise : catalogue) {
        const ExerciseState state = stateOf(exercises, exercise.identifier);
        if (isDone(state)) {
            ++progress.done;
        } else {
            progress.left.push_back({&exercise, state});
        }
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

std::string leftWords(const PupilProgress& progress)
{
    return progress.left.empty() ? std::string("Ha hecho todos los ejercicios.")
                                 : "Sin hacer (" + std::to_string(progress.left.size()) + ")";
}

std::string leftItem(const PupilProgress::Left& left)
{
    return left.exercise->exercise + (left.state == ExerciseState::skippedThrough ? " (saltado)" : "");
}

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
            families += fitted(exercise.heading, 2 * familySize(catalogue, family));
        }
        numbers += std::to_string(exercise.number % 10) + " ";
    }
    const auto trimmed = [](std::string line) {
        line.erase(line.find_last_not_of(' ') + 1);
        return line + "\n";
    };
    std::string out = trimmed(families) + trimmed(numbers);
    for (const auto& [pupil, exercises] : report.pupils) {
        std::string row = fitted(pupil, nameCells) + " ";
        family.clear();
        for (const CatalogueEntry& exercise : catalogue) {
            if (exercise.familyIdentifier != family) {
                if (!family.empty()) {
                    row += " ";
                }
                family = exercise.familyIdentifier;
            }
            row += std::string(stateMark(stateOf(exercises, exercise.identifier))) + " ";
        }
        out += trimmed(row);
    }
    out += "(Cada casilla, la mejor vez: ✓ sin errores ni saltos; e con errores o saltos;\n"
           " s saltado, con todas sus páginas saltadas; · sin hacer.)\n";
    return out;
}

std::vector<std::string> classHeading(const Report& report, std::size_t width)
{
    const std::size_t pupils = report.pupils.size();
    std::string first = "Informe de la clase: " + std::to_string(pupils) + (pupils == 1 ? " alumno" : " alumnos");
    if (!report.firstDay.empty()) {
        first += ", del " + dayOf(report.firstDay) + " al " + dayOf(report.lastDay);
    }
    std::vector<std::string> lines{first};
    // Many files (a class folder's) are named by their folders and counted:
    // "Ficheros: 21 en /srv/aula/4B/."
    constexpr std::size_t mostNamed = 10;
    std::vector<std::string> items = report.files;
    if (items.size() > mostNamed) {
        std::vector<std::pair<std::string, std::size_t>> folders;
        for (const std::string& file : report.files) {
            const std::size_t slash = file.find_last_of('/');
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
        if (width > 0 && terminalCells(files) + terminalCells(item) > width) {
            lines.push_back(files);
            files = " ";
        }
        files += item;
    }
    lines.push_back(files);
    if (report.repeatedLines > 0) {
        lines.push_back(std::to_string(report.repeatedLines) +
                        (report.repeatedLines == 1
                             ? " línea repetida (la misma vez de un ejercicio) se ha contado una vez."
                             : " líneas repetidas (la misma vez de un ejercicio) se han contado una vez."));
    }
    return lines;
}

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

    constexpr std::size_t nameCells = 30;
    const std::string columns = fitted("Ejercicio", nameCells) + rightAligned("veces", 7) + " " + fitted("", 7) + " " +
                                fitted("fecha", 10) + rightAligned("errores", 9) + rightAligned("saltos", 7) +
                                rightAligned("páginas", 8) + "\n";
    const auto runRow = [](std::string_view label, const Run& run) {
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
            const std::string times =
                summary.state() == ExerciseState::skippedThrough ? "saltado" : std::to_string(summary.times);
            const std::string head = fitted(exercise.exercise, nameCells) + rightAligned(times, 7);
            const std::string blank(terminalCells(head), ' ');
            if (summary.times == 1) {
                out += head + runRow("única", summary.first);
                continue;
            }
            out += head + runRow("primera", summary.first);
            out += blank + runRow("última", summary.last);
            out += blank + runRow("mejor", summary.best);
        }
        out += "Tiempo en total: " + duration(progress.seconds) + " (minutos:segundos).\n";
        // What is still to do, family by family, semicolons between them,
        // since some names hold commas.
        std::string family;
        std::string line;
        std::string list;
        for (const PupilProgress::Left& left : progress.left) {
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
            out += csvField(pupil) + "," + csvField(exercise.identifier) + "," + csvField(exercise.family) + "," +
                   csvField(exercise.exercise) + "," + csvField(stateWord(summary.state())) + "," +
                   std::to_string(summary.times) + "," + std::to_string(summary.skippedTimes) + ",";
            if (summary.times > 0) {
                out += run(summary.first) + run(summary.last) + run(summary.best) +
                       std::to_string(summary.best.score()) + ",";
            } else {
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
    return startsWithDateTime(when) ? SheetCell{SheetCell::Kind::dateTime, std::string(when.substr(0, 19)), 0}
                                    : text(when);
}

}  // namespace

std::vector<Sheet> reportSheets(const Report& report, const Catalogue& catalogue)
{
    std::vector<Sheet> sheets(3);
    std::vector<SheetCell> exerciseColumns{text("Alumno")};
    for (const CatalogueEntry& exercise : catalogue) {
        exerciseColumns.push_back(text(exercise.exercise));
    }
    std::vector<const std::string*> pupils;
    for (const auto& pupil : report.pupils) {
        pupils.push_back(&pupil.first);
    }
    auto shared = std::make_shared<const std::vector<const std::string*>>(std::move(pupils));

    // The class grid: each pupil's best run of each exercise, in words.
    Sheet& grid = sheets[0];
    grid.name = "Clase";
    grid.widths.assign(catalogue.size() + 1, 14);
    grid.widths[0] = 24;
    grid.rowCount = report.pupils.size() + 1;
    grid.row = [&report, &catalogue, exerciseColumns, shared](std::size_t r) {
        if (r == 0) {
            return exerciseColumns;
        }
        const std::string& pupil = *(*shared)[r - 1];
        const PupilExercises& exercises = report.pupils.at(pupil);
        std::vector<SheetCell> row{text(pupil)};
        for (const CatalogueEntry& exercise : catalogue) {
            row.push_back(text(stateWord(stateOf(exercises, exercise.identifier))));
        }
        return row;
    };

    // Every run counted, in time order, as many as a sheet holds.
    Sheet& runs = sheets[1];
    runs.name = "Veces";
    runs.widths = {24, 14, 26, 34, 18, 9, 9, 9, 10, 7};
    std::vector<const PupilRun*> inOrder;
    inOrder.reserve(report.runs.size());
    for (const PupilRun& run : report.runs) {
        inOrder.push_back(&run);
    }
    std::stable_sort(inOrder.begin(), inOrder.end(), [](const PupilRun* a, const PupilRun* b) {
        return a->pupil != b->pupil ? a->pupil < b->pupil : a->run.order < b->run.order;
    });
    runs.rowCount = std::min(inOrder.size() + 1, maxSheetRows);
    runs.rowsLeftOut = inOrder.size() + 1 - runs.rowCount;
    runs.row = [&catalogue, order = std::make_shared<const std::vector<const PupilRun*>>(std::move(inOrder))](
                   std::size_t r) {
        if (r == 0) {
            return std::vector<SheetCell>{text("Alumno"),  text("Identificador"), text("Familia"), text("Ejercicio"),
                                          text("Fecha"),   text("Páginas"),       text("Errores"), text("Saltos"),
                                          text("Segundos"), text("Nota")};
        }
        const PupilRun& pupilRun = *(*order)[r - 1];
        const CatalogueEntry* exercise = findExercise(catalogue, pupilRun.identifier);
        const Run& run = pupilRun.run;
        return std::vector<SheetCell>{text(pupilRun.pupil), text(pupilRun.identifier),
                                      text(exercise ? exercise->family : ""), text(exercise ? exercise->exercise : ""),
                                      dateTime(run.when), number(static_cast<double>(run.pages)),
                                      number(static_cast<double>(run.errors)),
                                      number(static_cast<double>(run.skippedPages)),
                                      number(static_cast<double>(run.seconds)), number(run.score())};
    };

    // The gradebook: the best score of each exercise done, and their mean
    // over the whole catalogue.
    Sheet& grades = sheets[2];
    grades.name = "Notas";
    grades.widths.assign(catalogue.size() + 2, 12);
    grades.widths[0] = 24;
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
            if (found == exercises.end()) {
                row.emplace_back();
                continue;
            }
            const int score = found->second.best.score();
            sum += score;
            row.push_back(number(score));
        }
        row.push_back(number(std::round(sum / static_cast<double>(catalogue.empty() ? 1 : catalogue.size()))));
        return row;
    };
    return sheets;
}

std::string rowsLeftOutWords(const std::vector<Sheet>& sheets, Language language)
{
    const bool spanish = language == Language::spanish;
    std::string words;
    for (const Sheet& sheet : sheets) {
        if (sheet.rowsLeftOut == 0) {
            continue;
        }
        const std::string count = std::to_string(sheet.rowsLeftOut);
        const std::string most = std::to_string(maxSheetRows);
        words += (words.empty() ? "" : " ") +
                 (spanish ? count + " filas no caben en la hoja «" + sheet.name + "», que llega a las " + most +
                                " filas de una hoja de cálculo; el informe de texto las cuenta todas."
                          : count + " rows do not fit in the sheet '" + sheet.name + "', which reaches a spreadsheet's " +
                                most + " rows; the text report counts them all.");
    }
    return words;
}

}  // namespace torvane
