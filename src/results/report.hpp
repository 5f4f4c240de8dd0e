#pragma once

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

struct ExerciseSummary {
    int times = 0;
    std::string lastWhen;  // the latest line's date, as the file writes it
    int lastErrors = 0;
    int lastSkips = 0;
    int bestErrors = 0;  // the fewest errors, and of those the fewest skips
    int bestSkips = 0;
    long seconds = 0;  // in all
};

struct Report {
    // Pupil by pupil (by name), exercise by identifier.
    std::map<std::string, std::map<std::string, ExerciseSummary>> pupils;
    std::vector<std::string> problems;  // "FILE:LINE: ..." for every line not counted
};

// This program's 28 exercises, in the menus' order, in plain Spanish.
[[nodiscard]] std::vector<ReportExercise> reportCatalogue();

// Reads the files' lines; the catalogue names the exercises, and gives an
// identifier to the first release's lines, which had none.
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
