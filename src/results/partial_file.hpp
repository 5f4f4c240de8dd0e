#pragma once

#include <string>

#include "options/command_line.hpp"

namespace torvane {

// A file written beside the one it is to replace and put in its place whole,
// so that a file half written never stands under its name and nobody who
// can write in the folder can make the program write elsewhere: it is made
// with an unguessable name (mkstemp: O_CREAT | O_EXCL, so a link planted
// under any name is never followed), written through its own descriptor, and
// renamed over the target (which replaces a link there, never what it points
// to). Removed unless committed.
class PartialFile {
public:
    // Makes "TARGET.parcial-XXXXXX" in the target's folder; check ok().
    explicit PartialFile(std::string target);
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    [[nodiscard]] bool ok() const { return fd_ >= 0; }
    // Why it could not be made or put in place, in the user's language.
    [[nodiscard]] std::string reason(Language language) const;
    // A path that opens this very file, whatever is done to its name
    // meanwhile (/proc/self/fd/N where the system has it), for a library
    // that opens the file itself by name.
    [[nodiscard]] std::string openPath() const;
    // Put in place of the target; false (with reason()) when it could not be.
    [[nodiscard]] bool commit();

private:
    std::string target_;
    std::string name_;
    int fd_ = -1;
    int error_ = 0;
    bool committed_ = false;
};

}  // namespace torvane
