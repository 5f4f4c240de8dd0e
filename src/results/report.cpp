#include "results/report.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "app/main_menu.hpp"
#include "console/utf8.hpp"
#include "results/results_line.hpp"

namespace torvane {

namespace {

constexpr std::string_view unnamedPupil = "(sin nombre)";

bool number(const std::string& text, long& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= 0;
}

// Cut to `cells` characters and padded with blanks to them.
std::string fitted(std::string_view text, std::size_t cells)
{
    const std::string_view shown = utf8Prefix(text, cells);
    return std::string(shown) + std::string(cells - utf8Characters(shown), ' ');
}

std::string rightAligned(const std::string& text, std::size_t cells)
{
    return std::string(cells > utf8Characters(text) ? cells - utf8Characters(text) : 0, ' ') + text;
}

std::string duration(long seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

const ReportExercise* findByIdentifier(const std::vector<ReportExercise>& catalogue, std::string_view identifier)
{
    const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                    [&](const ReportExercise& exercise) { return exercise.identifier == identifier; });
    return found == catalogue.end() ? nullptr : &*found;
}

// The first release wrote names as the screen writes them ("PRUEBAS
// LóGICAS"): compared without case, small and capital accented vowels agree.
std::string folded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC3 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            out += static_cast<char>(c);
            out += static_cast<char>(next >= 0x80 && next <= 0x9E ? next + 0x20 : next);
            ++i;
        } else {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        }
    }
    return out;
}

const ReportExercise* findByNames(const std::vector<ReportExercise>& catalogue, std::string_view family,
                                  std::string_view name)
{
    const auto found = std::find_if(catalogue.begin(), catalogue.end(), [&](const ReportExercise& exercise) {
        return folded(exercise.family) == folded(family) && folded(exercise.name) == folded(name);
    });
    return found == catalogue.end() ? nullptr : &*found;
}

void count(ExerciseSummary& summary, const std::string& when, long errors, long skips, long seconds)
{
    const bool first = summary.times++ == 0;
    if (first || when >= summary.lastWhen) {
        summary.lastWhen = when;
        summary.lastErrors = static_cast<int>(errors);
        summary.lastSkips = static_cast<int>(skips);
    }
    if (first || errors < summary.bestErrors || (errors == summary.bestErrors && skips < summary.bestSkips)) {
        summary.bestErrors = static_cast<int>(errors);
        summary.bestSkips = static_cast<int>(skips);
    }
    summary.seconds += seconds;
}

}  // namespace

bool csvFields(std::string_view line, std::vector<std::string>& fields)
{
    fields.assign(1, std::string());
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"' && fields.back().empty()) {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return !quoted;
}

std::vector<ReportExercise> reportCatalogue()
{
    std::vector<ReportExercise> catalogue;
    for (const CatalogueEntry& entry : exerciseCatalogue()) {
        catalogue.push_back({entry.identifier, plainSpanish(entry.family), plainSpanish(entry.exercise)});
    }
    return catalogue;
}

Report buildReport(const std::vector<ReportSource>& sources, const std::vector<ReportExercise>& catalogue)
{
    Report report;
    const std::string currentHeader(resultsHeader.substr(0, resultsHeader.size() - 1));
    const std::string firstHeader(firstReleaseHeader.substr(0, firstReleaseHeader.size() - 1));
    for (const ReportSource& source : sources) {
        bool firstRelease = false;
        std::size_t lineNumber = 0;
        std::vector<std::string> fields;
        for (std::size_t start = 0; start < source.text.size();) {
            std::size_t end = source.text.find('\n', start);
            if (end == std::string::npos) {
                end = source.text.size();
            }
            std::string line = source.text.substr(start, end - start);
            start = end + 1;
            ++lineNumber;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            const auto problem = [&](std::string_view what) {
                report.problems.push_back(source.name + ":" + std::to_string(lineNumber) + ": " + std::string(what));
            };
            if (lineNumber == 1) {
                firstRelease = line == firstHeader;
                if (!firstRelease && line != currentHeader) {
                    problem("no es la cabecera de un fichero de resultados");
                    break;
                }
                continue;
            }
            if (line.empty()) {
                continue;
            }
            if (!csvFields(line, fields) || fields.size() != (firstRelease ? 5U : 10U)) {
                problem("línea no válida: no tiene los campos de las demás");
                continue;
            }
            long errors = 0;
            long skips = 0;
            long seconds = 0;
            std::string pupil(unnamedPupil);
            const ReportExercise* exercise = nullptr;
            bool numbers = false;
            if (firstRelease) {
                exercise = findByNames(catalogue, fields[1], fields[2]);
                numbers = number(fields[3], errors) && number(fields[4], skips);
            } else {
                long pages = 0;
                if (!fields[2].empty()) {
                    pupil = fields[2];
                }
                exercise = findByIdentifier(catalogue, fields[3]);
                numbers = number(fields[6], pages) && number(fields[7], errors) && number(fields[8], skips) &&
                          number(fields[9], seconds);
            }
            if (exercise == nullptr) {
                problem("línea no válida: el ejercicio no es de este programa");
                continue;
            }
            if (!numbers) {
                problem("línea no válida: un número no es un número");
                continue;
            }
            // The date as the line writes it; both forms sort in time order.
            count(report.pupils[pupil][exercise->identifier], fields[firstRelease ? 0 : 1], errors, skips, seconds);
        }
    }
    return report;
}

std::string reportText(const Report& report, const std::vector<ReportExercise>& catalogue)
{
    std::string out;
    if (report.pupils.empty()) {
        return "No hay resultados.\n";
    }
    for (const auto& [pupil, exercises] : report.pupils) {
        out += "Alumno: " + pupil + "\n\n";
        out += fitted("Ejercicio", 44) + " Veces  Último  Mejor  Tiempo\n";
        long total = 0;
        std::vector<std::string> notDone;
        for (const ReportExercise& exercise : catalogue) {
            const auto done = exercises.find(exercise.identifier);
            if (done == exercises.end()) {
                notDone.push_back(exercise.name);
                continue;
            }
            const ExerciseSummary& summary = done->second;
            total += summary.seconds;
            out += fitted(exercise.name + " (" + exercise.identifier + ")", 44) +
                   rightAligned(std::to_string(summary.times), 6) +
                   rightAligned(std::to_string(summary.lastErrors) + "/" + std::to_string(summary.lastSkips), 8) +
                   rightAligned(std::to_string(summary.bestErrors) + "/" + std::to_string(summary.bestSkips), 7) +
                   rightAligned(duration(summary.seconds), 8) + "\n";
        }
        out += fitted("", 44) + "              en total " + rightAligned(duration(total), 7) + "\n";
        out += "(Último y Mejor: errores/páginas saltadas; Tiempo en minutos:segundos.)\n";
        if (notDone.empty()) {
            out += "Ha hecho todos los ejercicios.\n";
        } else {
            std::string line = "Sin hacer (" + std::to_string(notDone.size()) + "):";
            for (std::size_t i = 0; i < notDone.size(); ++i) {
                // Semicolons between them, since some names hold commas.
                const std::string item = " " + notDone[i] + (i + 1 < notDone.size() ? ";" : ".");
                if (utf8Characters(line) + utf8Characters(item) > 80) {
                    out += line + "\n";
                    line = " ";
                }
                line += item;
            }
            out += line + "\n";
        }
        out += "\n";
    }
    return out;
}

std::string reportCsv(const Report& report, const std::vector<ReportExercise>& catalogue)
{
    std::string out =
        "alumno,ejercicio_id,familia,ejercicio,veces,ultimos_errores,ultimos_saltos,mejores_errores,mejores_saltos,"
        "segundos\n";
    for (const auto& [pupil, exercises] : report.pupils) {
        for (const ReportExercise& exercise : catalogue) {
            const auto done = exercises.find(exercise.identifier);
            const ExerciseSummary summary = done == exercises.end() ? ExerciseSummary{} : done->second;
            out += csvField(pupil) + "," + csvField(exercise.identifier) + "," + csvField(exercise.family) + "," +
                   csvField(exercise.name) + "," + std::to_string(summary.times) + ",";
            if (summary.times > 0) {
                out += std::to_string(summary.lastErrors) + "," + std::to_string(summary.lastSkips) + "," +
                       std::to_string(summary.bestErrors) + "," + std::to_string(summary.bestSkips) + ",";
            } else {
                out += ",,,,";
            }
            out += std::to_string(summary.seconds) + "\n";
        }
    }
    return out;
}

}  // namespace torvane
