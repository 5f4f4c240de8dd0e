#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/fixed_string.hpp"
#include "console/screen.hpp"
#include "shell/page.hpp"

namespace torvane {

// ---------------------------------------------------------------------------
// The marked-letter page: places of a text drawn on the screen are picked out
// one at a time; for each the pupil types one letter on the prompt, and the
// right letter then takes the place, in white on blue. Each exercise that
// uses it gives its places, the letter expected at each and the marker that
// picks each out before it is asked.

using MarkedLetter = FixedString<1>;

namespace marked_letter {
inline constexpr std::size_t answerCapacity = 2;  // typed characters that count
inline constexpr Position promptPlace{30, 20};
inline constexpr std::string_view prompt = " LETRA CORRECTA : ? ";
inline constexpr Position typingPlace{48, 20};  // the prompt's question mark
}  // namespace marked_letter

// Asks the places in order, each until its letter is right or "q"; `skipped`
// at once on "q", which leaves the current mark standing and the later places
// unmarked. After the last right letter the page's feedback replaces the
// prompt. The three tables hold one entry per place.
// The text the places stand in, its lines as drawn from `first`: the page in
// words says these lines (a gap, "_", as "hueco") and each place by its
// number and the word around it. The lines of a passage are said as one;
// otherwise each is a phrase of its own.
struct MarkedText {
    Position first{};
    std::vector<std::string> lines;
    bool passage = false;
};
AnswerOutcome askMarkedLetterPage(std::span<const Position> places, std::span<const MarkedLetter> letters,
                                  std::span<const MarkedLetter> markers, MarkedText text = {});

// ---------------------------------------------------------------------------
// Accents 2: a passage written without its accents; ten vowels are picked
// out, and the pupil writes each as it should stand, with or without accent.

inline constexpr std::size_t accents2PageCount = 3;
inline constexpr std::size_t accents2ItemCount = 10;
inline constexpr std::size_t accents2MaxLines = 9;
inline constexpr std::size_t accents2LineWidth = 52;

// One page: the passage, drawn from column 15, row 10 (a page of seven lines
// leaves its last two empty), and for each picked-out vowel, in reading
// order, its place, the vowel as the passage shows it and as it is written.
struct Accents2Page {
    std::array<std::string_view, accents2MaxLines> passage;
    std::array<Position, accents2ItemCount> accents2Places;
    std::array<MarkedLetter, accents2ItemCount> accents2Shown;
    std::array<MarkedLetter, accents2ItemCount> accents2Letters;
};

extern const std::array<Accents2Page, accents2PageCount> accents2Pages;

// The exercise, as the spelling menu runs it.
void runAccents2();
// Clears the screen; draws the frame, the instruction box and the rectangle.
void drawAccents2Heading();

}  // namespace torvane
