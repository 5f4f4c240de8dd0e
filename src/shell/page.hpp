#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/colour.hpp"
#include "console/cp437.hpp"
#include "console/fixed_string.hpp"
#include "console/screen.hpp"

namespace torvane {

enum class AnswerOutcome { correct, skipped };

// Where and how an answer is typed: the field's place and colours, the text
// that clears it before each attempt, and how many typed characters count.
struct AnswerField {
    Position place{};
    Colours colours{};
    std::string_view clearingText{};
    std::size_t capacity = 1;
};

// The value of a typed number: leading blanks, an optional sign, then decimal
// digits or "$" and hexadecimal digits, and nothing after them. Nothing when
// the text is not such a number or leaves the 32-bit range; otherwise the
// value as a signed 16-bit number.
[[nodiscard]] std::optional<std::int16_t> readNumber(std::string_view text);

// How an answer is judged right. By default the answer must be exactly the
// expected text (capitals, accents, blanks and length all count); some
// answers are numbers, and a few have more than one correct written form.
class AnswerJudge {
public:
    AnswerJudge(std::string_view expected);                                         // NOLINT: implicit, the common case
    AnswerJudge(const char* expected) : AnswerJudge(std::string_view(expected)) {}  // NOLINT: as above
    template <std::size_t N>
    AnswerJudge(const FixedString<N>& expected) : AnswerJudge(expected.view())  // NOLINT: as above
    {
    }

    // Right when the answer is exactly one of the forms.
    [[nodiscard]] static AnswerJudge anyOf(std::span<const std::string_view> forms);
    // Right when the answer is `expected`, or `otherForm` where that is not
    // empty: a content table's second accepted answer beside its first.
    [[nodiscard]] static AnswerJudge eitherOf(std::string_view expected, std::string_view otherForm);
    // Right when the answer reads (readNumber) as this value; a text that is
    // no number is always wrong, even where the value is 0.
    [[nodiscard]] static AnswerJudge number(std::int16_t value);

    [[nodiscard]] bool accepts(std::string_view answer) const;

private:
    AnswerJudge() = default;

    std::vector<std::string> forms_;
    std::optional<std::int16_t> number_;
};

// What "q" leaves unless an exercise says less, as the page in words names it.
inline constexpr std::string_view skippedPage = "página"_cp;

// What an answer loop does besides reading and judging.
struct AnswerOptions {
    // Drawn before every attempt, before the field is cleared: the labels and
    // prompts that are written anew each time (" RESPUESTA :" and the like).
    std::function<void()> beforeAttempt{};
    // Runs when the answer is "0"; the "0" is then judged like any answer.
    std::function<void()> help{};
    // Runs with the answer judged right, before askAnswer returns: for a page
    // whose later answers depend on which accepted form came first.
    std::function<void(std::string_view)> accepted{};
    // How long the low tone of a wrong answer sounds.
    int wrongToneMs = 50;
    // What the field is for, in the page's words ("Tu respuesta" unless an
    // exercise says more), in code page 437.
    std::string purpose{};
    // What "q" leaves, as the page in words names it: a feminine noun,
    // "página" unless only the item being asked is left ("analogía").
    std::string_view skipped = skippedPage;
};

// Asks one answer until it is right or "q". Each attempt draws
// `beforeAttempt`, clears the field with its clearing text and reads a line
// into it. A wrong answer counts one error and sounds the low tone; "q"
// counts one skipped page.
AnswerOutcome askAnswer(const AnswerField& field, const AnswerJudge& judge, const AnswerOptions& options = {});

// The low tone of a wrong answer: 100 Hz for `milliseconds` (50 unless an
// exercise says otherwise).
void soundWrongAnswer(int milliseconds = 50);

// The feedback texts that several exercises write.
namespace feedback {
inline constexpr std::string_view correct = " CORRECTO ";
inline constexpr std::string_view correctInList =
    "   * CORRECTO *     ";  // last answer of a word list or marked-letter page
inline constexpr std::string_view correctInText = "   * CORRECTO *   ";  // last correction of a text
inline constexpr Colours correctColours{blinkingRed, yellow};            // the yellow background shows brown
inline constexpr Colours completionColours{blinkingYellow, red};  // "   REALIZADO  CORRECTAMENTE   " and the like
}  // namespace feedback

// The frame and footer of an exercise page, on the current screen.
void drawPageFrame();
// The continue prompt; returns after "c" or "C" with a cleared screen.
void waitForContinue();
// The end-of-test prompt, in the same way; a notice, if any, stays on the
// last line until then.
void waitForEndOfTest(std::string_view notice = {});
// The score line of the exercise that has just ended; its page in words
// says it as scoreSentence does, the skips counted as what "q" leaves.
void showScore(std::string_view skipped = skippedPage);
// "Resultado: 2 errores y 1 página saltada.", in code page 437; `skipped`,
// what "q" leaves (AnswerOptions::skipped), takes an "s" in the plural.
[[nodiscard]] std::string scoreSentence(int errors, int skips, std::string_view skipped = skippedPage);
// The help an exercise writes after "AYUDA >> ", as its page in words says
// it: "Ayuda: primero."
void sayHelp(std::string_view answer);
// Sets both counters to 0, as every exercise does first.
void startExercise();

}  // namespace torvane
