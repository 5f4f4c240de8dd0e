#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace torvane {

// UTF-8 text measured and cut in characters, not bytes: on a terminal each of
// the program's characters takes one cell.

[[nodiscard]] constexpr bool startsUtf8Character(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
}

[[nodiscard]] constexpr std::size_t utf8Characters(std::string_view text)
{
    std::size_t count = 0;
    for (const char byte : text) {
        count += startsUtf8Character(byte) ? 1 : 0;
    }
    return count;
}

// The text's first `characters` characters, never a character cut in two.
[[nodiscard]] constexpr std::string_view utf8Prefix(std::string_view text, std::size_t characters)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (startsUtf8Character(text[i]) && ++seen > characters) {
            return text.substr(0, i);
        }
    }
    return text;
}

// The cells a text from outside takes on a terminal (UTF-8, as printable
// gives it): two for each wide character (CJK ideographs, Hangul, full-width
// forms, emoji), none for a combining mark, one for any other. Every report
// line fitted to a width is measured by it.
[[nodiscard]] std::size_t terminalCells(std::string_view text);
// The text's longest start that takes at most `cells` cells, never a
// character cut in two.
[[nodiscard]] std::string_view cellsPrefix(std::string_view text, std::size_t cells);

// Whether the bytes are well-formed UTF-8 (no overlong form, no surrogate).
[[nodiscard]] bool isValidUtf8(std::string_view text);

// Text from outside (an argument, a file name, a results file's field) made
// fit to print on a terminal: valid UTF-8 with every control character, every
// invisible formatting character (bidirectional overrides among them) and
// every byte that is not UTF-8 shown as "?".
[[nodiscard]] std::string printable(std::string_view text);
// The same into `out`, whose room is kept: a reader that makes every line's
// fields printable allocates nothing once its strings have grown. `text`
// is never a view of `out`.
void assignPrintable(std::string& out, std::string_view text);

// A name as it is kept: without the blanks around it, and a single blank
// wherever several were typed ("  ana   garcía " is "ana garcía").
[[nodiscard]] std::string collapsedBlanks(std::string_view text);

}  // namespace torvane
