#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace torvane {

// The rules of one run of an exercise, written once for everyone that
// judges a run: the report, the workbook, the report page and the LMS
// package (which the page tells of each result with its score and state).

// The score the LMS package gives a run, 0 to 100: the share of its pages
// not skipped, less 10 points a wrong answer, never below 0.
[[nodiscard]] int runScore(std::int64_t pages, std::int64_t errors, std::int64_t skippedPages);

// Reached its score line with every page skipped: gone through, not done.
[[nodiscard]] constexpr bool skippedThrough(std::int64_t pages, std::int64_t skippedPages)
{
    return pages > 0 && skippedPages >= pages;
}

// What a pupil's best run of an exercise says, as the class grid shows it.
enum class ExerciseState {
    notDone,
    unfinished,      // every run left before its score line (the window closed, Ctrl-C)
    skippedThrough,  // every run that reached its score line skipped every page
    withMistakes,    // done, with errors or skipped pages
    clean,           // done without either
};

// The states as the grid's legend lists them.
inline constexpr ExerciseState legendOrder[] = {ExerciseState::clean, ExerciseState::withMistakes,
                                                ExerciseState::skippedThrough, ExerciseState::unfinished,
                                                ExerciseState::notDone};

// Done: gone through with a page not skipped. An exercise only skipped
// through is still to do, as one never started is.
[[nodiscard]] constexpr bool isDone(ExerciseState state)
{
    return state == ExerciseState::clean || state == ExerciseState::withMistakes;
}

// The state's name for programs ("clean", "mistakes", "skipped",
// "unfinished", "not-done"): the report page keys its tables and colours by it.
[[nodiscard]] std::string_view stateKey(ExerciseState state);
// The state's word in the report ("sin hacer", "saltado", ...).
[[nodiscard]] std::string_view stateWord(ExerciseState state);
// Its mark in the report page's legend ("100", "0–99", "s", "…", "·").
[[nodiscard]] std::string_view stateMark(ExerciseState state);
// The mark of a best run in the page's grid and the workbook's: its score
// when done ("100" without errors or skipped pages), else "s" or "·".
[[nodiscard]] std::string pageMark(ExerciseState state, int score);
// The mark of a best run in the 80-column grid, which tells how well as
// well as whether: "✓" done without errors or skipped pages; done with
// either, the tens of its score, "0" to "9" (a score of 100 with a page
// skipped in 200 is still "9"); "s" skipped through; "…" unfinished; "·"
// not done.
[[nodiscard]] std::string_view gridMark(ExerciseState state, int score);
// What the report page's legend says of it.
[[nodiscard]] std::string_view stateLegend(ExerciseState state);

}  // namespace torvane
