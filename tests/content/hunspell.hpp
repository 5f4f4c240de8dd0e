#pragma once

#include <string>
#include <vector>

namespace torvane::testing {

// What the Spanish (Spain) dictionary of hunspell made of a list of words.
struct SpellCheck {
    std::vector<std::string> rejected;  // the words it does not know, in the order given
    std::string error;                  // why the check could not run; empty when it ran
};

// Runs hunspell over single UTF-8 words (letters only, no blanks or
// punctuation, which hunspell would split). The program and the dictionary
// are looked for in fixed places only, and neither the environment nor a
// personal word list takes part, so the answer depends on the installed
// dictionary alone. A missing program or dictionary gives an error that
// says how to install them.
[[nodiscard]] SpellCheck checkSpanishSpelling(const std::vector<std::string>& words);

}  // namespace torvane::testing
