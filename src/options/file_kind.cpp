/*
 * Puts a file mode into words by testing link, folder, pipe and socket in turn; whatever matches
 * none comes out as a device, so callers rule out regular files first.
 */
#include "options/file_kind.hpp"

#include <sys/stat.h>

namespace torvane {

std::string_view kindOf(mode_t mode, Language language)
{
    const bool spanish = language == Language::spanish;
    if (S_ISLNK(mode)) {
        return spanish ? "es un enlace" : "it is a link";
    }
    if (S_ISDIR(mode)) {
        return spanish ? "es una carpeta" : "it is a folder";
    }
    if (S_ISFIFO(mode)) {
        return spanish ? "es una tubería" : "it is a pipe";
    }
    if (S_ISSOCK(mode)) {
        return spanish ? "es un socket" : "it is a socket";
    }
    return spanish ? "es un dispositivo" : "it is a device";
}

}  // namespace torvane
