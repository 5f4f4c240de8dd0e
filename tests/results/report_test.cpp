// The teacher's summary over two pupils' results files, one of them in the
// first release's columns, with lines that are not counted.
#include "results/report.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/utf8.hpp"
#include "results/fingerprint_set.hpp"
#include "results/results_line.hpp"
#include "results/text_index.hpp"
#include "support/report_catalogue.hpp"

namespace torvane::testing {
namespace {

const Catalogue& catalogue = threeExercises;

const std::vector<ReportSource> files = {
    {"ana.csv",
     "fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,errores,saltos,segundos\n"
     "2025-03-14T10:00:00,2025-03-14T10:00:00+01:00,Ana,logica-1,Lógica,Dominós,3,4,1,100\n"
     "2025-03-14T10:10:00,2025-03-14T10:10:00+01:00,Ana,logica-1,Lógica,Dominós,3,1,2,60\n"
     "2025-03-14T10:20:00,2025-03-14T10:20:00+01:00,Ana,logica-1,Lógica,Dominós,3,2,0,50\n"
     "2025-03-14T10:30:00,2025-03-14T10:30:00+01:00,\"Pérez, Luis\",ortografia-2,EJERCICIOS ORTOGRÁFICOS,"
     "Singular y plural,4,0,0,30\n"
     "2025-03-14T10:40:00,2025-03-14T10:40:00+01:00,Ana,logica-9,PRUEBAS LÓGICAS,Otro,3,0,0,5\n"
     "2025-03-14T10:50:00,2025-03-14T10:50:00+01:00,Ana,logica-1\n"},
    {"antiguo.csv",
     "fecha,familia,ejercicio,errores,saltos\n"
     "2024-01-01T09:00:00+01:00,PRUEBAS LóGICAS,Dominós,7,0\n"
     "2024-01-01T09:05:00+01:00,PRUEBAS LóGICAS,Analogías,x,0\n"},
    {"otra.txt", "nombre,nota\nAna,10\n"},
};

TEST(Report, SumsUpEachPupilsExercisesAndSaysWhichLinesItLeftOut)
{
    const Report report = buildReport(files, catalogue);
    ASSERT_EQ(report.pupils.size(), 3U);  // Ana, Pérez, and the first release's lines without a name
    const ExerciseSummary& dominoes = report.pupils.at("Ana").at("logica-1");
    EXPECT_EQ(dominoes.times, 3);
    EXPECT_EQ(dominoes.last.errors, 2);  // the latest line
    EXPECT_EQ(dominoes.last.skippedPages, 0);
    // The best: the highest score, 2 errors and no skip (80) over 1 error and 2 skips (23).
    EXPECT_EQ(dominoes.best.errors, 2);
    EXPECT_EQ(dominoes.best.skippedPages, 0);
    EXPECT_EQ(dominoes.seconds, 210);
    EXPECT_EQ(report.pupils.at("Pérez, Luis").at("ortografia-2").times, 1);
    EXPECT_EQ(report.pupils.at("(sin nombre)").at("logica-1").last.errors, 7);  // found by its names
    EXPECT_EQ(report.problems, (std::vector<std::string>{
                                   "ana.csv:6: línea no válida: el ejercicio no es de este programa",
                                   "ana.csv:7: línea no válida: no tiene los campos de las demás",
                                   "antiguo.csv:3: la columna «errores» no es un número",
                                   "otra.txt:1: no es la cabecera de un fichero de resultados",
                               }));
}

TEST(Report, PrintsTheClassAndATablePerPupilWithinEightyColumnsAndTheSameAsCsv)
{
    const Report report = buildReport(files, catalogue);
    const std::string text = reportText(report, catalogue);
    EXPECT_NE(text.find("Informe de la clase: 3 alumnos, del 01/01/2024 al 14/03/2025\n"
                        "Ficheros: ana.csv, antiguo.csv, otra.txt.\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Alumno: Ana (ha hecho 1 de 3 ejercicios)\n\n"
                        "Ejercicio                       veces         fecha       errores saltos páginas\n"
                        "Dominós                             3 primera 14/03/2025        4      1       3\n"
                        "                                      última  14/03/2025        2      0       3\n"
                        "                                      mejor   14/03/2025        2      0       3\n"
                        "Tiempo en total: 3 min 30 s.\n"
                        "Sin hacer (2):\n"
                        "  Ortografía: Singular y plural.\n"
                        "  Lógica: Analogías.\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Dominós                             1 única   01/01/2024        7      0       -\n"),
              std::string::npos)
        << "a first release's line has no pages";
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        std::size_t characters = 0;
        for (const char c : line) {
            characters += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
        }
        EXPECT_LE(characters, 80U) << line;
        start = end + 1;
    }
    const std::string csv = reportCsv(report, catalogue);
    EXPECT_NE(csv.find("Ana,logica-1,Lógica,Dominós,con errores o saltos,3,0,2025-03-14T10:00:00,3,4,1,"
                       "2025-03-14T10:20:00,3,2,0,2025-03-14T10:20:00,3,2,0,80,210\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("Ana,logica-3,Lógica,Analogías,sin hacer,0,0,,,,,,,,,,,,,,0\n"), std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\"Pérez, Luis\",ortografia-2,"), std::string::npos) << csv;
}

TEST(CsvFields, ReadsQuotedFieldsAsRfc4180WritesThem)
{
    std::vector<std::string_view> fields;
    std::string texts;
    ASSERT_TRUE(csvFields("a,\"b, \"\"c\"\"\",,d", fields, texts));
    EXPECT_EQ(fields, (std::vector<std::string_view>{"a", "b, \"c\"", "", "d"}));
    EXPECT_FALSE(csvFields("a,\"b", fields, texts));
    // Edge cases, the same vector and texts reused from line to line as the
    // reader does.
    struct Case {
        const char* line;
        const char* separators;
        std::vector<std::string_view> fields;
        bool closed;
    };
    const Case cases[] = {
        {"", ",", {""}, true},
        {",", ",", {"", ""}, true},
        {"a\"b\",c", ",", {"a\"b\"", "c"}, true},
        {"\"a\"b,c", ",", {"ab", "c"}, true},
        {"\"\"\"\"", ",", {"\""}, true},
        {"\"a;b\";c\t\"d,e\"", ",;\t", {"a;b", "c", "d,e"}, true},
        {"a;b,c", ";", {"a", "b,c"}, true},
        {"\"a,b", ",", {"a,b"}, false},
        {"x", ",", {"x"}, true},
        // Lines read 8 bytes at a time: separators at a word's last and
        // first bytes, a word of one field, quotes met past the first word.
        {"0123456,", ",", {"0123456", ""}, true},
        {"01234567", ",", {"01234567"}, true},
        {"aaaaaaa,bbbbbbbb,,c,dddddddddddddddd", ",", {"aaaaaaa", "bbbbbbbb", "", "c", "dddddddddddddddd"}, true},
        {"x;0123456789;;", ";", {"x", "0123456789", "", ""}, true},
        {"0123456789,abc\"d\",e", ",", {"0123456789", "abc\"d\"", "e"}, true},
        {"0123456789abcdef,\"g,h\"", ",", {"0123456789abcdef", "g,h"}, true},
        {"0123456789abcdef,\"g,h", ",", {"0123456789abcdef", "g,h"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(csvFields(c.line, fields, texts, c.separators), c.closed);
        EXPECT_EQ(fields, c.fields);
    }
}

// Whether text is fit for a terminal: valid UTF-8, no control byte but the
// line break, no C1 control, no invisible formatting (bidi overrides).
::testing::AssertionResult printableOnly(const std::string& text)
{
    if (printable(text) != text) {
        return ::testing::AssertionFailure() << "unprintable text in: " << printable(text);
    }
    return ::testing::AssertionSuccess();
}

std::string withoutLineBreaks(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

constexpr const char* header = "fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,errores,saltos,segundos\n";

std::string line(const std::string& pupil, const std::string& counts)
{
    return "2025-03-14T10:00:00,2025-03-14T10:00:00+01:00," + pupil + ",logica-1,PRUEBAS LÓGICAS,Dominós," + counts +
           "\n";
}

// Lines written by anyone: a pupil's account, a browser, a spreadsheet.
// Whatever they hold, the report's text and CSV hold only printable text
// and no field a spreadsheet takes for a formula, and every figure is right
// or its line is reported bad.
TEST(Report, HostileLinesReachNeitherTheTerminalNorTheSpreadsheet)
{
    struct Hostile {
        const char* name;
        std::string pupil;        // as the file writes the field
        std::string counts;       // pages, errors, skips, seconds
        std::string shownAs;      // the pupil as the report names it; empty: the line is bad
        std::string problem = {};  // what the bad line's problem says
    };
    using namespace std::string_literals;
    const Hostile cases[] = {
        {"a title and a clear screen", "x\x1b]0;PWNED\x07\x1b[2Jana", "3,1,0,95", "x?]0;PWNED??[2Jana"},
        {"a NUL", "an\0a"s, "3,1,0,95", "an?a"},
        {"not UTF-8: read as Windows-1252", "an\xC3\x28\xFF\x81", "3,1,0,95", "anÃ(ÿ?"},
        {"a C1 control", "an\xC2\x9B" "31ma", "3,1,0,95", "an?31ma"},
        {"a right-to-left override", "ana\xE2\x80\xAEvxc.exe", "3,1,0,95", "ana?vxc.exe"},
        {"a formula", "\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"", "3,1,0,95", "=HYPERLINK(\"http://x\",\"y\")"},
        {"a formula kept as text", "\"'=1+1\"", "3,1,0,95", "=1+1"},
        {"a sum", "+1+1", "3,1,0,95", "+1+1"},
        {"a minus", "-2", "3,1,0,95", "-2"},
        {"an at", "@SUM(A1)", "3,1,0,95", "@SUM(A1)"},
        {"a tab first", "\tana", "3,1,0,95", "?ana"},
        {"a formula after a semicolon", "\"Ana;=1+1\"", "3,1,0,95", "Ana;=1+1"},
        {"a formula after a semicolon and a blank", "\"Ana; -2\"", "3,1,0,95", "Ana; -2"},
        {"errors past 32 bits", "ana", "3,4294967297,0,95", "", "la columna «errores» pasa de 1000000"},
        {"a million and one errors", "ana", "3,1000001,0,95", "", "la columna «errores» pasa de 1000000"},
        {"a million errors", "ana", "3,1000000,0,95", "ana"},
        {"seconds near LONG_MAX", "ana", "3,1,0,9223372036854775806", "", "la columna «segundos» pasa de 31622400"},
        {"seconds past 64 bits", "ana", "3,1,0,99999999999999999999", "", "la columna «segundos» pasa de 31622400"},
        {"a negative count", "ana", "3,-1,0,95", "", "la columna «errores» no es un número"},
        {"a plus sign", "ana", "3,+1,0,95", "", "la columna «errores» no es un número"},
        {"blanks around a count", "ana", "3, 1,0,95", "", "la columna «errores» no es un número"},
        {"an empty count", "ana", "3,,0,95", "", "la columna «errores» no es un número"},
        {"pages as a word", "ana", "tres,1,0,95", "", "la columna «paginas» no es un número"},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        const Report report = buildReport({{"f.csv", header + line(c.pupil, c.counts)}}, catalogue);
        const std::string text = reportText(report, catalogue);
        const std::string csv = reportCsv(report, catalogue);
        EXPECT_TRUE(printableOnly(withoutLineBreaks(text)));
        EXPECT_TRUE(printableOnly(withoutLineBreaks(csv)));
        for (const std::string& problem : report.problems) {
            EXPECT_TRUE(printableOnly(problem));
        }
        if (c.shownAs.empty()) {
            EXPECT_TRUE(report.pupils.empty());
            EXPECT_EQ(report.problems, (std::vector<std::string>{"f.csv:2: " + c.problem}));
            continue;
        }
        EXPECT_TRUE(report.problems.empty()) << report.problems.front();
        ASSERT_EQ(report.pupils.size(), 1U);
        EXPECT_EQ(report.pupils.begin()->first, c.shownAs);
        EXPECT_NE(text.find("Alumno: " + c.shownAs + " (ha hecho 1 de 3 ejercicios)\n"), std::string::npos) << text;
        // Each CSV field read back, split at commas, semicolons and tabs as
        // a spreadsheet may: none starts a formula, and the name is given back.
        std::vector<std::string_view> fields;
        std::string texts;
        for (std::size_t start = csv.find('\n') + 1; start < csv.size();) {
            const std::size_t end = csv.find('\n', start);
            ASSERT_TRUE(csvFields(std::string_view(csv).substr(start, end - start), fields, texts, ",;\t"));
            for (const std::string_view field : fields) {
                EXPECT_EQ(std::string_view("=+-@\t\r").find(field.empty() ? 'x' : field[0]), std::string_view::npos)
                    << field;
            }
            EXPECT_EQ(csvText(fields[0]), c.shownAs);
            start = end + 1;
        }
    }
}

// The figures of lines at the bounds add up without overflow.
TEST(Report, SumsOfTheLargestRunsAreRight)
{
    std::string text = header;
    for (int i = 0; i < 1000; ++i) {
        // A thousand runs, each at a second of its own.
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2025-03-14T10:%02d:%02d", i / 60, i % 60);
        text += std::string(stamp) + "," + stamp + "+01:00,ana,logica-1,PRUEBAS LÓGICAS,Dominós,3,1000000,1000000,31622400\n";
    }
    const Report report = buildReport({{"f.csv", text}}, catalogue);
    const ExerciseSummary& dominoes = report.pupils.at("ana").at("logica-1");
    EXPECT_EQ(dominoes.times, 1000);
    EXPECT_EQ(dominoes.seconds, 31'622'400'000LL);
    EXPECT_EQ(dominoes.best.errors, 1'000'000);
    EXPECT_NE(reportText(report, catalogue).find("Tiempo en total: 8784000 h."), std::string::npos);
}

// A file read in pieces of any size gives the same report as read whole; a
// byte-order mark is passed over, a line past the bound is one bad line
// (and not kept), and only the first hundred problems of a file are listed.
// A run is told from another by each of its fields (the local date aside,
// which the ISO date gives with its offset), and given again, in the same
// file or in another, it is counted once. What is fed is counted as it is
// fed, before the file's end.
TEST(ReportReader, TellsRunsApartByEachFieldAndCountsARepeatedOneOnce)
{
    const std::string base = "2025-03-14T10:00:00,2025-03-14T10:00:00+01:00,Ana,logica-1,F,E,3,1,0,95\n";
    const std::string others[] = {
        "2025-03-14T10:00:00,2025-03-15T10:00:00+01:00,Ana,logica-1,F,E,3,1,0,95\n",  // another day
        "2025-03-14T10:00:00,2025-03-14T10:00:01+01:00,Ana,logica-1,F,E,3,1,0,95\n",  // another second
        "2025-03-14T10:00:00,2025-03-14T10:00:00+02:00,Ana,logica-1,F,E,3,1,0,95\n",  // another offset
        "2025-03-14T10:00:00,2025-03-14T10:00:00+01:00,Ana,logica-1,F,E,4,1,0,95\n",
        "2025-03-14T10:00:00,2025-03-14T10:00:00+01:00,Ana,logica-1,F,E,3,2,0,95\n",
        "2025-03-14T10:00:00,2025-03-14T10:00:00+01:00,Ana,logica-1,F,E,3,1,1,95\n",
        "2025-03-14T10:00:00,2025-03-14T10:00:00+01:00,Ana,logica-1,F,E,3,1,0,96\n",
        "2025-03-14T10:00:00,2025-03-14T10:00:00+01:00,Ana,logica-1,F,E,3,1,0,95,sin terminar\n",
        "2025-03-14T10:00:00,2025-03-14T10:00:00+01:00,Eva,logica-1,F,E,3,1,0,95\n",
        "2025-03-14T10:00:00,2025-03-14T10:00:00+01:00,Ana,logica-3,F,E,3,1,0,95\n",
    };
    std::string first = std::string(header) + base;
    for (const std::string& other : others) {
        first += other;
    }
    first += base + "2025-03-14T11:00:00,2025-03-14T10:00:00+01:00,ana,logica-1,F,E,3,1,0,95\n";
    ReportReader reader(catalogue);
    reader.beginFile("a.csv");
    reader.feed(first);
    EXPECT_EQ(reader.report().repeatedLines, 2);
    EXPECT_EQ(reader.report().pupils.at("Ana").at("logica-1").times, 9);
    reader.endFile();
    reader.beginFile("b.csv");
    reader.feed(std::string(header) + others[1] + base + others[8]);
    reader.endFile();
    const Report& report = reader.report();
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    EXPECT_EQ(report.repeatedLines, 5);
    EXPECT_EQ(report.pupils.at("Ana").at("logica-1").times, 9);
    EXPECT_EQ(report.pupils.at("Ana").at("logica-1").unfinishedTimes, 1);
    EXPECT_EQ(report.pupils.at("Ana").at("logica-3").times, 1);
    EXPECT_EQ(report.pupils.at("Eva").at("logica-1").times, 1);
}

TEST(ReportReader, ReadsAFileInPiecesLineByLine)
{
    std::string text = "\xEF\xBB\xBF" + std::string(header) + line("ana", "3,1,0,95") + line("\"Pérez, Luis\"", "3,0,0,5") +
                       line(std::string(5000, 'x'), "3,0,0,5") + line("ana", "3,2,1,10");
    text.pop_back();  // the last line without its line break
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}, text.size()}) {
        SCOPED_TRACE(piece);
        ReportReader reader(catalogue);
        reader.beginFile("f.csv");
        for (std::size_t at = 0; at < text.size(); at += piece) {
            reader.feed(std::string_view(text).substr(at, piece));
        }
        reader.endFile();
        const Report& report = reader.report();
        EXPECT_EQ(report.problems, (std::vector<std::string>{"f.csv:4: línea no válida: es demasiado larga"}));
        EXPECT_EQ(report.pupils.at("ana").at("logica-1").times, 2);
        EXPECT_EQ(report.pupils.at("ana").at("logica-1").seconds, 105);
        EXPECT_EQ(report.pupils.at("Pérez, Luis").at("logica-1").times, 1);
    }

    std::string bad = header;
    for (int i = 0; i < 250; ++i) {
        bad += "x\n";
    }
    const Report many = buildReport({{"g.csv", bad}}, catalogue);
    ASSERT_EQ(many.problems.size(), 101U);
    EXPECT_EQ(many.problems.back(), "g.csv: 150 líneas más no se han contado");
    std::string oneTooMany = header;
    for (int i = 0; i < 101; ++i) {
        oneTooMany += "x\n";
    }
    const Report oneMore = buildReport({{"h.csv", oneTooMany}}, catalogue);
    ASSERT_EQ(oneMore.problems.size(), 101U);
    EXPECT_EQ(oneMore.problems.back(), "h.csv: 1 línea más no se ha contado");
}

// What csvField writes, csvText gives back; a formula is written as text.
TEST(CsvFields, AFormulaIsWrittenAsTextAndReadBackAsGiven)
{
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"Ana", "Ana"},
        {"Pérez, Ana", "\"Pérez, Ana\""},
        {"=1+1", "\"'=1+1\""},
        {"+34 600", "\"'+34 600\""},
        {"-x", "\"'-x\""},
        {"@x", "\"'@x\""},
        {"\tx", "\"'\tx\""},
        {"\rx", "\"'\rx\""},
        {"'=1+1", "\"''=1+1\""},
        {"'Ana", "'Ana"},
        {"O'Neill", "O'Neill"},
        {"Ana=1", "Ana=1"},
        {"Ana;=1+1", "\"Ana;=1+1\""},
        {"Ana\t=1+1", "\"Ana\t=1+1\""},
        {"a;b", "\"a;b\""},
        {"", ""},
        {"'", "'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string written = csvField(c.text);
        EXPECT_EQ(written, c.written);
        std::vector<std::string_view> fields;
        std::string texts;
        ASSERT_TRUE(csvFields(written, fields, texts));
        ASSERT_EQ(fields.size(), 1U);
        EXPECT_EQ(csvText(fields[0]), c.text);
    }
}

// The lines not counted are said in the user's language, naming the column.
TEST(ReportReader, SaysItsProblemsInTheUsersLanguage)
{
    for (const auto& [language, expected] :
         {std::pair{Language::spanish, "f.csv:2: la columna «errores» no es un número"},
          std::pair{Language::english, "f.csv:2: the column 'errores' is not a number"}}) {
        ReportReader reader(catalogue, false, language);
        reader.beginFile("f.csv");
        reader.feed(header + line("ana", "3,x,0,95"));
        reader.endFile();
        EXPECT_EQ(reader.report().problems, std::vector<std::string>{expected});
    }
}

// Dates that are no dates (a letter of two bytes where the day's tenth
// character falls, found by the fuzzer; a year with a sign; a formula) are
// text: the class's heading covers only the days that are days, and shows
// none when no run has one, and it stays printable.
TEST(Report, ADateThatIsNoDateNeverReachesTheHeadingAsADay)
{
    const std::string counts = ",ana,logica-1,PRUEBAS LÓGICAS,Dominós,3,1,0,95\n";
    for (const char* date : {"2025-03-1é2T10:00:00+01:00", "-001-01-01T00:00:00+01:00", "y;=4+4", "2025-13-01T10:00:00",
                             "2025-02-30T10:00:00"}) {
        SCOPED_TRACE(date);
        const Report report = buildReport({{"f.csv", std::string(header) + "x," + date + counts}}, catalogue);
        ASSERT_EQ(report.pupils.size(), 1U);
        EXPECT_EQ(report.firstDay, "");
        EXPECT_EQ(classHeading(report, 80).front(), "Informe de la clase: 1 alumno");
        EXPECT_TRUE(printableOnly(withoutLineBreaks(reportText(report, catalogue))));
    }
    const Report mixed = buildReport(
        {{"f.csv", std::string(header) + "x,y;=4+4" + counts + "x,2025-03-14T10:00:00+01:00" + counts}}, catalogue);
    EXPECT_EQ(classHeading(mixed, 80).front(), "Informe de la clase: 1 alumno, el 14/03/2025");
}

// The workbook's dates: a date and time is one; anything else is text,
// never a number a spreadsheet shows as 30/12/1899.
TEST(ReportSheets, ADateThatIsNoDateIsText)
{
    ReportReader reader(catalogue, true);
    reader.beginFile("f.csv");
    std::string text = header;
    for (const char* date : {"2025-03-14T10:00:00", "-001-01-01T00:00:00", "y;=4+4", "2025-03-14T25:00:00"}) {
        text += std::string(date) + "," + date + ",ana,logica-1,PRUEBAS LÓGICAS,Dominós,3,1,0,95\n";
    }
    reader.feed(text);
    reader.endFile();
    const std::vector<Sheet> sheets = reportSheets(reader.report(), catalogue);
    const Sheet& runs = sheets[3];
    ASSERT_EQ(runs.name, "Veces");
    ASSERT_EQ(runs.rowCount, 5U);
    std::vector<std::pair<SheetCell::Kind, std::string>> dates;
    for (std::size_t r = 1; r < runs.rowCount; ++r) {
        const SheetCell cell = runs.row(r)[4];
        dates.emplace_back(cell.kind, cell.text);
    }
    std::sort(dates.begin(), dates.end());
    using Kind = SheetCell::Kind;
    EXPECT_EQ(dates, (std::vector<std::pair<Kind, std::string>>{{Kind::text, "-001-01-01T00:00:00"},
                                                                 {Kind::text, "2025-03-14T25:00:00"},
                                                                 {Kind::text, "y;=4+4"},
                                                                 {Kind::dateTime, "2025-03-14T10:00:00"}}));
}

// The rules of a run, which the LMS package is given with each result: the
// share of pages not skipped, less 10 points a wrong answer, never below 0;
// skipped through when every page was skipped.
TEST(RunRules, TheScoreAndSkippedThrough)
{
    struct Case {
        std::int64_t pages, errors, skippedPages;
        int score;
        bool skippedThrough;
    };
    const Case cases[] = {
        {10, 0, 0, 100, false}, {10, 2, 1, 70, false}, {3, 0, 1, 67, false}, {3, 0, 3, 0, true},
        {4, 20, 0, 0, false},   {0, 0, 0, 0, false},   {3, 0, 4, 0, true},   {2, 0, 1, 50, false},
        // Halves go up, the rest to the nearest point.
        {8, 0, 1, 88, false}, {8, 0, 7, 13, false}, {200, 0, 1, 100, false}, {200, 1, 3, 89, false},
        {1'000'000, 0, 5'000, 100, false}, {1'000'000, 0, 5'001, 99, false}, {1'000'000, 0, 995'000, 1, false},
        {1'000'000, 0, 995'001, 0, false}, {3, 0, 5, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pages << "," << c.errors << "," << c.skippedPages);
        EXPECT_EQ(runScore(c.pages, c.errors, c.skippedPages), c.score);
        EXPECT_EQ(skippedThrough(c.pages, c.skippedPages), c.skippedThrough);
    }
}


// Wide characters take two cells on a terminal: a name of 12 CJK characters
// is cut to the grid's name column like any other, so that no line of the
// text report passes 80 cells.
TEST(Report, WideCharactersAreFittedByTheirCells)
{
    EXPECT_EQ(terminalCells("漢字"), 4U);
    EXPECT_EQ(terminalCells("Pérez"), 5U);
    EXPECT_EQ(terminalCells("e\xCC\x81"), 1U);  // a combining acute
    EXPECT_EQ(cellsPrefix("漢字漢字", 5), "漢字");
    const std::string name = "漢字漢字漢字漢字漢字漢字";
    std::string text = header;
    for (const CatalogueEntry& exercise : catalogue) {
        text += "2025-03-14T10:00:00,2025-03-14T10:00:00+01:00," + name + "," + exercise.identifier +
                ",F,E,3,0,0,5\n";
    }
    const Report report = buildReport({{"漢字漢字漢字漢字漢字漢字漢字漢字漢字漢字.csv", text}}, catalogue);
    const std::string shown = reportText(report, catalogue);
    // 18 cells of the grid's 19, and "…" for what is left out.
    ASSERT_NE(shown.find("漢字漢字漢字漢字漢… "), std::string::npos) << shown;
    for (std::size_t start = 0; start < shown.size();) {
        const std::size_t end = shown.find('\n', start);
        EXPECT_LE(terminalCells(shown.substr(start, end - start)), 80U) << shown.substr(start, end - start);
        start = end + 1;
    }
}

// A sheet cut at a spreadsheet's last row says so.
TEST(ReportSheets, RowsLeftOutAreSaid)
{
    std::vector<Sheet> sheets(2);
    sheets[0].name = "Clase";
    sheets[1].name = "Veces";
    EXPECT_EQ(rowsLeftOutWords(sheets), "");
    sheets[1].rowsLeftOut = 51'425;
    EXPECT_EQ(rowsLeftOutWords(sheets), "51425 filas no caben en la hoja «Veces», que llega a las 1048576 filas de "
                                        "una hoja de cálculo; el informe de texto las cuenta todas.");
    EXPECT_EQ(rowsLeftOutWords(sheets, Language::english),
              "51425 rows do not fit in the sheet 'Veces', which reaches a spreadsheet's 1048576 rows; the text report "
              "counts them all.");
    sheets[1].rowsLeftOut = 1;
    EXPECT_EQ(rowsLeftOutWords(sheets), "1 fila no cabe en la hoja «Veces», que llega a las 1048576 filas de una "
                                        "hoja de cálculo; el informe de texto la cuenta.");
    EXPECT_EQ(rowsLeftOutWords(sheets, Language::english),
              "1 row does not fit in the sheet 'Veces', which reaches a spreadsheet's 1048576 rows; the text report "
              "counts it.");
}


// The reader's index of names and identifiers: each text numbered once, in
// the order first given, told apart by every byte whatever its length.
TEST(TextIndex, NumbersEachTextOnceInTheOrderGiven)
{
    TextIndex index;
    EXPECT_EQ(index.find("Ana"), TextIndex::none);
    const std::vector<std::string> texts = {
        "", "Ana", "1234567", "12345678", "12345679", "Alumno 12", "Alumno 13", "0123456789abcdef",
        "0123456X89abcdef", "01234567X9abcdef", "0123456789abcdefg", "01234567X9abcdefg", std::string(40, 'a'),
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(index.insert(texts[i]), std::make_pair(i, true)) << texts[i];
    }
    for (int n = 0; n < 1'000; ++n) {  // past several growths
        ASSERT_TRUE(index.insert("alumno " + std::to_string(n)).second);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(index.insert(texts[i]), std::make_pair(i, false)) << texts[i];
        EXPECT_EQ(index.find(texts[i]), i) << texts[i];
        EXPECT_EQ(index[i], texts[i]);
        EXPECT_TRUE(index.isText(i, texts[i]));
        EXPECT_FALSE(index.isText(i, texts[(i + 1) % texts.size()])) << texts[i];
    }
    EXPECT_EQ(index.find("alumno 999"), texts.size() + 999);
    EXPECT_EQ(index.find("Alumno 14"), TextIndex::none);
    EXPECT_EQ(index.size(), texts.size() + 1'000);
}

// The repeated-run set: each fingerprint once, however many times it is
// given, across the growth of every one of its tables.
TEST(FingerprintSet, KeepsEachFingerprintOnce)
{
    FingerprintSet set;
    const auto spread = [](std::uint64_t n) { return (n + 1) * 0x9E3779B97F4A7C15ULL; };  // over all the tables
    for (std::uint64_t n = 0; n < 200'000; ++n) {
        ASSERT_TRUE(set.insert(spread(n))) << n;
    }
    for (std::uint64_t n = 0; n < 200'000; n += 7) {
        ASSERT_FALSE(set.insert(spread(n))) << n;
    }
    EXPECT_EQ(set.size(), 200'000U);
    // Fingerprints alike in their low bits, all in one table.
    FingerprintSet alike;
    for (std::uint64_t n = 1; n <= 5'000; ++n) {
        ASSERT_TRUE(alike.insert(n << 32 | 5));
    }
    EXPECT_FALSE(alike.insert(std::uint64_t{4321} << 32 | 5));
    EXPECT_EQ(alike.size(), 5'000U);
    // A cluster at a table's end, past its tail, with others of the table
    // before it: all kept in order across every growth.
    FingerprintSet atTheEnd;
    for (std::uint64_t n = 1; n <= 3'000; ++n) {
        ASSERT_TRUE(atTheEnd.insert(n << 32 | 0xFFFFFFFFU)) << n;
        ASSERT_TRUE(atTheEnd.insert(n << 32 | (n * 0x9E3779B9U & 0x7FFFFFFFU))) << n;
    }
    for (std::uint64_t n = 1; n <= 3'000; n += 13) {
        ASSERT_FALSE(atTheEnd.insert(n << 32 | 0xFFFFFFFFU)) << n;
        ASSERT_FALSE(atTheEnd.insert(n << 32 | (n * 0x9E3779B9U & 0x7FFFFFFFU))) << n;
    }
    EXPECT_EQ(atTheEnd.size(), 6'000U);
    // Moved, the set takes its tables along and leaves an empty one.
    FingerprintSet moved(std::move(atTheEnd));
    EXPECT_EQ(moved.size(), 6'000U);
    EXPECT_FALSE(moved.insert(std::uint64_t{7} << 32 | 0xFFFFFFFFU));
    EXPECT_EQ(atTheEnd.size(), 0U);  // NOLINT(bugprone-use-after-move): what a move leaves is part of the test
    EXPECT_TRUE(atTheEnd.insert(std::uint64_t{7} << 32 | 0xFFFFFFFFU));
    alike = std::move(moved);
    EXPECT_EQ(alike.size(), 6'000U);
    EXPECT_FALSE(alike.insert(std::uint64_t{2999} << 32 | 0xFFFFFFFFU));
}

}  // namespace
}  // namespace torvane::testing
