#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "options/command_line.hpp"
#include "results/fingerprint_set.hpp"
#include "results/run_rules.hpp"
#include "results/spanish_order.hpp"
#include "results/text_index.hpp"
#include "shell/catalogue.hpp"

namespace torvane {

// The teacher's summary of results files (--informe) as it is read: per
// pupil, each exercise done with how often, the first, the last and the best
// runs, and the time spent. It reads files in both the current columns and
// the first release's, and writes nothing.

// One results file's text, with the name it is reported by.
struct ReportSource {
    std::string name;  // printable: the problems below name the file by it
    std::string text;
};

// What no class reaches: a line past these bounds is a bad line, and a file
// past its size is not read at all. A results line is about 120 bytes.
namespace report_limits {
inline constexpr std::int64_t maxCount = 1'000'000;         // pages, errors or skipped pages of one run
inline constexpr std::int64_t maxSeconds = 366 * 24 * 3600;  // one run: a year
inline constexpr std::size_t maxLineBytes = 4096;
inline constexpr std::uint64_t maxFileBytes = 256ULL * 1024 * 1024;
inline constexpr std::size_t maxProblemsPerFile = 100;  // then one line says how many more
inline constexpr std::size_t mostFilesInFolder = 10'000;    // results files read from one class folder
inline constexpr std::size_t mostNamesInFolder = 1'000'000;  // names of a class folder looked at
inline constexpr std::size_t mostFilesNamed = 100;           // files left out of a folder named one by one
// What the report says of a file past maxFileBytes, in the user's language.
[[nodiscard]] std::string_view fileTooLarge(Language language);
}  // namespace report_limits

// One run of an exercise, as a results line tells it.
struct Run {
    std::string when;   // its date as the line writes it (printable)
    std::string order;  // what puts runs in time order: the ISO date with its offset
    std::int64_t pages = 0;  // 0 in the first release's lines, which had no pages
    std::int64_t errors = 0;
    std::int64_t skippedPages = 0;
    std::int64_t seconds = 0;
    bool unfinished = false;  // left before its score line: `pages` were seen

    [[nodiscard]] bool skippedThrough() const { return torvane::skippedThrough(pages, skippedPages); }
    [[nodiscard]] int score() const { return runScore(pages, errors, skippedPages); }
};

// Sums are kept in 64 bits: within the bounds above, no number of files a
// command line can name makes them overflow.
struct ExerciseSummary {
    std::int64_t times = 0;         // runs, each counted once
    std::int64_t skippedTimes = 0;  // of them, gone through with every page skipped
    std::int64_t unfinishedTimes = 0;  // of them, left before the score line
    Run first;
    Run last;
    Run best;  // of the runs that reached their score line (if any), done (if any), the highest score, then the
               // fewest errors, then skipped pages
    std::int64_t seconds = 0;  // in all
    std::int64_t pages = 0;         // in all its runs (the first release's lines tell none)
    std::int64_t errors = 0;        // in all its runs
    std::int64_t skippedPages = 0;  // in all its runs

    [[nodiscard]] ExerciseState state() const;
    // Its mark in the class grid (gridMark), of its best run.
    [[nodiscard]] std::string_view mark() const;
};

// A run with whose it is, as the workbook lists every run.
struct PupilRun {
    std::string pupil;  // as Report::pupils names them
    std::string identifier;
    Run run;
};

struct Report {
    // Pupil by pupil in Spanish order, exercise by identifier. A pupil is
    // every name that makes the same results file name (safeFileName):
    // "Lucía Martín" and "lucia  martin" are one child, named as most of
    // their lines name them (blanks collapsed; on a tie, the first in
    // Spanish order). Names are printable.
    std::map<std::string, std::map<std::string, ExerciseSummary>, SpanishOrder> pupils;
    // Every run counted, when the reader keeps them: in a deque, which grows
    // without a copy of them all, nor room for as many again.
    std::deque<PupilRun> runs;
    std::vector<std::string> problems;  // "FILE:LINE: ..." for every line not counted
    std::vector<std::string> files;     // the files read, by their printable names
    std::int64_t repeatedLines = 0;     // runs given again (in another file, or the same) and counted once
    std::string firstDay;               // "2025-03-14": the days the runs counted cover (dates that are
    std::string lastDay;                // no dates left out; empty when no run has one)
};

// Whether a text begins with a day of the calendar, "2025-03-14" (a year of
// four digits, a month and a day of it), and with it a time of day,
// "2025-03-14T10:05:12": a field that is no such date is text everywhere.
[[nodiscard]] bool startsWithDay(std::string_view text);
[[nodiscard]] bool startsWithDateTime(std::string_view text);

// Reads results files, each given in pieces of any size (as a file is read,
// or whole), line by line, and keeps only the report: a file in memory is
// never needed. A byte-order mark at a file's start is passed over. Every
// field it keeps is printable (console/utf8.hpp), whatever the file holds.
class ReportReader {
public:
    // `catalogue`: the exercises the lines may name (kept by reference);
    // `keepRuns`: every run counted is kept too (for the workbook), not only
    // the summaries; `language`: the problems' (the report's own text is
    // Spanish, as a Spanish school's teacher reads it).
    explicit ReportReader(const Catalogue& catalogue, bool keepRuns = false, Language language = Language::spanish);

    // The next file, by its name (as the problems and the heading give it:
    // made printable).
    void beginFile(std::string_view name);
    void feed(std::string_view bytes);
    // The file's end: its last line, if it had no line break, is read now.
    void endFile();
    // A problem of the file as a whole ("FILE: ..."), such as its size.
    void fileProblem(std::string_view what);

    // The report of the lines read so far.
    [[nodiscard]] const Report& report() const;

private:
    void readLine(std::string_view line);
    // Counts the run read first of those waiting, or all of them.
    void countWaitingRun();
    void countWaitingRuns();
    void problem(std::string_view what);
    // The pupil a line names (the name field's text, as the line gives it),
    // by what makes them one pupil.
    std::size_t pupilOf(std::string_view nameText);

    const Catalogue& catalogue_;
    bool keepRuns_;
    Language language_;
    // The exercises' identifiers, numbered in the catalogue's order, and
    // the place in the catalogue of each.
    TextIndex identifiers_;
    std::vector<std::size_t> exerciseOf_;
    // The pupils as they are read: the names each was given (and how often)
    // and their exercises, as their places in the catalogue (in order) with
    // their summaries' in summaries_. report() names and sorts them.
    struct ReadPupil {
        std::string key;  // their results file name; "" for the lines without a name
        std::map<std::string, std::int64_t> names;
        std::vector<std::pair<std::size_t, std::size_t>> exercises;
    };
    // The summary of the pupil's exercise at that place, made when first asked for.
    ExerciseSummary& summaryOf(ReadPupil& pupil, std::size_t exercise);
    std::deque<ExerciseSummary> summaries_;
    std::vector<ReadPupil> readPupils_;
    std::map<std::string, std::size_t> pupilByKey_;
    // Each name field's text once, as the lines give it, and by its number
    // the pupil it names and the count of the name it is kept as (in that
    // pupil's names): a name is made printable and a file name only once.
    struct NameText {
        std::size_t pupil;
        std::int64_t* times;
    };
    TextIndex nameTexts_;
    std::vector<NameText> nameOf_;
    std::size_t lastName_ = TextIndex::none;  // the line before's, for a file of one pupil's lines
    std::vector<std::uint32_t> runPupils_;  // whose each kept run is
    mutable Report report_;
    mutable bool named_ = true;  // report_ has the pupils of every line read
    // The runs counted so far, as 64-bit fingerprints.
    FingerprintSet seen_;
    char separator_ = ',';       // the file's: a spreadsheet may save with ';' or a tab
    bool windows1252_ = false;   // the file is in Windows-1252, as Spanish spreadsheets save "CSV"
    bool encodingKnown_ = false;  // its first line beyond ASCII has told
    std::string file_;
    std::string pending_;        // the line read so far
    bool overlong_ = false;      // the line read so far is past maxLineBytes
    std::size_t lineNumber_ = 0;
    bool firstRelease_ = false;  // the file has the first release's columns
    bool skipFile_ = false;      // the file is not a results file
    std::size_t problems_ = 0;   // of this file
    // The line's fields and their texts, kept from line to line so that a
    // line allocates nothing.
    std::vector<std::string_view> fields_;
    std::string fieldTexts_;
    // A line's run is counted a few lines later (or when the piece fed
    // ends), so that its fingerprint's place in the set, asked for when it
    // was read, has come from memory by then. The runs' texts keep their
    // room from line to line.
    struct ReadRun {
        Run run;
        std::size_t pupil = 0;
        std::size_t exercise = 0;
        std::uint64_t fingerprint = 0;
    };
    std::array<ReadRun, 4> readRuns_;
    std::size_t firstWaiting_ = 0;  // the oldest run not counted yet
    std::size_t waiting_ = 0;       // how many are waiting
};

// Every source read by a ReportReader.
[[nodiscard]] Report buildReport(const std::vector<ReportSource>& sources, const Catalogue& catalogue);

// The catalogue's exercise of that identifier, or null.
[[nodiscard]] const CatalogueEntry* findExercise(const Catalogue& catalogue, std::string_view identifier);

}  // namespace torvane
