// Results files given to the report as anyone may leave them: only regular
// files are read, each refused at once with one line naming it otherwise
// (never waited on, never read for ever); a spreadsheet's byte-order mark
// is passed over. CTest ends these tests if a read hangs.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "results/report.hpp"
#include "results/results_file.hpp"
#include "support/listening_socket.hpp"
#include "support/temporary_folder.hpp"

namespace torvane::testing {
namespace {

const Catalogue catalogue = {{"logica-1", "logica", 1, "PRUEBAS LÓGICAS", "Lógica", "Dominós", "Ejercicios lógicos"}};

TEST(ReadResultsFile, ReadsOnlyRegularFilesAndRefusesTheRestAtOnce)
{
    TemporaryFolder folder;
    const std::string fifo = folder.file("tubería.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string missing = folder.file("no-está.csv");
    // A socket, as another program may leave one: named for what it is.
    const std::string socketPath = folder.file("socket.csv");
    const ListeningSocket listening(socketPath);
    struct Case {
        std::string path;
        Language language;
        std::string message;
    };
    const Case cases[] = {
        {fifo, Language::spanish, "torvane2: " + fifo + ": es una tubería, no un fichero de resultados"},
        {"/dev/zero", Language::spanish, "torvane2: /dev/zero: es un dispositivo, no un fichero de resultados"},
        {"/dev/zero", Language::english, "torvane2: /dev/zero: it is a device, not a results file"},
        {folder.path().string(), Language::spanish,
         "torvane2: " + folder.path().string() + ": es una carpeta, no un fichero de resultados"},
        {missing, Language::spanish, "torvane2: " + missing + ": no existe"},
        {missing, Language::english, "torvane2: " + missing + ": No such file or directory"},
        {socketPath, Language::spanish, "torvane2: " + socketPath + ": es un socket, no un fichero de resultados"},
        {socketPath, Language::english, "torvane2: " + socketPath + ": it is a socket, not a results file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ReportReader reader(catalogue);
        reader.beginFile(c.path);
        std::string message;
        EXPECT_FALSE(readResultsFile(c.path, reader, c.language, message));
        EXPECT_EQ(message, c.message);
        reader.endFile();
        EXPECT_TRUE(reader.report().pupils.empty());
    }
}

// A file saved back from a spreadsheet begins with a byte-order mark.
TEST(ReadResultsFile, ReadsAFileWithAByteOrderMark)
{
    TemporaryFolder folder;
    const std::string path = folder.file("4B.csv");
    std::ofstream(path) << "\xEF\xBB\xBF"
                           "fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,errores,saltos,segundos\r\n"
                           "2025-03-14T10:00:00,2025-03-14T10:00:00+01:00,Ana,logica-1,PRUEBAS LÓGICAS,Dominós,3,1,0,95\r\n";
    ReportReader reader(catalogue);
    reader.beginFile(path);
    std::string message;
    ASSERT_TRUE(readResultsFile(path, reader, Language::spanish, message)) << message;
    reader.endFile();
    EXPECT_TRUE(reader.report().problems.empty());
    EXPECT_EQ(reader.report().pupils.at("Ana").at("logica-1").last.errors, 1);
}

// A file past the bound is refused before a byte of it is read.
TEST(ReadResultsFile, RefusesAFileLargerThanAnyClassKeeps)
{
    TemporaryFolder folder;
    const std::string path = folder.file("grande.csv");
    std::ofstream(path) << "x";
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(report_limits::maxFileBytes + 1)), 0);
    ReportReader reader(catalogue);
    reader.beginFile(path);
    std::string message;
    EXPECT_FALSE(readResultsFile(path, reader, Language::spanish, message));
    EXPECT_EQ(message, "torvane2: " + path + ": pasa de 256 MB, más de lo que guarda ninguna clase; no se ha leído");
}

}  // namespace
}  // namespace torvane::testing
