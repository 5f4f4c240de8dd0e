// What a teacher reads first: a class's pupils each once and in the order of
// a Spanish class list, the grid's marks telling how well, and the two short
// lists of who needs help and what is hardest.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/utf8.hpp"
#include "results/report.hpp"
#include "results/results_line.hpp"
#include "results/spanish_order.hpp"
#include "support/report_catalogue.hpp"

namespace torvane::testing {
namespace {

const Catalogue& catalogue = threeExercises;

constexpr const char* header = "fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,errores,saltos,segundos\n";

// A line of a run: its pupil, exercise and figures; `minute` makes it a run
// of its own.
std::string line(const std::string& pupil, const std::string& exercise, int pages, int errors, int skipped, int minute)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "2025-03-14T%02d:%02d:00", 8 + minute / 60, minute % 60);
    return std::string(stamp) + "," + stamp + "+01:00," + pupil + "," + exercise + ",F,E," + std::to_string(pages) +
           "," + std::to_string(errors) + "," + std::to_string(skipped) + ",30\n";
}

std::vector<std::string> namesOf(const Report& report)
{
    std::vector<std::string> names;
    for (const auto& pupil : report.pupils) {
        names.push_back(pupil.first);
    }
    return names;
}

// Every name of the table is before the next one, and none before itself.
TEST(SpanishOrder, SortsAsAClassListDoes)
{
    // Signs before digits, digits before letters, any other character after
    // every letter; a blank before any letter; between names equal but for
    // them, no accent before an accent, then small letters before capitals.
    const std::vector<std::string> table = {
        "(sin nombre)", "3ºB",  "ana",     "Ana",   "ána",    "Ána",     "Ana Belén", "Anabel",
        "Ángel",        "Anselmo", "hepupil1", "Íñigo", "Lucía Martín", "Luis", "nuria", "Nuria",
        "ñoño",         "Ñoño", "Olga", "Óscar",   "Úrsula", "Zoe",   "漢字",
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_FALSE(spanishBefore(table[i], table[i])) << table[i];
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            EXPECT_TRUE(spanishBefore(table[i], table[j])) << table[i] << " before " << table[j];
            EXPECT_FALSE(spanishBefore(table[j], table[i])) << table[j] << " after " << table[i];
        }
    }
    // The first level alone decides where it can: "ñ" is a letter after "n",
    // never an "n" with a mark, and the accents count only between names
    // otherwise equal.
    EXPECT_TRUE(spanishBefore("nz", "ña"));
    EXPECT_TRUE(spanishBefore("ñz", "oa"));
    EXPECT_TRUE(spanishBefore("Ánz", "anzb"));
    EXPECT_TRUE(spanishBefore("Cañón", "Caños"));
    EXPECT_TRUE(spanishBefore("Müller", "Muñoz"));  // l before ñ: the ü counts as a u at first
    EXPECT_TRUE(spanishBefore("Çelik", "Cesar"));
}

// "Lucía Martín" and "lucia  martin" make one results file, and so are one
// pupil, named as most lines name them; blanks are collapsed; names that
// make other files stay apart; pupils come in Spanish order.
TEST(TeacherView, NamesThatMakeOneFileAreOnePupilInSpanishOrder)
{
    std::string text = header;
    text += line("Lucía Martín", "logica-1", 3, 0, 0, 0);
    text += line("lucia martin", "logica-1", 3, 1, 0, 1);
    text += line("   Lucía   Martín  ", "logica-3", 3, 0, 0, 2);
    text += line("Zoe", "logica-1", 3, 0, 0, 3);
    text += line("Álvaro", "logica-1", 3, 0, 0, 4);
    text += line("Ñoño", "logica-1", 3, 0, 0, 5);
    text += line("hepupil1", "logica-1", 3, 0, 0, 6);
    text += line("Lucia Martina", "logica-1", 3, 0, 0, 7);
    ReportReader reader(catalogue, true);
    reader.beginFile("a.csv");
    reader.feed(text);
    reader.endFile();
    const Report& report = reader.report();
    EXPECT_EQ(namesOf(report),
              (std::vector<std::string>{"Álvaro", "hepupil1", "Lucía Martín", "Lucia Martina", "Ñoño", "Zoe"}));
    const auto& lucia = report.pupils.at("Lucía Martín");
    EXPECT_EQ(lucia.at("logica-1").times, 2);
    EXPECT_EQ(lucia.at("logica-3").times, 1);
    // Every run in the workbook's list names the pupil as the grid does.
    std::size_t hers = 0;
    for (const PupilRun& run : report.runs) {
        hers += run.pupil == "Lucía Martín" ? 1 : 0;
        EXPECT_TRUE(report.pupils.count(run.pupil) == 1) << run.pupil;
    }
    EXPECT_EQ(hers, 3U);
    // The runs' sheet lists the pupils as the grid does.
    const std::vector<Sheet> sheets = reportSheets(report, catalogue);
    const Sheet& runs = sheets[3];
    ASSERT_EQ(runs.rowCount, 9U);
    EXPECT_EQ(runs.row(1)[0].text, "Álvaro");
    EXPECT_EQ(runs.row(8)[0].text, "Zoe");
    // The same run under two spellings is one run.
    ReportReader again(catalogue);
    again.beginFile("b.csv");
    again.feed(std::string(header) + line("Ana García", "logica-1", 3, 0, 0, 0) + line("ana garcia", "logica-1", 3, 0, 0, 0));
    again.endFile();
    EXPECT_EQ(again.report().repeatedLines, 1);
    // A tie between two spellings: the first in Spanish order.
    EXPECT_EQ(namesOf(again.report()), std::vector<std::string>{"ana garcia"});
}

TEST(TeacherView, BlanksTypedAreCollapsed)
{
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"   ana   garcía  ", "ana garcía"}, {"Ana", "Ana"}, {"  ", ""}, {"", ""}, {"a b", "a b"}, {" a  b c ", "a b c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(collapsedBlanks(c.typed), c.kept) << c.typed;
    }
}

// The grid's marks: the tens of the mark of a run done with errors or
// skipped pages, a sign for the rest.
TEST(TeacherView, TheGridsMarkTellsHowWell)
{
    const struct {
        std::int64_t pages, errors, skipped;
        const char* text;  // in the 80-column grid
        const char* page;  // in the page's and the workbook's
    } cases[] = {
        {10, 0, 0, "✓", "100"}, {10, 1, 0, "9", "90"}, {10, 1, 7, "2", "20"}, {10, 0, 10, "s", "s"},
        {3, 0, 1, "6", "67"},   {4, 20, 0, "0", "0"},  {200, 0, 1, "9", "100"},  // 99.5 rounds to 100, not "clean"
    };
    for (const auto& c : cases) {
        ExerciseSummary summary;
        summary.times = 1;
        summary.best = torvane::Run{"2025-03-14T10:00:00", "", c.pages, c.errors, c.skipped, 10};
        EXPECT_EQ(summary.mark(), c.text) << c.pages << "," << c.errors << "," << c.skipped;
        EXPECT_EQ(pageMark(summary.state(), summary.best.score()), c.page);
    }
    EXPECT_EQ(ExerciseSummary{}.mark(), "·");
}

// The two short lists over a class where one pupil did well, one made many
// mistakes and one skipped much; the exercise with the lowest marks first.
TEST(TeacherView, TheShortListsNameWhoNeedsHelpAndWhatIsHardest)
{
    std::string text = header;
    text += line("Eva", "logica-1", 10, 0, 0, 0);
    text += line("Eva", "logica-3", 10, 0, 0, 1);
    text += line("Luis", "logica-1", 10, 5, 0, 2);   // 50
    text += line("Luis", "logica-3", 10, 1, 0, 3);   // 90
    text += line("Marta", "logica-1", 10, 0, 3, 4);  // 70
    text += line("Marta", "logica-3", 10, 0, 3, 5);  // 70
    text += line("Marta", "ortografia-2", 10, 0, 10, 6);  // skipped through: 0
    const Report report = buildReport({{"a.csv", text}}, catalogue);
    const std::vector<PupilNeed> needs = pupilsInNeed(report);
    ASSERT_EQ(needs.size(), 2U) << "Eva did everything without a mistake";
    EXPECT_EQ(needWords(needs[0]), "Marta: nota media 47 en 3 ejercicios; 16 páginas saltadas");
    EXPECT_EQ(needWords(needs[1]), "Luis: nota media 70 en 2 ejercicios; 0 páginas saltadas");
    const std::vector<HardExercise> hard = hardestExercises(report, catalogue);
    ASSERT_EQ(hard.size(), 3U);
    EXPECT_EQ(hardWords(hard[0]), "Singular y plural (Ortografía 2): nota media 0 de 1 alumno; 0,00 errores por página");
    EXPECT_EQ(hardWords(hard[1]), "Dominós (Lógica 1): nota media 73 de 3 alumnos; 0,17 errores por página");
    EXPECT_EQ(hardWords(hard[2]), "Analogías (Lógica 3): nota media 87 de 3 alumnos; 0,03 errores por página");
    const std::string lists = shortListsText(report, catalogue);
    EXPECT_EQ(lists,
              "Quién necesita más ayuda (nota media más baja; luego, más páginas saltadas):\n"
              "  - Marta: nota media 47 en 3 ejercicios; 16 páginas saltadas.\n"
              "  - Luis: nota media 70 en 2 ejercicios; 0 páginas saltadas.\n"
              "Lo más difícil (nota media más baja; luego, más errores por página):\n"
              "  - Singular y plural (Ortografía 2): nota media 0 de 1 alumno; 0,00 errores por\n"
              "    página.\n"
              "  - Dominós (Lógica 1): nota media 73 de 3 alumnos; 0,17 errores por página.\n"
              "  - Analogías (Lógica 3): nota media 87 de 3 alumnos; 0,03 errores por página.\n");
    // The workbook has both lists whole.
    const std::vector<Sheet> sheets = reportSheets(report, catalogue);
    EXPECT_EQ(sheets[1].name, "Necesitan ayuda");
    EXPECT_EQ(sheets[1].rowCount, 3U);
    EXPECT_EQ(sheets[1].row(1)[0].text, "Marta");
    EXPECT_EQ(sheets[2].name, "Lo más difícil");
    EXPECT_EQ(sheets[2].rowCount, 4U);
    EXPECT_EQ(sheets[2].row(1)[0].text, "Singular y plural");
    // The grid sheet: marks as numbers, coloured by their state.
    const std::vector<SheetCell> marta = sheets[0].row(3);
    ASSERT_EQ(marta[0].text, "Marta");
    EXPECT_EQ(marta[1].kind, SheetCell::Kind::text);
    EXPECT_EQ(marta[1].text, "s");
    EXPECT_EQ(marta[2].number, 70);
    EXPECT_TRUE(marta[2].coloured);
    EXPECT_EQ(marta[2].state, ExerciseState::withMistakes);
}

// The page's grid and the workbook's are coloured alike: informe.css holds
// each state's colours as the workbook's writer has them.
// An exercise whose every best run is perfect is not among the hardest,
// whatever errors came before those runs: the list would show it at 100.
TEST(TeacherView, AnExerciseAllDidPerfectlyInTheEndIsNotHard)
{
    std::string text = header;
    text += line("Eva", "logica-1", 10, 3, 0, 0);
    text += line("Eva", "logica-1", 10, 0, 0, 1);
    text += line("Luis", "logica-1", 10, 0, 0, 2);
    text += line("Luis", "logica-3", 10, 1, 0, 3);  // 90
    const Report report = buildReport({{"a.csv", text}}, catalogue);
    const std::string lists = shortListsText(report, catalogue);
    EXPECT_EQ(lists.find("Dominós"), std::string::npos) << lists;
    EXPECT_NE(lists.find("Analogías (Lógica 3): nota media 90"), std::string::npos) << lists;
}

TEST(TeacherView, ThePageAndTheWorkbookColourTheGridAlike)
{
    std::ifstream in(std::string(TORVANE_SOURCE_DIR) + "/src/web/informe.css");
    std::string css((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::transform(css.begin(), css.end(), css.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const ExerciseState state : legendOrder) {
        const StateColours colours = stateColours(state);
        std::string rule = ".state-" + std::string(stateKey(state)) + " { background: " + std::string(colours.background) +
                           "; color: " + std::string(colours.text) + "; }";
        std::transform(rule.begin(), rule.end(), rule.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_NE(css.find(rule), std::string::npos) << rule;
    }
}

// A run left in the middle is a line of one field more, "sin terminar": read
// as its own state, never done, in the grid as "…" (and its pages seen in
// the pupil's table), and left to do; a run
// that reached its score line is the better of the two. Any other eleventh
// field is refused as a line of other fields, as an older program refuses
// every such line (and reads the rest of the file).
TEST(TeacherView, ARunLeftInTheMiddleIsUnfinishedNeverDone)
{
    std::string text = header;
    text += "2025-03-14T10:00:00,2025-03-14T10:00:00+01:00,Ana,logica-1,F,E,2,1,1,40,sin terminar\n";
    text += "2025-03-14T10:05:00,2025-03-14T10:05:00+01:00,Ana,logica-3,F,E,3,0,0,60,sin terminar\n";
    text += "2025-03-14T10:10:00,2025-03-14T10:10:00+01:00,Ana,logica-3,F,E,3,2,0,90\n";
    text += "2025-03-14T10:15:00,2025-03-14T10:15:00+01:00,Ana,ortografia-2,F,E,3,0,0,60,terminado\n";
    text += "2025-03-14T10:20:00,2025-03-14T10:20:00+01:00,Ana,ortografia-2,F,E,3,0,0,60,sin terminar,x\n";
    const Report report = buildReport({{"a.csv", text}}, catalogue);
    EXPECT_EQ(report.problems, (std::vector<std::string>{"a.csv:5: línea no válida: no tiene los campos de las demás",
                                                         "a.csv:6: línea no válida: no tiene los campos de las demás"}));
    const auto& ana = report.pupils.at("Ana");
    const ExerciseSummary& dominoes = ana.at("logica-1");
    EXPECT_EQ(dominoes.state(), ExerciseState::unfinished);
    EXPECT_FALSE(isDone(dominoes.state()));
    EXPECT_EQ(dominoes.mark(), "…");
    EXPECT_EQ(dominoes.unfinishedTimes, 1);
    EXPECT_EQ(dominoes.best.pages, 2) << "the pages seen";
    EXPECT_EQ(ana.at("logica-3").state(), ExerciseState::withMistakes) << "the finished run is the better";
    EXPECT_EQ(ana.at("logica-3").times, 2);
    const std::string shown = reportText(report, catalogue);
    EXPECT_NE(shown.find("Ana                 ·  … 8\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Dominós (sin terminar)"), std::string::npos) << shown;
    // In the pupil's table, the pages seen of a run left in the middle are
    // marked as the grid marks it; a run gone through is not.
    EXPECT_NE(shown.find("Dominós                             1 única   14/03/2025        1      1      2…\n"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find(" primera 14/03/2025        0      0      3…\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find(" mejor   14/03/2025        2      0       3\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("(ha hecho 1 de 3 ejercicios)"), std::string::npos) << shown;
    EXPECT_NE(reportCsv(report, catalogue).find("Ana,logica-1,Lógica,Dominós,sin terminar,1,0,"), std::string::npos);
    // Not among the marks of the short lists: only what reached its end.
    const std::vector<PupilNeed> needs = pupilsInNeed(report);
    ASSERT_EQ(needs.size(), 1U);
    EXPECT_EQ(needs[0].goneThrough, 1U);
    EXPECT_EQ(hardestExercises(report, catalogue).size(), 1U);
    // The same run written twice is counted once.
    const Report twice = buildReport({{"a.csv", text}, {"b.csv", text}}, catalogue);
    EXPECT_EQ(twice.pupils.at("Ana").at("logica-1").times, 1);
}

// The line the program writes for a run left in the middle: the ten fields
// and "sin terminar"; in a file of the first release's columns, none.
TEST(TeacherView, TheUnfinishedLineHasOneFieldMore)
{
    ExerciseResult result{"PRUEBAS L\xA2GICAS", "Domin\xA2s", 1, 1, "logica-1", 2, 40, true};
    const std::string line = resultLine(result, 0, "Ana");
    EXPECT_TRUE(line.ends_with(",Ana,logica-1,PRUEBAS LÓGICAS,Dominós,2,1,1,40,sin terminar\n")) << line;
    EXPECT_EQ(firstReleaseLine(result, 0), "");
    result.unfinished = false;
    EXPECT_TRUE(resultLine(result, 0, "Ana").ends_with(",2,1,1,40\n"));
}

// A class folder's files are named by their folder; a few files one by one;
// many files from several folders by their folders, with how many in each
// (a heading of thousands of names would hide the grid).
TEST(TeacherView, TheHeadingNamesAClassFolderNotItsThirtyFiles)
{
    Report report;
    report.pupils["Ana"];
    for (int i = 0; i < 30; ++i) {
        report.files.push_back("/srv/aula/4B/alumno" + std::to_string(i) + ".csv");
    }
    EXPECT_EQ(classHeading(report, 80),
              (std::vector<std::string>{"Informe de la clase: 1 alumno", "Ficheros: los 30 de la carpeta /srv/aula/4B/."}));
    report.files.push_back("/home/ana/descarga.csv");
    EXPECT_EQ(classHeading(report, 0)[1], "Ficheros: 30 en /srv/aula/4B/, 1 en /home/ana/.");
    report.files = {"/srv/aula/4B/a.csv", "/srv/aula/4B/b.csv"};
    EXPECT_EQ(classHeading(report, 0)[1], "Ficheros: /srv/aula/4B/a.csv, /srv/aula/4B/b.csv.");
}

// Times in plain words.
TEST(TeacherView, TimesInPlainWords)
{
    const struct {
        std::int64_t seconds;
        const char* words;
    } cases[] = {{0, "0 s"}, {45, "45 s"}, {60, "1 min"}, {725, "12 min 5 s"}, {3599, "59 min 59 s"},
                 {3600, "1 h"}, {10920, "3 h 2 min"}, {10979, "3 h 2 min"}};
    for (const auto& c : cases) {
        EXPECT_EQ(duration(c.seconds), c.words) << c.seconds;
    }
}

}  // namespace
}  // namespace torvane::testing
