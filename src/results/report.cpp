#include "results/report.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/main_menu.hpp"
#include "console/cp437.hpp"
#include "console/utf8.hpp"
#include "results/results_line.hpp"

namespace torvane {

namespace {

constexpr std::string_view unnamedPupil = "(sin nombre)";

// What the report says of the lines it does not count, in each language.
struct ProblemTexts {
    std::string_view moreLines;       // after the count of the problems not listed
    std::string_view tooLong;
    std::string_view notAHeader;
    std::string_view otherFields;
    std::string_view notOurs;
    std::string_view column;          // before the column's name
    std::string_view notANumber;      // after it
    std::string_view over;            // after it, before the bound
    std::string_view openQuote;
    std::string_view closeQuote;
};
constexpr ProblemTexts spanishProblems{
    " líneas más no se han contado",
    "línea no válida: es demasiado larga",
    "no es la cabecera de un fichero de resultados",
    "línea no válida: no tiene los campos de las demás",
    "línea no válida: el ejercicio no es de este programa",
    "la columna ",
    " no es un número",
    " pasa de ",
    "«",
    "»",
};
constexpr ProblemTexts englishProblems{
    " more lines were not counted",
    "bad line: it is too long",
    "it is not the header of a results file",
    "bad line: its fields are not those of the others",
    "bad line: the exercise is not one of this program's",
    "the column ",
    " is not a number",
    " is over ",
    "'",
    "'",
};

const ProblemTexts& problemTexts(Language language)
{
    return language == Language::english ? englishProblems : spanishProblems;
}
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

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

// "2025-03-14..." as a Spanish teacher writes the day, "14/03/2025"; a date
// in no such form as it stands, cut to the column.
std::string day(std::string_view date)
{
    const bool iso = date.size() >= 10 && date[4] == '-' && date[7] == '-' &&
                     std::all_of(date.begin(), date.begin() + 10, [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    if (!iso) {
        return std::string(utf8Prefix(date, 10));
    }
    return std::string(date.substr(8, 2)) + "/" + std::string(date.substr(5, 2)) + "/" + std::string(date.substr(0, 4));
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

// Which of two runs is the better: a run done over one skipped through,
// then the higher score (as the LMS package gives it), then the fewest
// errors, then the fewest skipped pages.
bool better(const Run& a, const Run& b)
{
    if (a.skippedThrough() != b.skippedThrough()) {
        return !a.skippedThrough();
    }
    if (a.score() != b.score()) {
        return a.score() > b.score();
    }
    return a.errors != b.errors ? a.errors < b.errors : a.skips < b.skips;
}

void count(ExerciseSummary& summary, const Run& run)
{
    const bool first = summary.times++ == 0;
    summary.skippedTimes += run.skippedThrough() ? 1 : 0;
    if (first || run.order < summary.first.order) {
        summary.first = run;
    }
    if (first || run.order >= summary.last.order) {
        summary.last = run;
    }
    if (first || better(run, summary.best)) {
        summary.best = run;
    }
    summary.seconds += run.seconds;
}

// FNV-1a, 64 bits: a run's fingerprint for telling repeated lines apart.
std::uint64_t fingerprint(std::initializer_list<std::string_view> parts)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const std::string_view part : parts) {
        for (const char c : part) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        }
        hash = (hash ^ 0xFFU) * 0x100000001b3ULL;  // no two lists of parts run together
    }
    return hash == 0 ? 1 : hash;
}

// The column's name in the first line of each form of file.
struct Number {
    const char* column;
    std::size_t field;
    std::int64_t most;
    std::int64_t value = 0;
};

// The family's name at the head of its columns of the class grid.
struct FamilyHeading {
    std::string_view identifier;
    std::string_view heading;
};
constexpr FamilyHeading familyHeadings[] = {
    {"ortografia", "Ortografía"},
    {"semantica", "Semántica"},
    {"operaciones", "Operaciones"},
    {"logica", "Lógica"},
};

std::string_view familyOf(std::string_view identifier) { return identifier.substr(0, identifier.find('-')); }

std::string_view headingOf(std::string_view family)
{
    for (const FamilyHeading& known : familyHeadings) {
        if (known.identifier == family) {
            return known.heading;
        }
    }
    return family;
}

// One mark a cell of the class grid, and what it means.
std::string_view markOf(ExerciseState state)
{
    switch (state) {
    case ExerciseState::notDone: return "·";
    case ExerciseState::skippedThrough: return "s";
    case ExerciseState::withMistakes: return "e";
    case ExerciseState::clean: return "✓";
    }
    return "?";
}

// Done: gone through with a page not skipped. An exercise only skipped
// through is still to do, as one never started is.
bool isDone(ExerciseState state) { return state == ExerciseState::clean || state == ExerciseState::withMistakes; }

using PupilExercises = std::map<std::string, ExerciseSummary>;

ExerciseState stateOf(const PupilExercises& exercises, const std::string& identifier)
{
    const auto found = exercises.find(identifier);
    return found == exercises.end() ? ExerciseState::notDone : found->second.state();
}

std::size_t exercisesDone(const PupilExercises& exercises)
{
    return static_cast<std::size_t>(std::count_if(
        exercises.begin(), exercises.end(), [](const auto& exercise) { return isDone(exercise.second.state()); }));
}

// Windows-1252's bytes 0x80 to 0x9F (0 where it has none); above them it is Latin-1.
constexpr char32_t windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

}  // namespace

int Run::score() const
{
    if (pages <= 0) {
        return 0;
    }
    const auto share = static_cast<std::int64_t>(std::lround(100.0 * static_cast<double>(pages - skips) / pages));
    return static_cast<int>(std::max<std::int64_t>(0, share - 10 * errors));
}

ExerciseState ExerciseSummary::state() const
{
    if (times == 0) {
        return ExerciseState::notDone;
    }
    if (best.skippedThrough()) {
        return ExerciseState::skippedThrough;
    }
    return best.errors == 0 && best.skips == 0 ? ExerciseState::clean : ExerciseState::withMistakes;
}

std::string_view stateWord(ExerciseState state)
{
    switch (state) {
    case ExerciseState::notDone: return "sin hacer";
    case ExerciseState::skippedThrough: return "saltado";
    case ExerciseState::withMistakes: return "con errores o saltos";
    case ExerciseState::clean: return "sin errores ni saltos";
    }
    return "";
}

bool csvFields(std::string_view line, std::vector<std::string>& fields, char separator)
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
        } else if (c == separator) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return !quoted;
}

std::string windows1252ToUtf8(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t code = byte < 0x80 ? byte : byte < 0xA0 ? windows1252High[byte - 0x80] : byte;
        appendUtf8(out, code == 0 ? U'?' : code);
    }
    return out;
}

std::vector<ReportExercise> reportCatalogue()
{
    std::vector<ReportExercise> catalogue;
    for (const CatalogueEntry& entry : exerciseCatalogue()) {
        catalogue.push_back({entry.identifier, plainSpanish(entry.family), plainSpanish(entry.exercise)});
    }
    return catalogue;
}

ReportReader::ReportReader(const std::vector<ReportExercise>& catalogue, bool keepRuns, Language language)
    : catalogue_(catalogue), keepRuns_(keepRuns), language_(language)
{
}

void ReportReader::beginFile(std::string_view name)
{
    file_ = printable(name);
    report_.files.push_back(file_);
    pending_.clear();
    overlong_ = false;
    lineNumber_ = 0;
    firstRelease_ = false;
    skipFile_ = false;
    problems_ = 0;
    separator_ = ',';
    windows1252_ = false;
    encodingKnown_ = false;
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
                                   std::string(problemTexts(language_).moreLines));
    }
}

void ReportReader::fileProblem(std::string_view what) { report_.problems.push_back(file_ + ": " + std::string(what)); }

void ReportReader::problem(std::string_view what)
{
    if (++problems_ <= report_limits::maxProblemsPerFile) {
        report_.problems.push_back(file_ + ":" + std::to_string(lineNumber_) + ": " + std::string(what));
    }
}

bool ReportReader::firstTimeSeen(const std::string& pupil, const std::string& identifier, const Run& run)
{
    const std::uint64_t key =
        fingerprint({pupil, identifier, run.order, std::to_string(run.pages), std::to_string(run.errors),
                     std::to_string(run.skips), std::to_string(run.seconds)});
    if ((seenCount_ + 1) * 4 > seen_.size() * 3) {
        std::vector<std::uint64_t> grown(std::max<std::size_t>(1024, seen_.size() * 2), 0);
        for (const std::uint64_t old : seen_) {
            if (old != 0) {
                std::size_t at = old & (grown.size() - 1);
                while (grown[at] != 0) {
                    at = (at + 1) & (grown.size() - 1);
                }
                grown[at] = old;
            }
        }
        seen_ = std::move(grown);
    }
    std::size_t at = key & (seen_.size() - 1);
    while (seen_[at] != 0) {
        if (seen_[at] == key) {
            return false;
        }
        at = (at + 1) & (seen_.size() - 1);
    }
    seen_[at] = key;
    ++seenCount_;
    return true;
}

void ReportReader::readLine(std::string_view raw)
{
    ++lineNumber_;
    if (skipFile_) {
        return;
    }
    if (lineNumber_ == 1 && raw.substr(0, byteOrderMark.size()) == byteOrderMark) {
        raw.remove_prefix(byteOrderMark.size());  // as spreadsheets save CSV
    }
    if (!raw.empty() && raw.back() == '\r') {
        raw.remove_suffix(1);
    }
    if (overlong_) {
        problem(problemTexts(language_).tooLong);
        if (lineNumber_ == 1) {
            skipFile_ = true;
        }
        return;
    }
    // The file's encoding, from its first line beyond ASCII: UTF-8 as the
    // program writes, or Windows-1252, as a Spanish spreadsheet saves "CSV".
    std::string recoded;
    if (!encodingKnown_ && std::any_of(raw.begin(), raw.end(), [](char c) { return (c & 0x80) != 0; })) {
        encodingKnown_ = true;
        windows1252_ = !isValidUtf8(raw);
    }
    if (windows1252_) {
        recoded = windows1252ToUtf8(raw);
        raw = recoded;
    }
    const std::string_view line = raw;
    if (lineNumber_ == 1) {
        // The header tells the columns, and the separator a spreadsheet used.
        const std::string_view current = resultsHeader.substr(0, resultsHeader.size() - 1);
        const std::string_view first = firstReleaseHeader.substr(0, firstReleaseHeader.size() - 1);
        for (const char separator : {',', ';', '\t'}) {
            std::string header(line);
            std::replace(header.begin(), header.end(), separator, ',');
            if (separator != ',' && header == std::string(line)) {
                continue;
            }
            if (header == current || header == first) {
                separator_ = separator;
                firstRelease_ = header == first;
                return;
            }
        }
        problem(problemTexts(language_).notAHeader);
        skipFile_ = true;
        return;
    }
    if (line.empty()) {
        return;
    }
    std::vector<std::string>& fields = fields_;
    if (!csvFields(line, fields, separator_) || fields.size() != (firstRelease_ ? 5U : 10U)) {
        problem(problemTexts(language_).otherFields);
        return;
    }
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
        problem(problemTexts(language_).notOurs);
        return;
    }
    for (Number& n : numbers) {
        const NumberRead read = readCount(fields[n.field], n.most, n.value);
        if (read != NumberRead::number) {
            const ProblemTexts& say = problemTexts(language_);
            problem(std::string(say.column) + std::string(say.openQuote) + n.column + std::string(say.closeQuote) +
                    (read == NumberRead::notANumber ? std::string(say.notANumber)
                                                    : std::string(say.over) + std::to_string(n.most)));
            return;
        }
    }
    Run run;
    run.when = printable(fields[0]);
    run.order = printable(fields[firstRelease_ ? 0 : 1]);
    if (firstRelease_) {
        run.errors = numbers[0].value;
        run.skips = numbers[1].value;
    } else {
        run.pages = numbers[0].value;
        run.errors = numbers[1].value;
        run.skips = numbers[2].value;
        run.seconds = numbers[3].value;
    }
    if (!firstTimeSeen(pupil, exercise->identifier, run)) {
        ++report_.repeatedLines;
        return;
    }
    count(report_.pupils[pupil][exercise->identifier], run);
    if (keepRuns_) {
        report_.runs.push_back({pupil, exercise->identifier, run});
    }
    // Its first ten characters, never a character cut in two.
    const std::string dayOfRun(utf8Prefix(run.order, 10));
    if (report_.firstDay.empty() || dayOfRun < report_.firstDay) {
        report_.firstDay = dayOfRun;
    }
    if (dayOfRun > report_.lastDay) {
        report_.lastDay = dayOfRun;
    }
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

std::string reportGrid(const Report& report, const std::vector<ReportExercise>& catalogue)
{
    constexpr std::size_t nameCells = 19;
    std::string families = fitted("", nameCells + 1);
    std::string numbers = fitted("Alumno", nameCells + 1);
    std::string_view family;
    int number = 0;
    for (const ReportExercise& exercise : catalogue) {
        if (familyOf(exercise.identifier) != family) {
            family = familyOf(exercise.identifier);
            number = 0;
            const std::size_t width = static_cast<std::size_t>(std::count_if(catalogue.begin(), catalogue.end(),
                [&](const ReportExercise& e) { return familyOf(e.identifier) == family; }));
            if (&exercise != &catalogue.front()) {
                families += " ";
                numbers += " ";
            }
            families += fitted(headingOf(family), 2 * width);
        }
        numbers += std::to_string(++number % 10) + " ";
    }
    const auto trimmed = [](std::string line) {
        line.erase(line.find_last_not_of(' ') + 1);
        return line + "\n";
    };
    std::string out = trimmed(families) + trimmed(numbers);
    for (const auto& [pupil, exercises] : report.pupils) {
        std::string row = fitted(pupil, nameCells) + " ";
        family = {};
        for (const ReportExercise& exercise : catalogue) {
            if (familyOf(exercise.identifier) != family) {
                if (!family.empty()) {
                    row += " ";
                }
                family = familyOf(exercise.identifier);
            }
            const auto done = exercises.find(exercise.identifier);
            row += std::string(markOf(done == exercises.end() ? ExerciseState::notDone : done->second.state())) + " ";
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
    std::vector<std::string> lines{"Informe de la clase: " + std::to_string(pupils) +
                                   (pupils == 1 ? " alumno" : " alumnos") + ", del " + day(report.firstDay) + " al " +
                                   day(report.lastDay)};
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
        if (width > 0 && utf8Characters(files) + utf8Characters(item) > width) {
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

std::string reportText(const Report& report, const std::vector<ReportExercise>& catalogue)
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
        return " " + fitted(label, 7) + " " + fitted(day(run.when), 10) + rightAligned(std::to_string(run.errors), 9) +
               rightAligned(std::to_string(run.skips), 7) +
               rightAligned(run.pages > 0 ? std::to_string(run.pages) : std::string("-"), 8) + "\n";
    };
    for (const auto& [pupil, exercises] : report.pupils) {
        out += "Alumno: " + pupil + " (ha hecho " + std::to_string(exercisesDone(exercises)) + " de " +
               std::to_string(catalogue.size()) + " ejercicios)\n\n" + columns;
        std::int64_t total = 0;
        for (const ReportExercise& exercise : catalogue) {
            const auto found = exercises.find(exercise.identifier);
            if (found == exercises.end()) {
                continue;
            }
            const ExerciseSummary& summary = found->second;
            total += summary.seconds;
            const std::string times =
                summary.state() == ExerciseState::skippedThrough ? "saltado" : std::to_string(summary.times);
            const std::string head = fitted(exercise.name, nameCells) + rightAligned(times, 7);
            const std::string blank(utf8Characters(head), ' ');
            if (summary.times == 1) {
                out += head + runRow("única", summary.first);
                continue;
            }
            out += head + runRow("primera", summary.first);
            out += blank + runRow("última", summary.last);
            out += blank + runRow("mejor", summary.best);
        }
        out += "Tiempo en total: " + duration(total) + " (minutos:segundos).\n";
        // What is still to do, family by family; an exercise only skipped
        // through is still to do.
        std::string_view family;
        std::string line;
        std::size_t left = 0;
        std::string list;
        for (const ReportExercise& exercise : catalogue) {
            const ExerciseState state = stateOf(exercises, exercise.identifier);
            if (isDone(state)) {
                continue;
            }
            ++left;
            if (familyOf(exercise.identifier) != family) {
                if (!line.empty()) {
                    list += line + ".\n";
                }
                family = familyOf(exercise.identifier);
                line = "  " + std::string(headingOf(family)) + ":";
            } else {
                line += ";";
            }
            // Semicolons between them, since some names hold commas.
            const std::string item =
                " " + exercise.name + (state == ExerciseState::skippedThrough ? " (saltado)" : "");
            if (utf8Characters(line) + utf8Characters(item) + 1 > 80) {
                list += line + "\n";
                line = "   ";
            }
            line += item;
        }
        if (!line.empty()) {
            list += line + ".\n";
        }
        out += left == 0 ? "Ha hecho todos los ejercicios.\n" : "Sin hacer (" + std::to_string(left) + "):\n" + list;
        out += "\n";
    }
    return out;
}

std::string reportCsv(const Report& report, const std::vector<ReportExercise>& catalogue)
{
    std::string out =
        "alumno,ejercicio_id,familia,ejercicio,estado,veces,veces_saltado,"
        "primera_fecha,primeras_paginas,primeros_errores,primeros_saltos,"
        "ultima_fecha,ultimas_paginas,ultimos_errores,ultimos_saltos,"
        "mejor_fecha,mejores_paginas,mejores_errores,mejores_saltos,mejor_nota,segundos\n";
    const auto run = [](const Run& r) {
        return csvField(r.when) + "," + std::to_string(r.pages) + "," + std::to_string(r.errors) + "," +
               std::to_string(r.skips) + ",";
    };
    for (const auto& [pupil, exercises] : report.pupils) {
        for (const ReportExercise& exercise : catalogue) {
            const auto done = exercises.find(exercise.identifier);
            const ExerciseSummary summary = done == exercises.end() ? ExerciseSummary{} : done->second;
            out += csvField(pupil) + "," + csvField(exercise.identifier) + "," + csvField(exercise.family) + "," +
                   csvField(exercise.name) + "," + csvField(stateWord(summary.state())) + "," +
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
// start of the field (the first release's lines add their offset).
SheetCell dateTime(std::string_view when)
{
    const bool form = when.size() >= 19 && when[4] == '-' && when[7] == '-' && when[10] == 'T' && when[13] == ':' &&
                      when[16] == ':';
    return form ? SheetCell{SheetCell::Kind::dateTime, std::string(when.substr(0, 19)), 0} : text(when);
}

std::string jsonString(std::string_view value)
{
    std::string out = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::vector<Sheet> reportSheets(const Report& report, const std::vector<ReportExercise>& catalogue)
{
    std::vector<Sheet> sheets(3);
    const auto exerciseColumns = [&](std::vector<SheetCell>& heading) {
        for (const ReportExercise& exercise : catalogue) {
            heading.push_back(text(exercise.name));
        }
    };

    // The class grid: each pupil's best run of each exercise, in words.
    Sheet& grid = sheets[0];
    grid.name = "Clase";
    grid.rows.push_back({text("Alumno")});
    exerciseColumns(grid.rows.back());
    grid.widths.assign(catalogue.size() + 1, 14);
    grid.widths[0] = 24;
    for (const auto& [pupil, exercises] : report.pupils) {
        std::vector<SheetCell> row{text(pupil)};
        for (const ReportExercise& exercise : catalogue) {
            const auto found = exercises.find(exercise.identifier);
            row.push_back(text(stateWord(found == exercises.end() ? ExerciseState::notDone : found->second.state())));
        }
        grid.rows.push_back(std::move(row));
    }

    // Every run counted, in time order.
    Sheet& runs = sheets[1];
    runs.name = "Veces";
    runs.rows.push_back({text("Alumno"), text("Identificador"), text("Familia"), text("Ejercicio"), text("Fecha"),
                         text("Páginas"), text("Errores"), text("Saltos"), text("Segundos"), text("Nota")});
    runs.widths = {24, 14, 26, 34, 18, 9, 9, 9, 10, 7};
    std::vector<const PupilRun*> inOrder;
    for (const PupilRun& run : report.runs) {
        inOrder.push_back(&run);
    }
    std::stable_sort(inOrder.begin(), inOrder.end(), [](const PupilRun* a, const PupilRun* b) {
        return a->pupil != b->pupil ? a->pupil < b->pupil : a->run.order < b->run.order;
    });
    for (const PupilRun* pupilRun : inOrder) {
        const ReportExercise* exercise = findByIdentifier(catalogue, pupilRun->identifier);
        const Run& run = pupilRun->run;
        runs.rows.push_back({text(pupilRun->pupil), text(pupilRun->identifier), text(exercise ? exercise->family : ""),
                             text(exercise ? exercise->name : ""), dateTime(run.when),
                             number(static_cast<double>(run.pages)), number(static_cast<double>(run.errors)),
                             number(static_cast<double>(run.skips)), number(static_cast<double>(run.seconds)),
                             number(run.score())});
    }

    // The gradebook: the best score of each exercise done.
    Sheet& grades = sheets[2];
    grades.name = "Notas";
    grades.rows.push_back({text("Alumno")});
    exerciseColumns(grades.rows.back());
    grades.rows.back().push_back(text("Media de los 28"));
    grades.widths.assign(catalogue.size() + 2, 12);
    grades.widths[0] = 24;
    for (const auto& [pupil, exercises] : report.pupils) {
        std::vector<SheetCell> row{text(pupil)};
        double sum = 0;
        for (const ReportExercise& exercise : catalogue) {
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
        grades.rows.push_back(std::move(row));
    }
    return sheets;
}

std::string sheetsJson(const std::vector<Sheet>& sheets)
{
    std::string out = "[";
    for (const Sheet& sheet : sheets) {
        out += (&sheet == &sheets.front() ? "" : ",") + std::string("{\"name\":") + jsonString(sheet.name) +
               ",\"widths\":[";
        for (std::size_t i = 0; i < sheet.widths.size(); ++i) {
            out += (i == 0 ? "" : ",") + std::to_string(static_cast<int>(sheet.widths[i]));
        }
        out += "],\"rows\":[";
        for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
            out += r == 0 ? "[" : ",[";
            for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const SheetCell& cell = sheet.rows[r][c];
                out += c == 0 ? "" : ",";
                switch (cell.kind) {
                case SheetCell::Kind::empty: out += "null"; break;
                case SheetCell::Kind::text: out += jsonString(cell.text); break;
                case SheetCell::Kind::number: out += std::to_string(static_cast<long long>(cell.number)); break;
                case SheetCell::Kind::dateTime: out += "{\"date\":" + jsonString(cell.text) + "}"; break;
                }
            }
            out += "]";
        }
        out += "]}";
    }
    return out + "]";
}

std::string summaryJson(const Report& report)
{
    std::string heading;
    for (const std::string& line : classHeading(report, 0)) {
        heading += (heading.empty() ? "" : ",") + jsonString(line);
    }
    std::string marks;
    for (const ExerciseState state :
         {ExerciseState::clean, ExerciseState::withMistakes, ExerciseState::skippedThrough, ExerciseState::notDone}) {
        marks += (marks.empty() ? "" : ",") + jsonString(stateWord(state)) + ":" + jsonString(markOf(state));
    }
    return "{\"heading\":[" + heading + "],\"marks\":{" + marks + "}}";
}

std::string pupilsJson(const Report& report, const std::vector<ReportExercise>& catalogue)
{
    const auto run = [](const Run& r) {
        return "{\"day\":" + jsonString(day(r.when)) + ",\"errors\":" + std::to_string(r.errors) +
               ",\"skips\":" + std::to_string(r.skips) + ",\"pages\":" + std::to_string(r.pages) + "}";
    };
    std::string out = "[";
    for (const auto& [pupil, exercises] : report.pupils) {
        std::string rows;
        std::string left;
        std::size_t leftCount = 0;
        std::int64_t seconds = 0;
        for (const ReportExercise& exercise : catalogue) {
            static const ExerciseSummary notStarted;
            const auto found = exercises.find(exercise.identifier);
            const ExerciseSummary& summary = found == exercises.end() ? notStarted : found->second;
            const ExerciseState state = summary.state();
            rows += (rows.empty() ? "{" : ",{") + std::string("\"id\":") + jsonString(exercise.identifier) +
                    ",\"family\":" + jsonString(exercise.family) +
                    ",\"heading\":" + jsonString(headingOf(familyOf(exercise.identifier))) +
                    ",\"name\":" + jsonString(exercise.name) + ",\"state\":" + jsonString(stateWord(state)) +
                    ",\"mark\":" + jsonString(markOf(state)) + ",\"done\":" + (isDone(state) ? "true" : "false") +
                    ",\"times\":" + std::to_string(summary.times);
            if (summary.times > 0) {
                rows += ",\"timesShown\":" +
                        jsonString(state == ExerciseState::skippedThrough ? "saltado" : std::to_string(summary.times)) +
                        ",\"first\":" + run(summary.first) + ",\"last\":" + run(summary.last) +
                        ",\"score\":" + std::to_string(summary.best.score()) +
                        ",\"time\":" + jsonString(duration(summary.seconds));
            }
            rows += "}";
            seconds += summary.seconds;
            if (!isDone(state)) {
                // Semicolons between them, since some names hold commas.
                left += (leftCount++ == 0 ? "" : "; ") + exercise.name +
                        (state == ExerciseState::skippedThrough ? " (saltado)" : "");
            }
        }
        const std::string done = "Ha hecho " + std::to_string(exercisesDone(exercises)) + " de " +
                                 std::to_string(catalogue.size()) + " ejercicios.";
        const std::string toDo = leftCount == 0 ? std::string("Ha hecho todos los ejercicios.")
                                                : "Sin hacer (" + std::to_string(leftCount) + "): " + left + ".";
        out += (out.size() == 1 ? "{" : ",{") + std::string("\"name\":") + jsonString(pupil) +
               ",\"done\":" + jsonString(done) + ",\"left\":" + jsonString(toDo) +
               ",\"time\":" + jsonString(duration(seconds)) + ",\"exercises\":[" + rows + "]}";
    }
    return out + "]";
}

}  // namespace torvane
