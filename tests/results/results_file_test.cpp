// The results file: its lines, its header, appending only, several writers
// at once, and the paths it refuses at start.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/cp437.hpp"
#include "results/results_file.hpp"
#include "support/listening_socket.hpp"
#include "support/temporary_folder.hpp"

namespace torvane::testing {
namespace {

namespace fs = std::filesystem;

// The process's time zone for the length of a test.
class TimeZone {
public:
    explicit TimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) {
            saved_ = old;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone()
    {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> saved_;
};

const ExerciseResult dominoes{" PRUEBAS LóGICAS "_cp, " Dominós"_cp, 1, 3, "logica-1", 3, 95};

// The line of the current columns: the local time as spreadsheets read it
// and in ISO 8601, the pupil (quoted where it needs it, as RFC 4180 says),
// the identifier, the names in plain Spanish with their accented capitals.
TEST(ResultLine, NamesThePupilTheExerciseItsPagesAndItsSeconds)
{
    const std::time_t winter = 1741943112;  // 2025-03-14 09:05:12 UTC
    const TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(resultLine(dominoes, winter, "ana"),
              "2025-03-14T10:05:12,2025-03-14T10:05:12+01:00,ana,logica-1,PRUEBAS LÓGICAS,Dominós,3,1,3,95\n");
    const ExerciseResult measures{
        " EJERCICIOS OPERATORIOS  ", " Longitud, peso y volumen", 0, 1, "operaciones-6", 1, 7};
    EXPECT_EQ(resultLine(measures, winter, "Pérez, \"Luisito\""),
              "2025-03-14T10:05:12,2025-03-14T10:05:12+01:00,\"Pérez, \"\"Luisito\"\"\",operaciones-6,"
              "EJERCICIOS OPERATORIOS,\"Longitud, peso y volumen\",1,0,1,7\n");
}

TEST(PlainSpanish, GivesTheScreensCapitalsTheirAccents)
{
    EXPECT_EQ(plainSpanish(" EJERCICIOS ORTOGRáFICOS  "_cp), "EJERCICIOS ORTOGRÁFICOS");
    EXPECT_EQ(plainSpanish(" EJERCICIOS SEMáNTICOS  "_cp), "EJERCICIOS SEMÁNTICOS");
    EXPECT_EQ(plainSpanish(" Números Romanos"_cp), "Números Romanos");
    EXPECT_EQ(plainSpanish(" Ortografía palabras_3"_cp), "Ortografía palabras_3");
    EXPECT_EQ(plainSpanish("MAMá"_cp), "MAMÁ");
}

// The first release's columns, for files that began with them.
TEST(FirstReleaseLine, StampsLocalTimeWithItsOffsetAndNamesAsTheMenusShowThem)
{
    struct Case {
        const char* zone;
        std::time_t when;
        ExerciseResult result;
        const char* line;
    };
    const std::time_t winter = 1741943112;  // 2025-03-14 09:05:12 UTC
    const std::time_t summer = 1751360400;  // 2025-07-01 09:00:00 UTC
    for (const Case& c : {
             Case{"UTC0", winter, dominoes, "2025-03-14T09:05:12+00:00,PRUEBAS LóGICAS,Dominós,1,3\n"},
             Case{"CET-1CEST,M3.5.0,M10.5.0/3", winter, dominoes,
                  "2025-03-14T10:05:12+01:00,PRUEBAS LóGICAS,Dominós,1,3\n"},
             Case{"CET-1CEST,M3.5.0,M10.5.0/3", summer, dominoes,
                  "2025-07-01T11:00:00+02:00,PRUEBAS LóGICAS,Dominós,1,3\n"},
             Case{"<-0330>3:30", winter, dominoes, "2025-03-14T05:35:12-03:30,PRUEBAS LóGICAS,Dominós,1,3\n"},
             // A comma in a name quotes the field.
             Case{"UTC0",
                  winter,
                  {" EJERCICIOS OPERATORIOS  ", " Longitud, peso y volumen", 0, 14},
                  "2025-03-14T09:05:12+00:00,EJERCICIOS OPERATORIOS,\"Longitud, peso y volumen\",0,14\n"},
         }) {
        SCOPED_TRACE(c.zone);
        const TimeZone zone(c.zone);
        EXPECT_EQ(firstReleaseLine(c.result, c.when), c.line);
    }
}

TEST(CsvField, QuotesOnlyWhatNeedsIt)
{
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case c : {
             Case{"Dominós", "Dominós"},
             Case{"", ""},
             Case{"a,b", "\"a,b\""},
             Case{"dice \"sí\"", "\"dice \"\"sí\"\"\""},
             Case{"dos\nlíneas", "\"dos\nlíneas\""},
         }) {
        EXPECT_EQ(csvField(c.in), c.out) << c.in;
    }
}

// A file not there yet is only made once the program is sure to start (or
// at the first line): a start refused after the options leaves nothing.
TEST(ResultsFile, MakesAMissingFileOnlyWhenAskedTo)
{
    const TemporaryFolder folder;
    const std::string path = folder.file("nueva.csv");
    std::string message;
    std::optional<ResultsFile> file = ResultsFile::open(path, Language::spanish, message);
    ASSERT_TRUE(file) << message;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(file->create());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0U);
}

TEST(ResultsFile, WritesTheHeaderOnlyToAnEmptyFileAndOnlyEverAppends)
{
    const TemporaryFolder folder;
    const std::string fresh = folder.file("nueva.csv");
    const std::string kept = folder.file("antigua.csv");
    const std::string earlier = "fecha,familia,ejercicio,errores,saltos\n2024-01-01T09:00:00+01:00,X,Y,0,0\n";
    std::ofstream(kept) << earlier;

    for (const std::string& path : {fresh, kept}) {
        std::string message;
        std::optional<ResultsFile> file = ResultsFile::open(path, Language::spanish, message);
        ASSERT_TRUE(file) << message;
        EXPECT_TRUE(file->append(dominoes));
        EXPECT_TRUE(file->append(dominoes));
    }
    // The header is written with the first line, so a lesson that ends
    // before any score leaves an empty file.
    const auto fields = [](const std::string& line) { return std::count(line.begin(), line.end(), ',') + 1; };
    const std::vector<std::string> freshLines = linesOf(contentsOf(fresh));
    ASSERT_EQ(freshLines.size(), 3U);
    EXPECT_EQ(freshLines[0] + "\n", ResultsFile::header);
    EXPECT_EQ(fields(freshLines[1]), 10);
    // A file of the first release's columns goes on in them.
    const std::string keptText = contentsOf(kept);
    EXPECT_TRUE(keptText.starts_with(earlier));
    const std::vector<std::string> keptLines = linesOf(keptText);
    ASSERT_EQ(keptLines.size(), 4U);
    EXPECT_EQ(fields(keptLines[3]), 5) << keptLines[3];

    // Opened again, the file goes on where it was.
    std::string message;
    ASSERT_TRUE(ResultsFile::open(fresh, Language::spanish, message)->append(dominoes));
    EXPECT_EQ(linesOf(contentsOf(fresh)).size(), 4U);
}

TEST(ResultsFile, TwoWritersAtOnceNeverInterleaveTheirLines)
{
    const TemporaryFolder folder;
    const std::string path = folder.file("compartido.csv");
    constexpr int linesPerWriter = 400;
    const ExerciseResult writers[2] = {
        {" EJERCICIOS ORTOGRáFICOS  "_cp, " Singular y plural", 2, 1, "ortografia-2", 4, 30},
        {" EJERCICIOS SEMáNTICOS  "_cp, " Completar frases(palabras equívocas)_2"_cp, 0, 3, "semantica-3", 3, 41},
    };
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (const ExerciseResult& result : writers) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each writer opens the (new) file itself, as two programs do.
            std::string message;
            std::optional<ResultsFile> file = ResultsFile::open(path, Language::spanish, message);
            ::close(start[1]);
            char go = 0;
            [[maybe_unused]] const auto ignored = ::read(start[0], &go, 1);
            bool ok = file.has_value();
            for (int i = 0; ok && i < linesPerWriter; ++i) {
                ok = file->append(result);
            }
            ::_exit(ok && file->close() == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);  // both start at once
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const std::string text = contentsOf(path);
    ASSERT_TRUE(text.ends_with("\n"));
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), 1U + 2 * linesPerWriter);
    EXPECT_EQ(lines[0] + "\n", ResultsFile::header);
    const std::regex stamps(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d,\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d,)");
    int counts[2] = {0, 0};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::smatch prefix;
        ASSERT_TRUE(std::regex_search(line, prefix, stamps) && prefix.position(0) == 0) << line;
        const std::string rest = line.substr(static_cast<std::size_t>(prefix.length(0)));
        if (rest == ",ortografia-2,EJERCICIOS ORTOGRÁFICOS,Singular y plural,4,2,1,30") {
            ++counts[0];
        } else if (rest == ",semantica-3,EJERCICIOS SEMÁNTICOS,Completar frases(palabras equívocas)_2,3,0,3,41") {
            ++counts[1];
        } else {
            ADD_FAILURE() << "a mixed line: " << line;
        }
    }
    EXPECT_EQ(counts[0], linesPerWriter);
    EXPECT_EQ(counts[1], linesPerWriter);
}

TEST(ResultsFile, RefusesAtStartWhatCannotBeAppendedTo)
{
    const TemporaryFolder folder;
    const std::string plainFile = folder.file("fichero");
    std::ofstream(plainFile) << "x";
    const std::string pipe = folder.file("tubería");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string socketPath = folder.file("socket");
    const ListeningSocket listening(socketPath);
    int master = -1;
    int slave = -1;
    char terminalName[256] = {};
    ASSERT_EQ(::openpty(&master, &slave, terminalName, nullptr, nullptr), 0);

    struct Case {
        std::string path;
        Language language;
        std::string reason;
    };
    for (const Case& c : {
             Case{folder.file("no-existe/clase.csv"), Language::spanish, "la carpeta no existe"},
             Case{folder.file("no-existe/clase.csv"), Language::english, "No such file or directory"},
             Case{folder.file(""), Language::spanish, "es una carpeta"},
             Case{plainFile + "/clase.csv", Language::spanish, "una parte del camino no es una carpeta"},
             Case{pipe, Language::spanish, "nadie lee de esa tubería"},
             Case{terminalName, Language::english, "it is the terminal"},
             Case{socketPath, Language::spanish, "es un socket, no un fichero"},
             Case{socketPath, Language::english, "it is a socket, not a file"},
         }) {
        SCOPED_TRACE(c.path);
        std::string message;
        EXPECT_FALSE(ResultsFile::open(c.path, c.language, message));
        const std::string expected =
            c.language == Language::spanish
                ? "torvane2: no se puede abrir el fichero de resultados «" + c.path + "»: " + c.reason
                : "torvane2: cannot open the results file '" + c.path + "': " + c.reason;
        EXPECT_EQ(message, expected);
    }
    EXPECT_FALSE(fs::exists(folder.file("no-existe")));
    ::close(master);
    ::close(slave);
}

TEST(ResultsFile, SaysSoWhenALineCannotBeWritten)
{
    std::string message;
    std::optional<ResultsFile> full = ResultsFile::open("/dev/full", Language::spanish, message);
    ASSERT_TRUE(full) << message;
    EXPECT_FALSE(full->append(dominoes));
}

// Every line in the file is whole or absent: a line the disk has no room for
// is taken back, and a file whose last line lacks its newline gets it before
// the next line. (A file-size limit stands in for the full disk.)
TEST(ResultsFile, EveryLineIsWholeOnAFullDiskAndAfterACutLine)
{
    const TemporaryFolder folder;
    const std::string path = folder.file("clase.csv");
    const std::string earlier = std::string(ResultsFile::header) + "2024-01-01T09:00:00+01:00,X,Y,0,0\n";
    std::ofstream(path) << earlier << "2024-01-01T09:05:00+01:00,X,";  // cut short by an earlier failure
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string message;
        std::optional<ResultsFile> file = ResultsFile::open(path, Language::spanish, message);
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        limit.rlim_cur = static_cast<rlim_t>(fs::file_size(path) + 20);  // room for part of a line
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool fullDiskFailed = file && !file->append(dominoes);
        const bool unchanged = fs::file_size(path) == earlier.size() + 28;
        limit.rlim_cur = unlimited;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool roomAgain = file && file->append(dominoes);
        ::_exit(fullDiskFailed && unchanged && roomAgain ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::vector<std::string> lines = linesOf(contentsOf(path));
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[2], "2024-01-01T09:05:00+01:00,X,");
    EXPECT_EQ(std::count(lines[3].begin(), lines[3].end(), ','), 9) << lines[3];
    EXPECT_TRUE(contentsOf(path).ends_with("\n"));
}

// A lock that someone else holds on the file (a reader may take one through
// a read-only descriptor) never stops a line: it goes in whole at once, and
// the next one too, while the lock is still held.
TEST(ResultsFile, ALockHeldByAnotherNeverStopsALine)
{
    const TemporaryFolder folder;
    const std::string path = folder.file("clase.csv");
    std::string message;
    std::optional<ResultsFile> file = ResultsFile::open(path, Language::spanish, message);
    ASSERT_TRUE(file) << message;
    ASSERT_TRUE(file->create());
    const int other = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // another program's hold on it
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    EXPECT_TRUE(file->append(dominoes));
    EXPECT_TRUE(file->append(dominoes));
    const std::vector<std::string> lines = linesOf(contentsOf(path));
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0] + "\n", ResultsFile::header);
    EXPECT_EQ(std::count(lines[2].begin(), lines[2].end(), ','), 9) << lines[2];
    EXPECT_EQ(file->close(), 0);
    ::close(other);
}

}  // namespace
// The file as a teacher opens it in LibreOffice Calc, with the text import's
// defaults of a fresh profile (LibreOffice's own registry: separators comma,
// semicolon and tab; quote "; the system's character set, UTF-8 on a Linux
// desktop; no detection of special numbers): every field in its column, the
// accents right, the date a date and the counts numbers.
TEST(SpreadsheetImport, LibreOfficeCalcReadsTheFileWithItsDefaults)
{
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no LibreOffice (soffice) here: make test installs libreoffice-calc-nogui";
    }
    const TemporaryFolder folder;
    const std::string path = folder.file("4B.csv");
    std::string message;
    std::optional<ResultsFile> file = ResultsFile::open(path, Language::spanish, message);
    ASSERT_TRUE(file) << message;
    file->setPupil("Pérez, Ana");
    ASSERT_TRUE(file->append(dominoes));
    // Names a spreadsheet would take for formulas, as anyone may give them.
    const std::vector<std::string> formulas = {"=1+1", "=HYPERLINK(\"http://x\",\"y\")", "+34", "@SUM(A1)"};
    for (const std::string& name : formulas) {
        file->setPupil(name);
        ASSERT_TRUE(file->append(dominoes));
    }
    // Formulas after a separator the import also splits at: each name stays
    // one text cell.
    const std::vector<std::string> separated = {"Ana;=1+1", "Luis;+2", "Eva; @SUM(A1)"};
    for (const std::string& name : separated) {
        file->setPupil(name);
        ASSERT_TRUE(file->append(dominoes));
    }
    EXPECT_EQ(file->close(), 0);
    const std::string command = "LC_ALL=C.UTF-8 soffice -env:UserInstallation=file://" + folder.file("profile") +
                                " --headless --infilter='CSV:44/59/9,34,,1,,0,false,false' --convert-to fods"
                                " --outdir " +
                                folder.path().string() + " " + path + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream in(folder.file("4B.fods"));
    const std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex row(R"(<table:table-row[^>]*>([\s\S]*?)</table:table-row>)");
    const std::regex cell(R"(<table:table-cell([^>]*)>\s*<text:p>([^<]*)</text:p>)");
    std::vector<std::vector<std::pair<std::string, std::string>>> rows;  // (attributes, text)
    for (auto r = std::sregex_iterator(sheet.begin(), sheet.end(), row); r != std::sregex_iterator(); ++r) {
        const std::string cells = (*r)[1];
        auto& cellsOfRow = rows.emplace_back();
        for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell); c != std::sregex_iterator(); ++c) {
            cellsOfRow.emplace_back((*c)[1], (*c)[2]);
        }
    }
    ASSERT_EQ(rows.size(), 2U + formulas.size() + separated.size()) << sheet;
    ASSERT_EQ(rows[0].size(), 10U);
    EXPECT_EQ(rows[0][0].second, "fecha");
    ASSERT_EQ(rows[1].size(), 10U) << "every field in its column";
    const auto type = [](const std::string& attributes) {
        std::smatch found;
        return std::regex_search(attributes, found, std::regex(R"re(office:value-type="(\w+)")re")) ? found[1].str()
                                                                                                    : std::string();
    };
    // The date: a date and time whose value is the text written.
    EXPECT_EQ(type(rows[1][0].first), "date");
    EXPECT_NE(rows[1][0].first.find("office:date-value=\"" + rows[1][0].second + "\""), std::string::npos)
        << rows[1][0].first;
    const std::vector<std::string> texts = {"Pérez, Ana", "logica-1", "PRUEBAS LÓGICAS", "Dominós", "3", "1",
                                            "3",          "95"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(rows[1][i + 2].second, texts[i]);
        EXPECT_EQ(type(rows[1][i + 2].first), i < 4 ? "string" : "float") << texts[i];
    }
    // Each of them a text cell, shown with the apostrophe that keeps it text,
    // and no formula anywhere.
    EXPECT_EQ(sheet.find("table:formula"), std::string::npos);
    for (std::size_t i = 0; i < formulas.size(); ++i) {
        const auto& name = rows[2 + i][2];
        EXPECT_EQ(type(name.first), "string");
        std::string shown = std::regex_replace(name.second, std::regex("&quot;"), "\"");
        shown = std::regex_replace(shown, std::regex("&apos;"), "'");
        EXPECT_EQ(shown, "'" + formulas[i]);
    }
    for (std::size_t i = 0; i < separated.size(); ++i) {
        const auto& cells = rows[2 + formulas.size() + i];
        ASSERT_EQ(cells.size(), 10U) << separated[i];
        EXPECT_EQ(type(cells[2].first), "string");
        EXPECT_EQ(cells[2].second, separated[i]);
    }
}

}  // namespace torvane::testing
