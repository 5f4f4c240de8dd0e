#pragma once

#include <gtest/gtest.h>

#include <string>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace torvane::testing {

// A word that the check skips, with the reason: one that a version of the
// dictionary judges otherwise than the content does (a symbol, a form the RAE
// accepts that the dictionary lacks, a surname it lists). Dictionaries learn
// and drop words from one version to the next, so a listed word may be known
// or unknown to the one at hand.
struct DictionaryException {
    std::string_view word;  // UTF-8
    std::string_view reason;
};

// The words of code page 437 texts, in order: their runs of letters (the
// Spanish accented letters included), without blanks, punctuation, dots or
// digits. A word written in capitals (two or more, and no small letter a to z,
// as "PáJARO", "DIVISIóN" or "ARITMÉTICA") is given in small letters, so the
// dictionary judges the word and not its capitals; other words keep theirs,
// so that names stay names. A letter or word in single quotes ('a', 'M') is a
// name given to a person or a thing, and no word.
[[nodiscard]] std::vector<std::string> wordsOf(std::string_view text);
[[nodiscard]] std::vector<std::string> wordsOf(std::initializer_list<std::string_view> texts);

// Adds the words of a text to a list.
void appendWordsOf(std::vector<std::string>& words, std::string_view text);

// Words as the views that the dictionary checks take.
[[nodiscard]] std::vector<std::string_view> viewsOf(const std::vector<std::string>& words);

// Every word (code page 437, as the tables hold it) is in the Spanish
// dictionary, except those listed, which are skipped. A listed word that is
// not among the words fails, so the list stays true to the content.
[[nodiscard]] ::testing::AssertionResult dictionaryKnowsAll(const std::vector<std::string_view>& words,
                                                            const std::vector<DictionaryException>& exceptions = {});

// Every word is unknown to the Spanish dictionary, except those listed; the
// same rules hold for the list.
[[nodiscard]] ::testing::AssertionResult dictionaryRejectsAll(const std::vector<std::string_view>& words,
                                                              const std::vector<DictionaryException>& exceptions = {});

}  // namespace torvane::testing
