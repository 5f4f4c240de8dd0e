#include "content/dictionary_check.hpp"

#include <algorithm>
#include <set>
#include <string>

#include "console/cp437.hpp"
#include "content/hunspell.hpp"
#include "support/placed_words.hpp"

namespace torvane::testing {

namespace {

::testing::AssertionResult judge(const std::vector<std::string_view>& words,
                                 const std::vector<DictionaryException>& exceptions, bool shouldBeKnown)
{
    std::vector<std::string> utf8;
    utf8.reserve(words.size());
    for (const std::string_view word : words) {
        utf8.push_back(cp437ToUtf8(word));
    }
    const SpellCheck check = checkSpanishSpelling(utf8);
    if (!check.error.empty()) {
        return ::testing::AssertionFailure() << check.error;
    }
    const std::set<std::string> rejected(check.rejected.begin(), check.rejected.end());
    std::set<std::string> excepted;
    for (const DictionaryException& exception : exceptions) {
        excepted.emplace(exception.word);
    }

    std::vector<std::string> wrong;
    for (const std::string& word : utf8) {
        const bool known = !rejected.contains(word);
        if (known != shouldBeKnown && !excepted.contains(word)) {
            wrong.push_back(word);
        }
    }
    // A listed word is skipped whatever this dictionary says of it (another
    // version may say otherwise); one that is not among the words is a slip
    // in the list.
    std::vector<std::string> stale;
    for (const DictionaryException& exception : exceptions) {
        const std::string word(exception.word);
        if (std::find(utf8.begin(), utf8.end(), word) == utf8.end()) {
            stale.push_back(word);
        }
    }
    if (wrong.empty() && stale.empty()) {
        return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure();
    if (!wrong.empty()) {
        failure << (shouldBeKnown ? "the dictionary does not know:" : "the dictionary knows these misspellings:");
        for (const std::string& word : wrong) {
            failure << ' ' << word;
        }
        failure << '\n';
    }
    if (!stale.empty()) {
        failure << "exceptions not among the words:";
        for (const std::string& word : stale) {
            failure << ' ' << word;
        }
        failure << '\n';
    }
    return failure;
}

}  // namespace

std::vector<std::string> wordsOf(std::string_view text)
{
    std::vector<std::string> words;
    for (const PlacedWord& placed : placedWordsOf(text)) {
        const std::size_t end = placed.offset + placed.text.size();
        // A letter in single quotes names a person or a thing ('a', 'M'): no word.
        if (placed.offset > 0 && text[placed.offset - 1] == '\'' && end < text.size() && text[end] == '\'') {
            continue;
        }
        bool hasSmallLetter = false;
        int capitals = 0;
        for (const char c : placed.text) {
            hasSmallLetter = hasSmallLetter || (c >= 'a' && c <= 'z');
            capitals += smallLetter(c) != c ? 1 : 0;
        }
        words.push_back(!hasSmallLetter && capitals >= 2 ? lowerCase(placed.text) : std::string(placed.text));
    }
    return words;
}

std::vector<std::string> wordsOf(std::initializer_list<std::string_view> texts)
{
    std::vector<std::string> words;
    for (const std::string_view text : texts) {
        for (std::string& word : wordsOf(text)) {
            words.push_back(std::move(word));
        }
    }
    return words;
}

void appendWordsOf(std::vector<std::string>& words, std::string_view text)
{
    for (std::string& word : wordsOf(text)) {
        words.push_back(std::move(word));
    }
}

std::vector<std::string_view> viewsOf(const std::vector<std::string>& words) { return {words.begin(), words.end()}; }

::testing::AssertionResult dictionaryKnowsAll(const std::vector<std::string_view>& words,
                                              const std::vector<DictionaryException>& exceptions)
{
    return judge(words, exceptions, true);
}

::testing::AssertionResult dictionaryRejectsAll(const std::vector<std::string_view>& words,
                                                const std::vector<DictionaryException>& exceptions)
{
    return judge(words, exceptions, false);
}

}  // namespace torvane::testing
