#include "console/utf8.hpp"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace torvane {

namespace {

// Decodes one UTF-8 character at text[at]; its length, or 0 when the bytes
// there are no well-formed character (overlong forms and surrogates included).
std::size_t utf8Length(std::string_view text, std::size_t at, char32_t& code)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if ((lead & 0xE0U) == 0xC0U) {
        length = 2;
        code = lead & 0x1FU;
        minimum = 0x80;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3;
        code = lead & 0x0FU;
        minimum = 0x800;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4;
        code = lead & 0x07U;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0U) != 0x80U) {
            return 0;
        }
        code = (code << 6) | (next & 0x3FU);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}


// Unicode's format characters (category Cf) and the line and paragraph
// separators: invisible, yet able to reorder or hide what is printed around
// them (a right-to-left override turns "gpj.exe" round).
bool isInvisibleFormatting(char32_t code)
{
    struct Range {
        char32_t first;
        char32_t last;
    };
    constexpr Range ranges[] = {
        {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
        {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},
        {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
        {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    };
    for (const Range& range : ranges) {
        if (code >= range.first && code <= range.last) {
            return true;
        }
    }
    return false;
}

struct CodeRange {
    char32_t first;
    char32_t last;
};

bool inRanges(char32_t code, const CodeRange* begin, const CodeRange* end)
{
    for (const CodeRange* range = begin; range != end; ++range) {
        if (code >= range->first && code <= range->last) {
            return true;
        }
    }
    return false;
}

// Unicode's East Asian Wide and Fullwidth characters, in broad blocks, and
// the emoji a terminal draws two cells wide.
constexpr CodeRange wideRanges[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x2E80, 0x303E},
    {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},
    {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004},
    {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251}, {0x1F300, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD},
    {0x30000, 0x3FFFD},
};
// Combining marks, drawn on the character before them.
constexpr CodeRange combiningRanges[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x20D0, 0x20FF}, {0x302A, 0x302F}, {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
};

std::size_t cellsOf(char32_t code)
{
    if (inRanges(code, std::begin(combiningRanges), std::end(combiningRanges))) {
        return 0;
    }
    return inRanges(code, std::begin(wideRanges), std::end(wideRanges)) ? 2 : 1;
}

}  // namespace

std::size_t terminalCells(std::string_view text)
{
    std::size_t cells = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const std::size_t length = utf8Length(text, i, code);
        cells += length == 0 ? 1 : cellsOf(code);
        i += length == 0 ? 1 : length;
    }
    return cells;
}

std::string_view cellsPrefix(std::string_view text, std::size_t cells)
{
    std::size_t used = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const std::size_t length = utf8Length(text, i, code);
        const std::size_t width = length == 0 ? 1 : cellsOf(code);
        if (used + width > cells) {
            return text.substr(0, i);
        }
        used += width;
        i += length == 0 ? 1 : length;
    }
    return text;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const std::size_t length = utf8Length(text, i, code);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string printable(std::string_view text)
{
    std::string out;
    assignPrintable(out, text);
    return out;
}

void assignPrintable(std::string& out, std::string_view text)
{
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Printable ASCII, most of any text, as it is: 8 bytes at a time
        // while none of them is below a blank or from DEL on, then byte by byte.
        std::size_t plain = i;
        for (std::uint64_t word = 0; plain + 8 <= text.size(); plain += 8) {
            std::memcpy(&word, text.data() + plain, 8);
            if (((word | (word - 0x2020202020202020ULL) | (word + 0x0101010101010101ULL)) & 0x8080808080808080ULL) != 0) {
                break;
            }
        }
        while (plain < text.size() && text[plain] >= 0x20 && text[plain] < 0x7F) {
            ++plain;
        }
        if (plain > i) {
            out.append(text.substr(i, plain - i));
            i = plain;
            continue;
        }
        char32_t code = 0;
        const std::size_t length = utf8Length(text, i, code);
        const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F) || isInvisibleFormatting(code);
        if (length == 0 || control) {
            out += '?';
            i += length == 0 ? 1 : length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
}

std::string collapsedBlanks(std::string_view text)
{
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) {
            out += ' ';
        }
        blank = false;
        out += c;
    }
    return out;
}

}  // namespace torvane
