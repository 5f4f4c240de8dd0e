#include "results/results_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "console/cp437.hpp"

namespace torvane {

namespace {

// The reason in the user's language: the C library's texts are English,
// since the program keeps the "C" locale.
std::string reasonFor(int error, Language language)
{
    if (language == Language::spanish) {
        switch (error) {
        case EACCES:
        case EPERM: return "permiso denegado";
        case ENOENT: return "la carpeta no existe";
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

std::string trimmedUtf8(std::string_view cp437)
{
    const std::size_t first = cp437.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return cp437ToUtf8(cp437.substr(first, cp437.find_last_not_of(' ') - first + 1));
}

// The lock only keeps two programs from both writing a header to a new
// file. Where locks are not to be had, or another program keeps one for more
// than a second, the writing goes on without it rather than stop the lesson.
class FileLock {
public:
    explicit FileLock(int fd) : fd_(fd)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                locked_ = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                return;
            }
            ::usleep(10'000);
        }
    }
    ~FileLock()
    {
        if (locked_) {
            ::flock(fd_, LOCK_UN);
        }
    }
    [[nodiscard]] bool held() const { return locked_; }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
    bool locked_ = false;
};

}  // namespace

std::optional<ResultsFile> ResultsFile::open(const std::string& path, Language language, std::string& message)
{
    // Non-blocking, so a named pipe that nobody reads is refused rather than
    // waited on; the mode is 0666 less the umask, as for any file a user makes.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    int error = errno;
    if (fd >= 0 && ::isatty(fd) != 0) {
        // Lines written there would land on the screen the program paints.
        ::close(fd);
        error = ENOTTY;
    } else if (fd >= 0) {
        ::tzset();  // the stamps are local time, as the computer's clock shows it
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // A regular file is also read, for its last byte (-1 where it cannot be).
        struct stat status {};
        const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
        return ResultsFile(fd, regular ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY) : -1);
    }
    const bool spanish = language == Language::spanish;
    // A unix socket refuses an open as a pipe nobody reads does (ENXIO), but
    // no reader will ever come to it.
    struct stat status {};
    const bool socket = error == ENXIO && ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
    const std::string reason = !socket   ? reasonFor(error, language)
                               : spanish ? "es un socket, no un fichero"
                                         : "it is a socket, not a file";
    message = std::string("torvane2: ") +
              (spanish ? "no se puede abrir el fichero de resultados «" : "cannot open the results file '") +
              printable(path) + (spanish ? "»: " : "': ") + reason;
    return std::nullopt;
}

ResultsFile::ResultsFile(ResultsFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), readFd_(std::exchange(other.readFd_, -1))
{
}

ResultsFile& ResultsFile::operator=(ResultsFile&& other) noexcept
{
    std::swap(fd_, other.fd_);
    std::swap(readFd_, other.readFd_);
    return *this;
}

ResultsFile::~ResultsFile()
{
    for (const int fd : {fd_, readFd_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

bool ResultsFile::append(const ExerciseResult& result) { return append(result, std::time(nullptr)); }

bool ResultsFile::append(const ExerciseResult& result, std::time_t when)
{
    if (fd_ < 0) {
        return false;
    }
    const FileLock lock(fd_);
    std::string bytes = resultLine(result, when);
    struct stat status {};
    const bool regular = ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
    if (regular && status.st_size == 0) {
        bytes.insert(0, header);
    } else if (regular) {
        // A file whose last line was cut short (a full disk, an editor) gets
        // that line ended first, so ours is never glued onto it.
        char last = '\n';
        if (readFd_ >= 0 && ::pread(readFd_, &last, 1, status.st_size - 1) == 1 && last != '\n') {
            bytes.insert(0, "\n");
        }
    }
    // One write: with O_APPEND the kernel puts it whole at the end, so lines
    // of programs sharing the file never interleave.
    ssize_t written = -1;
    do {
        written = ::write(fd_, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(bytes.size())) {
        return true;
    }
    if (written > 0 && regular && lock.held()) {
        // Part of the line went in (the disk filled up): it is taken back, so
        // every line of the file is whole. Under the lock nobody else has
        // written since, so only our own bytes go.
        [[maybe_unused]] const int ignored = ::ftruncate(fd_, status.st_size);
    }
    return false;
}

std::string csvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

std::string resultLine(const ExerciseResult& result, std::time_t when)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    char stamp[40] = {};
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S%z", &local);
    // %z gives +0100; ISO 8601's extended form, as the date uses, is +01:00.
    const std::string_view written = stamp;
    const std::string time =
        std::string(written.substr(0, written.size() - 2)) + ":" + std::string(written.substr(written.size() - 2));
    return time + "," + csvField(trimmedUtf8(result.family)) + "," + csvField(trimmedUtf8(result.exercise)) + "," +
           std::to_string(result.errors) + "," + std::to_string(result.skippedPages) + "\n";
}

}  // namespace torvane
