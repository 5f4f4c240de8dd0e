#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "options/command_line.hpp"

namespace torvane {

// The teacher's summary of results files (--informe): per pupil, each
// exercise done with how often, the last and the best errors and skipped
// pages, and the time spent; and the exercises not done yet. It reads files
// in both the current columns and the first release's, and writes nothing.

// One exercise as the report names it.
struct ReportExercise {
    std::string identifier;  // "ortografia-3"
    std::string family;      // plain Spanish, UTF-8
    std::string name;        // plain Spanish, UTF-8
};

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
inline constexpr std::string_view fileTooLarge = "pasa de 256 MB, más de lo que guarda ninguna clase; no se ha leído";
}  // namespace report_limits

// One run of an exercise, as a results line tells it.
struct Run {
    std::string when;   // its date as the line writes it (printable)
    std::string order;  // what puts runs in time order: the ISO date with its offset
    std::int64_t pages = 0;  // 0 in the first release's lines, which had no pages
    std::int64_t errors = 0;
    std::int64_t skips = 0;
    std::int64_t seconds = 0;

    // Reached its score line with every page skipped: gone through, not done.
    [[nodiscard]] bool skippedThrough() const { return pages > 0 && skips >= pages; }
    // The score the LMS package gives it, 0 to 100: the share of its pages
    // not skipped, less 10 points a wrong answer, never below 0.
    [[nodiscard]] int score() const;
};

// What a pupil's best run of an exercise says, as the class grid shows it.
enum class ExerciseState {
    notDone,
    skippedThrough,  // every run skipped every page
    withMistakes,    // done, with errors or skipped pages
    clean,           // done without either
};

// Sums are kept in 64 bits: within the bounds above, no number of files a
// command line can name makes them overflow.
struct ExerciseSummary {
    std::int64_t times = 0;         // runs, each counted once
    std::int64_t skippedTimes = 0;  // of them, gone through with every page skipped
    Run first;
    Run last;
    Run best;  // of the runs done (if any), the highest score, then the fewest errors, then skips
    std::int64_t seconds = 0;  // in all

    [[nodiscard]] ExerciseState state() const;
};

// A run with whose it is, as the workbook lists every run.
struct PupilRun {
    std::string pupil;
    std::string identifier;
    Run run;
};

struct Report {
    // Pupil by pupil (by name, printable), exercise by identifier.
    std::map<std::string, std::map<std::string, ExerciseSummary>> pupils;
    std::vector<PupilRun> runs;  // every run counted, when the reader keeps them
    std::vector<std::string> problems;  // "FILE:LINE: ..." for every line not counted
    std::vector<std::string> files;     // the files read, by their printable names
    std::int64_t repeatedLines = 0;     // runs given again (in another file, or the same) and counted once
    std::string firstDay;               // "2025-03-14": the days the runs counted cover
    std::string lastDay;
};

// This program's 28 exercises, in the menus' order, in plain Spanish.
[[nodiscard]] std::vector<ReportExercise> reportCatalogue();

// Reads results files, each given in pieces of any size (as a file is read,
// or whole), line by line, and keeps only the report: a file in memory is
// never needed. A byte-order mark at a file's start is passed over. Every
// field it keeps is printable (console/utf8.hpp), whatever the file holds.
class ReportReader {
public:
    // `keepRuns`: every run counted is kept too (for the workbook), not only
    // the summaries; `language`: the problems' (the report's own text is
    // Spanish, as a Spanish school's teacher reads it).
    explicit ReportReader(const std::vector<ReportExercise>& catalogue, bool keepRuns = false,
                          Language language = Language::spanish);

    // The next file, by its name (as the problems and the heading give it:
    // made printable).
    void beginFile(std::string_view name);
    void feed(std::string_view bytes);
    // The file's end: its last line, if it had no line break, is read now.
    void endFile();
    // A problem of the file as a whole ("FILE: ..."), such as its size.
    void fileProblem(std::string_view what);

    [[nodiscard]] const Report& report() const { return report_; }

private:
    void readLine(std::string_view line);
    void problem(std::string_view what);
    // False when the same run has been counted already.
    bool firstTimeSeen(const std::string& pupil, const std::string& identifier, const Run& run);

    const std::vector<ReportExercise>& catalogue_;
    bool keepRuns_;
    Language language_;
    Report report_;
    // The runs counted so far, as 64-bit fingerprints in an open-addressing
    // table (0 marks a free slot): 8 bytes a run.
    std::vector<std::uint64_t> seen_;
    std::size_t seenCount_ = 0;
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
    std::vector<std::string> fields_;
};

// Every source read by a ReportReader.
[[nodiscard]] Report buildReport(const std::vector<ReportSource>& sources,
                                 const std::vector<ReportExercise>& catalogue);

// The report at most 80 columns wide: the class's heading (the files, the
// days they cover, the lines given twice), the class grid of pupils by
// exercises with its legend, then a table per pupil.
[[nodiscard]] std::string reportText(const Report& report, const std::vector<ReportExercise>& catalogue);
// The class grid alone, as reportText begins.
[[nodiscard]] std::string reportGrid(const Report& report, const std::vector<ReportExercise>& catalogue);
// The same as CSV, a row per pupil and exercise (those not done with 0 times).
[[nodiscard]] std::string reportCsv(const Report& report, const std::vector<ReportExercise>& catalogue);
// The report as a workbook for a spreadsheet, written by the native program
// (--informe-xlsx) and by the report page alike: the class grid; every run,
// dates as dates and figures as numbers; and the gradebook, a row per pupil
// and a column per exercise with its best score as the LMS package gives it.
struct SheetCell {
    enum class Kind { empty, text, number, dateTime };
    Kind kind = Kind::empty;
    std::string text;   // text; a date and time as "2025-03-14T10:05:12"
    double number = 0;
};
struct Sheet {
    std::string name;
    std::vector<double> widths;  // of its columns, in characters
    std::vector<std::vector<SheetCell>> rows;  // the first is its heading
};
[[nodiscard]] std::vector<Sheet> reportSheets(const Report& report, const std::vector<ReportExercise>& catalogue);
// The sheets as JSON, for the report page's spreadsheet library.
[[nodiscard]] std::string sheetsJson(const std::vector<Sheet>& sheets);
// The class's heading, a sentence a line: the pupils and the days covered,
// the files read, the runs given more than once. The files' line is wrapped
// to `width` characters (0: not wrapped).
[[nodiscard]] std::vector<std::string> classHeading(const Report& report, std::size_t width);
// What the report page shows as the text report does, as JSON: the class's
// heading, and each state's mark in the class grid.
[[nodiscard]] std::string summaryJson(const Report& report);

// What the report page shows of each pupil, as JSON, a pupil an element:
// the name; "Ha hecho N de M ejercicios." and what is still to do, as
// sentences; the time in all ("m:ss"); and every exercise of the catalogue,
// in its order, with its family's heading in the grid, its state as the grid
// shows it and, for those gone through, the first and last runs (their day
// as the text report writes it) and the best run's score.
[[nodiscard]] std::string pupilsJson(const Report& report, const std::vector<ReportExercise>& catalogue);

// The state's word in the report ("sin hacer", "saltado", ...).
[[nodiscard]] std::string_view stateWord(ExerciseState state);

// The fields of one CSV line (RFC 4180: quoted fields, doubled quotes),
// separated by `separator`; false when its quotes do not close.
[[nodiscard]] bool csvFields(std::string_view line, std::vector<std::string>& fields, char separator = ',');

// Windows-1252 text as UTF-8 (its five unassigned bytes as "?").
[[nodiscard]] std::string windows1252ToUtf8(std::string_view text);

}  // namespace torvane
