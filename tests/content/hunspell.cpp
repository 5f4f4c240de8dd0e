#include "content/hunspell.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string_view>

namespace torvane::testing {

namespace {

constexpr std::array<const char*, 3> programPlaces = {
    "/usr/bin/hunspell",
    "/usr/local/bin/hunspell",
    "/opt/homebrew/bin/hunspell",
};

constexpr std::array<const char*, 5> dictionaryPlaces = {
    "/usr/share/hunspell/es_ES",       "/usr/share/myspell/es_ES",           "/usr/share/myspell/dicts/es_ES",
    "/usr/local/share/hunspell/es_ES", "/opt/homebrew/share/hunspell/es_ES",
};

constexpr std::string_view installHint =
    "run tools/install-deps.sh test (or: sudo apt-get install hunspell hunspell-es)";

std::string findProgram()
{
    for (const char* place : programPlaces) {
        if (::access(place, X_OK) == 0) {
            return place;
        }
    }
    return {};
}

// The dictionary's path without its .aff/.dic ending, as hunspell's -d takes it.
std::string findDictionary()
{
    for (const char* place : dictionaryPlaces) {
        const std::string base = place;
        if (::access((base + ".aff").c_str(), R_OK) == 0 && ::access((base + ".dic").c_str(), R_OK) == 0) {
            return base;
        }
    }
    return {};
}

std::string joined(const auto& places)
{
    std::string text;
    for (const char* place : places) {
        text += text.empty() ? "" : ", ";
        text += place;
    }
    return text;
}

// Bytes that hunspell takes as the end of a word; a word holding one would
// be checked in pieces.
bool isSingleWord(std::string_view word)
{
    if (word.empty()) {
        return false;
    }
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        const bool asciiLetter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
        if (byte < 0x80 && !asciiLetter) {
            return false;
        }
    }
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string readAll(int fd)
{
    std::string text;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got > 0) {
            text.append(buffer.data(), static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            return text;
        }
    }
}

}  // namespace

SpellCheck checkSpanishSpelling(const std::vector<std::string>& words)
{
    SpellCheck result;
    for (const std::string& word : words) {
        if (!isSingleWord(word)) {
            result.error = "not a single word, hunspell would check it in pieces: \"" + word + "\"";
            return result;
        }
    }
    const std::string program = findProgram();
    if (program.empty()) {
        result.error =
            "hunspell is not installed (looked for " + joined(programPlaces) + "): " + std::string(installHint);
        return result;
    }
    const std::string dictionary = findDictionary();
    if (dictionary.empty()) {
        result.error = "the Spanish hunspell dictionary es_ES is not installed (looked for " +
                       joined(dictionaryPlaces) + ", .aff and .dic): " + std::string(installHint);
        return result;
    }

    // The words go in through an unnamed file and the complaints come back
    // through another, so no pipe can fill up while the other side waits.
    const File input(std::tmpfile());
    const File errors(std::tmpfile());
    if (!input || !errors) {
        result.error = std::string("cannot make a temporary file: ") + std::strerror(errno);
        return result;
    }
    for (const std::string& word : words) {
        std::fputs(word.c_str(), input.get());
        std::fputc('\n', input.get());
    }
    if (std::fflush(input.get()) != 0 || std::fseek(input.get(), 0, SEEK_SET) != 0) {
        result.error = std::string("cannot write the word list: ") + std::strerror(errno);
        return result;
    }

    std::array<int, 2> output{};
    if (::pipe2(output.data(), O_CLOEXEC) != 0) {
        result.error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fileno(input.get()), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(errors.get()), STDERR_FILENO);

    // -l lists the unknown words; -i fixes the input encoding whatever the
    // locale; -p /dev/null keeps any personal word list out.
    std::array<std::string, 9> arguments = {program, "-d", dictionary, "-i", "UTF-8", "-p", "/dev/null", "-l", ""};
    std::array<char*, 9> argv{};
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        argv[i] = arguments[i].data();
    }
    std::string locale = "LC_ALL=C";
    std::array<char*, 2> environment = {locale.data(), nullptr};

    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        result.error = "cannot start " + program + ": " + std::strerror(spawned);
        return result;
    }
    const std::string listed = readAll(output[0]);
    ::close(output[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ::lseek(fileno(errors.get()), 0, SEEK_SET);
        result.error = program + " failed (status " + std::to_string(status) + "): " + readAll(fileno(errors.get()));
        return result;
    }

    const std::set<std::string_view> given(words.begin(), words.end());
    std::size_t start = 0;
    while (start < listed.size()) {
        std::size_t end = listed.find('\n', start);
        if (end == std::string::npos) {
            end = listed.size();
        }
        const std::string_view line(listed.data() + start, end - start);
        if (!line.empty()) {
            if (!given.contains(line)) {
                result.error = "hunspell answered with \"" + std::string(line) + "\", which is none of the words given";
                return result;
            }
            result.rejected.emplace_back(line);
        }
        start = end + 1;
    }
    return result;
}

}  // namespace torvane::testing
