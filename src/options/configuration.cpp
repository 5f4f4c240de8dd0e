#include "options/configuration.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/utf8.hpp"
#include "options/file_kind.hpp"

namespace torvane {

namespace {

// A configuration file is written by an administrator, but read by every
// pupil's program: it is bounded like any file from outside.
constexpr std::size_t longestFile = 64 * 1024;

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A yes or a no, as a school writes it.
int yesOrNo(std::string_view value)
{
    for (const std::string_view yes : {"sí", "si", "Sí", "Si", "SÍ", "SI", "yes", "true", "1"}) {
        if (value == yes) {
            return 1;
        }
    }
    for (const std::string_view no : {"no", "No", "NO", "false", "0"}) {
        if (value == no) {
            return 0;
        }
    }
    return -1;
}

void splitInto(std::string_view list, std::vector<std::string>& folders)
{
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view folder = list.substr(0, colon);
        if (!folder.empty() && folder.front() == '/') {  // relative entries are ignored, as XDG says
            folders.emplace_back(folder);
        }
        if (colon == std::string_view::npos) {
            break;
        }
        list.remove_prefix(colon + 1);
    }
}

}  // namespace

std::vector<std::string> configurationFiles(const char* configDirs, const char* configHome, const char* home)
{
    std::vector<std::string> folders;
    splitInto(configDirs != nullptr && *configDirs != '\0' ? configDirs : "/etc/xdg", folders);
    std::vector<std::string> files;
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
        files.push_back(*folder + "/torvane2/torvane2.conf");
    }
    if (configHome != nullptr && configHome[0] == '/') {
        files.push_back(std::string(configHome) + "/torvane2/torvane2.conf");
    } else if (home != nullptr && home[0] == '/') {
        files.push_back(std::string(home) + "/.config/torvane2/torvane2.conf");
    }
    return files;
}

bool readConfiguration(std::string_view text, std::string_view fileName, Language language, CommandLine& settings,
                       std::string& error)
{
    const bool spanish = language == Language::spanish;
    // A file saved by Windows' Notepad begins with a byte-order mark (and
    // ends its lines in CR LF, which trimming passes over).
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        const auto refuse = [&](std::string_view what, std::string_view item) {
            error = "torvane2: " + printable(fileName) + ":" + std::to_string(lineNumber) + ": " + std::string(what) +
                    (spanish ? "«" : "'") + printable(item) + (spanish ? "»" : "'");
            return false;
        };
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        line = trimmed(line);
        if (line.empty()) {
            continue;
        }
        const std::size_t equals = line.find('=');
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos ? std::string_view{} : trimmed(line.substr(equals + 1));
        if (equals == std::string_view::npos) {
            return refuse(spanish ? "falta «= valor» tras " : "'= value' is missing after ", key);
        }
        if (key == "resultados" || key == "results" || key == "alumno" || key == "pupil") {
            if (value.empty()) {
                return refuse(spanish ? "falta el valor de " : "a value is missing for ", key);
            }
            const bool pupil = key == "alumno" || key == "pupil";
            if (pupil && utf8Characters(value) > longestPupilName) {
                return refuse(spanish ? "pasa de 100 caracteres el nombre de " : "the name is over 100 characters for ",
                              key);
            }
            (pupil ? settings.pupil : settings.resultsPath) = std::string(value);
        } else if (key == "silencio" || key == "mute" || key == "pedir-nombre" || key == "ask-name" || key == "lector" ||
                   key == "reader") {
            const int yes = yesOrNo(value);
            if (yes < 0) {
                return refuse(spanish ? "el valor ha de ser «sí» o «no», no " : "the value must be 'yes' or 'no', not ",
                              value);
            }
            bool& setting = key == "silencio" || key == "mute" ? settings.mute
                            : key == "lector" || key == "reader"  ? settings.reader
                                                                  : settings.askName;
            setting = yes == 1;
        } else {
            return refuse(spanish ? "opción desconocida: " : "unknown option: ", key);
        }
    }
    return true;
}

CommandLine withDefaults(CommandLine commandLine, const CommandLine& settings)
{
    if (!commandLine.resultsPath) {
        commandLine.resultsPath = settings.resultsPath;
        commandLine.resultsFromConfiguration = settings.resultsPath.has_value();
    }
    if (!commandLine.pupil) {
        commandLine.pupil = settings.pupil;
    }
    commandLine.mute = commandLine.mute || settings.mute;
    commandLine.reader = commandLine.reader || settings.reader;
    commandLine.askName = commandLine.askName || settings.askName;
    return commandLine;
}

bool applyConfigurationFiles(CommandLine& commandLine, Language language, std::string& error)
{
    const bool spanish = language == Language::spanish;
    CommandLine settings;
    for (const std::string& path :
         configurationFiles(std::getenv("XDG_CONFIG_DIRS"), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))) {
        const auto refuse = [&](std::string_view spanishReason, std::string_view englishReason) {
            error = "torvane2: " + printable(path) + ": " + std::string(spanish ? spanishReason : englishReason);
            return false;
        };
        // Read as the report reads a file from outside: never waited on (a
        // named pipe with no writer, a device), regular files only, bounded.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            if (errno == ENXIO) {
                return refuse("es un socket, no un fichero de configuración", "it is a socket, not a configuration file");
            }
            continue;  // no such file, or not for this account to read: nothing set there
        }
        struct stat status {};
        const bool statted = ::fstat(fd, &status) == 0;
        if (!statted || !S_ISREG(status.st_mode)) {
            ::close(fd);
            if (!statted) {
                return refuse("no es un fichero de configuración", "not a configuration file");
            }
            return refuse(std::string(kindOf(status.st_mode, Language::spanish)) + ", no un fichero de configuración",
                          std::string(kindOf(status.st_mode, Language::english)) + ", not a configuration file");
        }
        std::string text;
        char buffer[16 * 1024];
        bool failed = false;
        while (text.size() <= longestFile) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                failed = got < 0;
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(fd);
        if (failed) {
            return refuse("no se puede leer", "cannot be read");
        }
        if (text.size() > longestFile) {
            return refuse("pasa de 64 KB, no es un fichero de configuración", "over 64 KB, not a configuration file");
        }
        if (!readConfiguration(text, path, language, settings, error)) {
            return false;
        }
    }
    commandLine = withDefaults(std::move(commandLine), settings);
    return true;
}

}  // namespace torvane
