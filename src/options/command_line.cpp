#include "options/command_line.hpp"

#include <cstdlib>

#include "console/utf8.hpp"

namespace torvane {

namespace {

constexpr std::string_view spanishUsage =
    "Uso: torvane2 [OPCIÓN]...\n"
    "Ejercicios escolares en castellano, en una terminal de al menos 80x25 en UTF-8.\n"
    "Sin opciones empieza en el título y el menú principal.\n"
    "\n"
    "  --silencio, --mute           sin tonos ni timbre\n"
    "  --lector, --reader           la página en palabras, para un lector de\n"
    "                               pantalla: sin marcos ni colores, una línea\n"
    "                               para cada cosa y el cursor donde se responde,\n"
    "                               en una ventana de cualquier tamaño (también\n"
    "                               con ACCESSIBLE=1)\n"
    "  --resultados FICHERO, --results FICHERO\n"
    "                               al terminar cada ejercicio añade una línea al\n"
    "                               FICHERO (CSV: fecha, alumno, ejercicio,\n"
    "                               páginas, errores, saltos, segundos); en una\n"
    "                               CARPETA/, un fichero por alumno\n"
    "  --alumno NOMBRE, --pupil NOMBRE\n"
    "                               el alumno que nombran los resultados (si no,\n"
    "                               el nombre de usuario)\n"
    "  --pedir-nombre, --ask-name   antes del título, el alumno escribe su nombre\n"
    "  --informe FICHERO..., --report FICHERO...\n"
    "                               resume por alumno los ficheros de resultados\n"
    "                               (o los de una CARPETA; --informe-csv: lo mismo\n"
    "                               en CSV) y termina\n"
    "  --informe-xlsx LIBRO.xlsx FICHERO..., --report-xlsx LIBRO.xlsx FICHERO...\n"
    "                               lo mismo como libro de hoja de cálculo\n"
    "  -h, --ayuda, --help          muestra esta ayuda y termina\n"
    "  -V, --version                muestra la versión y termina\n"
    "\n"
    "Códigos de salida: 0 al SALIR; 1 error inesperado; 2 sin terminal; 3 fin de la\n"
    "entrada; 4 opción desconocida o falta el nombre del fichero; 5 el fichero de\n"
    "resultados no se puede abrir; 129, 131 y 143 señales; 255 Ctrl-C.\n"
    "Las opciones largas pueden fijarse en /etc/xdg/torvane2/torvane2.conf y en\n"
    "~/.config/torvane2/torvane2.conf («opción = valor»).\n"
    "Más en el manual: man torvane2\n";

constexpr std::string_view englishUsage =
    "Usage: torvane2 [OPTION]...\n"
    "School exercises in Spanish, at a UTF-8 terminal of at least 80x25.\n"
    "With no options it starts at the title and the main menu.\n"
    "\n"
    "  --mute, --silencio           no tones and no bell\n"
    "  --reader, --lector           the page in words, for a screen reader: no\n"
    "                               frames or colours, one line for each thing and\n"
    "                               the cursor where the pupil answers, in a window\n"
    "                               of any size (also with ACCESSIBLE=1)\n"
    "  --results FILE, --resultados FILE\n"
    "                               after each exercise, append one line to FILE\n"
    "                               (CSV: date, pupil, exercise, pages, errors,\n"
    "                               skipped pages, seconds); in a FOLDER/, a file\n"
    "                               for each pupil\n"
    "  --pupil NAME, --alumno NAME  the pupil the results name (otherwise the\n"
    "                               login name)\n"
    "  --ask-name, --pedir-nombre   before the title, the pupil types a name\n"
    "  --report FILE..., --informe FILE...\n"
    "                               sum up results files by pupil (or a FOLDER's;\n"
    "                               --report-csv: the same as CSV) and exit\n"
    "  --report-xlsx BOOK.xlsx FILE..., --informe-xlsx BOOK.xlsx FILE...\n"
    "                               the same as a spreadsheet workbook\n"
    "  -h, --help, --ayuda          show this help and exit\n"
    "  -V, --version                show the version and exit\n"
    "\n"
    "Exit status: 0 after SALIR; 1 unexpected error; 2 not a terminal; 3 end of\n"
    "input; 4 unknown option or missing file name; 5 the results file cannot be\n"
    "opened; 129, 131 and 143 signals; 255 Ctrl-C.\n"
    "The long options can be set in /etc/xdg/torvane2/torvane2.conf and in\n"
    "~/.config/torvane2/torvane2.conf (\"option = value\").\n"
    "More in the manual: man torvane2\n";

struct Messages {
    std::string_view unknownOption;
    std::string_view unexpectedArgument;
    std::string_view missingFileName;
    std::string_view missingPupilName;
    std::string_view takesNoValue;
    std::string_view givenTwice;
    std::string_view notAWorkbook;
    std::string_view nameTooLong;
    std::string_view missingResultsFiles;
    std::string_view openQuote;
    std::string_view closeQuote;
};

constexpr Messages spanishMessages{
    "opción desconocida: ",
    "argumento inesperado: ",
    "falta el nombre del fichero tras ",
    "falta el nombre del alumno tras ",
    " no lleva valor",
    " solo se puede dar una vez",
    ": el libro ha de acabar en .xlsx",
    " lleva un nombre de más de 100 caracteres",
    "faltan los ficheros de resultados tras ",
    "«",
    "»",
};
constexpr Messages englishMessages{
    "unknown option: ",
    "unexpected argument: ",
    "a file name is missing after ",
    "a name is missing after ",
    " takes no value",
    " can be given only once",
    ": the workbook's name must end in .xlsx",
    " has a name of over 100 characters",
    "the results files are missing after ",
    "'",
    "'",
};

bool isEnglish(std::string_view locale)
{
    return locale.substr(0, 2) == "en" &&
           (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@' || locale[2] == '-');
}

bool isResultsOption(std::string_view name) { return name == "--resultados" || name == "--results"; }
bool isPupilOption(std::string_view name) { return name == "--alumno" || name == "--pupil"; }
bool isReportOption(std::string_view name)
{
    return name == "--informe" || name == "--report" || name == "--informe-csv" || name == "--report-csv" ||
           name == "--informe-xlsx" || name == "--report-xlsx";
}
bool isMuteOption(std::string_view name) { return name == "--silencio" || name == "--mute"; }
bool isReaderOption(std::string_view name) { return name == "--lector" || name == "--reader"; }
bool isAskNameOption(std::string_view name) { return name == "--pedir-nombre" || name == "--ask-name"; }
bool isUsageOption(std::string_view name) { return name == "--ayuda" || name == "--help" || name == "-h"; }
bool isVersionOption(std::string_view name) { return name == "--version" || name == "-V"; }

}  // namespace

Language languageOf(const char* lcAll, const char* lcMessages, const char* lang)
{
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value != nullptr && *value != '\0') {
            return isEnglish(value) ? Language::english : Language::spanish;
        }
    }
    return Language::spanish;
}

Language languageFromEnvironment()
{
    return languageOf(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

CommandLine parseCommandLine(std::span<const std::string_view> arguments, Language language)
{
    const Messages& say = language == Language::english ? englishMessages : spanishMessages;
    CommandLine line;
    const auto refuse = [&line, &say](std::string_view what, std::string_view argument, std::string_view after = {}) {
        line.action = CommandLine::Action::refuse;
        line.error = "torvane2: " + std::string(what) + std::string(say.openQuote) + printable(argument) +
                     std::string(say.closeQuote) + std::string(after);
        return line;
    };
    std::optional<CommandLine::Action> asked;  // help or version, the first of them given
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const std::size_t equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
        const std::string_view name = argument.substr(0, equals);
        const bool hasValue = equals != std::string_view::npos;
        if (isReportOption(argument)) {
            // Every file name that follows; nothing else may.
            line.action = CommandLine::Action::report;
            line.reportAsCsv = argument.ends_with("-csv");
            if (argument.ends_with("-xlsx")) {
                // The workbook first, then the files it sums up; the workbook
                // is named as one, so that no results file is written over.
                if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("-")) {
                    return refuse(say.missingFileName, argument);
                }
                if (!arguments[i + 1].ends_with(".xlsx")) {
                    return refuse({}, arguments[i + 1], say.notAWorkbook);
                }
                line.workbookPath = std::string(arguments[++i]);
            }
            for (++i; i < arguments.size(); ++i) {
                if (arguments[i].starts_with("-") && arguments[i] != "-") {
                    return refuse(say.unexpectedArgument, arguments[i]);
                }
                line.reportFiles.emplace_back(arguments[i]);
            }
            if (line.reportFiles.empty() && line.workbookPath) {
                return refuse(say.missingResultsFiles, *line.workbookPath);
            }
            if (line.reportFiles.empty()) {
                return refuse(say.missingFileName, argument);
            }
            if (asked) {
                line.action = *asked;
            }
            return line;
        }
        if (isResultsOption(name) || isPupilOption(name)) {
            std::string_view value;
            if (hasValue) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("-")) {
                // A following option is never taken for the value: a
                // forgotten name must not create a file called "--silencio".
                value = arguments[++i];
            }
            std::optional<std::string>& kept = isResultsOption(name) ? line.resultsPath : line.pupil;
            if (value.empty()) {
                return refuse(isResultsOption(name) ? say.missingFileName : say.missingPupilName, name);
            }
            if (kept) {
                return refuse({}, name, say.givenTwice);
            }
            if (isPupilOption(name) && utf8Characters(value) > longestPupilName) {
                return refuse({}, name, say.nameTooLong);
            }
            kept = std::string(value);
            continue;
        }
        const bool known = isMuteOption(name) || isReaderOption(name) || isAskNameOption(name) || isUsageOption(name) ||
                           isVersionOption(name);
        if (known && hasValue) {
            return refuse({}, name, say.takesNoValue);
        }
        if (isMuteOption(name)) {
            line.mute = true;
        } else if (isReaderOption(name)) {
            line.reader = true;
        } else if (isAskNameOption(name)) {
            line.askName = true;
        } else if (isUsageOption(name) || isVersionOption(name)) {
            // What follows is still read: a stray argument is refused, as
            // anywhere else, rather than passed over.
            if (!asked) {
                asked = isUsageOption(name) ? CommandLine::Action::showUsage : CommandLine::Action::showVersion;
            }
        } else if (argument.starts_with("-") && argument != "-") {
            return refuse(say.unknownOption, argument);
        } else {
            return refuse(say.unexpectedArgument, argument);
        }
    }
    if (asked) {
        line.action = *asked;
    }
    return line;
}

std::string_view usageText(Language language) { return language == Language::english ? englishUsage : spanishUsage; }

std::string versionText() { return std::string("torvane2 ") + TORVANE_VERSION + "\n"; }

}  // namespace torvane
