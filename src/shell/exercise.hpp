#pragma once

// Everything an exercise is written with: the console, code page 437 texts,
// named colours, placed texts, the page frame, the answer loop and the run
// of an exercise.

#include <array>
#include <cstddef>
#include <functional>

#include "console/colour.hpp"
#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/fixed_string.hpp"
#include "shell/globals.hpp"
#include "shell/numbered.hpp"
#include "shell/page.hpp"

namespace torvane {

// Runs one exercise: both counters to 0, then pages 1 to `pageCount` in
// order with `waitForContinue` between them (never after the last), then the
// score and the end-of-test prompt. The score goes onto the screen as the
// last page left it, so an exercise whose score follows on its last page
// needs nothing more. `skipped` is what "q" leaves, as the score's words
// count it (AnswerOptions::skipped).
void runExercise(std::size_t pageCount, const std::function<void(std::size_t page)>& askPage,
                 std::string_view skipped = skippedPage);

// The same over a table of pages: `askPage` is called with each record.
template <class Pages, class AskPage>
requires requires(const Pages& pages)
{
    pages[0];
    std::size(pages);
}
void runExercise(const Pages& pages, AskPage&& askPage)
{
    runExercise(std::size(pages), [&](std::size_t page) { askPage(pages[page - 1]); });
}

}  // namespace torvane
