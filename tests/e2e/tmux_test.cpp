// The built program under tmux, a terminal emulator other than libvterm: its
// screen read back with capture-pane.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/pty_program.hpp"

namespace torvane::testing {
namespace {

namespace fs = std::filesystem;

// The tmux on PATH, or nothing.
std::string findTmux()
{
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to the two usual folders; a PATH that is set but empty yields no
    // entry at all, so nothing is found.
    std::istringstream directories(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string directory; std::getline(directories, directory, ':');) {
        // An empty entry in PATH means the current folder: "/usr/bin::/bin" is tried as /usr/bin,
        // then ".", then /bin.
        const fs::path candidate = fs::path(directory.empty() ? "." : directory) / "tmux";
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

// exitCode stays -1 when the pipe or the spawn failed, and is -1 too when a signal ended the
// command, so comparing it with 0 covers all of these.
struct CommandResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Runs argv directly, no shell between, with the given environment.
CommandResult run(const std::vector<std::string>& argv, const std::vector<std::string>& environment)
{
    int out[2];
    // Close-on-exec keeps the two pipe descriptors themselves out of the child; the copies that
    // adddup2 makes on stdout and stderr do not carry the flag and stay open there.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) {
        // posix_spawn wants char* but does not write to the strings. The pointers borrow from
        // argv, which outlives the call.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const std::string& e : environment) {
        env.push_back(const_cast<char*>(e.c_str()));
    }
    env.push_back(nullptr);
    pid_t pid = -1;
    // The path is used as given, with no search in PATH, so argv[0] must name the file itself. A
    // failure comes back as the return value and leaves no child to wait for.
    const int spawned = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    CommandResult result;
    if (spawned == 0) {
        char buffer[4096];
        // A read of 0 means that every write end is closed, which is why the parent gave up its
        // own copy first. Reading to the end before waitpid keeps a command with much output from
        // blocking on a full pipe.
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
            if (n > 0) {
                result.output.append(buffer, static_cast<std::size_t>(n));
            } else if (errno != EINTR) {
                break;
            }
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::close(out[0]);
    return result;
}

// A private tmux server, killed with everything in it when the test ends.
class TmuxServer {
public:
    explicit TmuxServer(std::string tmux) : tmux_(std::move(tmux))
    {
        // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
        std::string pattern = (fs::temp_directory_path() / "torvane2-e2e-tmux-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            directory_ = pattern;
        }
        // With the status line on, tmux would take one of the 25 rows the program needs. The
        // temporary stream closes at the end of the statement, so the file is complete before the
        // first command reads it.
        std::ofstream(directory_ / "tmux.conf") << "set-option -g status off\n";
        socket_ = "torvane2-e2e-" + std::to_string(::getpid());
        // The server, and so the program, have a home of their own whose
        // configuration and data folders are empty: no school's
        // configuration on this machine reaches them.
        for (const char* folder : {"xdg", ".config", ".local/share"}) {
            fs::create_directories(directory_ / folder);
        }
        // This is the whole environment of each command, not an addition to the test's own.
        // TMUX_TMPDIR puts the server's socket under directory_, and the UTF-8 locale lets
        // accented text through.
        environment_ = {"PATH=/usr/bin:/bin",
                        "LANG=C.UTF-8",
                        "LC_ALL=C.UTF-8",
                        "TMUX_TMPDIR=" + directory_.string(),
                        "HOME=" + directory_.string(),
                        "XDG_CONFIG_DIRS=" + (directory_ / "xdg").string(),
                        "XDG_CONFIG_HOME=" + (directory_ / ".config").string(),
                        "XDG_DATA_HOME=" + (directory_ / ".local/share").string()};
    }
    // The server is killed first, while the socket and the configuration that the command uses
    // still exist; only then does the folder go.
    ~TmuxServer()
    {
        (void)command({"kill-server"});
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }
    TmuxServer(const TmuxServer&) = delete;
    TmuxServer& operator=(const TmuxServer&) = delete;

    // Each call runs a new tmux client that finds the same server through the socket name. The
    // first new-session starts that server, and only then is the file after -f read.
    CommandResult command(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> argv = {tmux_, "-L", socket_, "-f", (directory_ / "tmux.conf").string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return run(argv, environment_);
    }

    // Empty when the temporary folder could not be made; the test checks this before it goes on.
    [[nodiscard]] const fs::path& directory() const { return directory_; }

private:
    std::string tmux_;
    fs::path directory_;
    std::string socket_;
    std::vector<std::string> environment_;
};

// Re-checks condition until it holds or the deadline passes; tmux tells no
// one when its screen changes, so it is asked again after a short wait.
::testing::AssertionResult eventually(const std::function<bool()>& condition, const std::function<std::string()>& seen,
                                      std::string_view what)
{
    const auto end = std::chrono::steady_clock::now() + defaultDeadline;
    // The condition is tested before the clock, so it is tried at least once. On failure seen()
    // asks anew, and the message shows the screen as it is then.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) {
            return ::testing::AssertionFailure() << "still no " << what << "; tmux shows:\n" << seen();
        }
        ::poll(nullptr, 0, 20);
    }
    return ::testing::AssertionSuccess();
}

TEST(ProgramUnderTmux, ShowsTheTitleAndTheMainMenuAndEndsWithSalir)
{
    const std::string tmux = findTmux();
    if (tmux.empty()) {
        GTEST_SKIP() << "tmux is not installed";
    }
    TmuxServer server(tmux);
    ASSERT_FALSE(server.directory().empty());
    // The session ends with its shell, taking the pane with it, so the exit code has to be left in
    // a file.
    const fs::path statusFile = server.directory() / "status";
    // The program and the file for its exit code reach the shell as arguments,
    // never as part of its script.
    const CommandResult started =
        server.command({"new-session", "-d", "-s", "torvane", "-x", "80", "-y", "25", "/bin/sh", "-c",
                        "\"$1\"; echo $? > \"$2\"", "sh", programPath(), statusFile.string()});
    // With -d the command returns once the session exists; 0 does not yet say that the program
    // runs.
    ASSERT_EQ(started.exitCode, 0) << started.output;
    // Once the session is gone this returns tmux's error message instead of a screen, because
    // run() joins stderr to the output.
    const auto pane = [&server] { return server.command({"capture-pane", "-p", "-t", "torvane"}).output; };
    const auto shows = [&pane](std::string_view text) {
        return [&pane, text] { return pane().find(text) != std::string::npos; };
    };

    ASSERT_TRUE(eventually(shows("Pulsa tecla 'c' para continuar..."), pane, "title screen"));
    EXPECT_NE(pane().find("-I I-"), std::string::npos);
    // Exit code 0 means that tmux took the key, not that the program has acted on it; hence the
    // wait for the menu.
    ASSERT_EQ(server.command({"send-keys", "-t", "torvane", "c"}).exitCode, 0);
    ASSERT_TRUE(eventually(shows("Pulse su opción o use las teclas de flecha y pulse < Return>"), pane, "main menu"));
    // One capture serves all the checks, so they judge the same screen.
    const std::string menu = pane();
    for (const char* text : {" TORVANE2 ", "1 -  Ejercicios ortográficos", "2 -  Ejercicios semánticos",
                             "3 -  Ejercicios operatorios", "4 -  Ejercicios lógicos", "S -  SALIR"}) {
        EXPECT_NE(menu.find(text), std::string::npos) << text << "\n" << menu;
    }
    ASSERT_EQ(server.command({"send-keys", "-t", "torvane", "s"}).exitCode, 0);
    // Gives an empty string while the file is missing or still empty, which the wait below takes
    // as "not ended yet".
    const auto status = [&statusFile] {
        std::ifstream in(statusFile);
        std::string text;
        std::getline(in, text);
        return text;
    };
    ASSERT_TRUE(eventually([&status] { return !status().empty(); }, pane, "exit code from the program"));
    EXPECT_EQ(status(), "0");
}

}  // namespace
}  // namespace torvane::testing
