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
bool runningTold = false;  // the running exercise's result has been told
int runningPagesSeen = 0;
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
    runningTold = false;
    runningPagesSeen = 0;
}

void notePageSeen(int page) { runningPagesSeen = page; }

RunningExercise::~RunningExercise()
{
    runningFamily = {};
    runningExercise = {};
    runningIdentifier.clear();
}

namespace {

ExerciseResult runningResult(int errors, int skippedPages, int pages, bool unfinished)
{
    const long long elapsed = console().nowMs() - runningSinceMs;
    return {runningFamily,
            runningExercise,
            errors,
            skippedPages,
            runningIdentifier,
            pages,
            static_cast<int>(std::max(0LL, (elapsed + 500) / 1000)),
            unfinished};
}

}  // namespace

void publishUnfinished(int errors, int skippedPages)
{
    if (!observer || runningTold || runningPagesSeen <= 0 || runningIdentifier.empty()) {
        return;
    }
    runningTold = true;
    static_cast<void>(observer(runningResult(errors, skippedPages, runningPagesSeen, true)));
}

bool publishResult(int errors, int skippedPages, int pages)
{
    runningTold = true;
    if (!observer) {
        return false;
    }
    const bool kept = observer(runningResult(errors, skippedPages, pages, false));
    const bool tell = !kept && !lastNotKept;
    lastNotKept = !kept;
    return tell;
}

}  // namespace torvane
