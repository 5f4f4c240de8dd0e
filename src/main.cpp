#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_menu.hpp"
#include "console/console.hpp"
#include "console/silent_terminal.hpp"
#include "console/utf8.hpp"
#include "options/command_line.hpp"
#include "options/configuration.hpp"
#include "results/report.hpp"
#include "results/results_file.hpp"
#include "shell/pupil_name.hpp"
#include "shell/results.hpp"
#include "terminal/posix_terminal.hpp"
#include "console/program_exit.hpp"

namespace {

// Ends the program once the terminal is given back: what is printed is
// flushed, and nothing else runs. A sound thread left stuck inside its
// library (a device that stopped taking sound) must not get to run that
// library's clean-up, which may assert and abort, while the program exits.
[[noreturn]] void endNow(int code)
{
    std::fflush(nullptr);
    std::_Exit(code);
}

// --informe: the files read (never written), the summary on stdout, every
// line not counted on stderr; 5 when a file cannot be read.
int printReport(const torvane::CommandLine& options, torvane::Language language)
{
    using namespace torvane;
    const Catalogue& catalogue = exerciseCatalogue();
    ReportReader reader(catalogue, options.workbookPath.has_value(), language);
    int code = exit_code::normal;
    // A class folder stands for every results file in it that fits its
    // owner; what is left out is said, file by file and by kind.
    struct Source {
        std::string path;
        bool inClassFolder;
    };
    std::vector<Source> sources;
    for (const std::string& given : options.reportFiles) {
        if (!isClassFolder(given)) {
            sources.push_back({given, false});
            continue;
        }
        const FolderListing listing = resultsFilesIn(given, language);
        for (const std::string& problem : listing.problems) {
            std::fprintf(stderr, "torvane2: %s\n", problem.c_str());
        }
        // A folder of empty files only (lessons that ended before any
        // score) has nothing to report, and that is no error.
        const bool onlyEmpty = listing.emptyFiles > 0 && listing.problems.size() == 1;
        if (listing.files.empty() && !onlyEmpty) {
            struct stat status {};
            const bool spanish = language == Language::spanish;
            const std::string reason = ::stat(given.c_str(), &status) != 0 ? systemReason(errno, language)
                                       : !listing.problems.empty()
                                           ? (spanish ? "no se ha leído ninguno de sus ficheros"
                                                      : "none of its files was read")
                                       : spanish ? "la carpeta no tiene ficheros de resultados (.csv)"
                                                 : "the folder holds no results files (.csv)";
            std::fprintf(stderr, "torvane2: %s: %s\n", printable(given).c_str(), reason.c_str());
            code = exit_code::noResultsFile;
        }
        for (const std::string& path : listing.files) {
            sources.push_back({path, true});
        }
    }
    for (const Source& source : sources) {
        reader.beginFile(source.path);
        std::string message;
        if (!readResultsFile(source.path, reader, language, message, source.inClassFolder)) {
            std::fprintf(stderr, "%s\n", message.c_str());
            code = exit_code::noResultsFile;
        }
        reader.endFile();
    }
    const Report& report = reader.report();
    for (const std::string& problem : report.problems) {
        std::fprintf(stderr, "torvane2: %s\n", problem.c_str());
    }
    if (report.pupils.empty() && code != exit_code::normal) {
        return code;  // the files that could not be read have been named: no empty report after them
    }
    if (options.workbookPath) {
        std::string message;
        const std::vector<Sheet> sheets = reportSheets(report, catalogue);
        if (!writeWorkbook(*options.workbookPath, sheets, language, message)) {
            std::fprintf(stderr, "%s\n", message.c_str());
            return exit_code::noResultsFile;
        }
        if (const std::string cut = rowsLeftOutWords(sheets, language); !cut.empty()) {
            std::fprintf(stderr, "torvane2: %s: %s\n", printable(*options.workbookPath).c_str(), cut.c_str());
        }
        return code;
    }
    const std::string out = options.reportAsCsv ? reportCsv(report, catalogue) : reportText(report, catalogue);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace torvane;
    // The command line is read, and the results file opened, before the
    // terminal is touched: a refusal is one line on stderr and nothing else.
    const Language language = languageFromEnvironment();
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    CommandLine options = parseCommandLine(arguments, language);
    const auto print = [](std::FILE* stream, std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), stream);
    };
    switch (options.action) {
    case CommandLine::Action::showUsage: print(stdout, usageText(language)); return exit_code::normal;
    case CommandLine::Action::showVersion: print(stdout, versionText()); return exit_code::normal;
    case CommandLine::Action::refuse:
        print(stderr, options.error + "\n");
        print(stderr, usageText(language));
        return exit_code::usageError;
    case CommandLine::Action::report: return printReport(options, language);
    case CommandLine::Action::run: break;
    }
    std::string configurationError;
    if (!applyConfigurationFiles(options, language, configurationError)) {
        print(stderr, configurationError + "\n");
        return exit_code::usageError;
    }
    // The results file: the one named, or the pupil's own in a class folder.
    // Where the pupil types a name into a class folder, the folder is checked
    // now and the pupil's file opened once the name is known.
    std::optional<ResultsFile> results;
    std::string resultsPath;
    std::string resultsProblem;  // said once the terminal is back
    std::string resultsTarget = !options.resultsPath               ? std::string()
                                : options.resultsFromConfiguration ? configuredResultsTarget(*options.resultsPath)
                                                                   : *options.resultsPath;
    const bool classFolder = options.resultsPath && isClassFolder(resultsTarget);
    const bool fileByName = options.askName && classFolder;
    if (classFolder && options.resultsFromConfiguration) {
        // A class folder that the configuration names may be a share that
        // is down this morning: the results wait in the pupil's own data
        // folder, and are handed over on a start where it is back. (One
        // given by hand is taken as given: a wrong one is said.)
        const std::string store = localResultsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        const int problem = classFolderProblem(resultsTarget);
        if (problem == 0) {
            for (const std::string& line : handOverKeptResults(store, resultsTarget, language)) {
                resultsProblem += (resultsProblem.empty() ? "" : "\n") + line;
            }
        } else if (classFolderMayComeBack(problem) && makeLocalFolder(store)) {
            resultsProblem = keptHereMessage(resultsTarget, language);
            resultsTarget = store;
        }
    }
    if (options.resultsPath) {
        // The pupil named on the command line, or the login name (from the
        // password database, never a shell).
        const std::string pupil = collapsedBlanks(printable(options.pupil ? *options.pupil : loginName()));
        resultsPath = resultsPathFor(resultsTarget, pupil);
        std::string message;
        results = ResultsFile::open(resultsPath, language, message, classFolder);
        if (!results) {
            std::fprintf(stderr, "%s\n", message.c_str());
            return exit_code::noResultsFile;
        }
        if (fileByName) {
            results.reset();
        } else {
            results->setPupil(pupil);
        }
        setResultObserver([&results](const ExerciseResult& result) { return results && results->append(result); });
    }

    std::unique_ptr<PosixTerminal> terminal;
    try {
        // ACCESSIBLE=1 is how a screen reader's user asks every program for
        // its plainest form.
        const char* accessible = std::getenv("ACCESSIBLE");
        const bool reader = options.reader || (accessible != nullptr && std::string_view(accessible) == "1");
        terminal = std::make_unique<PosixTerminal>(reader);
    } catch (const NotATerminal& error) {
        std::fprintf(stderr, "torvane2: %s\n", error.what());
        return exit_code::notATerminal;
    } catch (const ProgramExit& exit) {
        return exit.code;  // the window closed, or a signal came, while it was being taken
    }
    if (results) {
        results->create();  // a file not there yet is made now that the program starts
    }
    SilentTerminal silent(*terminal);
    int code = exit_code::normal;
    try {
        installTerminal(options.mute ? static_cast<Terminal&>(silent) : *terminal);
        if (options.askName) {
            const std::string name = askPupilName();
            if (fileByName) {
                resultsPath = resultsPathFor(resultsTarget, name);
                std::string message;
                results = ResultsFile::open(resultsPath, language, message, true);
                if (results) {
                    results->create();
                } else {
                    resultsProblem += (resultsProblem.empty() ? "" : "\n") + message;
                }
            }
            if (results) {
                results->setPupil(name);
            }
        }
        runMainMenu();
    } catch (const ProgramExit& exit) {
        code = exit.code;
    } catch (const std::exception& error) {
        terminal->restore();
        std::fprintf(stderr, "torvane2: error inesperado (unexpected error): %s\n", error.what());
        endNow(exit_code::internalError);
    }
    terminal->restore();
    if (!resultsProblem.empty()) {
        std::fprintf(stderr, "%s\n", resultsProblem.c_str());
    }
    if (results) {
        // A file that could not be made after all, and lines that the disk
        // refused, are told once the terminal is back.
        if (!results->problem().empty()) {
            std::fprintf(stderr, "%s\n", results->problem().c_str());
        }
        if (const int lost = results->close(); lost > 0) {
            std::fprintf(stderr, "%s\n", lostResultsMessage(lost, resultsPath, language).c_str());
        }
    }
    endNow(code);
}
