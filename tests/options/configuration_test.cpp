// The options a school sets once: configuration files in the XDG order,
// each over the one before, the command line over them all; a bad line is
// one clear line naming the file and the line.
#include "options/configuration.hpp"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/listening_socket.hpp"
#include "support/temporary_folder.hpp"

namespace torvane::testing {
namespace {

TEST(Configuration, TheFilesInTheXdgOrder)
{
    EXPECT_EQ(configurationFiles(nullptr, nullptr, "/home/ana"),
              (std::vector<std::string>{"/etc/xdg/torvane2/torvane2.conf", "/home/ana/.config/torvane2/torvane2.conf"}));
    // The first of XDG_CONFIG_DIRS matters most, so it is read last; a
    // relative entry is passed over.
    EXPECT_EQ(configurationFiles("/etc/colegio:relativo:/etc/xdg", "/tmp/conf", "/home/ana"),
              (std::vector<std::string>{"/etc/xdg/torvane2/torvane2.conf", "/etc/colegio/torvane2/torvane2.conf",
                                        "/tmp/conf/torvane2/torvane2.conf"}));
    EXPECT_EQ(configurationFiles("", "", nullptr), (std::vector<std::string>{"/etc/xdg/torvane2/torvane2.conf"}));
}

TEST(Configuration, ReadsOptionsAndRefusesWhatItDoesNotKnow)
{
    CommandLine settings;
    std::string error;
    ASSERT_TRUE(readConfiguration("# El aula de informática\n"
                                  "resultados = /srv/aula/   # una carpeta de la clase\n"
                                  "\n"
                                  "  silencio=sí\r\n"
                                  "pedir-nombre = yes\n",
                                  "torvane2.conf", Language::spanish, settings, error))
        << error;
    EXPECT_EQ(settings.resultsPath, "/srv/aula/");
    EXPECT_TRUE(settings.mute);
    EXPECT_TRUE(settings.askName);
    EXPECT_FALSE(settings.reader);

    // The reader mode, in either language's key; "no" leaves it off.
    for (const auto& [text, reader] : {std::pair{"lector = sí\n", true}, std::pair{"reader = yes\n", true},
                                       std::pair{"lector = no\n", false}}) {
        CommandLine withReader;
        ASSERT_TRUE(readConfiguration(text, "torvane2.conf", Language::spanish, withReader, error)) << error;
        EXPECT_EQ(withReader.reader, reader) << text;
    }

    struct Bad {
        const char* text;
        Language language;
        const char* error;
    };
    const Bad bad[] = {
        {"silencio = sí\ncolor = rojo\n", Language::spanish, "torvane2: /etc/xdg/t.conf:2: opción desconocida: «color»"},
        {"mute = maybe\n", Language::english, "torvane2: /etc/xdg/t.conf:1: the value must be 'yes' or 'no', not 'maybe'"},
        {"lector = quizá\n", Language::spanish, "torvane2: /etc/xdg/t.conf:1: el valor ha de ser «sí» o «no», no «quizá»"},
        {"alumno =\n", Language::spanish, "torvane2: /etc/xdg/t.conf:1: falta el valor de «alumno»"},
        {"silencio\n", Language::spanish, "torvane2: /etc/xdg/t.conf:1: falta «= valor» tras «silencio»"},
        {"\x1b]0;x\x07 = 1\n", Language::spanish, "torvane2: /etc/xdg/t.conf:1: opción desconocida: «?]0;x?»"},
        {"informe = x.csv\n", Language::spanish, "torvane2: /etc/xdg/t.conf:1: opción desconocida: «informe»"},
        {"alumno = 12345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901\n",
         Language::spanish, "torvane2: /etc/xdg/t.conf:1: pasa de 100 caracteres el nombre de «alumno»"},
    };
    for (const Bad& b : bad) {
        CommandLine ignored;
        EXPECT_FALSE(readConfiguration(b.text, "/etc/xdg/t.conf", b.language, ignored, error)) << b.text;
        EXPECT_EQ(error, b.error);
    }
}

// An environment variable set for a while, then given back the value it had
// (the tests' own empty folders), or taken away if it had none.
class VariableSetTo {
public:
    VariableSetTo(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~VariableSetTo()
    {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    VariableSetTo(const VariableSetTo&) = delete;
    VariableSetTo& operator=(const VariableSetTo&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A computer room's file under XDG_CONFIG_DIRS, the pupil's own over it,
// the command line over both.
TEST(Configuration, TheUsersFileOverTheSchoolsAndTheCommandLineOverBoth)
{
    TemporaryFolder folder;
    const auto write = [&](const std::string& under, const std::string& text) {
        std::filesystem::create_directories(folder.path() / under / "torvane2");
        std::ofstream(folder.path() / under / "torvane2" / "torvane2.conf") << text;
    };
    write("sistema", "resultados = /srv/aula/\nalumno = Aula 3\nsilencio = sí\n");
    write("usuario", "alumno = Ana\n");
    const VariableSetTo system("XDG_CONFIG_DIRS", (folder.path() / "sistema").string());
    const VariableSetTo user("XDG_CONFIG_HOME", (folder.path() / "usuario").string());
    std::string error;

    CommandLine plain;
    ASSERT_TRUE(applyConfigurationFiles(plain, Language::spanish, error)) << error;
    EXPECT_EQ(plain.resultsPath, "/srv/aula/");
    EXPECT_TRUE(plain.resultsFromConfiguration);
    EXPECT_EQ(plain.pupil, "Ana");
    EXPECT_TRUE(plain.mute);

    CommandLine given;
    given.resultsPath = "/tmp/4B.csv";
    given.pupil = "Luis";
    ASSERT_TRUE(applyConfigurationFiles(given, Language::spanish, error)) << error;
    EXPECT_EQ(given.resultsPath, "/tmp/4B.csv");
    EXPECT_FALSE(given.resultsFromConfiguration);
    EXPECT_EQ(given.pupil, "Luis");

    write("usuario", "alumno = Ana\npupilo = Luis\n");
    CommandLine refused;
    EXPECT_FALSE(applyConfigurationFiles(refused, Language::spanish, error));
    EXPECT_EQ(error, "torvane2: " + (folder.path() / "usuario/torvane2/torvane2.conf").string() +
                         ":2: opción desconocida: «pupilo»");
}

// A file saved by Windows' Notepad (a byte-order mark, CR LF) is read as
// any other; a named pipe is never waited on, and a folder, a pipe or a
// socket where the file goes is said, not passed over. (CTest ends the test
// if the pipe is waited on.)
TEST(Configuration, ReadsANotepadFileAndSaysWhatIsNoFileWithoutWaiting)
{
    TemporaryFolder folder;
    const std::filesystem::path home = folder.path() / "usuario";
    const std::filesystem::path file = home / "torvane2" / "torvane2.conf";
    std::filesystem::create_directories(file.parent_path());
    const VariableSetTo system("XDG_CONFIG_DIRS", (folder.path() / "ninguno").string());
    const VariableSetTo user("XDG_CONFIG_HOME", home.string());
    std::string error;

    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBFsilencio = s\xC3\xAD\r\nalumno = Ana\r\n";
    CommandLine notepad;
    ASSERT_TRUE(applyConfigurationFiles(notepad, Language::spanish, error)) << error;
    EXPECT_TRUE(notepad.mute);
    EXPECT_EQ(notepad.pupil, "Ana");

    const std::filesystem::path socketFile = folder.path() / "s";
    const ListeningSocket listening(socketFile.string());
    struct Case {
        std::function<void()> make;
        Language language;
        std::string reason;
    };
    const Case cases[] = {
        {[&] { ::mkfifo(file.c_str(), 0644); }, Language::spanish, "es una tubería, no un fichero de configuración"},
        {[&] { std::filesystem::create_directory(file); }, Language::spanish,
         "es una carpeta, no un fichero de configuración"},
        {[&] { std::filesystem::create_directory(file); }, Language::english, "it is a folder, not a configuration file"},
        {[&] { std::filesystem::create_symlink(socketFile, file); }, Language::spanish,
         "es un socket, no un fichero de configuración"},
        {[&] { std::filesystem::create_symlink("/dev/zero", file); }, Language::spanish,
         "es un dispositivo, no un fichero de configuración"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(file);
        c.make();
        CommandLine settings;
        EXPECT_FALSE(applyConfigurationFiles(settings, c.language, error));
        EXPECT_EQ(error, "torvane2: " + file.string() + ": " + c.reason);
    }
}

}  // namespace
}  // namespace torvane::testing
