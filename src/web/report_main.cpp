// The teachers' report page's own module (informe.html): the report over the
// results files the page is given, as the native report reads and counts
// them, and what each pupil's part of it says. The same report library as
// `torvane2 --informe`, without the program: the pupil's page never loads it.
#include <emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_menu.hpp"
#include "results/report.hpp"

namespace {

using namespace torvane;

// The files read so far, and the last report's problems.
struct PageReport {
    const Catalogue& catalogue = exerciseCatalogue();
    std::optional<ReportReader> reader;
    std::string problems;
    std::string pupils;      // what the page shows of each pupil, as JSON
    std::string sheets;      // the workbook's sheets, as JSON
    std::string sheetsNote;  // what the workbook left out ("" when nothing)
    std::string summary;     // the class's heading, as JSON
};

PageReport& pageReport()
{
    static PageReport report;
    return report;
}

}  // namespace

extern "C" {

// A file's bytes, as they are (the page hands them over in the module's
// memory).
EMSCRIPTEN_KEEPALIVE void torvaneReportAddFile(const char* name, const char* bytes, int length)
{
    PageReport& page = pageReport();
    if (!page.reader) {
        page.reader.emplace(page.catalogue, true);
    }
    page.reader->beginFile(name);
    if (static_cast<std::uint64_t>(length) > report_limits::maxFileBytes) {
        page.reader->fileProblem(report_limits::fileTooLarge(Language::spanish));
    } else {
        page.reader->feed(std::string_view(bytes, static_cast<std::size_t>(length)));
    }
    page.reader->endFile();
}

// The report over the files added, which it then forgets: what the page
// shows of it is kept until the next report, for the functions below.
EMSCRIPTEN_KEEPALIVE void torvaneReportFinish()
{
    PageReport& page = pageReport();
    if (!page.reader) {
        page.reader.emplace(page.catalogue, true);
    }
    const Report& report = page.reader->report();
    page.problems.clear();
    for (const std::string& problem : report.problems) {
        page.problems += problem + "\n";
    }
    page.pupils = pupilsJson(report, page.catalogue);
    const std::vector<Sheet> sheets = reportSheets(report, page.catalogue);
    page.sheets = sheetsJson(sheets);
    page.sheetsNote = rowsLeftOutWords(sheets);
    page.summary = summaryJson(report, page.catalogue);
    page.reader.reset();
}

// The last report's lines not counted, one a line; its pupils, the
// workbook's sheets and the class's heading, as JSON; what the workbook had
// to leave out, in words.
EMSCRIPTEN_KEEPALIVE const char* torvaneReportProblems() { return pageReport().problems.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* torvaneReportPupils() { return pageReport().pupils.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* torvaneReportSheets() { return pageReport().sheets.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* torvaneReportSummary() { return pageReport().summary.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* torvaneReportSheetsNote() { return pageReport().sheetsNote.c_str(); }
}
