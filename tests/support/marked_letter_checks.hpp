#pragma once

// What the marked-letter page shows under its text, the same for every
// exercise made of it (accents in a passage, missing letters): the prompt,
// written again before every attempt, and the feedback over the bottom edge
// of the rectangle, columns 30 to 49 of row 20.

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing::marked_letter {

inline constexpr std::string_view prompt = " LETRA CORRECTA : ? ";
inline constexpr std::string_view correctInList = "   * CORRECTO *     ";

// The prompt in black on light grey, typing on its question mark.
inline void expectPrompt(const Screen& shown)
{
    EXPECT_EQ(shown.text(30, 20, 20), prompt);
    EXPECT_TRUE(cellsHave(shown, 30, 20, 20, black, lightGrey));
    EXPECT_EQ(shown.cursor, (Position{48, 20}));
}

// The feedback after the last letter, blinking red on brown.
inline void expectFeedback(const Screen& shown)
{
    EXPECT_EQ(shown.text(30, 20, 20), correctInList);
    EXPECT_TRUE(cellsHave(shown, 30, 20, 20, red, brown, true));
}

// Every page of an exercise made of the marked-letter page, answered right
// with a snapshot as each opens and one as each ends: each opens with its
// heading, its text with the first place marked, and the prompt, and ends
// with every place filled and the feedback. `expectText(shown, page,
// answered, marked)` checks the exercise's own text: the first `answered`
// places filled and, when `marked`, the next one marked.
template <class Pages, class ExpectHeading, class ExpectText>
void expectEveryPageOpensAndEndsFilled(const std::vector<Screen>& snapshots, const Pages& pages,
                                       std::size_t placesPerPage, ExpectHeading expectHeading, ExpectText expectText)
{
    ASSERT_EQ(snapshots.size(), 2 * std::size(pages));
    for (std::size_t p = 0; p < std::size(pages); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const Screen& opening = snapshots[2 * p];
        expectHeading(opening);
        expectText(opening, pages[p], 0, true);
        expectPrompt(opening);
        const Screen& done = snapshots[2 * p + 1];
        expectText(done, pages[p], placesPerPage, false);
        expectFeedback(done);
    }
}

}  // namespace torvane::testing::marked_letter
