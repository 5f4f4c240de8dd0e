#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace torvane {

// An exercise that has reached its score line, named as its menus show it.
struct ExerciseResult {
    std::string_view family;    // code page 437: the family menu's title
    std::string_view exercise;  // code page 437: the exercise's option in that menu
    int errors = 0;
    int skippedPages = 0;
    // A name that never changes with the menus' wording: the family's
    // identifier and the option's number ("ortografia-3").
    std::string identifier{};
    int pages = 0;    // the exercise's pages, answered or skipped
    int seconds = 0;  // from its first page to its score line
    // Left before its score line (Ctrl-C, a signal, a lost terminal, the
    // page closed): `pages` are the pages seen, and the counts are so far.
    bool unfinished = false;
};

// Whoever keeps the results (main sets one when asked to): told of every
// exercise at its score line; returns false when the result could not be kept.
using ResultObserver = std::function<bool(const ExerciseResult&)>;

// The observer from now on; an empty one keeps nothing, as at program start.
void setResultObserver(ResultObserver observer);

// Names the exercise that a family menu runs, for as long as it runs, and
// notes when it began.
class RunningExercise {
public:
    RunningExercise(std::string_view family, std::string_view exercise, std::string identifier);
    ~RunningExercise();
    RunningExercise(const RunningExercise&) = delete;
    RunningExercise& operator=(const RunningExercise&) = delete;
};

// Tells the observer of the running exercise's score. True when the result
// could not be kept and the pupil is to be told: once, and again only after
// a later result has been kept.
[[nodiscard]] bool publishResult(int errors, int skippedPages, int pages);
// The running exercise has shown its page `page` (from 1).
void notePageSeen(int page);
// Tells the observer that the running exercise is being left before its
// score line, with the pages seen and the counts so far: once per run, and
// only when a page has been seen and no score has been told. Called on the
// program's own path (as the program leaves, or as the page is closed),
// never in a signal handler.
void publishUnfinished(int errors, int skippedPages);

// What the last line of the screen says when a result was not kept.
inline constexpr std::string_view resultNotKeptNotice = " No se ha podido guardar este resultado en el fichero. ";

}  // namespace torvane
