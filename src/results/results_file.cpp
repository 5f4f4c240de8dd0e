#include "results/results_file.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "console/cp437.hpp"
#include "console/utf8.hpp"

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

// One try at the file's lock, never a wait: another program holding it must
// not delay the screen, the keys or a signal. Where locks are not to be had
// at all (some network file systems) the writing goes on without one.
class FileLock {
public:
    explicit FileLock(int fd) : fd_(fd)
    {
        int result = -1;
        do {
            result = ::flock(fd_, LOCK_EX | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        locked_ = result == 0;
        busy_ = result != 0 && errno == EWOULDBLOCK;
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
    // Another program holds it now.
    [[nodiscard]] bool busy() const { return busy_; }

private:
    int fd_;
    bool locked_ = false;
    bool busy_ = false;
};

// How often, and for how long, a line waits for a lock another program holds.
constexpr auto lockRetry = std::chrono::milliseconds(10);
constexpr auto lockPatience = std::chrono::seconds(30);
// How long the way out waits for lines still waiting for the lock.
constexpr auto closeWait = std::chrono::milliseconds(100);

}  // namespace

std::optional<ResultsFile> ResultsFile::open(const std::string& path, Language language, std::string& message,
                                             bool inClassFolder)
{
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
            ResultsFile later(-1, -1);
            later.pathToCreate_ = path;
            later.inClassFolder_ = inClassFolder;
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

bool ResultsFile::create()
{
    if (!shared_ || pathToCreate_.empty()) {
        return true;
    }
    // The mode is 0666 less the umask, as for any file a user makes; in a
    // class folder the teacher must be able to read it.
    const int fd = ::open(pathToCreate_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        return false;
    }
    const std::size_t slash = pathToCreate_.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : pathToCreate_.substr(0, std::max<std::size_t>(slash, 1));
    struct stat folderStatus {};
    struct stat fileStatus {};
    if (inClassFolder_ && ::stat(folder.c_str(), &folderStatus) == 0 && ::fstat(fd, &fileStatus) == 0 &&
        fileStatus.st_uid == ::geteuid()) {
        const bool groupFolder = (folderStatus.st_mode & S_ISGID) != 0;
        ::fchmod(fd, (fileStatus.st_mode & 0600) | (groupFolder ? 0040 : 0044));
    }
    const std::lock_guard lock(shared_->mutex);
    shared_->fd = fd;
    shared_->readFd = ::open(pathToCreate_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    pathToCreate_.clear();
    return true;
}

ResultsFile::Shared::~Shared()
{
    for (const int descriptor : {fd, readFd}) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
}

ResultsFile::ResultsFile(int fd, int readFd) : shared_(std::make_shared<Shared>())
{
    shared_->fd = fd;
    shared_->readFd = readFd;
}

ResultsFile::ResultsFile(ResultsFile&& other) noexcept = default;

ResultsFile& ResultsFile::operator=(ResultsFile&& other) noexcept
{
    if (this != &other) {
        close();
        shared_ = std::move(other.shared_);
        writer_ = std::move(other.writer_);
        pupil_ = std::move(other.pupil_);
        pathToCreate_ = std::move(other.pathToCreate_);
        inClassFolder_ = other.inClassFolder_;
    }
    return *this;
}

ResultsFile::~ResultsFile() { close(); }

bool ResultsFile::append(const ExerciseResult& result) { return append(result, std::time(nullptr)); }

ResultsFile::Written ResultsFile::writeLine(Shared& shared, const Pending& pending)
{
    const FileLock lock(shared.fd);
    if (lock.busy()) {
        return Written::lockBusy;
    }
    std::string bytes;
    std::string_view line = pending.line;
    struct stat status {};
    const bool regular = ::fstat(shared.fd, &status) == 0 && S_ISREG(status.st_mode);
    if (regular && status.st_size == 0) {
        bytes = header;
    } else if (regular) {
        // The file's header decides its columns.
        char first[firstReleaseHeader.size()] = {};
        if (shared.readFd >= 0 &&
            ::pread(shared.readFd, first, sizeof first, 0) == static_cast<ssize_t>(sizeof first) &&
            std::string_view(first, sizeof first) == firstReleaseHeader) {
            line = pending.firstReleaseLine;
        }
        // A file whose last line was cut short (a full disk, an editor) gets
        // that line ended first, so ours is never glued onto it.
        char last = '\n';
        if (shared.readFd >= 0 && ::pread(shared.readFd, &last, 1, status.st_size - 1) == 1 && last != '\n') {
            bytes.push_back('\n');
        }
    }
    if (line.empty()) {
        return Written::whole;  // an unfinished run in the first release's columns: nothing to write
    }
    bytes.append(line);
    // One write: with O_APPEND the kernel puts it whole at the end, so lines
    // of programs sharing the file never interleave.
    ssize_t written = -1;
    do {
        written = ::write(shared.fd, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(bytes.size())) {
        return Written::whole;
    }
    if (written > 0 && regular && lock.held()) {
        // Part of the line went in (the disk filled up): it is taken back, so
        // every line of the file is whole. Under the lock nobody else has
        // written since, so only our own bytes go.
        [[maybe_unused]] const int ignored = ::ftruncate(shared.fd, status.st_size);
    }
    return Written::failed;
}

bool ResultsFile::append(const ExerciseResult& result, std::time_t when)
{
    if (!shared_ || (!pathToCreate_.empty() && !create())) {
        if (shared_) {
            ++shared_->lost;
        }
        return false;
    }
    Pending pending{resultLine(result, when, pupil_), firstReleaseLine(result, when), std::chrono::steady_clock::now()};
    std::unique_lock lock(shared_->mutex);
    if (shared_->pending.empty()) {
        switch (writeLine(*shared_, pending)) {
        case Written::whole: break;
        case Written::failed: ++shared_->lost; return false;
        case Written::lockBusy:
            shared_->pending.push_back(std::move(pending));
            startWriter();
            break;
        }
    } else {
        // Earlier lines still wait for the lock: this one goes after them.
        shared_->pending.push_back(std::move(pending));
        shared_->wake.notify_all();
    }
    // A line given up since the last result is said now, once.
    return !std::exchange(shared_->lostUnsaid, false);
}

void ResultsFile::startWriter()
{
    if (writer_.joinable()) {
        if (!shared_->writerDone) {
            shared_->wake.notify_all();
            return;
        }
        writer_.join();  // it has let go of the mutex this thread now holds
    }
    shared_->writerDone = false;
    writer_ = std::thread([shared = shared_] {
        std::unique_lock lock(shared->mutex);
        while (!shared->pending.empty()) {
            const Pending& next = shared->pending.front();
            const Written written = writeLine(*shared, next);
            const auto now = std::chrono::steady_clock::now();
            const bool expired = now - next.since > lockPatience || (shared->closing && now >= shared->closeDeadline);
            if (written == Written::lockBusy && !expired) {
                shared->wake.wait_for(lock, lockRetry);
                continue;
            }
            if (written != Written::whole) {
                ++shared->lost;
                shared->lostUnsaid = true;
            }
            shared->pending.pop_front();
        }
        shared->writerDone = true;
        shared->finished.notify_all();
    });
}

int ResultsFile::close()
{
    if (!shared_) {
        return 0;
    }
    if (writer_.joinable()) {
        std::unique_lock lock(shared_->mutex);
        shared_->closing = true;
        shared_->closeDeadline = std::chrono::steady_clock::now() + closeWait;
        shared_->wake.notify_all();
        // A little longer than the writer's own deadline, for its last try.
        const bool done =
            shared_->finished.wait_for(lock, closeWait + 2 * lockRetry, [this] { return shared_->writerDone; });
        lock.unlock();
        if (done) {
            writer_.join();
        } else {
            writer_.detach();  // held in a write that does not return; it keeps its own share
        }
    }
    const std::lock_guard lock(shared_->mutex);
    return shared_->lost + static_cast<int>(shared_->pending.size());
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

bool isClassFolder(const std::string& path)
{
    struct stat status {};
    return (!path.empty() && path.back() == '/') || (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
}

std::string resultsPathFor(const std::string& path, std::string_view pupil)
{
    if (!isClassFolder(path)) {
        return path;
    }
    return path + (path.back() == '/' ? "" : "/") + safeFileName(pupil) + ".csv";
}

}  // namespace torvane
