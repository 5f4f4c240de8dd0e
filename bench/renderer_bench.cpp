// Bytes and time per frame of the terminal renderer, over a session recorded
// from the real program: title screen, menus, an exercise page, typing,
// a wrong answer, the score.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ansi/renderer.hpp"
#include "ncurses_reference.hpp"
#include "recorded_session.hpp"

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

// clang-format off
constexpr Variant variants[] = {
    {"16 colours, bce", {true,  true}},
    {"16 colours",      {true,  false}},
    {"8 colours",       {false, false}},
    {"24-bit, bce",     {true,  true,  true}},
    {"256 colours, bce", {true, true,  false, true, true}},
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

std::vector<KindBytes> bytesPerKind(const TerminalCapabilities& capabilities)
{
    Renderer renderer(capabilities);
    renderer.setGeometry(0, 0, Screen::columns, Screen::rows);
    std::vector<std::size_t> sizes;
    for (const RecordedFrame& frame : session().frames) {
        sizes.push_back(renderer.render(frame.screen, frame.cursorVisible).size());
    }
    return tally(sizes);
}

// The whole session and the kinds of frame above ncursesw, on one terminal.
void printAgainstNcurses(const char* name, const std::vector<KindBytes>& ours, const std::vector<KindBytes>& theirs)
{
    std::printf("%s against ncursesw: whole session %.2f of its bytes", name,
                static_cast<double>(ours.back().total) / static_cast<double>(theirs.back().total));
    for (std::size_t row = 0; row + 1 < ours.size(); ++row) {
        if (ours[row].total > theirs[row].total) {
            std::printf("; %s above it (%zu against %zu)", ours[row].kind.c_str(), ours[row].total,
                        theirs[row].total);
        }
    }
    std::printf("\n");
}

// Terminals whose terminfo has no background-colour erase, each with the
// capabilities the program chooses there: GNU screen (8 colours, no erase
// in colour, no ECH), and tmux, which erases in the current background as
// the terminals with bce do, ECH included.
struct BceLessTerminal {
    const char* term;
    TerminalCapabilities capabilities;
};
// clang-format off
constexpr BceLessTerminal bceLessTerminals[] = {
    {"screen",        {false, false, false, false}},
    {"tmux-256color", {true,  true,  false, true, true}},
};
// clang-format on

void compareWithoutBackColourErase()
{
    for (const BceLessTerminal& terminal : bceLessTerminals) {
        const std::vector<std::size_t> reference = ncursesBytesPerFrame(session().frames, terminal.term);
        if (reference.size() != session().frames.size()) {
            std::printf("TERM=%s: ncursesw cannot be set up\n", terminal.term);
            continue;
        }
        const std::string name = std::string("TERM=") + terminal.term;
        printAgainstNcurses(name.c_str(), bytesPerKind(terminal.capabilities), tally(reference));
    }
    std::printf("\n");
}

void printBytesTable()
{
    std::vector<std::vector<KindBytes>> columns;
    std::vector<const char*> names;
    for (const Variant& variant : variants) {
        columns.push_back(bytesPerKind(variant.capabilities));
        names.push_back(variant.name);
    }
    const std::vector<std::size_t> reference = ncursesBytesPerFrame(session().frames);
    if (reference.size() == session().frames.size()) {
        columns.push_back(tally(reference));
        names.push_back("ncursesw, same frames");
    }
    std::printf("Bytes sent per frame over a recorded session of %zu frames (%s)\n\n", session().frames.size(),
                session().realExercise ? "the first spelling exercise"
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
    if (columns.size() > std::size(variants)) {
        // The first variant against ncursesw: the whole session, and the kinds of frame above it.
        std::printf("\n");
        printAgainstNcurses("16 colours, bce", columns.front(), columns.back());
    }
    std::printf("\n");
    compareWithoutBackColourErase();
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

BENCHMARK_CAPTURE(renderSession, sixteen_colours_bce, TerminalCapabilities{true, true});
BENCHMARK_CAPTURE(renderSession, sixteen_colours, TerminalCapabilities{true, false});
BENCHMARK_CAPTURE(renderSession, eight_colours, TerminalCapabilities{false, false});
BENCHMARK_CAPTURE(renderSession, direct_colour_bce, TerminalCapabilities{true, true, true});
BENCHMARK_CAPTURE(renderSession, palette256_bce, TerminalCapabilities{true, true, false, true, true});
BENCHMARK(renderFullRepaint);
BENCHMARK(renderKeystroke);
BENCHMARK(renderUnchanged);

}  // namespace

}  // namespace torvane::bench

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    torvane::bench::printBytesTable();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
