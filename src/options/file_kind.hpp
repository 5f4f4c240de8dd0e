#pragma once

#include <sys/types.h>

#include <string_view>

#include "options/command_line.hpp"

namespace torvane {

// What a path that is not a regular file is ("es una tubería"), in the
// user's language: what a pupil, a teacher or whoever set up a
// configuration file is told of a file that the program will not read or
// write.
[[nodiscard]] std::string_view kindOf(mode_t mode, Language language);

}  // namespace torvane
