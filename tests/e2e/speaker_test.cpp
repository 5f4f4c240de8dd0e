// The speaker end to end: the built program in a pseudo-terminal, its sound
// going through ALSA's file plugin into a WAV file that the test reads back,
// or, with no sound device at all, to the terminal bell, with not a byte of
// the sound libraries' complaints on the screen.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/program_exit.hpp"
#include "support/scripted_terminal.hpp"
#include "shell/globals.hpp"
#include "shell/title.hpp"
#include "e2e/pty_program.hpp"
#include "support/temporary_folder.hpp"
#include "support/vterm_screen.hpp"

namespace torvane::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Only a bound against hangs (the title animation alone takes 3.5 s).
constexpr std::chrono::seconds deadline{20};

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// A condition on the screen for PtyProgram::waitUntil, from a predicate.
ScreenCondition when(std::function<bool(const VtermScreen&)> holds)
{
    return [holds = std::move(holds)](const VtermScreen& terminal) {
        return holds(terminal) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "not yet";
    };
}

// The program on an 80x25 pseudo-terminal with these variables over its own
// environment, and these arguments.
PtyProgram::Setup speakerSetup(std::vector<std::string> environment, std::vector<std::string> arguments = {})
{
    return PtyProgram::Setup{.variables = std::move(environment), .arguments = std::move(arguments)};
}

// Everything the program wrote, to the terminal and to stderr: a real
// terminal shows both.
std::string everythingShown(const PtyProgram& program) { return program.terminalOutput() + program.errorOutput(); }

// The title screen as the program shows it while it waits for "c".
Screen expectedTitleScreen()
{
    resetGlobals();
    ScriptedTerminal scripted;
    scripted.snapshot();
    installTerminal(scripted);
    try {
        showTitleScreen();
    } catch (const ProgramExit&) {
    }
    return scripted.snapshots.at(0);
}

// Nothing but the program's own screen reached the terminal.
::testing::AssertionResult noSoundLibraryText(const std::string& output)
{
    // How ALSA, PulseAudio and its daemon start their messages ("pulse" alone
    // is Spanish for "press").
    for (const char* word : {"ALSA", "PulseAudio", "pulseaudio", "libpulse", "snd_", "pa_", "E: [", "W: ["}) {
        const std::size_t at = output.find(word);
        if (at != std::string::npos) {
            return ::testing::AssertionFailure()
                   << "\"" << word << "\" in the output: ..." << output.substr(at < 40 ? 0 : at - 40, 120) << "...";
        }
    }
    return ::testing::AssertionSuccess();
}

// One stretch of sound in a recording.
struct Tone {
    double durationMs = 0;
    double hz = 0;
};

struct Recording {
    int rate = 0;
    std::vector<std::int16_t> samples;
};

// A WAV file as ALSA's file plugin writes it: 16-bit PCM, one channel kept.
std::optional<Recording> readWav(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto u16 = [&bytes](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                 << 8);
    };
    const auto u32 = [&u16](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return std::nullopt;
    }
    Recording recording;
    unsigned channels = 0;
    unsigned bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = u32(at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            channels = u16(body + 2);
            recording.rate = static_cast<int>(u32(body + 4));
            bits = u16(body + 14);
        } else if (id == "data") {
            if (channels == 0 || bits != 16) {
                return std::nullopt;
            }
            // The sizes are filled in at close; take what is there.
            const std::size_t end = size == 0 ? bytes.size() : std::min(bytes.size(), body + size);
            for (std::size_t frame = body; frame + 2 * channels <= end; frame += 2 * channels) {
                recording.samples.push_back(static_cast<std::int16_t>(u16(frame)));
            }
            return recording;
        }
        at = body + size + (size & 1U);
    }
    return std::nullopt;
}

// The stretches of sound, split where it stays near silent for 5 ms.
std::vector<Tone> tonesIn(const Recording& recording)
{
    constexpr int audible = 100;
    const std::size_t gap = static_cast<std::size_t>(recording.rate) * 5 / 1000;
    const auto& s = recording.samples;
    std::vector<Tone> tones;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::abs(int{s[i]}) <= audible) {
            ++i;
        }
        if (i == s.size()) {
            break;
        }
        const std::size_t first = i;
        std::size_t last = i;
        std::vector<std::size_t> crossings;
        for (; i < s.size() && i - last <= gap; ++i) {
            if (std::abs(int{s[i]}) > audible) {
                last = i;
            }
            if (i > first && (s[i - 1] < 0) != (s[i] < 0)) {
                crossings.push_back(i);
            }
        }
        Tone tone;
        tone.durationMs = 1000.0 * static_cast<double>(last - first + 1) / recording.rate;
        if (crossings.size() >= 3) {
            const double span = static_cast<double>(crossings.back() - crossings.front()) / recording.rate;
            tone.hz = static_cast<double>(crossings.size() - 1) / 2.0 / span;
        }
        tones.push_back(tone);
    }
    return tones;
}

void expectTone(const Tone& tone, double hz, double durationMs)
{
    EXPECT_NEAR(tone.hz, hz, hz * 0.05);
    EXPECT_NEAR(tone.durationMs, durationMs, durationMs * 0.1);
}

// True when something listens on the Unix socket at path.
bool listening(const fs::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

// A socket file that nobody listens on, as a crashed sound server leaves behind.
void leaveDeadSocket(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    ::close(server);
}

// ALSA's default device writes into a WAV file, and PulseAudio has no server.
std::vector<std::string> recordingEnvironment(const TemporaryFolder& folder, const fs::path& wav)
{
    writeFile(folder.path() / "asound.conf",
              "pcm.!default {\n"
              "    type file\n"
              "    slave.pcm { type null }\n"
              "    file \"" +
                  wav.string() +
                  "\"\n"
                  "    format \"wav\"\n"
                  "}\n");
    return {"ALSA_CONFIG_PATH=" + (folder.path() / "asound.conf").string(),
            "PULSE_SERVER=unix:" + (folder.path() / "no-server").string()};
}

// From the main menu (or the title, "c" typed): logic, dominoes: a wrong first answer, asked again after its tone's pause.
void answerTheFirstDominoWrong(PtyProgram& program)
{
    ASSERT_TRUE(program.waitUntil(anyRowContains("4 -  Ejercicios lógicos"), "the main menu", deadline));
    program.send("4");
    ASSERT_TRUE(program.waitUntil(anyRowContains("PRUEBAS LóGICAS"), "the logic menu", deadline));
    program.send("1");
    ASSERT_TRUE(program.waitUntil(anyRowContains("Serie de domin"), "the dominoes page", deadline));
    // The first empty domino's upper half; the cursor may show elsewhere
    // while the page is still being drawn.
    const Position field{48, 9};
    ASSERT_TRUE(program.waitUntil(when([&](const VtermScreen& s) { return s.cursorVisible() && s.cursor() == field; }),
                                  "the answer field", deadline));
    program.send("7");
    ASSERT_TRUE(program.waitUntil(
        when([&](const VtermScreen& s) { return s.cursor() == Position{field.column + 1, field.row}; }), "the echo",
        deadline));
    program.send("\r");
    ASSERT_TRUE(program.waitUntil(when([&](const VtermScreen& s) { return s.cursorVisible() && s.cursor() == field; }),
                                  "the answer asked again", deadline));
}

TEST(SpeakerEndToEnd, PlaysTheStartUpAndWrongAnswerTonesThroughAlsa)
{
    const TemporaryFolder folder;
    const fs::path wav = folder.path() / "tones.wav";
    PtyProgram program(speakerSetup(recordingEnvironment(folder, wav)));

    const Screen title = expectedTitleScreen();
    ASSERT_TRUE(program.waitUntil(showsGrid(title), "the title", deadline));
    EXPECT_EQ(program.screen().bells(), 0) << "the tone went to the bell, not to ALSA";

    program.send("c");
    answerTheFirstDominoWrong(program);
    program.send("\x03");
    EXPECT_EQ(program.waitForExit(deadline), ExitStatus::exitedWith(exit_code::breakRequest));

    EXPECT_EQ(program.screen().bells(), 0);
    EXPECT_TRUE(noSoundLibraryText(everythingShown(program)));
    const std::optional<Recording> recording = readWav(wav);
    ASSERT_TRUE(recording) << "no WAV file written at " << wav;
    const std::vector<Tone> tones = tonesIn(*recording);
    ASSERT_EQ(tones.size(), 2U);
    SCOPED_TRACE("start-up");
    expectTone(tones[0], 100, 100);
    SCOPED_TRACE("wrong answer");
    expectTone(tones[1], 100, 50);
}

// With the same working sound as above, --silencio sends nothing to ALSA and
// rings no bell: not at start, not for a wrong answer, not for a key a menu
// does not know.
TEST(SpeakerEndToEnd, SilencioSendsNoToneAndNoBell)
{
    const TemporaryFolder folder;
    const fs::path wav = folder.path() / "tones.wav";
    PtyProgram program(speakerSetup(recordingEnvironment(folder, wav), {"--silencio"}));

    const Screen title = expectedTitleScreen();
    ASSERT_TRUE(program.waitUntil(showsGrid(title), "the title", deadline));
    program.send("c");
    ASSERT_TRUE(program.waitUntil(anyRowContains("4 -  Ejercicios lógicos"), "the main menu", deadline));
    program.send("x");  // not a key of the main menu
    answerTheFirstDominoWrong(program);
    program.send("\x03");
    EXPECT_EQ(program.waitForExit(deadline), ExitStatus::exitedWith(exit_code::breakRequest));

    EXPECT_EQ(program.screen().bells(), 0);
    EXPECT_EQ(std::count(program.terminalOutput().begin(), program.terminalOutput().end(), '\a'), 0);
    EXPECT_TRUE(noSoundLibraryText(everythingShown(program)));
    // ALSA is never even opened; had it been, the file would hold silence.
    if (const std::optional<Recording> recording = readWav(wav)) {
        EXPECT_TRUE(tonesIn(*recording).empty());
    } else {
        EXPECT_FALSE(fs::exists(wav));
    }
}

TEST(SpeakerEndToEnd, RingsTheBellQuietlyWithoutAnySoundDevice)
{
    struct Case {
        const char* name;
        bool namedServer;  // PULSE_SERVER names a socket; else a dead one waits in the runtime folder
    };
    for (const Case c : {Case{"no server at PULSE_SERVER", true}, Case{"a dead server's socket", false}}) {
        SCOPED_TRACE(c.name);
        const TemporaryFolder folder;
        // The default device leads to one that does not exist: opening it
        // fails, and ALSA's own error handler would say so on stderr.
        writeFile(folder.path() / "asound.conf", "pcm.!default {\n    type plug\n    slave.pcm \"missing\"\n}\n");
        std::vector<std::string> set = {"ALSA_CONFIG_PATH=" + (folder.path() / "asound.conf").string()};
        if (c.namedServer) {
            set.push_back("PULSE_SERVER=unix:" + (folder.path() / "no-server").string());
        } else {
            if (listening("/run/user/" + std::to_string(::getuid()) + "/pulse/native") ||
                listening("/run/pulse/native")) {
                continue;  // a real server runs here and would be found
            }
            leaveDeadSocket(folder.path() / "pulse" / "native");
            set.push_back("XDG_RUNTIME_DIR=" + folder.path().string());
        }
        PtyProgram program(speakerSetup(set));

        const Screen title = expectedTitleScreen();
        ASSERT_TRUE(program.waitUntil(showsGrid(title), "the title", deadline));
        EXPECT_EQ(program.screen().bells(), 1) << "the start-up tone rings the bell";
        program.send("c");
        ASSERT_TRUE(program.waitUntil(anyRowContains("4 -  Ejercicios lógicos"), "the main menu", deadline));
        program.send("s");
        EXPECT_EQ(program.waitForExit(deadline), ExitStatus::exitedWith(exit_code::normal));
        EXPECT_TRUE(noSoundLibraryText(everythingShown(program)));
    }
}

}  // namespace
}  // namespace torvane::testing

namespace torvane::testing {
namespace {

// A sound server that takes connections and never answers one.
class SilentServer {
public:
    explicit SilentServer(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(socket_, 16) != 0) {
            ADD_FAILURE() << "cannot listen at " << path;
        }
    }
    ~SilentServer() { ::close(socket_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

private:
    int socket_ = -1;
};

// A FIFO for ALSA's file plugin: with no reader, opening it blocks; with a
// reader that never reads from its one-page buffer, writing blocks once the
// buffer is full (a device that stops taking sound mid-stream).
class Fifo {
public:
    Fifo(const fs::path& path, bool withReader)
    {
        if (::mkfifo(path.c_str(), 0600) != 0) {
            ADD_FAILURE() << "mkfifo " << path;
        }
        if (withReader) {
            reader_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ::fcntl(reader_, F_SETPIPE_SZ, 4096);
        }
    }
    ~Fifo()
    {
        if (reader_ >= 0) {
            ::close(reader_);
        }
    }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

private:
    int reader_ = -1;
};

enum class Stall {
    silentPulseServer,   // the default socket of a server that accepts and never answers
    namedSilentServer,   // the same server named in PULSE_SERVER
    alsaDeviceNoReader,  // ALSA's default device a FIFO nobody opens: opening it blocks
    alsaDeviceFull,      // a FIFO read by nobody once its buffer is full: writing blocks mid-tone
};

struct StallCase {
    const char* name;
    Stall stall;
    bool bellForStartUp;  // the start-up tone cannot be played and rings the bell
};

void PrintTo(const StallCase& c, std::ostream* out) { *out << c.name; }

class SpeakerStalled : public ::testing::TestWithParam<StallCase> {};

// Only bounds against a program held by its sound; the goals (first frame
// within 0.5 s, Ctrl-C within 0.2 s) are measured by bench/program_bench.
constexpr auto stalledDeadline = std::chrono::seconds(2);

TEST_P(SpeakerStalled, NeverHoldsTheScreenOrABreak)
{
    const StallCase& c = GetParam();
    const TemporaryFolder folder;
    const fs::path fifo = folder.path() / "sound";
    const bool alsa = c.stall == Stall::alsaDeviceNoReader || c.stall == Stall::alsaDeviceFull;
    // Held by pointer: GCC cannot follow an optional of either through its
    // destructor and warns that the descriptor may be uninitialized.
    const std::unique_ptr<Fifo> device = alsa ? std::make_unique<Fifo>(fifo, c.stall == Stall::alsaDeviceFull) : nullptr;
    const fs::path socket = folder.path() / "pulse" / "native";
    const std::unique_ptr<SilentServer> server = alsa ? nullptr : std::make_unique<SilentServer>(socket);
    writeFile(folder.path() / "asound.conf", alsa ? "pcm.!default {\n    type file\n    slave.pcm { type null }\n"
                                                    "    file \"" +
                                                        fifo.string() + "\"\n    format \"raw\"\n}\n"
                                                  : "pcm.!default {\n    type plug\n    slave.pcm \"missing\"\n}\n");
    std::vector<std::string> set = {"ALSA_CONFIG_PATH=" + (folder.path() / "asound.conf").string()};
    if (c.stall == Stall::namedSilentServer) {
        set.push_back("PULSE_SERVER=unix:" + socket.string());
    } else if (c.stall == Stall::silentPulseServer) {
        set.push_back("XDG_RUNTIME_DIR=" + folder.path().string());
    } else {
        set.push_back("PULSE_SERVER=unix:" + (folder.path() / "no-server").string());
    }

    const auto started = Clock::now();
    PtyProgram program(speakerSetup(set));
    ASSERT_TRUE(program.waitUntil(when([](const VtermScreen& s) { return s.altScreen(); }), "the first frame", deadline));
    EXPECT_LT(Clock::now() - started, stalledDeadline) << "the first frame came late";
    // Into the title's animation, where every pause is a wait on the clock.
    ASSERT_TRUE(program.waitUntil(anyRowContains("\xE2\x96\x88"), "the title's letters", deadline));
    if (c.bellForStartUp) {
        EXPECT_TRUE(program.waitUntil(when([](const VtermScreen& s) { return s.bells() >= 1; }), "the bell for the tone",
                                      deadline));
    }
    const auto interrupted = Clock::now();
    program.send("\x03");
    EXPECT_EQ(program.waitForExit(deadline), ExitStatus::exitedWith(exit_code::breakRequest));
    EXPECT_LT(Clock::now() - interrupted, stalledDeadline) << "Ctrl-C was honoured late";
    EXPECT_FALSE(program.screen().altScreen());
    EXPECT_TRUE(noSoundLibraryText(everythingShown(program)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SpeakerStalled, ::testing::Values(
    StallCase{"SilentPulseServer",      Stall::silentPulseServer,  true},
    StallCase{"NamedSilentPulseServer", Stall::namedSilentServer,  true},
    StallCase{"AlsaDeviceThatBlocks",   Stall::alsaDeviceNoReader, true},
    StallCase{"AlsaDeviceFullMidTone",  Stall::alsaDeviceFull,     false}),
    [](const ::testing::TestParamInfo<StallCase>& test) { return std::string(test.param.name); });
// clang-format on

}  // namespace
}  // namespace torvane::testing
