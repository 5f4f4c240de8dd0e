#include "shell/results.hpp"

#include <algorithm>
#include <utility>

#include "console/console.hpp"

namespace torvane {

namespace {

ResultObserver observer;
std::string_view runningFamily;
std::string_view runningExercise;
std::string runningIdentifier;
long long runningSinceMs = 0;
bool lastNotKept = false;  // the pupil has been told, and nothing has been kept since

}  // namespace

void setResultObserver(ResultObserver newObserver)
{
    observer = std::move(newObserver);
    lastNotKept = false;
}

RunningExercise::RunningExercise(std::string_view family, std::string_view exercise, std::string identifier)
{
    runningFamily = family;
    runningExercise = exercise;
    runningIdentifier = std::move(identifier);
    runningSinceMs = console().nowMs();
}

RunningExercise::~RunningExercise()
{
    runningFamily = {};
    runningExercise = {};
    runningIdentifier.clear();
}

bool publishResult(int errors, int skippedPages, int pages)
{
    if (!observer) {
        return false;
    }
    const long long elapsed = console().nowMs() - runningSinceMs;
    const ExerciseResult result{runningFamily,
                                runningExercise,
                                errors,
                                skippedPages,
                                runningIdentifier,
                                pages,
                                static_cast<int>(std::max(0LL, (elapsed + 500) / 1000))};
    const bool kept = observer(result);
    const bool tell = !kept && !lastNotKept;
    lastNotKept = !kept;
    return tell;
}

}  // namespace torvane
