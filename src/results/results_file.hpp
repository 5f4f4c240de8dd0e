#pragma once

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <string>
#include <string_view>
#include <vector>

#include "options/command_line.hpp"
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
    // written is taken back. Never waits: while another program holds the
    // file's lock the line waits on a thread of its own, tried every 10 ms
    // for up to 30 s, and is written once the lock comes free. False when
    // this line could not be written, or an earlier one was given up since
    // the last result.
    bool append(const ExerciseResult& result);
    bool append(const ExerciseResult& result, std::time_t when);

    // Makes the file that open() found missing, once the program is sure to
    // start; false when it cannot be made after all (the next append fails).
    // A file made in a class folder is readable by the teacher's account
    // whatever the pupil's umask: by the folder's group where the folder is
    // a group's (setgid), by everyone otherwise.
    bool create();

    // The pupil the lines name from now on (printable text).
    void setPupil(std::string pupil) { pupil_ = std::move(pupil); }

    // Gives up, after at most 100 ms, the lines still waiting for the lock,
    // and says how many lines of the run were not written. Later calls say
    // the same; the destructor calls it.
    int close();

private:
    // A result's line in both formats; the file's own header picks one.
    struct Pending {
        std::string line;
        std::string firstReleaseLine;
        std::chrono::steady_clock::time_point since;
    };
    // What the writer thread shares with the file, kept alive by whichever
    // of them ends last.
    struct Shared {
        Shared() = default;
        Shared(const Shared&) = delete;
        Shared& operator=(const Shared&) = delete;
        ~Shared();

        int fd = -1;
        int readFd = -1;  // the same file for reading its last byte, or -1
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable finished;
        std::deque<Pending> pending;  // lines waiting for the lock, in order
        int lost = 0;                 // lines not written in this run
        bool lostUnsaid = false;      // a line was given up since the last result
        bool closing = false;
        std::chrono::steady_clock::time_point closeDeadline{};  // when closing gives the waiting lines up
        bool writerDone = false;
    };
    enum class Written { whole, failed, lockBusy };

    ResultsFile(int fd, int readFd);
    // One try at the lock, then the careful write.
    static Written writeLine(Shared& shared, const Pending& pending);
    // Starts the thread that waits for the lock, or wakes it.
    void startWriter();

    std::shared_ptr<Shared> shared_;
    std::thread writer_;
    std::string pupil_;
    std::string pathToCreate_;  // a file not made yet
    bool inClassFolder_ = false;  // ... in a class folder
};

// A class folder: an existing folder, or a path ending in "/". Each pupil's
// results go to a file of their own in it, so that the accounts of a class
// can share it (mode 1777, or a group's setgid folder) without ever writing
// to one another's files, also on network file systems.
[[nodiscard]] bool isClassFolder(const std::string& path);
// Where the pupil's results go: FOLDER/<safe name>.csv in a class folder,
// else the path itself.
[[nodiscard]] std::string resultsPathFor(const std::string& path, std::string_view pupil);

// What a system error means, in the user's language: the C library's texts
// are English, since the program keeps the "C" locale.
[[nodiscard]] std::string systemReason(int error, Language language);

// Reads one results file into the reader, in pieces: only a regular file
// (a named pipe, a device or a folder is refused at once, never waited on),
// of at most report_limits::maxFileBytes. False, with a one-line message in
// the user's language naming the file, when it is not read.
[[nodiscard]] bool readResultsFile(const std::string& path, ReportReader& reader, Language language,
                                   std::string& message);

// The results files of a class folder: its ".csv" regular files, by name
// (hidden ones left out), at most 10 000.
[[nodiscard]] std::vector<std::string> resultsFilesIn(const std::string& folder);

// Writes the report's sheets as an .xlsx workbook that spreadsheets open by
// double-click (libxlsxwriter); false with a one-line message.
[[nodiscard]] bool writeWorkbook(const std::string& path, const std::vector<Sheet>& sheets, Language language,
                                 std::string& message);

// The user's login name from the password database; empty if it has none.
[[nodiscard]] std::string loginName();

// The line said on the way out when `lost` lines of the run were not written.
[[nodiscard]] std::string lostResultsMessage(int lost, const std::string& path, Language language);

}  // namespace torvane
