#pragma once

// The question page, the same for every exercise made of it (measures,
// dates): a question of up to four lines from row 10, a page each, and the
// answer row " RESPUESTA :" at row 18.

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string_view>

#include "support/scripted_terminal.hpp"
#include "operational/measures.hpp"
#include "support/exercise_steps.hpp"

namespace torvane::testing::question_page {

// The label in black on light grey and its field holding `field` (UTF-8) in
// red, the label's own blanks after it.
inline void expectAnswerRow(const Screen& shown, std::string_view field)
{
    EXPECT_EQ(shown.text(27, 18, 12), " RESPUESTA :");
    EXPECT_TRUE(cellsHave(shown, 27, 18, 12, black, lightGrey));
    EXPECT_EQ(shown.text(39, 18, 14), padded(field, 14));
    EXPECT_TRUE(cellsHave(shown, 39, 18, 10, red, lightGrey)) << "the field";
    EXPECT_TRUE(cellsHave(shown, 49, 18, 4, black, lightGrey)) << "the label's own blanks";
}

// The right answers of questions `from` to `to` (from 1), each on its own
// page, with "c" after each page but the exercise's last.
inline void answerQuestions(ScriptedTerminal& terminal, std::span<const QuestionItem> items, std::size_t from,
                            std::size_t to)
{
    for (std::size_t k = from; k <= to; ++k) {
        terminal.typeLine(items[k - 1].answer.view());
        if (k < items.size()) {
            terminal.type("c");
        }
    }
}

}  // namespace torvane::testing::question_page
