#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// What one line of a page says, in the page's own order.
enum class ThoughtKind {
    heading,  // the page's name
    text,     // a text the page writes: an instruction, an item, a word
    option,   // one option of a menu, with its key
    field,    // where an answer is typed: its purpose, then what is typed
    outcome,  // what an answer did: right, wrong, the page skipped
    score,    // the score of an exercise, as a sentence
};

// One thought: its kind and its words, in code page 437 with only printable
// characters (no frame, block or shade); a field holds what is typed so far.
struct Thought {
    ThoughtKind kind = ThoughtKind::text;
    std::string words;
    std::string typed;

    friend bool operator==(const Thought&, const Thought&) = default;
};

// The page in words: made by the program where it draws, never read back
// from the grid. A new page (a cleared screen) starts a new list.
struct PageWords {
    long page = 0;
    std::vector<Thought> thoughts;
    // The thought where the pupil acts: the highlighted option of a menu;
    // -1 for the last thought (a field, or the prompt of a key).
    int focus = -1;

    friend bool operator==(const PageWords&, const PageWords&) = default;
};

// The words a written text says: frames, blocks, shades and control glyphs
// dropped, the Enter key drawn as "<RETURN>" named "Intro", runs of blanks
// made one, blanks at the ends cut. Empty when nothing is left with a letter
// or a digit in it.
[[nodiscard]] std::string wordsOf(std::string_view text);
// A text with the Enter key, drawn as "<RETURN>" or "< Return>", named as a
// Spanish keyboard names it: "Intro".
[[nodiscard]] std::string withKeysNamed(std::string_view text);

}  // namespace torvane
