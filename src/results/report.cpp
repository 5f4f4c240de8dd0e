#include "results/report.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "app/main_menu.hpp"
#include "console/utf8.hpp"
#include "results/results_line.hpp"

namespace torvane {

namespace {

constexpr std::string_view unnamedPupil = "(sin nombre)";

enum class NumberRead { number, notANumber, tooLarge };

// A count or a number of seconds: decimal digits alone, from 0 to `most`.
NumberRead readCount(const std::string& text, std::int64_t most, std::int64_t& value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return NumberRead::notANumber;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && value <= most ? NumberRead::number : NumberRead::tooLarge;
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

std::string duration(std::int64_t seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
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

void count(ExerciseSummary& summary, const std::string& when, std::int64_t errors, std::int64_t skips,
           std::int64_t seconds)
{
    const bool first = summary.times++ == 0;
    if (first || when >= summary.lastWhen) {
        summary.lastWhen = when;
        summary.lastErrors = errors;
        summary.lastSkips = skips;
    }
    if (first || errors < summary.bestErrors || (errors == summary.bestErrors && skips < summary.bestSkips)) {
        summary.bestErrors = errors;
        summary.bestSkips = skips;
    }
    summary.seconds += seconds;
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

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

ReportReader::ReportReader(const std::vector<ReportExercise>& catalogue) : catalogue_(catalogue) {}

void ReportReader::beginFile(std::string name)
{
    file_ = std::move(name);
    pending_.clear();
    overlong_ = false;
    lineNumber_ = 0;
    firstRelease_ = false;
    skipFile_ = false;
    problems_ = 0;
}

void ReportReader::feed(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        // A line past the bound is not kept: only that it was too long.
        if (!overlong_ && pending_.size() + piece.size() > report_limits::maxLineBytes) {
            overlong_ = true;
            pending_.clear();
        }
        if (!overlong_) {
            pending_.append(piece);
        }
        if (end == std::string_view::npos) {
            return;
        }
        readLine(pending_);
        pending_.clear();
        overlong_ = false;
        bytes.remove_prefix(end + 1);
    }
}

void ReportReader::endFile()
{
    if (!pending_.empty() || overlong_) {
        readLine(pending_);
    }
    pending_.clear();
    overlong_ = false;
    if (problems_ > report_limits::maxProblemsPerFile) {
        report_.problems.push_back(file_ + ": " + std::to_string(problems_ - report_limits::maxProblemsPerFile) +
                                   " líneas más no se han contado");
    }
}

void ReportReader::fileProblem(std::string_view what) { report_.problems.push_back(file_ + ": " + std::string(what)); }

void ReportReader::problem(std::string_view what)
{
    if (++problems_ <= report_limits::maxProblemsPerFile) {
        report_.problems.push_back(file_ + ":" + std::to_string(lineNumber_) + ": " + std::string(what));
    }
}

void ReportReader::readLine(std::string_view line)
{
    ++lineNumber_;
    if (skipFile_) {
        return;
    }
    if (lineNumber_ == 1 && line.substr(0, byteOrderMark.size()) == byteOrderMark) {
        line.remove_prefix(byteOrderMark.size());  // as spreadsheets save CSV
    }
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (overlong_) {
        problem("línea no válida: es demasiado larga");
        if (lineNumber_ == 1) {
            skipFile_ = true;
        }
        return;
    }
    if (lineNumber_ == 1) {
        firstRelease_ = line == firstReleaseHeader.substr(0, firstReleaseHeader.size() - 1);
        if (!firstRelease_ && line != resultsHeader.substr(0, resultsHeader.size() - 1)) {
            problem("no es la cabecera de un fichero de resultados");
            skipFile_ = true;
        }
        return;
    }
    if (line.empty()) {
        return;
    }
    std::vector<std::string>& fields = fields_;
    if (!csvFields(line, fields) || fields.size() != (firstRelease_ ? 5U : 10U)) {
        problem("línea no válida: no tiene los campos de las demás");
        return;
    }
    struct Number {
        const char* column;
        std::size_t field;
        std::int64_t most;
        std::int64_t value = 0;
    };
    using report_limits::maxCount;
    using report_limits::maxSeconds;
    std::vector<Number> numbers;
    std::string pupil(unnamedPupil);
    const ReportExercise* exercise = nullptr;
    if (firstRelease_) {
        exercise = findByNames(catalogue_, csvText(fields[1]), csvText(fields[2]));
        numbers = {{"errores", 3, maxCount}, {"saltos", 4, maxCount}};
    } else {
        if (const std::string name = printable(csvText(fields[2])); !name.empty()) {
            pupil = name;
        }
        exercise = findByIdentifier(catalogue_, fields[3]);
        numbers = {{"paginas", 6, maxCount}, {"errores", 7, maxCount}, {"saltos", 8, maxCount},
                   {"segundos", 9, maxSeconds}};
    }
    if (exercise == nullptr) {
        problem("línea no válida: el ejercicio no es de este programa");
        return;
    }
    for (Number& n : numbers) {
        const NumberRead read = readCount(fields[n.field], n.most, n.value);
        if (read != NumberRead::number) {
            problem(std::string("la columna «") + n.column + "» " +
                    (read == NumberRead::notANumber ? std::string("no es un número")
                                                    : "pasa de " + std::to_string(n.most)));
            return;
        }
    }
    const std::int64_t errors = numbers[firstRelease_ ? 0 : 1].value;
    const std::int64_t skips = numbers[firstRelease_ ? 1 : 2].value;
    const std::int64_t seconds = firstRelease_ ? 0 : numbers[3].value;
    // The date as the line writes it; both forms sort in time order.
    count(report_.pupils[pupil][exercise->identifier], printable(fields[firstRelease_ ? 0 : 1]), errors, skips,
          seconds);
}

Report buildReport(const std::vector<ReportSource>& sources, const std::vector<ReportExercise>& catalogue)
{
    ReportReader reader(catalogue);
    for (const ReportSource& source : sources) {
        reader.beginFile(source.name);
        reader.feed(source.text);
        reader.endFile();
    }
    return reader.report();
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
        std::int64_t total = 0;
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
