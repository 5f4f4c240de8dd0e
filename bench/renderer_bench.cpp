// Bytes and time per frame of the terminal renderer, over a session recorded
// from the real program: title screen, menus, the first exercise of each
// family (typing, a wrong answer, pages left, the score), out again.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ansi/renderer.hpp"
#include "console/cp437.hpp"
#include "ncurses_reference.hpp"
#include "recorded_session.hpp"
#include "terminal/terminal_setup.hpp"
#include "terminal/terminfo.hpp"

namespace torvane::bench {

namespace {

const RecordedSession& session()
{
    static const RecordedSession recorded = recordSession();
    return recorded;
}

struct Variant {
    const char* name;
    TerminalCapabilities capabilities;
};

// Each colour mode with the line moves every terminal here has (the
// scrolling region, line delete and insert; a vt100 has only the region).
constexpr TerminalCapabilities withLineMoves(TerminalCapabilities capabilities, bool insertDeleteLines = true)
{
    capabilities.scrollRegion = true;
    capabilities.insertDeleteLines = insertDeleteLines;
    return capabilities;
}

constexpr TerminalCapabilities vt100()
{
    TerminalCapabilities capabilities;
    capabilities.sixteenColours = false;
    capabilities.colours = false;
    capabilities.cursorVisibility = false;
    capabilities.eraseCharacters = false;
    return withLineMoves(capabilities, false);
}

// clang-format off
constexpr Variant variants[] = {
    {"16 colours, bce",  withLineMoves({true,  true})},
    {"16 colours",       withLineMoves({true,  false})},
    {"8 colours",        withLineMoves({false, false})},
    {"24-bit, bce",      withLineMoves({true,  true,  true})},
    {"256 colours, bce", withLineMoves({true,  true,  false, true, true})},
    {"none (vt100)",     vt100()},
};
// clang-format on

struct KindBytes {
    std::string kind;
    int frames = 0;
    std::size_t total = 0;
    std::size_t max = 0;
};

// Bytes per kind of frame, kinds in the order they first appear, the whole
// session last.
std::vector<KindBytes> tally(const std::vector<std::size_t>& sizes)
{
    std::vector<KindBytes> kinds;
    KindBytes all{"whole session"};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const RecordedFrame& frame = session().frames[i];
        const std::size_t bytes = sizes[i];
        auto found = std::find_if(kinds.begin(), kinds.end(), [&](const KindBytes& k) { return k.kind == frame.kind; });
        if (found == kinds.end()) {
            kinds.push_back({frame.kind});
            found = kinds.end() - 1;
        }
        for (KindBytes* k : {&*found, &all}) {
            ++k->frames;
            k->total += bytes;
            k->max = std::max(k->max, bytes);
        }
    }
    kinds.push_back(all);
    return kinds;
}

// `cleared`: the renderer is told of the clear before the first frame, as
// the program does.
std::vector<KindBytes> bytesPerKind(const TerminalCapabilities& capabilities, bool cleared = false)
{
    Renderer renderer(capabilities);
    renderer.setGeometry(0, 0, Screen::columns, Screen::rows);
    if (cleared) {
        renderer.cleared();
    }
    std::vector<std::size_t> sizes;
    for (const RecordedFrame& frame : session().frames) {
        const std::string out = renderer.render(frame.screen, frame.cursorVisible);
        if (std::getenv("DUMP") != nullptr && cleared) {
            std::string shown;
            for (char c : out) { if (c == 27) shown += "\\e"; else if (c == '\n') shown += "\\n"; else if (c == '\b') shown += "\\b"; else shown += c; }
            std::printf("%s: %s\n", frame.kind.c_str(), shown.c_str());
        }
        sizes.push_back(out.size());
    }
    return tally(sizes);
}

// The terminals the program is used on, each as the program drives it (its
// own choice from the terminal's terminfo entry, as at start) against
// ncursesw on the same entry drawing the same colours: the 256-colour
// palette's same entries, or the same 24-bit values, or the ANSI palette.
// Both sides count what they send to take the terminal and give it back.
struct Yardstick {
    const char* term;
    NcursesColours colours;
};
constexpr Yardstick yardsticks[] = {
    {"xterm-256color", NcursesColours::palette256},
    {"tmux-256color", NcursesColours::palette256},
    {"screen", NcursesColours::ansi},
    {"xterm-direct", NcursesColours::direct},
    {"linux", NcursesColours::ansi},
    {"vt100", NcursesColours::none},
};

// What the program chooses on TERM=term, as it does at start, with no
// variable of another terminal around.
TerminalSetup programsChoice(const char* term)
{
    for (const char* variable : {"COLORTERM", "VTE_VERSION", "KONSOLE_VERSION", "XTERM_VERSION", "TMUX", "STY"}) {
        ::unsetenv(variable);
    }
    ::setenv("TERM", term, 1);
    return queryTerminalSetup();
}

// The clear the program sends once it has measured the window.
constexpr std::size_t clearBytes = sizeof "\x1b[0m\x1b[2J" - 1;

// The headline is the worst of the ratios: where the renderer does least well.
void compareLikeWithLike()
{
    struct Row {
        const char* term;
        std::size_t ours;
        std::size_t theirs;
        std::string above;
    };
    std::vector<Row> rows;
    for (const Yardstick& yardstick : yardsticks) {
        const NcursesBytes reference = ncursesBytes(session().frames, yardstick.term, yardstick.colours);
        if (reference.frames.size() != session().frames.size()) {
            std::printf("TERM=%s: ncursesw cannot be set up (is ncurses-term installed?)\n", yardstick.term);
            continue;
        }
        const TerminalSetup setup = programsChoice(yardstick.term);
        const std::vector<KindBytes> ours = bytesPerKind(setup.capabilities, true);
        const std::vector<KindBytes> theirs = tally(reference.frames);
        Row row{yardstick.term,
                ours.back().total + enterSequenceOf(setup).size() + clearBytes + leaveSequenceOf(setup).size(),
                theirs.back().total + reference.setUp + reference.tearDown, {}};
        // Taking the terminal (with the first frame, where ncursesw sends
        // its set-up) and giving it back, as kinds of their own.
        const std::size_t setUp = enterSequenceOf(setup).size() + clearBytes + ours.front().total;
        const std::size_t theirSetUp = reference.setUp + theirs.front().total;
        const std::size_t tearDown = leaveSequenceOf(setup).size();
        if (setUp > theirSetUp) {
            row.above += "; set-up above it (" + std::to_string(setUp) + " against " + std::to_string(theirSetUp) + ")";
        }
        if (tearDown > reference.tearDown) {
            row.above += "; teardown above it (" + std::to_string(tearDown) + " against " +
                         std::to_string(reference.tearDown) + ")";
        }
        for (std::size_t kind = 0; kind + 1 < ours.size(); ++kind) {
            if (ours[kind].total > theirs[kind].total) {
                row.above += "; " + ours[kind].kind + " above it (" + std::to_string(ours[kind].total) + " against " +
                             std::to_string(theirs[kind].total) + ")";
            }
        }
        rows.push_back(row);
    }
    if (rows.empty()) {
        return;
    }
    const auto ratio = [](const Row& row) { return static_cast<double>(row.ours) / static_cast<double>(row.theirs); };
    const Row& worst = *std::max_element(rows.begin(), rows.end(),
                                         [&](const Row& a, const Row& b) { return ratio(a) < ratio(b); });
    std::printf("The whole session (title, menus, an exercise of each family, out), against ncursesw drawing the\n"
                "same colours on the same terminal, set-up and teardown counted (the program sends these bytes at\n"
                "a pty too, with a bell for each tone where no sound device plays it: bench/program_measures.py):\n"
                "at worst %.2f of its bytes (TERM=%s)\n",
                ratio(worst), worst.term);
    for (const Row& row : rows) {
        std::printf("  TERM=%-15s %.2f (%zu bytes against %zu)%s\n", row.term, ratio(row), row.ours, row.theirs,
                    row.above.c_str());
    }
    std::printf("\n");
}

void printBytesTable()
{
    std::vector<std::vector<KindBytes>> columns;
    std::vector<const char*> names;
    for (const Variant& variant : variants) {
        columns.push_back(bytesPerKind(variant.capabilities, true));
        names.push_back(variant.name);
    }
    std::printf("Bytes sent per frame over a recorded session of %zu frames (%s)\n\n", session().frames.size(),
                session().realExercise ? "the first exercise of each family"
                                       : "a spelling page drawn by the benchmark: the exercise is not wired yet");
    std::printf("%-16s %6s", "", "");
    for (const char* name : names) {
        std::printf(" | %-22s", name);
    }
    std::printf("\n%-16s %6s", "frame kind", "frames");
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::printf(" | %7s %6s %7s", "mean", "max", "total");
    }
    std::printf("\n");
    for (std::size_t row = 0; row < columns.front().size(); ++row) {
        const KindBytes& first = columns.front()[row];
        std::printf("%-16s %6d", first.kind.c_str(), first.frames);
        for (const auto& column : columns) {
            const KindBytes& k = column[row];
            std::printf(" | %7.1f %6zu %7zu", static_cast<double>(k.total) / k.frames, k.max, k.total);
        }
        std::printf("\n");
    }
    std::printf("\n");
    std::fflush(stdout);
}

// Frames per iteration as counters: how many, the bytes each sends on
// average, and the time each takes (the inverted rate).
void setFrameCounters(benchmark::State& state, double frames, std::size_t bytes)
{
    const double rendered = frames * static_cast<double>(state.iterations());
    state.counters["frames"] = frames;
    state.counters["bytes_per_frame"] = rendered > 0 ? static_cast<double>(bytes) / rendered : 0;
    state.counters["time_per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// The whole session, from a fresh renderer: its first frame is a full paint.
void renderSession(benchmark::State& state, TerminalCapabilities capabilities)
{
    const std::vector<RecordedFrame>& frames = session().frames;
    std::size_t bytes = 0;
    for (auto _ : state) {
        Renderer renderer(capabilities);
        renderer.setGeometry(0, 0, Screen::columns, Screen::rows);
        renderer.cleared();
        for (const RecordedFrame& frame : frames) {
            const std::string out = renderer.render(frame.screen, frame.cursorVisible);
            bytes += out.size();
            benchmark::DoNotOptimize(out.data());
        }
    }
    setFrameCounters(state, static_cast<double>(frames.size()), bytes);
}

const RecordedFrame& firstFrameOf(const std::string& kind)
{
    const auto& frames = session().frames;
    const auto found =
        std::find_if(frames.begin(), frames.end(), [&](const RecordedFrame& f) { return f.kind == kind; });
    return found != frames.end() ? *found : frames.front();
}

// Every cell of an exercise page, as after a resize.
void renderFullRepaint(benchmark::State& state)
{
    const RecordedFrame& page = firstFrameOf("exercise page");
    Renderer renderer;
    std::size_t bytes = 0;
    for (auto _ : state) {
        renderer.invalidate();
        const std::string out = renderer.render(page.screen, page.cursorVisible);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    setFrameCounters(state, 1, bytes);
}

// One typed letter and back: the two frames around the first echo.
void renderKeystroke(benchmark::State& state)
{
    const auto& frames = session().frames;
    const auto echo = std::find_if(frames.begin() + 1, frames.end(),
                                   [](const RecordedFrame& f) { return f.kind == "typing a letter"; });
    const RecordedFrame& before = *(echo - 1);
    const RecordedFrame& after = echo != frames.end() ? *echo : before;
    Renderer renderer;
    static_cast<void>(renderer.render(before.screen, before.cursorVisible));
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const RecordedFrame* frame : {&after, &before}) {
            const std::string out = renderer.render(frame->screen, frame->cursorVisible);
            bytes += out.size();
            benchmark::DoNotOptimize(out.data());
        }
    }
    setFrameCounters(state, 2, bytes);
}

// A frame identical to the last one: a compare of every cell and no bytes.
void renderUnchanged(benchmark::State& state)
{
    const RecordedFrame& page = firstFrameOf("exercise page");
    Renderer renderer;
    static_cast<void>(renderer.render(page.screen, page.cursorVisible));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = renderer.render(page.screen, page.cursorVisible);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    setFrameCounters(state, 1, bytes);
}

// The frames up to the title screen's last, for ncurses_title: each cell as
// its Unicode character, its colours as entries of the 256-colour palette
// and its blink, 8 bytes a cell.
bool writeTitleFrames(const char* path)
{
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        std::perror(path);
        return false;
    }
    for (const RecordedFrame& frame : session().frames) {
        if (frame.kind != "first paint" && frame.kind != "title screen") {
            break;
        }
        for (int row = 1; row <= Screen::rows; ++row) {
            for (int column = 1; column <= Screen::columns; ++column) {
                const Cell& cell = frame.screen.at(column, row);
                const auto code = static_cast<std::uint32_t>(cp437ToUnicode(cell.character));
                const unsigned char bytes[8] = {static_cast<unsigned char>(code & 0xFFU),
                                                static_cast<unsigned char>((code >> 8) & 0xFFU),
                                                static_cast<unsigned char>((code >> 16) & 0xFFU),
                                                static_cast<unsigned char>(code >> 24),
                                                static_cast<unsigned char>(paletteEntryOfTextColour(cell.foreground)),
                                                static_cast<unsigned char>(paletteEntryOfTextColour(cell.background % 8)),
                                                static_cast<unsigned char>(cell.blink ? 1 : 0),
                                                0};
                std::fwrite(bytes, sizeof bytes, 1, out);
            }
        }
    }
    return std::fclose(out) == 0;
}

// The keys of the recorded session, for bench/program_measures.py to type
// at a pty, where the program's bytes are the session's as measured here.
bool writeSessionKeys(const char* path)
{
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        std::perror(path);
        return false;
    }
    std::fwrite(session().keys.data(), 1, session().keys.size(), out);
    return std::fclose(out) == 0;
}

BENCHMARK_CAPTURE(renderSession, sixteen_colours_bce, variants[0].capabilities);
BENCHMARK_CAPTURE(renderSession, sixteen_colours, variants[1].capabilities);
BENCHMARK_CAPTURE(renderSession, eight_colours, variants[2].capabilities);
BENCHMARK_CAPTURE(renderSession, direct_colour_bce, variants[3].capabilities);
BENCHMARK_CAPTURE(renderSession, palette256_bce, variants[4].capabilities);
BENCHMARK_CAPTURE(renderSession, vt100, variants[5].capabilities);
BENCHMARK(renderFullRepaint);
BENCHMARK(renderKeystroke);
BENCHMARK(renderUnchanged);

}  // namespace

}  // namespace torvane::bench

int main(int argc, char** argv)
{
    constexpr std::string_view titleFrames = "--title-frames=";
    if (argc == 2 && std::string_view(argv[1]).substr(0, titleFrames.size()) == titleFrames) {
        return torvane::bench::writeTitleFrames(argv[1] + titleFrames.size()) ? 0 : 1;
    }
    constexpr std::string_view sessionKeys = "--session-keys=";
    if (argc == 2 && std::string_view(argv[1]).substr(0, sessionKeys.size()) == sessionKeys) {
        return torvane::bench::writeSessionKeys(argv[1] + sessionKeys.size()) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    torvane::bench::compareLikeWithLike();
    torvane::bench::printBytesTable();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
