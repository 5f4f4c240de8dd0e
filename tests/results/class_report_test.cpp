// A class's results as a teacher gathers them (tests/fixtures/clase): a
// computer's file, a pupil's browser download (a byte-order mark, CRLF, and
// a run that the computer's file holds too) and a file saved back from a
// Spanish spreadsheet (semicolons, Windows-1252). Each run is counted once,
// a run skipped through is told apart, and the class shows on one grid.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/main_menu.hpp"
#include "results/report.hpp"
#include "results/results_file.hpp"

namespace torvane::testing {
namespace {

// Feeds three saved results files through one ReportReader and checks what the report's writers
// make of the outcome: grid, text, CSV, page JSON and spreadsheet sheets. The helper below
// brackets each file's reading with beginFile and endFile on a single reader, so that a run met in
// one file is recognised in the next. Most tests call it afresh and share no changed state; the
// last ones also fill a Report by hand or feed lines from memory, to reach cases that the saved
// files do not hold. Figures are checked first in the summaries, then in the words and marks
// written from them.
Report classReport(const Catalogue& catalogue)
{
    ReportReader reader(catalogue);
    // The order matters: the heading's "Ficheros:" line, compared word for word below, names the
    // files in the order they were begun.
    for (const char* name : {"4B-ordenador1.csv", "4B-descarga-ana.csv", "4B-hoja.csv"}) {
        const std::string path = std::string(TORVANE_FIXTURES) + "/clase/" + name;
        // The reader is given the bare name, not the path opened, so the expected headings do not
        // depend on where the fixtures folder lies.
        reader.beginFile(name);
        std::string message;
        // EXPECT and not ASSERT: a fatal GoogleTest assertion leaves by a return without a value,
        // which does not compile in a function that returns a Report.
        EXPECT_TRUE(readResultsFile(path, reader, Language::spanish, message)) << message;
        reader.endFile();
    }
    // Returned by value, so the report outlives the reader, which is local to this function.
    return reader.report();
}

TEST(ClassReport, CountsEachRunOnceAndReadsSpreadsheetsFiles)
{
    const Catalogue& catalogue = exerciseCatalogue();
    const Report report = classReport(catalogue);
    // The streamed front() is evaluated only when the check fails, that is, when there is at least
    // one problem to show; on an empty list it is never reached.
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    EXPECT_EQ(report.repeatedLines, 1);
    // Fatal, so that a wrong number of pupils ends the test here and not in an exception from at()
    // below.
    ASSERT_EQ(report.pupils.size(), 3U);
    const ExerciseSummary& dominoes = report.pupils.at("Ana García").at("logica-1");
    EXPECT_EQ(dominoes.times, 2) << "the run in both files counted once";
    // The time of both runs together, which the page's test below expects as "2 min 45 s": 2 × 60
    // + 45 = 165.
    EXPECT_EQ(dominoes.seconds, 165);
    EXPECT_EQ(dominoes.first.when, "2026-12-01T10:00:00");
    EXPECT_EQ(dominoes.last.when, "2026-12-02T10:00:00");
    // The state follows the best run, not the first: the first had 2 errors and 1 skipped page of
    // 3, the second none, and the exercise counts as clean.
    EXPECT_EQ(dominoes.state(), ExerciseState::clean);
    const ExerciseSummary& proverbs = report.pupils.at("Luis").at("semantica-7");
    EXPECT_EQ(proverbs.state(), ExerciseState::skippedThrough);
    EXPECT_EQ(proverbs.skippedTimes, 1);
    // The spreadsheet's file: semicolons and Windows-1252 read as they are.
    EXPECT_EQ(report.pupils.at("María Pérez").at("operaciones-5").state(), ExerciseState::clean);
    // The days span the whole class, not one pupil: Ana's last run of Dominós is on the 2nd, yet
    // the last day is the 4th. They are kept as days without a time, unlike a run's "when".
    EXPECT_EQ(report.firstDay, "2026-12-01");
    EXPECT_EQ(report.lastDay, "2026-12-04");
}

TEST(ClassReport, TheGridShowsEachPupilsBestRunOfEveryExercise)
{
    const Catalogue& catalogue = exerciseCatalogue();
    const std::string grid = reportGrid(classReport(catalogue), catalogue);
    // The whole grid is compared, padding included. Ana's 9 under Ortografía 3 is a best score of
    // 90 cut to its tens; her ✓ under Lógica 1 stands although her first run there had errors.
    // Luis's s falls under Semántica 7 and María's ✓ under Operaciones 5.
    EXPECT_EQ(grid,
              "                    Ortografía     Semántica      Operaciones    Lógica\n"
              "Alumno              1 2 3 4 5 6 7  1 2 3 4 5 6 7  1 2 3 4 5 6 7  1 2 3 4 5 6 7\n"
              "Ana García          · · 9 · · · ·  · · · · · · ·  · · · · · · ·  ✓ · · · · · ·\n"
              "Luis                · · · · · · ·  · · · · · · s  · · · · · · ·  · · · · · · ·\n"
              "María Pérez         · · · · · · ·  · · · · · · ·  · · · · ✓ · ·  · · · · · · ·\n"
              "(Cada casilla, la mejor vez: ✓ sin errores ni saltos; una cifra de 0 a 9, con\n"
              " errores o saltos: las decenas de la nota (7 es de 70 a 79); s saltado, con\n"
              " todas sus páginas saltadas; … sin terminar, dejado a medias; · sin hacer.)\n");
    const std::string text = reportText(classReport(catalogue), catalogue);
    EXPECT_NE(text.find("Informe de la clase: 3 alumnos, del 01/12/2026 al 04/12/2026\n"
                        "Ficheros: 4B-ordenador1.csv, 4B-descarga-ana.csv, 4B-hoja.csv.\n"
                        "1 línea repetida (la misma vez de un ejercicio) se ha contado una vez.\n"),
              std::string::npos)
        << text;
    // Skipped through: counted as a time, and still to do.
    EXPECT_NE(text.find("Refranes                            1 única   01/12/2026        0      5       5\n"),
              std::string::npos)
        << text;
    // Luis has one run to his name, but every page of it was skipped, so the count of exercises
    // done stays at 0.
    EXPECT_NE(text.find("Alumno: Luis (ha hecho 0 de 28 ejercicios)"), std::string::npos) << text;
    EXPECT_NE(text.find("Refranes (saltado)."), std::string::npos) << text;
    const std::string csv = reportCsv(classReport(catalogue), catalogue);
    // After the state come the times and, of those, the times skipped through: 1,1 for Luis here,
    // and 1,0 for María's clean run below.
    EXPECT_NE(csv.find("Luis,semantica-7,Semántica,Refranes,saltado,1,1,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("María Pérez,operaciones-5,Operaciones,Fracciones,sin errores ni saltos,1,0,"),
              std::string::npos)
        << csv;
}

// The report page shows the text report's own heading and marks; the
// heading's files line is wrapped only for the terminal.
TEST(ClassReport, ThePageIsGivenTheTextReportsHeadingAndMarks)
{
    const Catalogue& catalogue = exerciseCatalogue();
    // Not const, unlike in the other tests: the second half replaces its files and repeated lines
    // to try the heading alone.
    Report report = classReport(catalogue);
    // One exact string, so the order of the keys is checked too. Marks come from best runs,
    // skipped pages from all of them: Ana's mean is (100 + 90) / 2 = 95, yet the page she skipped
    // in her first Dominós still counts. María is absent from the list of needs, her only run
    // being clean. Dominós scores 100 and is still listed as hard, with 2 errors over the 6 pages
    // of two runs: 0,33.
    EXPECT_EQ(summaryJson(report, catalogue),
              "{\"heading\":[\"Informe de la clase: 3 alumnos, del 01/12/2026 al 04/12/2026\","
              "\"Ficheros: 4B-ordenador1.csv, 4B-descarga-ana.csv, 4B-hoja.csv.\","
              "\"1 línea repetida (la misma vez de un ejercicio) se ha contado una vez.\"],"
              "\"legend\":[{\"key\":\"clean\",\"mark\":\"100\",\"legend\":\"hecho sin errores ni saltos\"},"
              "{\"key\":\"mistakes\",\"mark\":\"0–99\",\"legend\":\"hecho con errores o saltos: la nota de la "
              "mejor vez\"},"
              "{\"key\":\"skipped\",\"mark\":\"s\",\"legend\":\"saltado: todas sus páginas saltadas\"},"
              "{\"key\":\"unfinished\",\"mark\":\"…\",\"legend\":\"sin terminar: lo dejó a medias\"},"
              "{\"key\":\"not-done\",\"mark\":\"·\",\"legend\":\"sin hacer\"}],"
              "\"needTitle\":\"Quién necesita más ayuda (nota media más baja; luego, más páginas saltadas)\","
              "\"needs\":[\"Luis: nota media 0 en 1 ejercicio; 5 páginas saltadas.\","
              "\"Ana García: nota media 95 en 2 ejercicios; 1 página saltada.\"],"
              "\"hardTitle\":\"Lo más difícil (nota media más baja; luego, más errores por página)\","
              "\"hard\":[\"Refranes (Semántica 7): nota media 0 de 1 alumno; 0,00 errores por página.\","
              "\"Corrección de Textos_2 (Ortografía 3): nota media 90 de 1 alumno; 0,33 errores por página.\","
              "\"Dominós (Lógica 1): nota media 100 de 1 alumno; 0,33 errores por página.\"]}");
    report.files = {std::string(40, 'a') + ".csv", std::string(40, 'b') + ".csv"};
    // With no repeated line the heading loses its third sentence, so the expected list below has
    // only the days and the files.
    report.repeatedLines = 0;
    // Each name is 44 characters long. "Ficheros: ", the first name and its comma take 55 columns;
    // a blank, the second name and the full stop would bring them to 100, past 80, so the second
    // name goes to a line of its own, indented by two.
    EXPECT_EQ(classHeading(report, 80),
              (std::vector<std::string>{"Informe de la clase: 3 alumnos, del 01/12/2026 al 04/12/2026",
                                        "Ficheros: " + std::string(40, 'a') + ".csv,",
                                        "  " + std::string(40, 'b') + ".csv."}));
    // A width of 0 means no wrapping: the same two names stay on one line of 100 characters.
    EXPECT_EQ(classHeading(report, 0)[1], "Ficheros: " + std::string(40, 'a') + ".csv, " + std::string(40, 'b') + ".csv.");
    // Files of several folders: ten are named; past that, their folders,
    // with how many in each.
    report.files.clear();
    // Nine files here and one of another folder after the loop make ten, the most that are still
    // named one by one.
    for (int i = 0; i < 9; ++i) {
        report.files.push_back("/srv/aula/4B/p" + std::to_string(i) + ".csv");
    }
    report.files.push_back("/srv/aula/4C/luis.csv");
    // The first 42 characters are enough to tell a list of names from a count by folders.
    EXPECT_EQ(classHeading(report, 0)[1].substr(0, 42), "Ficheros: /srv/aula/4B/p0.csv, /srv/aula/4");
    // The 4C file is taken off and put back after p9 and p10, which keeps the 4B files together:
    // 11 there, 1 in 4C and 1 with no folder, 13 in all. The last is counted under "./", and the
    // sentence's full stop follows it.
    report.files.pop_back();
    report.files.push_back("/srv/aula/4B/p9.csv");
    report.files.push_back("/srv/aula/4B/p10.csv");
    report.files.push_back("/srv/aula/4C/luis.csv");
    report.files.push_back("suelto.csv");
    EXPECT_EQ(classHeading(report, 80)[1], "Ficheros: 11 en /srv/aula/4B/, 1 en /srv/aula/4C/, 1 en ./.");
}

// What the page shows of each pupil, from the same counts as the text
// report: an exercise skipped through is neither done nor left out of
// what is still to do.
TEST(ClassReport, ThePageIsGivenEachPupilsRowsAndSentences)
{
    const Catalogue& catalogue = exerciseCatalogue();
    const std::string json = pupilsJson(classReport(catalogue), catalogue);
    // Fragments are searched for, not the whole text, which holds 28 exercises for each pupil.
    // Ana's 2 done leave 26; Luis's skipped Refranes stays among his 28, marked "(saltado)". Ana's
    // first score shows the rule at work: 2 of 3 pages not skipped is 66.67, less 10 for each of 2
    // errors, 46.67, rounded to 47.
    for (const char* expected : {
             "{\"name\":\"Ana García\",\"done\":\"Ha hecho 2 de 28 ejercicios.\",\"left\":\"Sin hacer (26): "
             "Ortografía palabras_3; Singular y plural; Escritura de números_2; ",
             "{\"id\":\"logica-1\",\"heading\":\"Lógica\",\"number\":1,\"exercise\":\"Dominós\",\"state\":\"clean\","
             "\"stateWord\":\"sin errores ni saltos\",\"mark\":\"100\",\"done\":true,\"times\":2,"
             "\"first\":{\"day\":\"01/12/2026\",\"errors\":2,\"skippedPages\":1,\"pages\":3,\"score\":47},"
             "\"last\":{\"day\":\"02/12/2026\",\"errors\":0,\"skippedPages\":0,\"pages\":3,\"score\":100},"
             "\"best\":{\"day\":\"02/12/2026\",\"errors\":0,\"skippedPages\":0,\"pages\":3,\"score\":100},"
             "\"score\":100,\"time\":\"2 min 45 s\"}",
             "{\"name\":\"Luis\",\"done\":\"Ha hecho 0 de 28 ejercicios.\",\"left\":\"Sin hacer (28): ",
             "; Refranes (saltado); ",
             "\"exercise\":\"Refranes\",\"state\":\"skipped\",\"stateWord\":\"saltado\",\"mark\":\"s\","
             "\"done\":false,\"times\":1,",
             "\"state\":\"not-done\",\"stateWord\":\"sin hacer\",\"mark\":\"·\",\"done\":false,\"times\":0}",
         }) {
        EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
    }

    // Every exercise done: nothing is left.
    Report everything;
    for (const CatalogueEntry& exercise : catalogue) {
        // The subscripts create the pupil and the summary on first use, so the report starts empty
        // and ends with one entry for each exercise of the catalogue.
        ExerciseSummary& summary = everything.pupils["Eva"][exercise.identifier];
        summary.times = 1;
        // One clean run serves as first, last and best, as it would after a single time; 28
        // exercises of 60 seconds give the 28 min expected below.
        summary.first = summary.last = summary.best = torvane::Run{"2026-12-01T10:00:00", "", 3, 0, 0, 60};
        summary.seconds = 60;
    }
    const std::string all = pupilsJson(everything, catalogue);
    EXPECT_NE(all.find("\"done\":\"Ha hecho 28 de 28 ejercicios.\",\"left\":\"Ha hecho todos los ejercicios.\","
                       "\"time\":\"28 min\""),
              std::string::npos)
        << all;
}


// What the page is given is JSON that a JSON library reads back to the very
// texts and figures of the report, names with quotes, backslashes and
// control characters among them.
TEST(ClassReport, ThePagesJsonReadsBackAsTheReport)
{
    const Catalogue& catalogue = exerciseCatalogue();
    const std::string header = "fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,errores,saltos,segundos\n";
    const std::vector<std::string> names = {"\"\"\"Ana\"\" \\ O'Neill\"", "Luis\x01\x1b[2J", "Eva </script>"};
    std::string text = header;
    // The index gives each line its own day, so none is taken for a repeat, and its errors: 0, 1
    // and 2.
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += "2026-12-0" + std::to_string(i + 1) + "T10:00:00,2026-12-0" + std::to_string(i + 1) +
                "T10:00:00+01:00," + names[i] + ",logica-1,PRUEBAS LÓGICAS,Dominós,3," + std::to_string(i) + ",0,60\n";
    }
    // The second argument is true here and in the workbook's dates test, the two places where a
    // reader's report goes on to reportSheets.
    ReportReader reader(catalogue, true);
    // The file's name holds a quote and a backslash as well, since it reaches the JSON through the
    // heading.
    reader.beginFile("a\"b\\c.csv");
    reader.feed(text);
    reader.endFile();
    const Report& report = reader.report();
    ASSERT_EQ(report.pupils.size(), 3U);

    const auto pupils = nlohmann::json::parse(pupilsJson(report, catalogue));
    // The sizes are checked with ASSERT throughout this test because the parsed values are const,
    // and the library does not check an index past the end of a const array.
    ASSERT_EQ(pupils.size(), 3U);
    std::size_t at = 0;
    for (const auto& [name, exercises] : report.pupils) {
        SCOPED_TRACE(name);
        // The JSON lists the pupils in the order in which the report's own container gives them,
        // so a running index pairs the two.
        const auto& pupil = pupils[at++];
        EXPECT_EQ(pupil["name"], name);
        ASSERT_EQ(pupil["exercises"].size(), catalogue.size());
        // Each pupil's list follows the whole catalogue, exercises not done included: three
        // families of seven come before Lógica, so logica-1 is at 3 × 7 = 21.
        const auto& dominoes = pupil["exercises"][21];
        EXPECT_EQ(dominoes["id"], "logica-1");
        EXPECT_EQ(dominoes["state"], stateKey(exercises.at("logica-1").state()));
        EXPECT_EQ(dominoes["score"], exercises.at("logica-1").best.score());
        EXPECT_EQ(dominoes["first"]["errors"], exercises.at("logica-1").first.errors);
    }
    EXPECT_EQ(pupils[0]["name"], "\"Ana\" \\ O'Neill");

    const auto summary = nlohmann::json::parse(summaryJson(report, catalogue));
    // Asked for with width 0, as the page is given the heading unwrapped.
    EXPECT_EQ(summary["heading"].get<std::vector<std::string>>(), classHeading(report, 0));
    EXPECT_EQ(summary["legend"].size(), std::size(legendOrder));
    EXPECT_EQ(summary["needs"].size(), 2U) << "the two with an error";
    // hardWords leaves out the full stop, which the page's sentence adds.
    EXPECT_EQ(summary["hard"][0], hardWords(hardestExercises(report, catalogue)[0]) + ".");

    const std::vector<Sheet> sheets = reportSheets(report, catalogue);
    const auto book = nlohmann::json::parse(sheetsJson(sheets));
    ASSERT_EQ(book.size(), sheets.size());
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        SCOPED_TRACE(sheets[s].name);
        EXPECT_EQ(book[s]["name"], sheets[s].name);
        ASSERT_EQ(book[s]["rows"].size(), sheets[s].rowCount);
        for (std::size_t r = 0; r < sheets[s].rowCount; ++r) {
            const std::vector<SheetCell> cells = sheets[s].row(r);
            ASSERT_EQ(book[s]["rows"][r].size(), cells.size());
            for (std::size_t c = 0; c < cells.size(); ++c) {
                // A grid's cell: its value and its state's colours.
                const auto& given = book[s]["rows"][r][c];
                // A coloured cell is an object holding the value and its background; any other
                // cell is the bare value. The next lines bring both forms to one, so the switch
                // need not tell them apart.
                if (cells[c].coloured) {
                    EXPECT_EQ(given["background"], stateColours(cells[c].state).background);
                }
                const auto& read = cells[c].coloured ? given["value"] : given;
                switch (cells[c].kind) {
                case SheetCell::Kind::empty: EXPECT_TRUE(read.is_null()); break;
                case SheetCell::Kind::text: EXPECT_EQ(read, cells[c].text); break;
                case SheetCell::Kind::number: EXPECT_EQ(read, cells[c].number); break;
                // A date is wrapped in an object with the key "date", so that the page can tell it
                // from a text cell with the same characters.
                case SheetCell::Kind::dateTime: EXPECT_EQ(read["date"], cells[c].text); break;
                }
            }
        }
    }
}

}  // namespace
}  // namespace torvane::testing
