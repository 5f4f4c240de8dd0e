#include "shell/exercise.hpp"

#include "shell/results.hpp"

namespace torvane {

void runExercise(std::size_t pageCount, const std::function<void(std::size_t page)>& askPage)
{
    startExercise();
    for (std::size_t page = 1; page <= pageCount; ++page) {
        askPage(page);
        if (page < pageCount) {
            waitForContinue();
        }
    }
    showScore();
    // Kept at the score line, so a Ctrl-C at the end-of-test prompt loses nothing.
    const bool notKept = publishResult(errorCount, pageSkipCount, static_cast<int>(pageCount));
    waitForEndOfTest(notKept ? resultNotKeptNotice : std::string_view{});
}

}  // namespace torvane
