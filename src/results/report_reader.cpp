#include "results/report_reader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "console/utf8.hpp"
#include "results/csv.hpp"
#include "results/results_line.hpp"

namespace torvane {

namespace {

constexpr std::string_view unnamedPupil = "(sin nombre)";

// What the report says of the lines it does not count, in each language.
struct ProblemTexts {
    std::string_view moreLines;       // after the count of the problems not listed
    std::string_view oneMoreLine;     // the same after a count of one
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
    " línea más no se ha contado",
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
    " more line was not counted",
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

const CatalogueEntry* findByNames(const Catalogue& catalogue, std::string_view family, std::string_view name)
{
    const auto found = std::find_if(catalogue.begin(), catalogue.end(), [&](const CatalogueEntry& exercise) {
        return folded(exercise.family) == folded(family) && folded(exercise.exercise) == folded(name);
    });
    return found == catalogue.end() ? nullptr : &*found;
}

// Which of two runs is the better: a run that reached its score line over
// one left before it, a run done over one skipped through, then the higher
// score (as the LMS package gives it), then the fewest errors, then the
// fewest skipped pages.
bool better(const Run& a, const Run& b)
{
    if (a.unfinished != b.unfinished) {
        return !a.unfinished;
    }
    if (a.skippedThrough() != b.skippedThrough()) {
        return !a.skippedThrough();
    }
    if (a.score() != b.score()) {
        return a.score() > b.score();
    }
    return a.errors != b.errors ? a.errors < b.errors : a.skippedPages < b.skippedPages;
}

void count(ExerciseSummary& summary, const Run& run)
{
    const bool first = summary.times++ == 0;
    summary.skippedTimes += run.skippedThrough() && !run.unfinished ? 1 : 0;
    summary.unfinishedTimes += run.unfinished ? 1 : 0;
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
    summary.pages += run.pages;
    summary.errors += run.errors;
    summary.skippedPages += run.skippedPages;
}

// FNV-1a, 64 bits: a run's fingerprint for telling repeated lines apart,
// over its texts and its figures; never 0.
std::uint64_t fingerprint(std::initializer_list<std::string_view> texts, std::initializer_list<std::int64_t> figures)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 0x100000001b3ULL; };
    for (const std::string_view text : texts) {
        for (const char c : text) {
            mix(static_cast<unsigned char>(c));
        }
        mix(0xFF);  // no two lists of texts run together: 0xFF is never in UTF-8
    }
    for (const std::int64_t figure : figures) {
        for (int shift = 0; shift < 64; shift += 8) {
            mix(static_cast<unsigned char>(static_cast<std::uint64_t>(figure) >> shift));
        }
    }
    // The top bits choose the set's table: mixed once more, so that every
    // byte reaches them.
    hash ^= hash >> 29;
    hash *= 0xbf58476d1ce4e5b9ULL;
    hash ^= hash >> 32;
    return hash == 0 ? 1 : hash;
}

// The column's name in the first line of each form of file.
struct Number {
    const char* column;
    std::size_t field;
    std::int64_t most;
    std::int64_t value = 0;
};

}  // namespace

std::string_view report_limits::fileTooLarge(Language language)
{
    return language == Language::english ? "it is over 256 MB, more than any class keeps; it was not read"
                                         : "pasa de 256 MB, más de lo que guarda ninguna clase; no se ha leído";
}

const CatalogueEntry* findExercise(const Catalogue& catalogue, std::string_view identifier)
{
    const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                    [&](const CatalogueEntry& exercise) { return exercise.identifier == identifier; });
    return found == catalogue.end() ? nullptr : &*found;
}

bool startsWithDay(std::string_view text)
{
    const auto digits = [&](std::size_t at, std::size_t count) {
        return text.size() >= at + count &&
               std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at),
                           text.begin() + static_cast<std::ptrdiff_t>(at + count),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(0, 4) || !digits(5, 2) || !digits(8, 2) || text[4] != '-' || text[7] != '-') {
        return false;
    }
    const int year = std::stoi(std::string(text.substr(0, 4)));
    const int month = std::stoi(std::string(text.substr(5, 2)));
    const int day = std::stoi(std::string(text.substr(8, 2)));
    constexpr int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 &&
           day <= (month == 2 && !leap ? 28 : monthDays[month - 1]);
}

bool startsWithDateTime(std::string_view text)
{
    const auto two = [&](std::size_t at, int most) {
        return text[at] >= '0' && text[at] <= '9' && text[at + 1] >= '0' && text[at + 1] <= '9' &&
               (text[at] - '0') * 10 + (text[at + 1] - '0') <= most;
    };
    return text.size() >= 19 && startsWithDay(text) && text[10] == 'T' && text[13] == ':' && text[16] == ':' &&
           two(11, 23) && two(14, 59) && two(17, 59);
}

ExerciseState ExerciseSummary::state() const
{
    if (times == 0) {
        return ExerciseState::notDone;
    }
    if (best.unfinished) {
        return ExerciseState::unfinished;
    }
    if (best.skippedThrough()) {
        return ExerciseState::skippedThrough;
    }
    return best.errors == 0 && best.skippedPages == 0 ? ExerciseState::clean : ExerciseState::withMistakes;
}

std::string_view ExerciseSummary::mark() const { return gridMark(state(), best.score()); }

ReportReader::ReportReader(const Catalogue& catalogue, bool keepRuns, Language language)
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
        const std::size_t more = problems_ - report_limits::maxProblemsPerFile;
        const ProblemTexts& texts = problemTexts(language_);
        report_.problems.push_back(file_ + ": " + std::to_string(more) +
                                   std::string(more == 1 ? texts.oneMoreLine : texts.moreLines));
    }
}

void ReportReader::fileProblem(std::string_view what) { report_.problems.push_back(file_ + ": " + std::string(what)); }

void ReportReader::problem(std::string_view what)
{
    if (++problems_ <= report_limits::maxProblemsPerFile) {
        report_.problems.push_back(file_ + ":" + std::to_string(lineNumber_) + ": " + std::string(what));
    }
}

std::size_t ReportReader::pupilOf(const std::string& name)
{
    if (!readPupils_.empty() && name == lastName_) {
        ++readPupils_[lastPupil_].names[name];
        return lastPupil_;
    }
    const std::string key = name == unnamedPupil ? std::string() : safeFileName(name);
    const auto [found, added] = pupilByKey_.try_emplace(key, readPupils_.size());
    if (added) {
        readPupils_.push_back({key, {}, {}});
    }
    ++readPupils_[found->second].names[name];
    lastName_ = name;
    lastPupil_ = found->second;
    return lastPupil_;
}

const Report& ReportReader::report() const
{
    if (named_) {
        return report_;
    }
    named_ = true;
    std::vector<const std::string*> shownAs;
    shownAs.reserve(readPupils_.size());
    report_.pupils.clear();
    for (const ReadPupil& pupil : readPupils_) {
        const std::string* best = nullptr;
        std::int64_t most = 0;
        for (const auto& [name, times] : pupil.names) {
            if (times > most || (times == most && spanishBefore(name, *best))) {
                best = &name;
                most = times;
            }
        }
        shownAs.push_back(best);
        report_.pupils.emplace(*best, pupil.exercises);
    }
    for (std::size_t r = 0; r < report_.runs.size(); ++r) {
        report_.runs[r].pupil = *shownAs[runPupils_[r]];
    }
    return report_;
}

bool ReportReader::firstTimeSeen(const std::string& pupil, const std::string& identifier, const Run& run)
{
    return seen_.insert(fingerprint({pupil, identifier, run.order},
                                    {run.pages, run.errors, run.skippedPages, run.seconds, run.unfinished ? 1 : 0}));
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
    // A run left before its end has one field more (results_line.hpp).
    if (!csvFields(line, fields, std::string_view(&separator_, 1)) ||
        !(fields.size() == (firstRelease_ ? 5U : 10U) ||
          (!firstRelease_ && fields.size() == 11U && fields[10] == unfinishedField))) {
        problem(problemTexts(language_).otherFields);
        return;
    }
    using report_limits::maxCount;
    using report_limits::maxSeconds;
    std::vector<Number> numbers;
    std::string pupil(unnamedPupil);
    const CatalogueEntry* exercise = nullptr;
    if (firstRelease_) {
        exercise = findByNames(catalogue_, csvText(fields[1]), csvText(fields[2]));
        numbers = {{"errores", 3, maxCount}, {"saltos", 4, maxCount}};
    } else {
        if (std::string name = collapsedBlanks(printable(csvText(fields[2]))); !name.empty()) {
            pupil = std::move(name);
        }
        exercise = findExercise(catalogue_, fields[3]);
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
        run.skippedPages = numbers[1].value;
    } else {
        run.pages = numbers[0].value;
        run.errors = numbers[1].value;
        run.skippedPages = numbers[2].value;
        run.seconds = numbers[3].value;
        run.unfinished = fields.size() == 11U;
    }
    const std::size_t whose = pupilOf(pupil);
    if (!firstTimeSeen(readPupils_[whose].key, exercise->identifier, run)) {
        ++report_.repeatedLines;
        return;
    }
    named_ = false;
    count(readPupils_[whose].exercises[exercise->identifier], run);
    if (keepRuns_) {
        report_.runs.push_back({{}, exercise->identifier, run});
        runPupils_.push_back(static_cast<std::uint32_t>(whose));
    }
    // The days covered, from the runs whose date is one.
    if (startsWithDay(run.order)) {
        const std::string dayOfRun = run.order.substr(0, 10);
        if (report_.firstDay.empty() || dayOfRun < report_.firstDay) {
            report_.firstDay = dayOfRun;
        }
        if (dayOfRun > report_.lastDay) {
            report_.lastDay = dayOfRun;
        }
    }
}

Report buildReport(const std::vector<ReportSource>& sources, const Catalogue& catalogue)
{
    ReportReader reader(catalogue);
    for (const ReportSource& source : sources) {
        reader.beginFile(source.name);
        reader.feed(source.text);
        reader.endFile();
    }
    return reader.report();
}

}  // namespace torvane
