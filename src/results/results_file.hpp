#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "options/command_line.hpp"
#include "results/class_folder.hpp"
#include "results/report.hpp"
#include "results/results_line.hpp"
#include "shell/results.hpp"

namespace torvane {

// The teacher's record of a lesson: a CSV file in UTF-8 to which every
// exercise that reaches its score line adds one line. Opened for appending
// and never truncated or rewritten; several programs may share one file.
class ResultsFile {
public:
    // The columns, as results_line.hpp says them.
    static constexpr std::string_view header = resultsHeader;
    static constexpr std::string_view firstReleaseHeader = torvane::firstReleaseHeader;

    // Opens the file for appending, or, when it does not exist yet, makes
    // sure that its folder would take it (create() makes it); nothing and a
    // one-line message, in the user's language, when that cannot be done.
    // `inClassFolder`: the path is a pupil's file in a class folder.
    [[nodiscard]] static std::optional<ResultsFile> open(const std::string& path, Language language,
                                                         std::string& message, bool inClassFolder = false);

    ResultsFile(ResultsFile&& other) noexcept;
    ResultsFile& operator=(ResultsFile&& other) noexcept;
    ResultsFile(const ResultsFile&) = delete;
    ResultsFile& operator=(const ResultsFile&) = delete;
    ~ResultsFile();

    // Appends the result's line, stamped with the local time now, in one
    // write (with the header first, in the same write, when the file is
    // still empty, and a newline first when its last line lacks one); a part
    // written is taken back where the file's lock could be had. Never waits
    // for a lock: one that another program holds does not stop the line.
    // False when this line could not be written.
    bool append(const ExerciseResult& result);
    bool append(const ExerciseResult& result, std::time_t when);

    // Makes the file that open() found missing, once the program is sure to
    // start; false when it cannot be made after all (problem() says why, and
    // every append fails). In a class folder it is made as openOwnFile()
    // says (class_folder.hpp), readable by the teacher's account whatever
    // the pupil's umask.
    bool create();

    // The pupil the lines name from now on (printable text).
    void setPupil(std::string pupil) { pupil_ = std::move(pupil); }

    // Why the file could not be made after all (one line), or empty.
    [[nodiscard]] const std::string& problem() const { return problem_; }

    // Closes the file and says how many lines of the run were not written.
    // Later calls say the same.
    int close();

private:
    ResultsFile(int fd, std::string path, Language language);

    int fd_ = -1;
    std::string path_;
    Language language_ = Language::spanish;
    std::string pupil_;
    std::string problem_;
    int lost_ = 0;                // lines not written in this run
    bool toCreate_ = false;       // a file not made yet
    bool inClassFolder_ = false;  // ... in a class folder
};

// Appends `line` to the open file in one write, as ResultsFile::append does
// (the header first into an empty regular file, a newline first after a cut
// line); `firstReleaseLine`, when given, is written instead into a file of
// the first release's columns (nothing, when it is empty). `path` is the
// file's, for reading its last byte when /proc is not there. False when not
// all of it went in.
[[nodiscard]] bool appendLine(int fd, const std::string& path, std::string_view line,
                              const std::string* firstReleaseLine);

// What a system error means, in the user's language: the C library's texts
// are English, since the program keeps the "C" locale.
[[nodiscard]] std::string systemReason(int error, Language language);

// Reads one results file into the reader, in pieces: only a regular file
// (a named pipe, a device or a folder is refused at once, never waited on),
// of at most report_limits::maxFileBytes. False, with a one-line message in
// the user's language naming the file, when it is not read.
// `inClassFolder`: a file found in a class folder, read only where it is not
// a link and fileFitsOwner() (class_folder.hpp) says so of it.
[[nodiscard]] bool readResultsFile(const std::string& path, ReportReader& reader, Language language,
                                   std::string& message, bool inClassFolder = false);

// A class folder's results files, as the report reads them, and the ones
// left out.
struct FolderListing {
    std::vector<std::string> files;     // by name: its ".csv" regular files (hidden ones left out) that fit their owner
    std::vector<std::string> problems;  // "FILE: why" for each left out (up to 100), then how many of each kind
    std::size_t emptyFiles = 0;         // of those left out, the empty ones
};
// Empty files are left out (counted), links, folders and the like named,
// files written by another account than the name's named, and past 10 000
// files (by name) the rest counted.
[[nodiscard]] FolderListing resultsFilesIn(const std::string& folder, Language language);

// Writes the report's sheets as an .xlsx workbook that spreadsheets open by
// double-click (libxlsxwriter); false with a one-line message.
[[nodiscard]] bool writeWorkbook(const std::string& path, const std::vector<Sheet>& sheets, Language language,
                                 std::string& message);

// The user's login name from the password database; empty if it has none.
[[nodiscard]] std::string loginName();

// The line said on the way out when `lost` lines of the run were not written.
[[nodiscard]] std::string lostResultsMessage(int lost, const std::string& path, Language language);

}  // namespace torvane
