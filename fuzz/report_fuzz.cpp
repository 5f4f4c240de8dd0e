// Feeds arbitrary bytes to the report as one results file, in pieces whose
// size comes from the data, and checks what must hold for any file anyone
// may write: no crash, the same report however the file is split, nothing
// but printable text in the report's text and CSV and in its problems, no
// CSV field a spreadsheet takes for a formula, a bounded list of problems.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/utf8.hpp"
#include "app/main_menu.hpp"
#include "results/report.hpp"
#include "results/results_line.hpp"

namespace {

using namespace torvane;

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "report invariant broken: %s\n", what);
        std::abort();
    }
}

// Printable once its line breaks are set aside.
bool printableLines(const std::string& text)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view line = std::string_view(text).substr(start, end - start);
        if (printable(line) != line) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

const Catalogue& catalogue() { return exerciseCatalogue(); }

// No field starts a formula however a spreadsheet splits the lines: at a
// comma, a semicolon or a tab, any of them (LibreOffice's CSV:44/59/9),
// quotes kept together.
void checkNoFormula(const std::string& csv)
{
    std::vector<std::string_view> fields;
    std::string texts;
    for (std::size_t start = 0; start < csv.size();) {
        std::size_t end = csv.find('\n', start);
        if (end == std::string::npos) {
            end = csv.size();
        }
        check(csvFields(std::string_view(csv).substr(start, end - start), fields, texts, ",;\t"), "quotes that close");
        for (const std::string_view field : fields) {
            check(!startsAFormula(field), "no field that starts a formula, whatever the separator");
        }
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = 1 + data[0] % 64;
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);

    const Report whole = buildReport({{"f.csv", std::string(file)}}, catalogue());
    ReportReader reader(catalogue());
    reader.beginFile("f.csv");
    for (std::size_t at = 0; at < file.size(); at += piece) {
        reader.feed(file.substr(at, piece));
    }
    reader.endFile();
    const Report& pieces = reader.report();
    check(pieces.pupils.size() == whole.pupils.size(), "the same pupils however the file is split");
    check(pieces.problems == whole.problems, "the same problems however the file is split");
    check(whole.problems.size() <= report_limits::maxProblemsPerFile + 1, "a bounded list of problems");
    for (const std::string& problem : whole.problems) {
        check(printable(problem) == problem, "printable problems");
    }
    const std::string text = reportText(whole, catalogue());
    const std::string csv = reportCsv(whole, catalogue());
    check(printableLines(text), "a printable text report");
    check(printableLines(csv), "a printable CSV report");
    checkNoFormula(csv.substr(csv.find('\n') + 1));
    // The results line written for each pupil the file names, as the
    // program and the page write it.
    for (const auto& pupil : whole.pupils) {
        ExerciseResult result;
        result.identifier = "logica-1";
        checkNoFormula(resultLine(result, 0, pupil.first));
    }
    return 0;
}
