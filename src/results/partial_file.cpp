/*
 * Writes a replacement for a file under a temporary name beside it and swaps it in by rename. The
 * constructor makes the file, or leaves fd_ at -1 with the errno in error_; the caller then writes
 * through openPath() and calls commit(). The destructor closes the descriptor and removes the
 * temporary file unless the rename went through.
 */
#include "results/partial_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "results/results_file.hpp"

namespace torvane {

PartialFile::PartialFile(std::string target) : target_(std::move(target))
{
    std::vector<char> name(target_.begin(), target_.end());
    const std::string suffix = ".parcial-XXXXXX";
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    name_ = name.data();
    // The mode any new file of the user's gets (mkstemp's is 0600).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd_, 0666 & ~mask) != 0) {
        error_ = errno;
        ::unlink(name_.c_str());
        ::close(fd_);
        fd_ = -1;
    }
}

PartialFile::~PartialFile()
{
    if (fd_ >= 0) {
        if (!committed_) {
            ::unlink(name_.c_str());
        }
        ::close(fd_);
    }
}

std::string PartialFile::reason(Language language) const { return systemReason(error_, language); }

std::string PartialFile::openPath() const
{
    const std::string byDescriptor = "/proc/self/fd/" + std::to_string(fd_);
    return ::access(byDescriptor.c_str(), F_OK) == 0 ? byDescriptor : name_;
}

bool PartialFile::commit()
{
    if (fd_ < 0 || ::fsync(fd_) != 0 || ::rename(name_.c_str(), target_.c_str()) != 0) {
        // Without a descriptor errno has nothing to do with this file, so the constructor's error
        // is kept.
        error_ = fd_ < 0 ? error_ : errno;
        return false;
    }
    // Set before the check below: once renamed, the temporary name is no longer ours, so the
    // destructor must not unlink it even if commit() returns false.
    committed_ = true;
    // What now stands under the target's name is this file, and no other
    // put under its temporary name meanwhile.
    struct stat ours {};
    struct stat placed {};
    if (::fstat(fd_, &ours) != 0 || ::lstat(target_.c_str(), &placed) != 0 || ours.st_dev != placed.st_dev ||
        ours.st_ino != placed.st_ino) {
        error_ = EEXIST;
        return false;
    }
    return true;
}

}  // namespace torvane
