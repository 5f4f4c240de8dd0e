#include "shell/exercise.hpp"

#include "console/program_exit.hpp"
#include "shell/results.hpp"

namespace torvane {

void runExercise(std::size_t pageCount, const std::function<void(std::size_t page)>& askPage, std::string_view skipped)
{
    startExercise();
    try {
        for (std::size_t page = 1; page <= pageCount; ++page) {
            notePageSeen(static_cast<int>(page));
            askPage(page);
            if (page < pageCount) {
                waitForContinue();
            }
        }
    } catch (const ProgramExit&) {
        // Ctrl-C, a signal or a lost terminal in the middle: the run is kept
        // as unfinished, with the pages seen so far, as the program leaves.
        publishUnfinished(errorCount, pageSkipCount);
        throw;
    }
    showScore(skipped);
    // Kept at the score line, so a Ctrl-C at the end-of-test prompt loses nothing.
    const bool notKept = publishResult(errorCount, pageSkipCount, static_cast<int>(pageCount));
    waitForEndOfTest(notKept ? resultNotKeptNotice : std::string_view{});
}

}  // namespace torvane
