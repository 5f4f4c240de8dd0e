#include "results/run_rules.hpp"

#include <algorithm>
#include <cmath>

namespace torvane {

int runScore(std::int64_t pages, std::int64_t errors, std::int64_t skippedPages)
{
    if (pages <= 0) {
        return 0;
    }
    const auto share =
        static_cast<std::int64_t>(std::lround(100.0 * static_cast<double>(pages - skippedPages) / static_cast<double>(pages)));
    return static_cast<int>(std::max<std::int64_t>(0, share - 10 * errors));
}

std::string_view stateKey(ExerciseState state)
{
    switch (state) {
    case ExerciseState::notDone: return "not-done";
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
    case ExerciseState::skippedThrough: return "saltado";
    case ExerciseState::withMistakes: return "con errores o saltos";
    case ExerciseState::clean: return "sin errores ni saltos";
    }
    return "";
}

std::string_view stateMark(ExerciseState state)
{
    switch (state) {
    case ExerciseState::notDone: return "·";
    case ExerciseState::skippedThrough: return "s";
    case ExerciseState::withMistakes: return "e";
    case ExerciseState::clean: return "✓";
    }
    return "?";
}

std::string_view stateLegend(ExerciseState state)
{
    switch (state) {
    case ExerciseState::notDone: return "sin hacer";
    case ExerciseState::skippedThrough: return "saltado: todas sus páginas saltadas";
    case ExerciseState::withMistakes: return "hecho con errores o saltos";
    case ExerciseState::clean: return "hecho sin errores ni saltos";
    }
    return "";
}

}  // namespace torvane
