/*
 * Decides which file of a shared class folder holds a pupil's results, opens it for appending once
 * it proves to be the account's own, and hands over results that waited in a local folder. File
 * names are built from the login name and the pupil's name, and the same rule later tells whether
 * a file fits its owner. openOwnFile() guards every file that handOverKeptResults() writes to, and
 * a kept file is removed only after its copy went through. Folder trouble travels as errno values
 * from classFolderProblem(), 0 meaning none.
 */
#include "results/class_folder.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "console/utf8.hpp"
#include "options/file_kind.hpp"
#include "results/results_file.hpp"
#include "results/results_line.hpp"

namespace torvane {

namespace {

// An unknown account and a failed lookup both give an empty string, which callers take as "no
// name" and replace with the account's number. The name is copied out before the buffer it points
// into goes away.
std::string accountName(uid_t account)
{
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(account, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr) {
        return found->pw_name;
    }
    return {};
}

// Compares against ASCII ranges, so the locale has no say: "ana.lopez" passes, "josé" and "-ana"
// do not.
bool plainFilePart(std::string_view name)
{
    if (name.empty() || name.size() > 32 || name.front() == '.' || name.front() == '-') {
        return false;
    }
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}


// "/srv/aula/ana.csv" gives "/srv/aula", "/ana.csv" gives "/" and a bare "ana.csv" gives ".", so
// the result can always be handed to stat().
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Whether the file carries an access list (the folder's default ACL gave it
// one): then that list says who reads it, and its mode is left alone, since
// a mode set now would narrow or widen what the list grants.
bool hasAccessList(int fd) { return ::fgetxattr(fd, "system.posix_acl_access", nullptr, 0) > 0; }

}  // namespace

// An account 1004 whose login name is "josé" gets "cuenta1004".
std::string accountFilePart(uid_t account)
{
    const std::string name = accountName(account);
    return plainFilePart(name) ? name : "cuenta" + std::to_string(account);
}

std::string classFileName(std::string_view accountPart, std::string_view pupil)
{
    const std::string account(accountPart);
    // Both names are compared as safeFileName() makes them, so a pupil whose name differs from the
    // account's only in what that function changes still gets the account's own file.
    if (pupil.empty() || safeFileName(pupil) == safeFileName(accountPart)) {
        return account + ".csv";
    }
    return account + "-" + safeFileName(pupil) + ".csv";
}

// For the account "ana", "ana.csv" and "ana-luis.csv" fit; "anabel.csv" leaves "bel", which has no
// dash, and "ana-.csv" leaves a dash with no name after it, so neither does.
bool nameCarriesAccount(std::string_view fileName, std::string_view accountPart)
{
    if (!fileName.ends_with(".csv") || !fileName.starts_with(accountPart)) {
        return false;
    }
    const std::string_view rest = fileName.substr(accountPart.size(), fileName.size() - accountPart.size() - 4);
    return rest.empty() || (rest.size() > 1 && rest.front() == '-');
}

bool oldNameFitsAccount(std::string_view fileName, uid_t account)
{
    const std::string name = accountName(account);
    return !name.empty() && fileName == safeFileName(name) + ".csv";
}

bool fileFitsOwner(std::string_view fileName, uid_t owner)
{
    // The reader's own files are accepted first, whatever their names, and without looking the
    // account up.
    return owner == ::getuid() || nameCarriesAccount(fileName, accountFilePart(owner)) ||
           oldNameFitsAccount(fileName, owner);
}

std::string accountLabel(uid_t account)
{
    const std::string name = accountName(account);
    return name.empty() ? std::to_string(account) : printable(name);
}

bool isClassFolder(const std::string& path)
{
    struct stat status {};
    // A final "/" settles it without touching the disk, so a folder that is away still counts as
    // one. Otherwise stat() follows links, and a link to a folder is a folder here.
    return (!path.empty() && path.back() == '/') || (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
}

std::string configuredResultsTarget(const std::string& path)
{
    struct stat status {};
    // lstat() rather than stat(), so that a link counts as something there even when its target is
    // missing.
    if (path.empty() || path.back() == '/' || ::lstat(path.c_str(), &status) == 0) {
        return path;
    }
    // The min() keeps the start from wrapping round when the path is shorter than four characters;
    // the ending is then the whole path.
    std::string ending = path.substr(path.size() - std::min<std::size_t>(path.size(), 4));
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    // With nothing there, "/srv/aula" becomes "/srv/aula/", while "/srv/notas.CSV" stays a file's
    // path.
    return ending == ".csv" ? path : path + "/";
}

std::string resultsPathFor(const std::string& path, std::string_view accountPart, std::string_view pupil)
{
    if (!isClassFolder(path)) {
        return path;
    }
    // The path cannot be empty here, since isClassFolder() is false for an empty one, so back() is
    // valid.
    return path + (path.back() == '/' ? "" : "/") + classFileName(accountPart, pupil);
}

std::string resultsPathFor(const std::string& path, std::string_view pupil)
{
    return resultsPathFor(path, accountFilePart(::getuid()), pupil);
}

int classFolderProblem(const std::string& folder)
{
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        return errno;
    }
    if (!S_ISDIR(status.st_mode)) {
        return ENOTDIR;
    }
    // Making a file in a folder takes write and search permission. Reading is not asked for, so a
    // folder that pupils may only write into passes. access() answers for the real user, the one
    // whose files these are.
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

// Tries a plain open first, makes the file only when it is missing, then checks type, owner and
// links on the open descriptor rather than on the path, so that what was checked is what gets
// written to. Each way out but the last leaves `fd` at -1.
OwnFile openOwnFile(const std::string& path, bool create, Language language, int& fd, std::string& message)
{
    const bool spanish = language == Language::spanish;
    std::string named = spanish ? "«" : "'";
    named.append(printable(path)).append(spanish ? "»" : "'");
    const std::string tellTheTeacher = spanish ? ": avisa a tu profesor" : ": tell your teacher";
    const auto refuse = [&](const std::string& what) {
        message = "torvane2: " + named + " " + what + tellTheTeacher;
        return OwnFile::refused;
    };
    const auto cannotOpen = [&](int error) {
        message = std::string("torvane2: ") +
                  (spanish ? "no se puede abrir el fichero de resultados " : "cannot open the results file ") + named +
                  ": " + (error == ENOENT && spanish ? "la carpeta no existe" : systemReason(error, language));
        return OwnFile::refused;
    };
    // What the path is, told without following it: the open's own error
    // depends on the kernel's protections, this does not.
    const auto refuseWhatIsThere = [&](int error) {
        struct stat there {};
        // When even the path cannot be looked at, the open's own error is the best there is to
        // tell.
        if (::lstat(path.c_str(), &there) != 0) {
            return cannotOpen(error);
        }
        if (!S_ISREG(there.st_mode)) {
            return refuse(std::string(spanish ? "no es un fichero, " : "is not a file, ") +
                          std::string(kindOf(there.st_mode, language)));
        }
        if (there.st_uid != ::getuid()) {
            return refuse(spanish ? "no es tuyo" : "is not yours");
        }
        // The account's own regular file that still would not open, for instance because its mode
        // denies writing: the first error is the reason.
        return cannotOpen(error);
    };

    fd = -1;
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK makes it fail at once on a pipe
    // nobody reads instead of waiting. O_APPEND sends each write to the end of the file, wherever
    // that is by then.
    constexpr int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    bool made = false;
    int opened = ::open(path.c_str(), flags);
    if (opened < 0 && errno == ENOENT) {
        // The folder is checked before `create` is looked at, so that "missing" is returned only
        // where the file could be made.
        if (const int problem = classFolderProblem(folderOf(path)); problem != 0) {
            return cannotOpen(problem);
        }
        if (!create) {
            return OwnFile::missing;
        }
        // Never over a file that appeared meanwhile: that one is checked as
        // any other. The teacher's read is settled below.
        opened = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0640);
        // Only a file made by this very call has its mode set further down; one that was there
        // keeps the mode it has.
        made = opened >= 0;
        if (opened < 0 && errno == EEXIST) {
            opened = ::open(path.c_str(), flags);
        }
    }
    if (opened < 0) {
        return refuseWhatIsThere(errno);
    }
    struct stat status {};
    if (::fstat(opened, &status) != 0) {
        // Kept aside because close() may change errno.
        const int error = errno;
        ::close(opened);
        return cannotOpen(error);
    }
    const auto refuseOpened = [&](const std::string& what) {
        ::close(opened);
        return refuse(what);
    };
    // The open can succeed on something other than a file, such as a pipe that has a reader, so
    // the type is tested here as well.
    if (!S_ISREG(status.st_mode)) {
        return refuseOpened(std::string(spanish ? "no es un fichero, " : "is not a file, ") +
                            std::string(kindOf(status.st_mode, language)));
    }
    if (status.st_uid != ::getuid()) {
        return refuseOpened(spanish ? "no es tuyo" : "is not yours");
    }
    // With a second hard link, lines appended here would also show up under another name.
    if (status.st_nlink != 1) {
        return refuseOpened(spanish ? "está enlazado con otro fichero" : "is linked to another file");
    }
    if (made && !hasAccessList(opened)) {
        // Readable by the teacher whatever the pupil's umask: by the
        // folder's group in a group's (setgid) folder, else by everyone.
        struct stat folder {};
        // A failed stat() counts as an ordinary folder, which leads to the mode that lets everyone
        // read.
        const bool groupFolder = ::stat(folderOf(path).c_str(), &folder) == 0 && (folder.st_mode & S_ISGID) != 0;
        ::fchmod(opened, groupFolder ? 0640 : 0644);
    }
    ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
    fd = opened;
    return OwnFile::opened;
}

// A relative or empty value is passed over like an unset one, so a relative `dataHome` falls back
// to `home`.
std::string localResultsFolder(const char* dataHome, const char* home)
{
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::string(dataHome) + "/torvane2";
    }
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/share/torvane2";
    }
    return {};
}

bool makeLocalFolder(const std::string& folder)
{
    if (folder.empty()) {
        return false;
    }
    // Makes one level a round: "/home/ana/.local" gives "/home", "/home/ana", then the whole path
    // when no slash is left. The search starts at 1 to skip the root's slash.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        // EEXIST also comes back where a plain file has the name; the check after the loop finds
        // that out.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    return classFolderProblem(folder) == 0;
}

// A refusal for lack of permission counts as passing too. 0, which is no problem at all, falls to
// the default and gives false.
bool classFolderMayComeBack(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case EROFS:
    case EIO:
    case ESTALE:
    case ENODEV:
    case ENXIO:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENOTCONN:
    case ENOMEDIUM: return true;
    default: return false;
    }
}

std::string keptHereMessage(const std::string& classFolder, Language language)
{
    return language == Language::spanish
               ? "torvane2: la carpeta de la clase «" + printable(classFolder) +
                     "» no está: por ahora tus resultados se guardan en este ordenador y se entregarán cuando vuelva"
               : "torvane2: the class folder '" + printable(classFolder) +
                     "' cannot be reached: your results are kept on this computer for now, and handed over when it "
                     "is back";
}

// First gathers the names, then copies file by file. A file that fails does not stop the ones
// after it, and stays where it is for a later start.
std::vector<std::string> handOverKeptResults(const std::string& localFolder, const std::string& classFolder,
                                             Language language)
{
    std::vector<std::string> said;
    if (localFolder.empty()) {
        return said;
    }
    DIR* entries = ::opendir(localFolder.c_str());
    // No local folder means that nothing has waited, so there is nothing to say.
    if (entries == nullptr) {
        return said;
    }
    const std::string account = accountFilePart(::getuid());
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        // At most 1000 files are taken in one call; the others stay for a later one. Names are
        // copied, as the next readdir() may overwrite the entry.
        if (!name.starts_with(".") && nameCarriesAccount(name, account) && names.size() < 1000) {
            names.emplace_back(name);
        }
    }
    ::closedir(entries);
    // readdir() gives no set order; sorting makes the files, and the messages about them, come in
    // order of name.
    std::sort(names.begin(), names.end());
    const std::string into = classFolder + (classFolder.ends_with("/") ? "" : "/");
    for (const std::string& name : names) {
        const std::string kept = localFolder + "/" + name;
        // Only a file of this account's own, as the class folder's are.
        const int reading = ::open(kept.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (reading < 0) {
            continue;
        }
        struct stat status {};
        // Checked on the descriptor, so the file tested is the file read. One that fails is passed
        // over without a message and left in place.
        if (::fstat(reading, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::getuid() ||
            status.st_nlink != 1 || static_cast<std::uint64_t>(status.st_size) > report_limits::maxFileBytes) {
            ::close(reading);
            continue;
        }
        const std::string target = into + name;
        int fd = -1;
        std::string message;
        // With `create` true the answer is never "missing", so anything but "opened" is a refusal
        // and has filled in `message`.
        if (openOwnFile(target, true, language, fd, message) != OwnFile::opened) {
            said.push_back(message);
            ::close(reading);
            continue;
        }
        // In pieces of whole lines, the file's own header left out: the
        // class folder's file has its own.
        bool whole = true;
        bool first = true;
        // Bytes read but not yet handed over; what follows the last line break waits here for the
        // next read.
        std::string piece;
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(reading, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                whole = false;
                break;
            }
            const bool atEnd = got == 0;
            piece.append(buffer, static_cast<std::size_t>(got));
            if (first) {
                // A read may stop inside the header, so the comparison waits until there are
                // enough bytes for it or the file ends.
                if (!atEnd && piece.size() < resultsHeader.size()) {
                    continue;
                }
                if (piece.starts_with(resultsHeader)) {
                    piece.erase(0, resultsHeader.size());
                }
                first = false;
            }
            // Gathers about 1 MiB for each append, so that memory stays bounded for a large file
            // unless a single line is longer than that.
            if (!atEnd && piece.size() < 1024 * 1024) {
                continue;
            }
            std::size_t cut = atEnd ? piece.size() : piece.find_last_of('\n');
            if (cut == std::string::npos) {
                continue;  // no line ends yet: more is read first
            }
            // Takes the line break along: with "a\nb\nc" the last break is at 3, so the cut is 4,
            // "a\nb\n" goes out and "c" stays. At the end everything goes, and nothing needs
            // adding.
            cut += atEnd ? 0 : 1;
            std::string lines = piece.substr(0, cut);
            piece.erase(0, cut);
            if (!lines.empty() && lines.back() != '\n') {
                lines.push_back('\n');  // the kept file's last line was cut: it is ended here
            }
            // An empty remainder at the end is not written. A failed append ends the copy with
            // `whole` false, which keeps the source file.
            if (!lines.empty() && !appendLine(fd, target, lines, nullptr)) {
                whole = false;
                break;
            }
            if (atEnd) {
                break;
            }
        }
        ::close(reading);
        ::close(fd);
        // Removing comes last: a stop just before it repeats lines on the next start, where the
        // opposite order would lose them.
        if (whole) {
            ::unlink(kept.c_str());
        } else {
            said.push_back(language == Language::spanish
                               ? "torvane2: los resultados guardados en «" + printable(kept) +
                                     "» no se han podido entregar a la carpeta de la clase; se intentará la próxima vez"
                               : "torvane2: the results kept in '" + printable(kept) +
                                     "' could not be handed over to the class folder; they will be next time");
        }
    }
    return said;
}

}  // namespace torvane
