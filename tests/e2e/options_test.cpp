// The built program's options: what each argument list prints and ends
// with, the results file a lesson leaves, all before or around the usual run.
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/program_steps.hpp"
#include "e2e/pty_program.hpp"
#include "support/temporary_folder.hpp"

namespace torvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* missingFolder = "/nonexistent-torvane2-folder/clase.csv";

// The account the tests run as, by its login name: a class folder's files
// begin with it.
std::string accountName()
{
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr ? user->pw_name : "";
}

enum class Stream { out, err };

struct OptionCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* environment;  // over LC_ALL=C.UTF-8 and LANG=C.UTF-8
    int exitCode;
    Stream stream;           // where the text goes; the other stays empty
    std::string firstLine;   // the text's first line
    const char* usageStart;  // then the usage text, starting so, if any
};

void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }

class ProgramOptions : public ::testing::TestWithParam<OptionCase> {};

// stdout is a pipe, as in `torvane2 --help | less`: what the program prints
// is read there, and the terminal must see nothing at all.
TEST_P(ProgramOptions, PrintItsTextAndEndWithItsCodeLeavingTheTerminalUntouched)
{
    const OptionCase& c = GetParam();
    PtyProgram program({.output = PtyProgram::Output::pipe, .environment = c.environment, .arguments = c.arguments});
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(c.exitCode));
    const std::string& text = c.stream == Stream::out ? program.pipedOutput() : program.errorOutput();
    const std::string& other = c.stream == Stream::out ? program.errorOutput() : program.pipedOutput();
    EXPECT_EQ(other, "");
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(text.ends_with("\n"));
    EXPECT_EQ(lines[0], c.firstLine);
    if (c.usageStart != nullptr) {
        ASSERT_GE(lines.size(), 2U);
        EXPECT_TRUE(lines[1].starts_with(c.usageStart)) << lines[1];
    } else {
        EXPECT_EQ(lines.size(), 1U) << text;
    }
    EXPECT_EQ(std::count(text.begin(), text.end(), '\x1b'), 0) << "no escape byte is ever echoed";
    EXPECT_EQ(program.terminalOutput(), "");
    EXPECT_TRUE(sameTerminalModes(program.initialAttributes(), program.currentAttributes()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ProgramOptions, ::testing::Values(
    OptionCase{"ayuda", {"--ayuda"}, nullptr, 0, Stream::out, "Uso: torvane2 [OPCIÓN]...", "Ejercicios escolares"},
    OptionCase{"h_in_an_English_locale", {"-h"}, "LC_ALL=en_GB.UTF-8", 0, Stream::out,
               "Usage: torvane2 [OPTION]...", "School exercises"},
    OptionCase{"help_with_LC_ALL_over_an_English_LANG", {"--help"}, "LANG=en_US.UTF-8", 0, Stream::out,
               "Uso: torvane2 [OPCIÓN]...", "Ejercicios escolares"},
    OptionCase{"version", {"--version"}, nullptr, 0, Stream::out, "torvane2 " TORVANE_VERSION, nullptr},
    OptionCase{"V_with_mute", {"--mute", "-V"}, nullptr, 0, Stream::out, "torvane2 " TORVANE_VERSION, nullptr},
    OptionCase{"unknown_option", {"--nada"}, nullptr, 4, Stream::err, "torvane2: opción desconocida: «--nada»",
               "Uso: torvane2"},
    OptionCase{"unknown_option_in_English", {"--nothing"}, "LC_ALL=en_US.UTF-8", 4, Stream::err,
               "torvane2: unknown option: '--nothing'", "Usage: torvane2"},
    OptionCase{"unknown_option_with_escapes", {"--\x1b[2J\x1b[31m"}, nullptr, 4, Stream::err,
               "torvane2: opción desconocida: «--?[2J?[31m»", "Uso: torvane2"},
    OptionCase{"unexpected_argument", {"clase.csv"}, nullptr, 4, Stream::err,
               "torvane2: argumento inesperado: «clase.csv»", "Uso: torvane2"},
    OptionCase{"missing_file_name", {"--resultados"}, nullptr, 4, Stream::err,
               "torvane2: falta el nombre del fichero tras «--resultados»", "Uso: torvane2"},
    OptionCase{"option_for_a_file_name", {"--results", "--silencio"}, "LC_ALL=en_US.UTF-8", 4, Stream::err,
               "torvane2: a file name is missing after '--results'", "Usage: torvane2"},
    OptionCase{"results_in_a_missing_folder", {"--resultados", missingFolder}, nullptr, 5, Stream::err,
               std::string("torvane2: no se puede abrir el fichero de resultados «") + missingFolder +
                   "»: la carpeta no existe", nullptr},
    // A folder is a class folder: the pupil's own file in it.
    OptionCase{"results_in_a_missing_class_folder", {"--results=/nonexistent-torvane2-folder/", "--pupil", "Ana Pérez"},
               "LC_ALL=en_US.UTF-8", 5, Stream::err,
               "torvane2: cannot open the results file '/nonexistent-torvane2-folder/" + accountName() +
                   "-ana-perez.csv': No such file or directory", nullptr},
    OptionCase{"version_with_a_stray_argument", {"--version", "x"}, nullptr, 4, Stream::err,
               "torvane2: argumento inesperado: «x»", "Uso: torvane2"},
    // A report's file that cannot be read is one line, with no empty report after it.
    OptionCase{"report_of_a_missing_file", {"--informe", missingFolder}, nullptr, 5, Stream::err,
               std::string("torvane2: ") + missingFolder + ": no existe", nullptr},
    OptionCase{"report_of_a_folder_without_results", {"--informe-csv", "/proc"}, nullptr, 5, Stream::err,
               "torvane2: /proc: la carpeta no tiene ficheros de resultados (.csv)", nullptr},
    OptionCase{"report_of_a_device", {"--report", "/dev/zero"}, "LC_ALL=en_US.UTF-8", 5, Stream::err,
               "torvane2: /dev/zero: it is a device, not a results file", nullptr}),
    [](const ::testing::TestParamInfo<OptionCase>& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

// A lesson of two exercises with a results file: the header and one
// complete line for each, named as the menus show them.
TEST(ProgramResults, AppendsALineForEachExerciseThatReachesItsScore)
{
    const TemporaryFolder folder;
    const std::string path = folder.file("4B.csv");
    PtyProgram program({.arguments = {"--silencio", "--resultados", path, "--alumno", "Ana, 4ºB"}});
    ASSERT_TRUE(reachMainMenu(program));

    // Logic, dominoes: a wrong answer, then "q" on each of its three pages;
    // spelling, singular and plural: "q" on each of its four pages.
    ASSERT_TRUE(skipThroughExercise(program, "logica-1", 3, "1 errores  3 saltos de páginas", "7"));
    program.send("S");
    ASSERT_TRUE(program.waitUntil(anyRowContains(" Ejercicios lógicos"), "the main menu"));
    ASSERT_TRUE(skipThroughExercise(program, "ortografia-2", 4, "0 errores  4 saltos de páginas"));
    program.send("S");
    ASSERT_TRUE(program.waitUntil(anyRowContains(" Ejercicios lógicos"), "the main menu"));
    program.send("S");
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(0));
    EXPECT_TRUE(terminalRestored(program));
    EXPECT_EQ(program.screen().bells(), 0);

    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), 3U) << text;
    EXPECT_TRUE(text.ends_with("\n"));
    EXPECT_EQ(lines[0], "fecha,fecha_iso,alumno,ejercicio_id,familia,ejercicio,paginas,errores,saltos,segundos");
    const std::string stamps = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d,\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)";
    EXPECT_TRUE(
        std::regex_match(lines[1], std::regex(stamps + R"(,"Ana, 4ºB",logica-1,PRUEBAS LÓGICAS,Dominós,3,1,3,\d+)")))
        << lines[1];
    EXPECT_TRUE(std::regex_match(
        lines[2],
        std::regex(stamps + R"(,"Ana, 4ºB",ortografia-2,EJERCICIOS ORTOGRÁFICOS,Singular y plural,4,0,4,\d+)")))
        << lines[2];
}

// An exercise left in the middle, by Ctrl-C, a signal or a closed window:
// its line says "sin terminar", with the pages seen (two of three) and the
// counts so far (one wrong answer, one page skipped), and the terminal is
// given back as ever.
struct LeftCase {
    const char* name;
    int signal;  // 0: Ctrl-C typed on the keyboard
    int exitCode;
};
void PrintTo(const LeftCase& c, std::ostream* out) { *out << c.name; }
class ProgramLeftInTheMiddle : public ::testing::TestWithParam<LeftCase> {};

TEST_P(ProgramLeftInTheMiddle, KeepsTheRunAsUnfinished)
{
    const LeftCase& c = GetParam();
    const TemporaryFolder folder;
    const std::string path = folder.file("4B.csv");
    PtyProgram program({.arguments = {"--silencio", "--resultados", path, "--alumno", "Ana"}});
    ASSERT_TRUE(reachMainMenu(program));
    program.send("4");
    program.send("1");
    ASSERT_TRUE(program.waitUntil(anyRowContains("Serie de domin"), "the dominoes page"));
    program.send("7\r");
    program.send("q\r");
    ASSERT_TRUE(program.waitUntil(anyRowContains("Pulsa tecla 'c' para continuar"), "the continue prompt"));
    program.send("c");
    // The second page: the continue prompt gone, the page asking again.
    const ScreenCondition prompt = anyRowContains("Pulsa tecla 'c' para continuar");
    ASSERT_TRUE(program.waitUntil(
        [prompt](const VtermScreen& screen) { return ::testing::AssertionResult(!prompt(screen)); }, "the second page"));
    ASSERT_TRUE(program.waitUntil(anyRowContains("Serie de domin"), "the second page's dominoes"));
    if (c.signal == 0) {
        program.send("\x03");
    } else {
        program.signal(c.signal);
    }
    EXPECT_EQ(program.waitForExit(std::chrono::milliseconds(5000)), ExitStatus::exitedWith(c.exitCode));
    EXPECT_TRUE(terminalRestored(program));
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), 2U) << text;
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(.*,Ana,logica-1,PRUEBAS LÓGICAS,Dominós,2,1,1,\d+,sin terminar)")))
        << lines[1];
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramLeftInTheMiddle,
                         ::testing::Values(LeftCase{"CtrlC", 0, 255}, LeftCase{"Term", SIGTERM, 143},
                                           LeftCase{"HangUp", SIGHUP, 129}),
                         [](const ::testing::TestParamInfo<LeftCase>& testInfo) { return std::string(testInfo.param.name); });

// Without --alumno the lines name the login name from the password database,
// whatever the environment claims.
TEST(ProgramResults, NamesTheLoginNameWithoutAPupil)
{
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const TemporaryFolder folder;
    const std::string path = folder.file("4B.csv");
    PtyProgram program({.environment = "USER=impostor", .arguments = {"--silencio", "--resultados", path}});
    ASSERT_TRUE(reachMainMenu(program));
    ASSERT_TRUE(skipThroughExercise(program, "logica-1", 3, "0 errores  3 saltos de páginas"));
    program.send("S");
    ASSERT_TRUE(program.waitUntil(anyRowContains(" Ejercicios lógicos"), "the main menu"));
    program.send("S");
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(0));

    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), 2U) << text;
    const std::string named = std::string(",") + user->pw_name + ",logica-1,";
    EXPECT_NE(lines[1].find(named), std::string::npos) << lines[1];
}

// A start refused after the options (no terminal here) leaves no results file.
TEST(ProgramResults, ARefusedStartMakesNoFile)
{
    const TemporaryFolder folder;
    const std::string path = folder.file("4B.csv");
    PtyProgram program({.input = PtyProgram::Input::devNull, .arguments = {"--resultados", path}});
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(2));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// On a shared account the pupil types a name before the title: an empty
// name is refused and asked again, and the lines name the name typed, its
// accented capitals as typed; in a class folder the pupil's file is named
// after it.
TEST(ProgramResults, AsksThePupilsNameOnSharedAccounts)
{
    const TemporaryFolder folder;
    const std::string classFolder = folder.path().string() + "/";
    PtyProgram program({.arguments = {"--silencio", "--pedir-nombre", "--resultados", classFolder}});
    ASSERT_TRUE(program.waitUntil(anyRowContains("¿CóMO TE LLAMAS?"), "the name's page"));
    EXPECT_TRUE(rowContains(8, "Escribe tu nombre y pulsa <RETURN>")(program.screen()));
    program.send("   \r");
    ASSERT_TRUE(program.waitUntil(rowContains(25, "torvane2"), "the page again"));
    ASSERT_TRUE(program.sendAndWaitUntilRead("Álvaro Núñez\r"));
    ASSERT_TRUE(reachMainMenu(program));
    ASSERT_TRUE(skipThroughExercise(program, "logica-1", 3, "0 errores  3 saltos de páginas"));
    program.send("S");
    ASSERT_TRUE(program.waitUntil(anyRowContains(" Ejercicios lógicos"), "the main menu"));
    program.send("S");
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(0));
    std::ifstream in(folder.file((accountName() + "-alvaro-nunez.csv").c_str()), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), 2U) << text;
    EXPECT_NE(lines[1].find(",Álvaro Núñez,logica-1,"), std::string::npos) << lines[1];
}

// Dominoes with every page skipped, from the main menu, and back to it.
::testing::AssertionResult skipThroughDominoes(PtyProgram& program)
{
    program.send("4");
    program.send("1");
    if (!program.waitUntil(anyRowContains("Serie de domin"), "the dominoes page")) {
        return ::testing::AssertionFailure() << "no dominoes page";
    }
    for (int page = 1; page <= 3; ++page) {
        program.send("q\r");
        if (page < 3) {
            if (!program.waitUntil(anyRowContains("Pulsa tecla 'c' para continuar"), "the continue prompt")) {
                return ::testing::AssertionFailure() << "no continue prompt";
            }
            program.send("c");
        }
    }
    if (!program.waitUntil(anyRowContains("0 errores  3 saltos de páginas"), "the dominoes score")) {
        return ::testing::AssertionFailure() << "no score";
    }
    program.send("c");
    program.send("S");
    return ::testing::AssertionSuccess();
}

// A link planted where the pupil's file goes in a class folder: the start is
// refused with one line, before the terminal is touched, and the file the
// link names is left as it was.
TEST(ProgramResults, ALinkWhereThePupilsFileGoesIsRefusedAtTheStart)
{
    const TemporaryFolder folder;
    const std::string aula = folder.file("aula");
    std::filesystem::create_directory(aula);
    const std::string target = folder.file("notas.txt");
    std::ofstream(target) << "mis notas\n";
    const std::string link = aula + "/" + accountName() + ".csv";
    std::filesystem::create_symlink(target, link);
    PtyProgram program({.output = PtyProgram::Output::pipe, .arguments = {"--resultados", aula + "/"}});
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(5));
    EXPECT_EQ(program.errorOutput(), "torvane2: «" + link + "» no es un fichero, es un enlace: avisa a tu profesor\n");
    EXPECT_EQ(program.terminalOutput(), "");
    EXPECT_EQ(contentsOf(target), "mis notas\n");
}

// A class folder's report: empty files are counted in one line and are no
// error; a folder whose every file is left out is one.
TEST(ProgramResults, AReportOverAClassFolderSaysWhatItLeavesOut)
{
    const TemporaryFolder folder;
    const std::string aula = folder.path().string() + "/";
    std::ofstream(aula + "vacio.csv");
    {
        PtyProgram program({.output = PtyProgram::Output::pipe, .arguments = {"--informe", aula}});
        EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(0));
        EXPECT_EQ(program.pipedOutput(), "No hay resultados.\n");
        EXPECT_EQ(program.errorOutput(), "torvane2: " + aula + ": 1 fichero vacío (sin resultados) no se ha leído\n");
    }
    std::filesystem::create_symlink("/etc/passwd", aula + "enlace.csv");
    PtyProgram program({.output = PtyProgram::Output::pipe, .arguments = {"--informe", aula}});
    EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(5));
    EXPECT_EQ(program.pipedOutput(), "");
    EXPECT_EQ(program.errorOutput(), "torvane2: " + aula + "enlace.csv: es un enlace, no un fichero de resultados\n" +
                                         "torvane2: " + aula + ": 1 fichero vacío (sin resultados) no se ha leído\n" +
                                         "torvane2: " + aula + ": no se ha leído ninguno de sus ficheros\n");
}

// The class folder that the configuration names is away (a share down for
// a morning): the pupil plays all the same, is told once that the results
// are kept on this computer, and they are; on the next start where the
// folder is back they are handed over to it. Named with its final "/" or
// without it, as a teacher may write it.
class ProgramResultsAway : public ::testing::TestWithParam<bool> {};

TEST_P(ProgramResultsAway, ResultsWaitOnThisComputerWhileTheClassFolderIsAway)
{
    const TemporaryFolder folder;
    const std::string home = folder.file("casa");
    const std::string aula = folder.file("aula") + "/";
    std::filesystem::create_directories(home + "/.config/torvane2");
    const std::string configured = GetParam() ? aula : aula.substr(0, aula.size() - 1);
    std::ofstream(home + "/.config/torvane2/torvane2.conf") << "resultados = " << configured << "\nsilencio = sí\n";
    // The pupil's own folders: the configuration's and the data's.
    const std::vector<std::string> variables = {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                                "XDG_DATA_HOME=" + home + "/.local/share"};
    const std::string kept = home + "/.local/share/torvane2/" + accountName() + ".csv";
    const std::string handedOver = aula + accountName() + ".csv";
    {
        PtyProgram program({.variables = variables});
        ASSERT_TRUE(reachMainMenu(program));
        ASSERT_TRUE(skipThroughDominoes(program));
        program.send("S");
        EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(0));
        EXPECT_EQ(program.errorOutput(), "torvane2: la carpeta de la clase «" + aula +
                                             "» no está: por ahora tus resultados se guardan en este ordenador y se "
                                             "entregarán cuando vuelva\n");
    }
    ASSERT_EQ(linesOf(contentsOf(kept)).size(), 2U);
    const std::string line = linesOf(contentsOf(kept))[1];
    EXPECT_FALSE(std::filesystem::exists(aula));

    std::filesystem::create_directory(aula);
    {
        PtyProgram program({.variables = variables});
        ASSERT_TRUE(reachMainMenu(program));
        program.send("S");
        EXPECT_EQ(program.waitForExit(), ExitStatus::exitedWith(0));
        EXPECT_EQ(program.errorOutput(), "");
    }
    EXPECT_EQ(linesOf(contentsOf(handedOver)), (std::vector<std::string>{linesOf(contentsOf(handedOver)).at(0), line}));
    EXPECT_FALSE(std::filesystem::exists(kept));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramResultsAway, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& testInfo) {
                             return std::string(testInfo.param ? "WithItsFinalSlash" : "WithoutItsFinalSlash");
                         });

}  // namespace
}  // namespace torvane::testing
