#include "results/report_reader.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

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

// A count or a number of seconds: decimal digits alone, from 0 to `most`
// (far below the 64 bits it is read in: once past it, digits are only
// checked).
NumberRead readCount(std::string_view text, std::int64_t most, std::int64_t& value)
{
    if (text.empty()) {
        return NumberRead::notANumber;
    }
    value = 0;
    bool over = false;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return NumberRead::notANumber;
        }
        if (!over) {
            value = value * 10 + (c - '0');
            over = value > most;
        }
    }
    return over ? NumberRead::tooLarge : NumberRead::number;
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
    if (const int scoreA = a.score(), scoreB = b.score(); scoreA != scoreB) {
        return scoreA > scoreB;
    }
    return a.errors != b.errors ? a.errors < b.errors : a.skippedPages < b.skippedPages;
}

void count(ExerciseSummary& summary, const Run& run)
{
    const bool first = summary.times++ == 0;
    summary.skippedTimes += run.skippedThrough() && !run.unfinished ? 1 : 0;
    summary.unfinishedTimes += run.unfinished ? 1 : 0;
    // The first run is never after the last: a run from the last on (as a
    // file's runs mostly come) is the new last and cannot be the first.
    if (first) {
        summary.first = run;
        summary.last = run;
    } else if (run.order >= summary.last.order) {
        summary.last = run;
    } else if (run.order < summary.first.order) {
        summary.first = run;
    }
    if (first || better(run, summary.best)) {
        summary.best = run;
    }
    summary.seconds += run.seconds;
    summary.pages += run.pages;
    summary.errors += run.errors;
    summary.skippedPages += run.skippedPages;
}

// A run's fingerprint for telling repeated lines apart (never 0), over whose
// it is (the pupil's and the exercise's places: within one reader, each
// stands for one results file name and one identifier), the text that puts
// it in time order and its figures. It is taken 8 bytes at a time, each word
// mixed in as splitmix64 finishes a number, so that every bit of every word
// reaches every bit of the fingerprint. The set's table is its top bits:
// those of the runs of one day (the order's first ten bytes) are one of 16
// tables of the 1024 that the day chooses, so that a file's lines, which
// mostly come in time order, keep going to the same few tables, which stay
// in the processor's caches (and a day's runs alone still grow a sixteenth
// of the set at a time). Within a day a fingerprint keeps 58 bits of the
// hash.
std::uint64_t fingerprint(std::size_t pupil, std::size_t exercise, const Run& run)
{
    static_assert(report_limits::maxCount < (std::int64_t{1} << 21) &&
                      report_limits::maxSeconds < (std::int64_t{1} << 32) &&
                      report_limits::maxLineBytes < (std::size_t{1} << 16),
                  "every figure has its own bits in the words below");
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL;
    const auto mix = [&hash](std::uint64_t word) {
        hash ^= word;
        hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ULL;
        hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBULL;
        hash ^= hash >> 31;
    };
    const std::string_view order = run.order;
    mix(static_cast<std::uint64_t>(pupil));
    mix(static_cast<std::uint64_t>(exercise & 0xFFFFU) | static_cast<std::uint64_t>(order.size()) << 16 |
        static_cast<std::uint64_t>(run.seconds) << 32);
    mix(static_cast<std::uint64_t>(run.pages) | static_cast<std::uint64_t>(run.errors) << 21 |
        static_cast<std::uint64_t>(run.skippedPages) << 42 | (run.unfinished ? std::uint64_t{1} << 63 : 0));
    // Up to 8 bytes of the text from `at`: its length is in a word above, so
    // its last word is padded with 0.
    const auto wordAt = [&order](std::size_t at) {
        std::uint64_t word = 0;
        if (at + 8 <= order.size()) {
            std::memcpy(&word, order.data() + at, 8);
        } else {
            for (std::size_t b = at; b < order.size(); ++b) {
                word |= static_cast<std::uint64_t>(static_cast<unsigned char>(order[b])) << (8 * (b - at));
            }
        }
        return word;
    };
    for (std::size_t at = 0; at < order.size(); at += 8) {
        mix(wordAt(at));
    }
    constexpr unsigned tableBits = FingerprintSet::tableBits;
    constexpr unsigned spreadBits = 4;  // of the hash, choosing among a day's tables
    std::uint64_t dayEnd = 0;  // the ninth and tenth bytes
    for (std::size_t b = 8; b < 10 && b < order.size(); ++b) {
        dayEnd |= static_cast<std::uint64_t>(static_cast<unsigned char>(order[b])) << (8 * (b - 8));
    }
    const std::uint64_t dayTable = ((wordAt(0) ^ dayEnd * 0x9E3779B97F4A7C15ULL) * 0xBF58476D1CE4E5B9ULL) >> (64 - tableBits);
    const std::uint64_t table = (dayTable + (hash >> (64 - spreadBits))) & ((std::uint64_t{1} << tableBits) - 1);
    hash = table << (64 - tableBits) | (hash & (~std::uint64_t{0} >> tableBits));
    return hash == 0 ? 1 : hash;
}

// The columns of figures in each form of file: the name the first line
// gives each, its field and its bound.
struct Column {
    std::string_view name;
    std::size_t field;
    std::int64_t most;
};
constexpr Column currentColumns[] = {{"paginas", 6, report_limits::maxCount},
                                     {"errores", 7, report_limits::maxCount},
                                     {"saltos", 8, report_limits::maxCount},
                                     {"segundos", 9, report_limits::maxSeconds}};
constexpr Column firstReleaseColumns[] = {{"errores", 3, report_limits::maxCount},
                                          {"saltos", 4, report_limits::maxCount}};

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
    const auto number = [&](std::size_t at, std::size_t count) {
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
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
    for (std::size_t i = 0; i < catalogue_.size(); ++i) {
        if (identifiers_.insert(catalogue_[i].identifier).second) {
            exerciseOf_.push_back(i);
        }
    }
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
        // A whole line in the piece, within the bound, is read where it is.
        if (pending_.empty() && !overlong_ && end != std::string_view::npos && end <= report_limits::maxLineBytes) {
            readLine(bytes.substr(0, end));
            bytes.remove_prefix(end + 1);
            continue;
        }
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
            break;
        }
        readLine(pending_);
        pending_.clear();
        overlong_ = false;
        bytes.remove_prefix(end + 1);
    }
    countWaitingRuns();
}

void ReportReader::endFile()
{
    if (!pending_.empty() || overlong_) {
        readLine(pending_);
    }
    countWaitingRuns();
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

std::size_t ReportReader::pupilOf(std::string_view nameText)
{
    if (lastName_ == TextIndex::none || !nameTexts_.isText(lastName_, nameText)) {
        const auto [number, added] = nameTexts_.insert(nameText);
        if (added) {
            std::string name = collapsedBlanks(printable(nameText));
            if (name.empty()) {
                name = unnamedPupil;
            }
            const std::string key = name == unnamedPupil ? std::string() : safeFileName(name);
            const auto [pupil, newPupil] = pupilByKey_.try_emplace(key, readPupils_.size());
            if (newPupil) {
                readPupils_.push_back({key, {}, {}});
            }
            nameOf_.push_back({pupil->second, &readPupils_[pupil->second].names[name]});
        }
        lastName_ = number;
    }
    const NameText& name = nameOf_[lastName_];
    ++*name.times;
    return name.pupil;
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
        if (const auto [shown, added] = report_.pupils.try_emplace(*best); added) {
            for (const auto& [place, summary] : pupil.exercises) {
                shown->second.emplace(catalogue_[place].identifier, summaries_[summary]);
            }
        }
    }
    for (std::size_t r = 0; r < report_.runs.size(); ++r) {
        report_.runs[r].pupil = *shownAs[runPupils_[r]];
    }
    return report_;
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
    std::vector<std::string_view>& fields = fields_;
    // A run left before its end has one field more (results_line.hpp).
    if (!csvFields(line, fields, fieldTexts_, std::string_view(&separator_, 1)) ||
        !(fields.size() == (firstRelease_ ? 5U : 10U) ||
          (!firstRelease_ && fields.size() == 11U && fields[10] == unfinishedField))) {
        problem(problemTexts(language_).otherFields);
        return;
    }
    std::string_view pupilText;  // none in the first release's lines
    std::size_t exercise = catalogue_.size();
    if (firstRelease_) {
        if (const CatalogueEntry* named = findByNames(catalogue_, csvText(fields[1]), csvText(fields[2]))) {
            exercise = static_cast<std::size_t>(named - catalogue_.data());
        }
    } else {
        pupilText = csvText(fields[2]);
        if (const std::size_t number = identifiers_.find(fields[3]); number != TextIndex::none) {
            exercise = exerciseOf_[number];
        }
    }
    if (exercise == catalogue_.size()) {
        problem(problemTexts(language_).notOurs);
        return;
    }
    const Column* const columns = firstRelease_ ? firstReleaseColumns : currentColumns;
    const std::size_t columnCount = firstRelease_ ? std::size(firstReleaseColumns) : std::size(currentColumns);
    std::int64_t figures[std::size(currentColumns)] = {};
    for (std::size_t i = 0; i < columnCount; ++i) {
        const Column& column = columns[i];
        const NumberRead read = readCount(fields[column.field], column.most, figures[i]);
        if (read != NumberRead::number) {
            const ProblemTexts& say = problemTexts(language_);
            problem(std::string(say.column) + std::string(say.openQuote) + std::string(column.name) +
                    std::string(say.closeQuote) +
                    (read == NumberRead::notANumber ? std::string(say.notANumber)
                                                    : std::string(say.over) + std::to_string(column.most)));
            return;
        }
    }
    ReadRun& read = readRuns_[(firstWaiting_ + waiting_) % readRuns_.size()];
    Run& run = read.run;
    assignPrintable(run.when, fields[0]);
    assignPrintable(run.order, fields[firstRelease_ ? 0 : 1]);
    if (firstRelease_) {
        run.pages = 0;
        run.errors = figures[0];
        run.skippedPages = figures[1];
        run.seconds = 0;
        run.unfinished = false;
    } else {
        run.pages = figures[0];
        run.errors = figures[1];
        run.skippedPages = figures[2];
        run.seconds = figures[3];
        run.unfinished = fields.size() == 11U;
    }
    read.pupil = pupilOf(pupilText);
    read.exercise = exercise;
    read.fingerprint = fingerprint(read.pupil, exercise, run);
    seen_.prefetch(read.fingerprint);
    if (++waiting_ == readRuns_.size()) {
        countWaitingRun();
    }
}

ExerciseSummary& ReportReader::summaryOf(ReadPupil& pupil, std::size_t exercise)
{
    auto found = std::lower_bound(pupil.exercises.begin(), pupil.exercises.end(), exercise,
                                  [](const auto& entry, std::size_t place) { return entry.first < place; });
    if (found == pupil.exercises.end() || found->first != exercise) {
        found = pupil.exercises.insert(found, {exercise, summaries_.size()});
        summaries_.emplace_back();
    }
    return summaries_[found->second];
}

void ReportReader::countWaitingRuns()
{
    while (waiting_ > 0) {
        countWaitingRun();
    }
}

void ReportReader::countWaitingRun()
{
    const ReadRun& read = readRuns_[firstWaiting_];
    firstWaiting_ = (firstWaiting_ + 1) % readRuns_.size();
    --waiting_;
    const Run& run = read.run;
    if (!seen_.insert(read.fingerprint)) {
        ++report_.repeatedLines;
        return;
    }
    named_ = false;
    count(summaryOf(readPupils_[read.pupil], read.exercise), run);
    if (keepRuns_) {
        report_.runs.push_back({{}, catalogue_[read.exercise].identifier, run});
        runPupils_.push_back(static_cast<std::uint32_t>(read.pupil));
    }
    // The days covered, from the runs whose date is one.
    if (startsWithDay(run.order)) {
        const std::string_view day = std::string_view(run.order).substr(0, 10);
        if (report_.firstDay.empty() || day < report_.firstDay) {
            report_.firstDay = day;
        }
        if (day > report_.lastDay) {
            report_.lastDay = day;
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
