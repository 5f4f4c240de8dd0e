#include "results/results_file.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "console/cp437.hpp"
#include "console/utf8.hpp"
#include "options/file_kind.hpp"
#include "results/class_folder.hpp"

namespace torvane {

namespace {

// The reason a results file cannot be opened for appending: a file that is
// not there is made, so what is missing is its folder.
std::string reasonFor(int error, Language language)
{
    if (error == ENOENT && language == Language::spanish) {
        return "la carpeta no existe";
    }
    return systemReason(error, language);
}

}  // namespace

std::string systemReason(int error, Language language)
{
    if (language == Language::spanish) {
        switch (error) {
        case EACCES:
        case EPERM: return "permiso denegado";
        case ENOENT: return "no existe";
        case ENOTDIR: return "una parte del camino no es una carpeta";
        case EISDIR: return "es una carpeta";
        case EROFS: return "el sistema de ficheros es de solo lectura";
        case ENOSPC: return "no queda espacio";
        case ENAMETOOLONG: return "el nombre es demasiado largo";
        case ENXIO: return "nadie lee de esa tubería";
        case ENOTTY: return "es la terminal";
        default: break;
        }
    } else if (error == ENOTTY) {
        return "it is the terminal";
    }
    return std::strerror(error);
}

namespace {

// The file's lock, tried for a moment and never waited on longer. The lock
// lets the writers of one file each read its end and write their line in
// turn (an empty file gets one header), and a part of a line that a full
// disk cut be taken back. A lock held for longer than that moment is
// someone else's (any reader of the file may take one) and must never stop
// a line: it is written all the same, whole, in one O_APPEND write.
class FileLock {
public:
    explicit FileLock(int fd) : fd_(fd)
    {
        constexpr int tries = 50;  // a millisecond apart
        for (int tried = 0; tried < tries; ++tried) {
            int result = -1;
            do {
                result = ::flock(fd_, LOCK_EX | LOCK_NB);
            } while (result != 0 && errno == EINTR);
            locked_ = result == 0;
            if (locked_ || errno != EWOULDBLOCK) {
                return;  // had, or not to be had at all (some network file systems)
            }
            busy_ = true;
            ::usleep(1000);
        }
    }
    ~FileLock()
    {
        if (locked_) {
            ::flock(fd_, LOCK_UN);
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    [[nodiscard]] bool held() const { return locked_; }
    // Someone else held it throughout.
    [[nodiscard]] bool busy() const { return busy_ && !locked_; }

private:
    int fd_;
    bool locked_ = false;
    bool busy_ = false;
};

// The same open file for reading (the descriptor may be open for writing
// only): through /proc's link to it, else by its path; -1 unless it is the
// very file.
int readerOf(int fd, const struct stat& status, const std::string& path)
{
    for (const std::string& name : {"/proc/self/fd/" + std::to_string(fd), path}) {
        const int reading = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (reading < 0) {
            continue;
        }
        struct stat same {};
        if (::fstat(reading, &same) == 0 && same.st_dev == status.st_dev && same.st_ino == status.st_ino) {
            return reading;
        }
        ::close(reading);
    }
    return -1;
}

std::string openProblem(const std::string& path, int error, Language language)
{
    const bool spanish = language == Language::spanish;
    // A unix socket refuses an open as a pipe nobody reads does (ENXIO), but
    // no reader will ever come to it.
    struct stat status {};
    const bool socket = error == ENXIO && ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
    const std::string reason = !socket ? reasonFor(error, language)
                                       : std::string(kindOf(status.st_mode, language)) +
                                             (spanish ? ", no un fichero" : ", not a file");
    return std::string("torvane2: ") +
           (spanish ? "no se puede abrir el fichero de resultados «" : "cannot open the results file '") +
           printable(path) + (spanish ? "»: " : "': ") + reason;
}

}  // namespace

std::optional<ResultsFile> ResultsFile::open(const std::string& path, Language language, std::string& message,
                                             bool inClassFolder)
{
    if (inClassFolder) {
        int fd = -1;
        switch (openOwnFile(path, false, language, fd, message)) {
        case OwnFile::refused: return std::nullopt;
        case OwnFile::opened: ::tzset(); return ResultsFile(fd, path, language);
        case OwnFile::missing: break;
        }
        ::tzset();
        ResultsFile later(-1, path, language);
        later.toCreate_ = true;
        later.inClassFolder_ = true;
        return later;
    }
    // Non-blocking, so a named pipe that nobody reads is refused rather than
    // waited on. A file that does not exist yet is made only by create(),
    // once the program is sure to start: a refused start leaves nothing.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    int error = errno;
    if (fd < 0 && error == ENOENT) {
        const std::size_t slash = path.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        struct stat status {};
        if (::stat(folder.c_str(), &status) != 0) {
            error = errno;
        } else if (!S_ISDIR(status.st_mode)) {
            error = ENOTDIR;
        } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
            error = errno;
        } else if (slash != std::string::npos && slash + 1 == path.size()) {
            error = EISDIR;
        } else {
            ::tzset();
            ResultsFile later(-1, path, language);
            later.toCreate_ = true;
            return later;
        }
    }
    if (fd >= 0 && ::isatty(fd) != 0) {
        // Lines written there would land on the screen the program paints.
        ::close(fd);
        error = ENOTTY;
    } else if (fd >= 0) {
        ::tzset();  // the stamps are local time, as the computer's clock shows it
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return ResultsFile(fd, path, language);
    }
    message = openProblem(path, error, language);
    return std::nullopt;
}

bool ResultsFile::create()
{
    if (!toCreate_) {
        return fd_ >= 0;
    }
    toCreate_ = false;
    if (inClassFolder_) {
        // Made only where nothing is there by now; what appeared meanwhile is
        // checked as at the start, and said on the way out if refused.
        return openOwnFile(path_, true, language_, fd_, problem_) == OwnFile::opened;
    }
    // The mode is 0666 less the umask, as for any file a user makes.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) {
        problem_ = openProblem(path_, errno, language_);
        return false;
    }
    return true;
}

ResultsFile::ResultsFile(int fd, std::string path, Language language)
    : fd_(fd), path_(std::move(path)), language_(language)
{
}

ResultsFile::ResultsFile(ResultsFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      language_(other.language_),
      pupil_(std::move(other.pupil_)),
      problem_(std::move(other.problem_)),
      lost_(other.lost_),
      toCreate_(other.toCreate_),
      inClassFolder_(other.inClassFolder_)
{
}

ResultsFile& ResultsFile::operator=(ResultsFile&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        language_ = other.language_;
        pupil_ = std::move(other.pupil_);
        problem_ = std::move(other.problem_);
        lost_ = other.lost_;
        toCreate_ = other.toCreate_;
        inClassFolder_ = other.inClassFolder_;
    }
    return *this;
}

ResultsFile::~ResultsFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool ResultsFile::append(const ExerciseResult& result) { return append(result, std::time(nullptr)); }

bool ResultsFile::append(const ExerciseResult& result, std::time_t when)
{
    if (toCreate_) {
        create();
    }
    const std::string firstRelease = firstReleaseLine(result, when);
    if (fd_ < 0 || !appendLine(fd_, path_, resultLine(result, when, pupil_), &firstRelease)) {
        ++lost_;
        return false;
    }
    return true;
}

bool appendLine(int fd, const std::string& path, std::string_view line, const std::string* firstReleaseLine)
{
    const FileLock lock(fd);
    std::string bytes;
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (regular && status.st_size == 0) {
        bytes = ResultsFile::header;
    } else if (regular && !lock.busy()) {
        // The file's header decides its columns; a file whose last line was
        // cut short (a full disk, an editor) gets that line ended first, so
        // ours is never glued onto it. (Without the lock, another writer's
        // line may be going in right now: its end is not read.)
        const int reading = readerOf(fd, status, path);
        if (reading >= 0) {
            char first[ResultsFile::firstReleaseHeader.size()] = {};
            if (firstReleaseLine != nullptr &&
                ::pread(reading, first, sizeof first, 0) == static_cast<ssize_t>(sizeof first) &&
                std::string_view(first, sizeof first) == ResultsFile::firstReleaseHeader) {
                line = *firstReleaseLine;
            }
            char last = '\n';
            if (::pread(reading, &last, 1, status.st_size - 1) == 1 && last != '\n') {
                bytes.push_back('\n');
            }
            ::close(reading);
        }
    }
    if (line.empty()) {
        return true;  // an unfinished run in the first release's columns: nothing to write
    }
    bytes.append(line);
    // One write: with O_APPEND the kernel puts it whole at the end, so lines
    // of programs sharing the file never interleave.
    ssize_t written = -1;
    do {
        written = ::write(fd, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(bytes.size())) {
        return true;
    }
    if (written > 0 && regular && lock.held()) {
        // Part of the line went in (the disk filled up): it is taken back, so
        // every line of the file is whole. Under the lock nobody else has
        // written since, so only our own bytes go.
        [[maybe_unused]] const int ignored = ::ftruncate(fd, status.st_size);
    }
    return false;
}

int ResultsFile::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    return lost_;
}

std::string loginName()
{
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr) {
        return found->pw_name;
    }
    return {};
}

std::string lostResultsMessage(int lost, const std::string& path, Language language)
{
    const std::string count = std::to_string(lost);
    if (language == Language::spanish) {
        return "torvane2: " + count + (lost == 1 ? " resultado no se ha podido" : " resultados no se han podido") +
               " guardar en el fichero «" + printable(path) + "»";
    }
    return "torvane2: " + count + (lost == 1 ? " result" : " results") + " could not be written to the file '" +
           printable(path) + "'";
}

}  // namespace torvane
