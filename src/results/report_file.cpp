#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/utf8.hpp"
#include "options/file_kind.hpp"
#include "results/class_folder.hpp"
#include "results/results_file.hpp"

namespace torvane {

namespace {

// What a file that is not a regular file is, in the user's language.
std::string notAResultsFile(mode_t mode, Language language)
{
    return std::string(kindOf(mode, language)) +
           (language == Language::spanish ? ", no un fichero de resultados" : ", not a results file");
}

// A count as the language writes it: in Spanish, past four digits, in
// groups of three with a space ("20 000"); in English with commas.
std::string countText(std::size_t count, Language language)
{
    const std::string digits = std::to_string(count);
    if (digits.size() <= 4 && language == Language::spanish) {
        return digits;
    }
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += language == Language::spanish ? ' ' : ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::string_view baseName(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A class folder's file whose name does not carry the account that owns it.
std::string writtenByAnother(uid_t owner, Language language)
{
    return language == Language::spanish ? "escrito por otra cuenta (" + accountLabel(owner) + "); no se ha contado"
                                         : "written by another account (" + accountLabel(owner) + "); not counted";
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

bool readResultsFile(const std::string& path, ReportReader& reader, Language language, std::string& message,
                     bool inClassFolder)
{
    const auto refuse = [&](const std::string& reason) {
        message = "torvane2: " + printable(path) + ": " + reason;
        return false;
    };
    // Non-blocking, so that opening a named pipe with no writer returns at
    // once; it is then refused as not being a regular file.
    // A class folder's file is never followed as a link, and is checked
    // again once open: it may have changed since the folder was listed.
    const Descriptor file(
        ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (inClassFolder ? O_NOFOLLOW : 0)));
    if (file.get() < 0) {
        const int error = errno;
        struct stat there {};
        // A socket refuses an open as a pipe nobody writes to would: it is
        // named for what it is.
        if ((error == ENXIO || error == ELOOP) && ::lstat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) {
            return refuse(notAResultsFile(there.st_mode, language));
        }
        return refuse(systemReason(error, language));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return refuse(systemReason(errno, language));
    }
    if (!S_ISREG(status.st_mode)) {
        return refuse(notAResultsFile(status.st_mode, language));
    }
    if (inClassFolder && !fileFitsOwner(baseName(path), status.st_uid)) {
        return refuse(writtenByAnother(status.st_uid, language));
    }
    const std::string tooLarge(report_limits::fileTooLarge(language));
    if (static_cast<std::uint64_t>(status.st_size) > report_limits::maxFileBytes) {
        return refuse(tooLarge);
    }
    char buffer[64 * 1024];
    std::uint64_t total = 0;
    for (;;) {
        const auto got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return refuse(systemReason(errno, language));
        }
        if (got == 0) {
            return true;
        }
        total += static_cast<std::uint64_t>(got);
        if (total > report_limits::maxFileBytes) {
            return refuse(tooLarge);  // it grew while it was read
        }
        reader.feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
}

FolderListing resultsFilesIn(const std::string& folder, Language language)
{
    const bool spanish = language == Language::spanish;
    FolderListing listing;
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) {
        return listing;
    }
    // The names first, all of them (up to a bound far above any class), so
    // that what is left out is never a matter of the order the folder keeps.
    std::vector<std::string> names;
    std::size_t unlisted = 0;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name.starts_with(".") || !name.ends_with(".csv")) {
            continue;
        }
        if (names.size() == report_limits::mostNamesInFolder) {
            ++unlisted;
        } else {
            names.emplace_back(name);
        }
    }
    ::closedir(entries);
    std::sort(names.begin(), names.end());

    const std::string prefix = folder + (folder.ends_with("/") ? "" : "/");
    std::size_t empty = 0;
    std::size_t overLimit = 0;
    std::size_t unnamed = 0;  // files left out past the lines that name them
    const auto leftOut = [&](const std::string& path, const std::string& why) {
        if (listing.problems.size() < report_limits::mostFilesNamed) {
            listing.problems.push_back(printable(path) + ": " + why);
        } else {
            ++unnamed;
        }
    };
    for (const std::string& name : names) {
        const std::string path = prefix + name;
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            continue;  // gone since the folder was listed
        }
        if (!S_ISREG(status.st_mode)) {
            leftOut(path, notAResultsFile(status.st_mode, language));
        } else if (status.st_size == 0) {
            ++empty;  // a lesson that ended before any score: nothing to read
        } else if (!fileFitsOwner(name, status.st_uid)) {
            leftOut(path, writtenByAnother(status.st_uid, language));
        } else if (listing.files.size() == report_limits::mostFilesInFolder) {
            ++overLimit;
        } else {
            listing.files.push_back(path);
        }
    }
    listing.emptyFiles = empty;
    const std::string named = printable(folder);
    if (unnamed > 0) {
        listing.problems.push_back(named + ": " + countText(unnamed, language) +
                                   (spanish ? " ficheros más dejados fuera, como los de arriba"
                                            : " more files left out, as those above"));
    }
    if (empty > 0) {
        listing.problems.push_back(
            named + ": " + countText(empty, language) +
            (spanish ? (empty == 1 ? " fichero vacío (sin resultados) no se ha leído"
                                   : " ficheros vacíos (sin resultados) no se han leído")
                     : (empty == 1 ? " empty file (no results) was not read" : " empty files (no results) were not read")));
    }
    if (overLimit > 0) {
        listing.problems.push_back(named + ": " + countText(overLimit, language) +
                                   (spanish ? " ficheros de resultados no se han leído: se leen como mucho 10 000 de "
                                              "una carpeta, por orden de nombre"
                                            : " results files were not read: at most 10,000 of a folder are read, in "
                                              "the order of their names"));
    }
    if (unlisted > 0) {
        listing.problems.push_back(named + ": " + countText(unlisted, language) +
                                   (spanish ? " ficheros más no se han mirado: se miran como mucho 1 000 000 de una "
                                              "carpeta"
                                            : " more files were not looked at: at most 1,000,000 of a folder are"));
    }
    return listing;
}

}  // namespace torvane
