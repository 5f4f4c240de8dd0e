/*
 * Scores a run in integer arithmetic and gives the texts that stand for each state in the report,
 * the page and the grids. pageMark and gridMark look at the state first and use the score only for
 * a state that is done, so the caller passes both. The switches have no default, which lets a
 * compiler warn of a state left out; the return after each serves a value outside the enumeration.
 */
#include "results/run_rules.hpp"

#include <algorithm>
#include <string>

namespace torvane {

int runScore(std::int64_t pages, std::int64_t errors, std::int64_t skippedPages)
{
    // A run without pages scores 0, which also keeps the division below from dividing by 0.
    if (pages <= 0) {
        return 0;
    }
    // The share in whole points, a half away from 0, in integers (the
    // report judges every run it reads by it).
    const std::int64_t hundredths = 100 * (pages - skippedPages);
    // With 8 pages and 1 skipped, (1400 + 8) / 16 is 88, from 87.5. Integer division cuts towards
    // 0, so a negative share (more skipped than pages) is rounded as a positive one and then
    // negated.
    const std::int64_t share = hundredths >= 0 ? (2 * hundredths + pages) / (2 * pages)
                                               : -((-2 * hundredths + pages) / (2 * pages));
    // That 88 with one wrong answer gives 78; with nine it would be -2, and so gives 0.
    return static_cast<int>(std::max<std::int64_t>(0, share - 10 * errors));
}

std::string_view stateKey(ExerciseState state)
{
    switch (state) {
    case ExerciseState::notDone: return "not-done";
    case ExerciseState::unfinished: return "unfinished";
    case ExerciseState::skippedThrough: return "skipped";
    case ExerciseState::withMistakes: return "mistakes";
    case ExerciseState::clean: return "clean";
    }
    return "";
}

std::string_view stateWord(ExerciseState state)
{
    switch (state) {
    case ExerciseState::notDone: return "sin hacer";
    case ExerciseState::unfinished: return "sin terminar";
    case ExerciseState::skippedThrough: return "saltado";
    case ExerciseState::withMistakes: return "con errores o saltos";
    case ExerciseState::clean: return "sin errores ni saltos";
    }
    return "";
}

std::string_view stateMark(ExerciseState state)
{
    // The two done states have their marks for the legend alone as far as pageMark and gridMark
    // go: both deal with those states before they call this.
    switch (state) {
    case ExerciseState::notDone: return "·";
    case ExerciseState::unfinished: return "…";
    case ExerciseState::skippedThrough: return "s";
    case ExerciseState::withMistakes: return "0–99";
    case ExerciseState::clean: return "100";
    }
    return "?";
}

std::string pageMark(ExerciseState state, int score)
{
    return isDone(state) ? std::to_string(score) : std::string(stateMark(state));
}

std::string_view gridMark(ExerciseState state, int score)
{
    static constexpr std::string_view tens[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    if (state == ExerciseState::clean) {
        return "✓";
    }
    if (state != ExerciseState::withMistakes) {
        return stateMark(state);
    }
    // A score of 87 gives "8"; 100 would give 10, past the table's end, and is held at 9.
    return tens[std::clamp(score / 10, 0, 9)];
}

std::string_view stateLegend(ExerciseState state)
{
    switch (state) {
    case ExerciseState::notDone: return "sin hacer";
    case ExerciseState::unfinished: return "sin terminar: lo dejó a medias";
    case ExerciseState::skippedThrough: return "saltado: todas sus páginas saltadas";
    case ExerciseState::withMistakes: return "hecho con errores o saltos: la nota de la mejor vez";
    case ExerciseState::clean: return "hecho sin errores ni saltos";
    }
    return "";
}

}  // namespace torvane
