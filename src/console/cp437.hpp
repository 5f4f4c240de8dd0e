#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvane {

// Code page 437 is the program's own character set: every text on the grid,
// every content table and every typed answer is held in it. The terminal
// speaks UTF-8, so this table is the one place where the two meet.
// clang-format off
inline constexpr std::array<char32_t, 256> cp437ToUnicodeTable = {
    // 0x00-0x0F: blank, then the glyphs the PC shows for control bytes
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    // 0x10-0x1F: arrows and marks
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    // 0x20-0x7E: ASCII as it stands
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    // 0x70-0x7F: the last ASCII row; 0x7F is the house glyph
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    // 0x80-0x8F: Ç ü é â ä à å ç ê ë è ï î ì Ä Å
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    // 0x90-0x9F: É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    // 0xA0-0xAF: á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « »
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 0xB0-0xBF: shades, then single and double box lines
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    // 0xC0-0xCF: box lines
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    // 0xD0-0xDF: box lines, then full, lower, left, right and upper blocks
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 0xE0-0xEF: Greek letters and mathematical signs
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    // 0xF0-0xFF: mathematical signs; 0xFF, the no-break space, is shown as a blank
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U' ',
};
// clang-format on

[[nodiscard]] constexpr char32_t cp437ToUnicode(std::uint8_t byte) { return cp437ToUnicodeTable[byte]; }

// The code page 437 byte of a character typed or written in Unicode. ASCII
// stands for itself (control bytes included); above it only the upper half of
// the code page is searched, so a typed smiley never becomes a control byte.
[[nodiscard]] constexpr std::optional<std::uint8_t> unicodeToCp437(char32_t code)
{
    if (code < 0x80) {
        return static_cast<std::uint8_t>(code);
    }
    if (code == U'\u00A0') {
        return std::uint8_t{0xFF};
    }
    for (std::size_t byte = 0x80; byte < 0xFF; ++byte) {
        if (cp437ToUnicodeTable[byte] == code) {
            return static_cast<std::uint8_t>(byte);
        }
    }
    return std::nullopt;
}

// Letters of the code page: ASCII's and the accented ones of Latin-1 it holds.
[[nodiscard]] constexpr bool isCapitalLetter(std::uint8_t byte)
{
    const char32_t code = cp437ToUnicode(byte);
    return (code >= U'A' && code <= U'Z') || (byte >= 0x80 && code >= 0xC0 && code <= 0xDE && code != 0xD7);
}
[[nodiscard]] constexpr bool isSmallLetter(std::uint8_t byte)
{
    const char32_t code = cp437ToUnicode(byte);
    return (code >= U'a' && code <= U'z') || (byte >= 0x80 && code >= 0xDF && code <= 0xFF && code != 0xF7);
}

// What a line holds for a capital that the code page cannot write (Á, Í, Ó,
// Ú typed as capital letters): a byte that no text of the program holds, so
// that such an answer matches no key.
inline constexpr std::uint8_t unwritableCapital = 0x00;

// The capital of a small accented letter as a line holds it: the code page's
// own where it has one (É, Ü), else unwritableCapital.
[[nodiscard]] constexpr std::uint8_t capitalOf(std::uint8_t smallLetter)
{
    return unicodeToCp437(cp437ToUnicode(smallLetter) - 0x20).value_or(unwritableCapital);
}

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t code);

// The UTF-8 form of a code page 437 text, for tests and messages.
[[nodiscard]] std::string cp437ToUtf8(std::string_view text);

// The UTF-8 form of a text as Spanish writes it: the small accented letters
// with which the screen writes capitals, for want of them in the code page,
// turned into capitals ("EJERCICIOS ORTOGRáFICOS" becomes "EJERCICIOS
// ORTOGRÁFICOS"), for what is read rather than drawn.
[[nodiscard]] std::string spanishUtf8(std::string_view cp437);

// A menu's text in plain Spanish: blanks around it left out, capitals as
// spanishUtf8 writes them; UTF-8.
[[nodiscard]] std::string plainSpanish(std::string_view cp437);

namespace detail {

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&text)[N])  // NOLINT: implicit by design
    {
        for (std::size_t i = 0; i < N; ++i) {
            bytes[i] = text[i];
        }
    }
};

template <std::size_t N>
struct Cp437Literal {
    char bytes[N]{};
    std::size_t length = 0;
};

// Decodes UTF-8 at compile time. A malformed sequence or a character that code
// page 437 lacks reaches the throw, which makes the literal a compile error.
template <std::size_t N>
consteval Cp437Literal<N> toCp437(const Utf8Literal<N>& in)
{
    Cp437Literal<N> out;
    std::size_t i = 0;
    while (i + 1 < N) {  // the last byte is the literal's terminating zero
        const auto lead = static_cast<unsigned char>(in.bytes[i]);
        char32_t code = 0;
        std::size_t extra = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07;
            extra = 3;
        } else {
            throw "malformed UTF-8 in a text literal";
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(in.bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                throw "malformed UTF-8 in a text literal";
            }
            code = (code << 6) | (next & 0x3F);
        }
        const auto byte = unicodeToCp437(code);
        if (!byte) {
            throw "character outside code page 437 in a text literal";
        }
        out.bytes[out.length++] = static_cast<char>(*byte);
        i += extra + 1;
    }
    return out;
}

template <Utf8Literal S>
struct Cp437Storage {
    static constexpr Cp437Literal value = toCp437(S);
};

}  // namespace detail

// "séptimo"_cp is the code page 437 form of a UTF-8 source literal, made at
// compile time.
template <detail::Utf8Literal S>
consteval std::string_view operator""_cp()
{
    return {detail::Cp437Storage<S>::value.bytes, detail::Cp437Storage<S>::value.length};
}

}  // namespace torvane
