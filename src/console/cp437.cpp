#include "console/cp437.hpp"

namespace torvane {

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string cp437ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(c)));
    }
    return out;
}

std::string spanishUtf8(std::string_view cp437)
{
    const std::string_view smallAccented = "áéíóúüñ"_cp;
    constexpr std::string_view capitals = "ÁÉÍÓÚÜÑ";  // UTF-8, two bytes each
    const auto isCapital = [&](std::size_t at) {
        return at < cp437.size() && ((cp437[at] >= 'A' && cp437[at] <= 'Z') || cp437[at] == "Ñ"_cp[0]);
    };
    const auto isSmall = [&](std::size_t at) {
        return at < cp437.size() &&
               ((cp437[at] >= 'a' && cp437[at] <= 'z') || smallAccented.find(cp437[at]) != std::string_view::npos);
    };
    std::string out;
    out.reserve(cp437.size() * 2);
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        const std::size_t accented = smallAccented.find(cp437[i]);
        // Between capitals, or at the end of a word of two capitals or more
        // ("ESTá"); "Sí" and "Tú" keep their small letter, as written.
        const bool inCapitals = i > 0 && isCapital(i - 1) &&
                                (isCapital(i + 1) || (!isSmall(i + 1) && i > 1 && isCapital(i - 2)));
        if (accented != std::string_view::npos && inCapitals) {
            out += capitals.substr(2 * accented, 2);
        } else {
            appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(cp437[i])));
        }
    }
    return out;
}

std::string plainSpanish(std::string_view cp437)
{
    const std::size_t first = cp437.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return spanishUtf8(cp437.substr(first, cp437.find_last_not_of(' ') - first + 1));
}

}  // namespace torvane
