#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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
inline constexpr std::string_view fileTooLarge = "pasa de 256 MB, más de lo que guarda ninguna clase; no se ha leído";
}  // namespace report_limits

// Sums are kept in 64 bits: within the bounds above, no number of files a
// command line can name makes them overflow.
struct ExerciseSummary {
    std::int64_t times = 0;
    std::string lastWhen;  // the latest line's date, as the file writes it (printable)
    std::int64_t lastErrors = 0;
    std::int64_t lastSkips = 0;
    std::int64_t bestErrors = 0;  // the fewest errors, and of those the fewest skips
    std::int64_t bestSkips = 0;
    std::int64_t seconds = 0;  // in all
};

struct Report {
    // Pupil by pupil (by name, printable), exercise by identifier.
    std::map<std::string, std::map<std::string, ExerciseSummary>> pupils;
    std::vector<std::string> problems;  // "FILE:LINE: ..." for every line not counted
};

// This program's 28 exercises, in the menus' order, in plain Spanish.
[[nodiscard]] std::vector<ReportExercise> reportCatalogue();

// Reads results files, each given in pieces of any size (as a file is read,
// or whole), line by line, and keeps only the report: a file in memory is
// never needed. A byte-order mark at a file's start is passed over. Every
// field it keeps is printable (console/utf8.hpp), whatever the file holds.
class ReportReader {
public:
    explicit ReportReader(const std::vector<ReportExercise>& catalogue);

    // The next file, by the printable name its problems give.
    void beginFile(std::string name);
    void feed(std::string_view bytes);
    // The file's end: its last line, if it had no line break, is read now.
    void endFile();
    // A problem of the file as a whole ("FILE: ..."), such as its size.
    void fileProblem(std::string_view what);

    [[nodiscard]] const Report& report() const { return report_; }

private:
    void readLine(std::string_view line);
    void problem(std::string_view what);

    const std::vector<ReportExercise>& catalogue_;
    Report report_;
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

// The report as a table per pupil, at most 80 columns wide.
[[nodiscard]] std::string reportText(const Report& report, const std::vector<ReportExercise>& catalogue);
// The same as CSV, a row per pupil and exercise (those not done with 0 times).
[[nodiscard]] std::string reportCsv(const Report& report, const std::vector<ReportExercise>& catalogue);

// The fields of one CSV line (RFC 4180: quoted fields, doubled quotes); false
// when its quotes do not close.
[[nodiscard]] bool csvFields(std::string_view line, std::vector<std::string>& fields);

}  // namespace torvane
