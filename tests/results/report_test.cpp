// The teacher's summary over two pupils' results files, one of them in the
// first release's columns, with lines that are not counted.
#include "results/report.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvane::testing {
namespace {

const std::vector<ReportExercise> catalogue = {
    {"ortografia-2", "EJERCICIOS ORTOGRÁFICOS", "Singular y plural"},
    {"logica-1", "PRUEBAS LÓGICAS", "Dominós"},
    {"logica-3", "PRUEBAS LÓGICAS", "Analogías"},
};

const std::vector<ReportSource> files = {
    {"ana.csv",
     "fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,errores,saltos,segundos\n"
     "2025-03-14T10:00:00,2025-03-14T10:00:00+01:00,Ana,logica-1,PRUEBAS LÓGICAS,Dominós,3,4,1,100\n"
     "2025-03-14T10:10:00,2025-03-14T10:10:00+01:00,Ana,logica-1,PRUEBAS LÓGICAS,Dominós,3,1,2,60\n"
     "2025-03-14T10:20:00,2025-03-14T10:20:00+01:00,Ana,logica-1,PRUEBAS LÓGICAS,Dominós,3,2,0,50\n"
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
    EXPECT_EQ(dominoes.lastErrors, 2);  // the latest line
    EXPECT_EQ(dominoes.lastSkips, 0);
    EXPECT_EQ(dominoes.bestErrors, 1);  // the fewest errors
    EXPECT_EQ(dominoes.bestSkips, 2);
    EXPECT_EQ(dominoes.seconds, 210);
    EXPECT_EQ(report.pupils.at("Pérez, Luis").at("ortografia-2").times, 1);
    EXPECT_EQ(report.pupils.at("(sin nombre)").at("logica-1").lastErrors, 7);  // found by its names
    EXPECT_EQ(report.problems, (std::vector<std::string>{
                                   "ana.csv:6: línea no válida: el ejercicio no es de este programa",
                                   "ana.csv:7: línea no válida: no tiene los campos de las demás",
                                   "antiguo.csv:3: línea no válida: un número no es un número",
                                   "otra.txt:1: no es la cabecera de un fichero de resultados",
                               }));
}

TEST(Report, PrintsATablePerPupilWithinEightyColumnsAndTheSameAsCsv)
{
    const Report report = buildReport(files, catalogue);
    const std::string text = reportText(report, catalogue);
    EXPECT_NE(text.find("Alumno: Ana\n"), std::string::npos);
    EXPECT_NE(text.find("Dominós (logica-1)"), std::string::npos);
    EXPECT_NE(text.find("     3     2/0    1/2    3:30\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Sin hacer (2): Singular y plural; Analogías.\n"), std::string::npos) << text;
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
    EXPECT_NE(csv.find("Ana,logica-1,PRUEBAS LÓGICAS,Dominós,3,2,0,1,2,210\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Ana,logica-3,PRUEBAS LÓGICAS,Analogías,0,,,,,0\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\"Pérez, Luis\",ortografia-2,"), std::string::npos) << csv;
}

TEST(CsvFields, ReadsQuotedFieldsAsRfc4180WritesThem)
{
    std::vector<std::string> fields;
    ASSERT_TRUE(csvFields("a,\"b, \"\"c\"\"\",,d", fields));
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "b, \"c\"", "", "d"}));
    EXPECT_FALSE(csvFields("a,\"b", fields));
}

}  // namespace
}  // namespace torvane::testing
