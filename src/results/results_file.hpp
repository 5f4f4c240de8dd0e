#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "options/command_line.hpp"
#include "shell/results.hpp"

namespace torvane {

// The teacher's record of a lesson: a CSV file in UTF-8 to which every
// exercise that reaches its score line adds one line. Opened for appending
// and never truncated or rewritten; several programs may share one file.
class ResultsFile {
public:
    static constexpr std::string_view header = "fecha,familia,ejercicio,errores,saltos\n";

    // Opens (creating it if need be) the file for appending; nothing and a
    // one-line message, in the user's language, when that cannot be done.
    [[nodiscard]] static std::optional<ResultsFile> open(const std::string& path, Language language,
                                                         std::string& message);

    ResultsFile(ResultsFile&& other) noexcept;
    ResultsFile& operator=(ResultsFile&& other) noexcept;
    ResultsFile(const ResultsFile&) = delete;
    ResultsFile& operator=(const ResultsFile&) = delete;
    ~ResultsFile();

    // Appends the result's line, stamped with the local time now, in one
    // write (with the header first, in the same write, when the file is
    // still empty, and a newline first when its last line lacks one). False
    // when it could not be written whole; a part written is taken back.
    bool append(const ExerciseResult& result);
    bool append(const ExerciseResult& result, std::time_t when);

private:
    ResultsFile(int fd, int readFd) : fd_(fd), readFd_(readFd) {}

    int fd_ = -1;
    int readFd_ = -1;  // the same file for reading its last byte, or -1
};

// One line of the file, newline included: the local date and time in ISO
// 8601 with its offset, the family and exercise as their menus show them
// (blanks around them left out) and the two counts.
[[nodiscard]] std::string resultLine(const ExerciseResult& result, std::time_t when);

// A CSV field: quoted, with its quotes doubled, when it holds a comma, a
// quote or a line break.
[[nodiscard]] std::string csvField(std::string_view text);

}  // namespace torvane
