#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace torvane {

enum class AnswerOutcome { correct, skipped };

// Where and how an answer is typed: the field's place and colours, the text
// that clears it before each attempt, and how many typed characters count.
struct AnswerField {
    int column = 1;
    int row = 1;
    int foreground = 14;
    int background = 0;
    std::string_view clearingText;
    std::size_t capacity = 1;
};

// A text written before every attempt, such as " RESPUESTA :".
struct AnswerLabel {
    int column = 1;
    int row = 1;
    int foreground = 14;
    int background = 0;
    std::string_view text;
};

// The feedback texts that several exercises write.
namespace feedback {
inline constexpr std::string_view correct = " CORRECTO ";
inline constexpr int correctForeground = 132;     // blinking red
inline constexpr int correctBackground = 14;      // shown brown
inline constexpr int completionForeground = 142;  // blinking yellow
inline constexpr int completionBackground = 4;    // red
}  // namespace feedback

// The frame and footer of an exercise page, on the current screen.
void drawPageFrame();
// The continue prompt; returns after "c" or "C" with a cleared screen.
void waitForContinue();
// The end-of-test prompt, in the same way.
void waitForEndOfTest();
// The score line of the exercise that has just ended.
void showScore();
// Sets both counters to 0, as every exercise does first.
void startExercise();

// Asks one answer until it is `expected` or "q". A wrong answer counts one
// error and sounds the low tone; "q" counts one skipped page. With `help`,
// an answer of "0" runs it first (and still counts as wrong).
AnswerOutcome askAnswer(const AnswerField& field, std::string_view expected,
                        const std::optional<AnswerLabel>& label = std::nullopt,
                        const std::function<void()>& help = nullptr);

// The low tone of a wrong answer: 100 Hz for 50 ms.
void soundWrongAnswer();

}  // namespace torvane
