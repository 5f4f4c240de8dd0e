#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/utf8.hpp"
#include "results/results_file.hpp"

namespace torvane {

namespace {

// What a file that is not a regular file is, in the user's language.
std::string kindOf(mode_t mode, Language language)
{
    const bool spanish = language == Language::spanish;
    if (S_ISDIR(mode)) {
        return spanish ? "es una carpeta, no un fichero de resultados" : "it is a folder, not a results file";
    }
    if (S_ISFIFO(mode)) {
        return spanish ? "es una tubería, no un fichero de resultados" : "it is a pipe, not a results file";
    }
    if (S_ISSOCK(mode)) {
        return spanish ? "es un socket, no un fichero de resultados" : "it is a socket, not a results file";
    }
    return spanish ? "es un dispositivo, no un fichero de resultados" : "it is a device, not a results file";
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

bool readResultsFile(const std::string& path, ReportReader& reader, Language language, std::string& message)
{
    const auto refuse = [&](const std::string& reason) {
        message = "torvane2: " + printable(path) + ": " + reason;
        return false;
    };
    // Non-blocking, so that opening a named pipe with no writer returns at
    // once; it is then refused as not being a regular file.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        return refuse(systemReason(errno, language));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return refuse(systemReason(errno, language));
    }
    if (!S_ISREG(status.st_mode)) {
        return refuse(kindOf(status.st_mode, language));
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

std::vector<std::string> resultsFilesIn(const std::string& folder)
{
    constexpr std::size_t mostFiles = 10'000;
    std::vector<std::string> files;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return files;
    }
    const std::string prefix = folder + (folder.ends_with("/") ? "" : "/");
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.starts_with(".") || !name.ends_with(".csv") || files.size() == mostFiles) {
            continue;
        }
        struct stat status {};
        const std::string path = prefix + std::string(name);
        if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            files.push_back(path);
        }
    }
    ::closedir(listing);
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace torvane
