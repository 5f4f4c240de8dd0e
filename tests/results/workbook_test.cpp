// The teacher's workbook (--informe-xlsx) over the class fixture, opened as
// a spreadsheet opens it: LibreOffice headless reads it into its own format,
// where the three sheets, a date cell a date, a count a number and the
// accents are checked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "app/main_menu.hpp"
#include "results/report.hpp"
#include "results/results_file.hpp"
#include "support/temporary_folder.hpp"

namespace torvane::testing {
namespace {

TEST(Workbook, OpensInLibreOfficeWithItsSheetsDatesAndNumbers)
{
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no LibreOffice (soffice) here: make test installs libreoffice-calc-nogui";
    }
    const Catalogue& catalogue = exerciseCatalogue();
    ReportReader reader(catalogue, true);
    for (const char* name : {"4B-ordenador1.csv", "4B-descarga-ana.csv", "4B-hoja.csv"}) {
        const std::string path = std::string(TORVANE_FIXTURES) + "/clase/" + name;
        reader.beginFile(name);
        std::string message;
        ASSERT_TRUE(readResultsFile(path, reader, Language::spanish, message)) << message;
        reader.endFile();
    }
    const TemporaryFolder folder;
    const std::string book = folder.file("4B.xlsx");
    std::string message;
    ASSERT_TRUE(writeWorkbook(book, reportSheets(reader.report(), catalogue), Language::spanish, message)) << message;
    const std::string command = "LC_ALL=C.UTF-8 soffice -env:UserInstallation=file://" + folder.file("profile") +
                                " --headless --convert-to fods --outdir " + folder.path().string() + " " + book +
                                " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(folder.file("4B.fods"));
    const std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::vector<std::string> names;
    const std::regex table(R"re(<table:table table:name="([^"]+)")re");
    for (auto t = std::sregex_iterator(sheet.begin(), sheet.end(), table); t != std::sregex_iterator(); ++t) {
        names.push_back((*t)[1]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Clase", "Necesitan ayuda", "Lo más difícil", "Veces", "Notas"}));
    // The runs: Ana's first dominoes, its date a date and its figures numbers;
    // the repeated line once.
    const std::string runs = sheet.substr(sheet.find("table:name=\"Veces\""));
    const std::string firstRun = runs.substr(0, runs.find("</table:table-row>", runs.find("Ana García")));
    EXPECT_NE(firstRun.find("office:value-type=\"date\" office:date-value=\"2026-12-01T10:00:00\""), std::string::npos)
        << firstRun;
    EXPECT_NE(firstRun.find("office:value-type=\"float\" office:value=\"95\""), std::string::npos) << firstRun;
    EXPECT_NE(firstRun.find("Lógica"), std::string::npos) << "the family as the grid names it";
    const std::string runsOnly = runs.substr(0, runs.find("table:name=\"Notas\""));
    std::size_t dates = 0;
    for (std::size_t at = runsOnly.find("office:value-type=\"date\""); at != std::string::npos;
         at = runsOnly.find("office:value-type=\"date\"", at + 1)) {
        ++dates;
    }
    EXPECT_EQ(dates, 5U) << "five runs: the one in two files once";
    // The gradebook: María's fractions, 100; the Windows-1252 name right.
    const std::string grades = sheet.substr(sheet.find("table:name=\"Notas\""));
    EXPECT_NE(grades.find("María Pérez"), std::string::npos);
    EXPECT_NE(grades.find("office:value-type=\"float\" office:value=\"100\""), std::string::npos);
    // The grid: Ana's dominoes, 100; Luis's proverbs skipped through, "s".
    const std::string grid = sheet.substr(0, sheet.find("table:name=\"Necesitan ayuda\""));
    EXPECT_NE(grid.find("office:value-type=\"float\" office:value=\"100\""), std::string::npos) << grid;
    EXPECT_NE(grid.find("<text:p>s</text:p>"), std::string::npos) << grid;
}

// The workbook of a class of 30 over three weeks, printed by LibreOffice as
// a teacher prints it: every page of every sheet is A4 landscape and holds
// its sheet's heading row and a pupil's name (the hardest exercises' sheet,
// which names no pupil, its heading), so that no page is a loose piece of
// a grid; the grid itself is on one page.
TEST(Workbook, PrintsEverySheetWithItsHeadingAndAPupilOnEveryPage)
{
    if (std::system("command -v soffice >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no LibreOffice (soffice) or pdftotext here: make test installs libreoffice-calc-nogui and "
                        "poppler-utils";
    }
    const Catalogue& catalogue = exerciseCatalogue();
    ReportReader reader(catalogue, true);
    const std::string fixtures = std::string(TORVANE_FIXTURES) + "/clase30";
    for (const std::string& path : resultsFilesIn(fixtures, Language::spanish).files) {
        std::string message;
        ASSERT_TRUE(readResultsFile(path, reader, Language::spanish, message)) << message;
    }
    const Report& report = reader.report();
    ASSERT_EQ(report.pupils.size(), 30U);
    const TemporaryFolder folder;
    const std::string book = folder.file("4B.xlsx");
    std::string message;
    ASSERT_TRUE(writeWorkbook(book, reportSheets(report, catalogue), Language::spanish, message)) << message;
    const std::string command = "LC_ALL=C.UTF-8 soffice -env:UserInstallation=file://" + folder.file("profile") +
                                " --headless --convert-to pdf --outdir " + folder.path().string() + " " + book +
                                " >/dev/null 2>&1 && pdftotext -layout " + folder.file("4B.pdf") + " " +
                                folder.file("4B.txt") + " && pdfinfo " + folder.file("4B.pdf") + " > " +
                                folder.file("info.txt");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(folder.file("4B.txt"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ifstream infoIn(folder.file("info.txt"));
    const std::string info((std::istreambuf_iterator<char>(infoIn)), std::istreambuf_iterator<char>());
    EXPECT_NE(info.find("841.89 x 595.3"), std::string::npos) << "A4 landscape\n" << info;
    // pdftotext ends each page with a form feed.
    std::vector<std::string> pages;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\f', start), text.size());
        pages.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_GE(pages.size(), 5U) << "a page a sheet at least";
    std::size_t gridPages = 0;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const std::string& page = pages[n];
        const bool exercisesSheet = page.find("Errores por página") != std::string::npos;
        const bool named = std::any_of(report.pupils.begin(), report.pupils.end(),
                                       [&](const auto& pupil) { return page.find(pupil.first) != std::string::npos; });
        EXPECT_TRUE(named || exercisesSheet) << "page " << n + 1 << " names no pupil:\n" << page;
        EXPECT_TRUE(page.find("Alumno") != std::string::npos || exercisesSheet)
            << "page " << n + 1 << " has no heading row:\n" << page;
        gridPages += page.find("Ortografía palabras_3") != std::string::npos &&
                             page.find("Silogismos") != std::string::npos && page.find("Álvaro Gómez") != std::string::npos &&
                             page.find("Zoe Fuentes") != std::string::npos &&
                             page.find("Identificador") == std::string::npos && page.find("Media de los") == std::string::npos
                         ? 1
                         : 0;
    }
    EXPECT_EQ(gridPages, 1U) << "the class grid, every exercise across, on one page";
}

// The workbook is made under a name nobody can guess and put in place whole:
// a link planted where the partial file used to be made, pointing to the
// teacher's notes, is never written through, and the notes stay as they were.
TEST(Workbook, ALinkPlantedBesideItNeverReachesTheTeachersFile)
{
    const TemporaryFolder folder;
    const std::string notes = folder.file("notas.txt");
    std::ofstream(notes) << "Notas de la profesora\n";
    const std::string book = folder.file("4B.xlsx");
    ASSERT_EQ(::symlink(notes.c_str(), (book + ".parcial").c_str()), 0);
    const Catalogue& catalogue = exerciseCatalogue();
    const Report report = buildReport({{"a.csv", "fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,"
                                                 "errores,saltos,segundos\n2026-12-01T10:00:00,2026-12-01T10:00:00+01:00,"
                                                 "Ana,logica-1,F,E,3,0,0,5\n"}},
                                      catalogue);
    std::string message;
    ASSERT_TRUE(writeWorkbook(book, reportSheets(report, catalogue), Language::spanish, message)) << message;
    std::ifstream in(notes);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "Notas de la profesora\n");
    std::ifstream written(book, std::ios::binary);
    EXPECT_EQ(written.get(), 'P') << "a zip file, as a workbook is";
    // Nothing is left beside it but the planted link.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"4B.xlsx", "4B.xlsx.parcial", "notas.txt"}));

    // Where the folder cannot be written, nothing is, and the message says why.
    ASSERT_FALSE(writeWorkbook(folder.file("no/such/4B.xlsx"), reportSheets(report, catalogue), Language::spanish,
                               message));
    EXPECT_NE(message.find("no se ha podido escribir el libro"), std::string::npos) << message;
}

}  // namespace
}  // namespace torvane::testing
