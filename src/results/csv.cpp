#include "results/csv.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

#include "console/cp437.hpp"

namespace torvane {

namespace {

// What a spreadsheet takes for the start of a formula.
constexpr std::string_view formulaStarts = "=+-@\t\r";

// A text a spreadsheet would read as a formula, or that csvText would take
// an apostrophe from (see csvField).
bool needsGuard(std::string_view text)
{
    const std::size_t first = text.find_first_not_of('\'');
    return first != std::string_view::npos && formulaStarts.find(text[first]) != std::string_view::npos;
}

// Windows-1252's bytes 0x80 to 0x9F (0 where it has none); above them it is Latin-1.
constexpr char32_t windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// The bytes of `word` that are `byte`, each as its top bit.
constexpr std::uint64_t bytesEqual(std::uint64_t word, char byte)
{
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(byte));
    return ~(((x & low7) + low7) | x | low7);
}

// A line without quotes, as the program writes most lines: each field is
// the line's own text between two separators, found 8 bytes at a time when
// there is one separator. False, with the fields left half made, at a quote.
bool splitUnquoted(std::string_view line, std::string_view separators, std::vector<std::string_view>& fields)
{
    if (separators.size() != 1) {
        if (line.find('"') != std::string_view::npos) {
            return false;
        }
        std::size_t start = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (separators.find(line[i]) != std::string_view::npos) {
                fields.push_back(line.substr(start, i - start));
                start = i + 1;
            }
        }
        fields.push_back(line.substr(start));
        return true;
    }
    const char separator = separators.front();
    std::size_t start = 0;
    std::size_t at = 0;
    for (; at + 8 <= line.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, line.data() + at, 8);
        if constexpr (std::endian::native == std::endian::big) {
            word = __builtin_bswap64(word);  // the line's first byte the lowest
        }
        if (bytesEqual(word, '"') != 0) {
            return false;
        }
        for (std::uint64_t found = bytesEqual(word, separator); found != 0; found &= found - 1) {
            const std::size_t end = at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
            fields.push_back(line.substr(start, end - start));
            start = end + 1;
        }
    }
    for (; at < line.size(); ++at) {
        if (line[at] == '"') {
            return false;
        }
        if (line[at] == separator) {
            fields.push_back(line.substr(start, at - start));
            start = at + 1;
        }
    }
    fields.push_back(line.substr(start));
    return true;
}

}  // namespace

bool startsAFormula(std::string_view text)
{
    return !text.empty() && formulaStarts.find(text.front()) != std::string_view::npos;
}

std::string csvField(std::string_view text)
{
    const bool guarded = needsGuard(text);
    if (!guarded && text.find_first_of(",;\t\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string out = guarded ? "\"'" : "\"";
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

std::string_view csvText(std::string_view field)
{
    if (!field.empty() && field.front() == '\'' && needsGuard(field.substr(1))) {
        field.remove_prefix(1);
    }
    return field;
}

bool csvFields(std::string_view line, std::vector<std::string_view>& fields, std::string& texts,
               std::string_view separators)
{
    fields.clear();
    const auto isSeparator = [&](char c) {
        return separators.size() == 1 ? c == separators.front() : separators.find(c) != std::string_view::npos;
    };
    if (splitUnquoted(line, separators, fields)) {
        return true;
    }
    fields.clear();
    // The fields' texts one after the other, in room for the whole line:
    // a field's text is never longer than the line, so the room never moves
    // and the views made into it stay valid. Text is taken in runs up to the
    // next quote or separator.
    texts.clear();
    texts.reserve(line.size());
    std::size_t start = 0;  // of the field being read, in texts
    const auto endField = [&] {
        fields.emplace_back(texts.data() + start, texts.size() - start);
        start = texts.size();
    };
    bool quoted = false;
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (quoted) {
            const std::size_t quote = line.find('"', i);
            if (quote == std::string_view::npos) {
                texts.append(line.substr(i));
                break;
            }
            texts.append(line.substr(i, quote - i));
            if (quote + 1 < line.size() && line[quote + 1] == '"') {
                texts += '"';
                i = quote + 2;
            } else {
                quoted = false;
                i = quote + 1;
            }
        } else if (c == '"' && texts.size() == start) {
            quoted = true;
            ++i;
        } else if (isSeparator(c)) {
            endField();
            ++i;
        } else {
            std::size_t end = i + 1;
            while (end < line.size() && line[end] != '"' && !isSeparator(line[end])) {
                ++end;
            }
            texts.append(line.substr(i, end - i));
            i = end;
        }
    }
    endField();
    return !quoted;
}

std::string windows1252ToUtf8(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t code = byte < 0x80 ? byte : byte < 0xA0 ? windows1252High[byte - 0x80] : byte;
        appendUtf8(out, code == 0 ? U'?' : code);
    }
    return out;
}

}  // namespace torvane
