#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// The language of the program's messages outside the screen: Spanish, the
// program's own, unless the locale asks for English.
enum class Language { spanish, english };

// English when the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty names an English locale ("en", "en_GB.UTF-8"); Spanish otherwise.
[[nodiscard]] Language languageOf(const char* lcAll, const char* lcMessages, const char* lang);
[[nodiscard]] Language languageFromEnvironment();

// What the command line asks for. With no arguments: run, as always.
struct CommandLine {
    enum class Action {
        run,          // start the program with the options below
        showUsage,    // --ayuda, --help, -h: the usage text on stdout, exit 0
        showVersion,  // --version, -V: name and version on stdout, exit 0
        refuse,       // an unknown option or a missing file name: `error`, then the usage on stderr
        report,       // --informe FICHERO..., --report FILE...: the teacher's summary of results files
    };
    Action action = Action::run;
    bool mute = false;                       // --silencio, --mute
    bool reader = false;                     // --lector, --reader: the page in words
    bool askName = false;                    // --pedir-nombre, --ask-name: the pupil types a name first
    std::optional<std::string> resultsPath;  // --resultados FICHERO, --results FILE
    std::optional<std::string> pupil;        // --alumno NOMBRE, --pupil NAME: who the results name
    bool resultsFromConfiguration = false;   // the results path is a configuration file's, not the command line's
    std::string error;                       // one line, printable, for `refuse`
    std::vector<std::string> reportFiles;    // for `report`
    bool reportAsCsv = false;                // --informe-csv, --report-csv
    std::optional<std::string> workbookPath;  // --informe-xlsx LIBRO.xlsx, --report-xlsx BOOK.xlsx: the report as a workbook
};

// The longest pupil's name taken (--alumno, and "alumno =" in a
// configuration file), in characters: its results line stays far within
// what the report reads (report_limits::maxLineBytes), quoted or not.
inline constexpr std::size_t longestPupilName = 100;

// Reads the arguments after the program's name, left to right: a refusal
// acts at the first wrong argument; else help or version, whichever comes
// first, once every argument has been read.
[[nodiscard]] CommandLine parseCommandLine(std::span<const std::string_view> arguments, Language language);

[[nodiscard]] std::string_view usageText(Language language);
[[nodiscard]] std::string versionText();

}  // namespace torvane
