#include "console/words.hpp"

#include "console/cp437.hpp"

namespace torvane {

namespace {

// Letters, digits, punctuation and the code page's accented letters and
// Spanish signs (128 to 175); the lines, blocks and shades (176 to 223),
// the Greek and mathematical signs after them and the glyphs below 32 say
// nothing to a reader.
bool says(std::uint8_t byte) { return (byte >= 32 && byte < 127) || (byte >= 128 && byte <= 175); }

// The Enter key as the pages draw it, between angle brackets that a screen
// reader drops or spells, and its name on a Spanish keyboard.
struct KeyName {
    std::string_view drawn;
    std::string_view said;
};
constexpr KeyName keyNames[] = {
    {"<RETURN>", "Intro"},
    {"< Return>", "Intro"},
};

}  // namespace

std::string withKeysNamed(std::string_view text)
{
    std::string named(text);
    for (const KeyName& key : keyNames) {
        for (std::size_t at = named.find(key.drawn); at != std::string::npos; at = named.find(key.drawn, at)) {
            named.replace(at, key.drawn.size(), key.said);
            at += key.said.size();
        }
    }
    return named;
}

std::string wordsOf(std::string_view text)
{
    std::string words;
    bool meaningful = false;
    for (const char c : withKeysNamed(text)) {
        auto byte = static_cast<std::uint8_t>(c);
        if (!says(byte)) {
            byte = ' ';
        }
        if (byte == ' ' && (words.empty() || words.back() == ' ')) {
            continue;
        }
        meaningful = meaningful || (byte >= '0' && byte <= '9') || isCapitalLetter(byte) || isSmallLetter(byte);
        words += static_cast<char>(byte);
    }
    while (!words.empty() && words.back() == ' ') {
        words.pop_back();
    }
    return meaningful ? words : std::string();
}

}  // namespace torvane
