#include "results/spanish_order.hpp"

#include <cstdint>

#include "console/utf8.hpp"

namespace torvane {

namespace {

// A letter with a mark, as UTF-8: its letter, its mark (1 acute, 2 grave,
// 3 circumflex, 4 diaeresis, 5 tilde, 6 cedilla) and whether it is a capital.
// "ñ" is no "n" with a mark: it is a letter of its own, after "n".
struct Marked {
    std::string_view text;
    char letter;
    std::uint8_t mark;
    bool capital;
};
constexpr Marked marked[] = {
    {"á", 'a', 1, false}, {"à", 'a', 2, false}, {"â", 'a', 3, false}, {"ä", 'a', 4, false}, {"ã", 'a', 5, false},
    {"Á", 'a', 1, true},  {"À", 'a', 2, true},  {"Â", 'a', 3, true},  {"Ä", 'a', 4, true},  {"Ã", 'a', 5, true},
    {"é", 'e', 1, false}, {"è", 'e', 2, false}, {"ê", 'e', 3, false}, {"ë", 'e', 4, false},
    {"É", 'e', 1, true},  {"È", 'e', 2, true},  {"Ê", 'e', 3, true},  {"Ë", 'e', 4, true},
    {"í", 'i', 1, false}, {"ì", 'i', 2, false}, {"î", 'i', 3, false}, {"ï", 'i', 4, false},
    {"Í", 'i', 1, true},  {"Ì", 'i', 2, true},  {"Î", 'i', 3, true},  {"Ï", 'i', 4, true},
    {"ó", 'o', 1, false}, {"ò", 'o', 2, false}, {"ô", 'o', 3, false}, {"ö", 'o', 4, false}, {"õ", 'o', 5, false},
    {"Ó", 'o', 1, true},  {"Ò", 'o', 2, true},  {"Ô", 'o', 3, true},  {"Ö", 'o', 4, true},  {"Õ", 'o', 5, true},
    {"ú", 'u', 1, false}, {"ù", 'u', 2, false}, {"û", 'u', 3, false}, {"ü", 'u', 4, false},
    {"Ú", 'u', 1, true},  {"Ù", 'u', 2, true},  {"Û", 'u', 3, true},  {"Ü", 'u', 4, true},
    {"ç", 'c', 6, false}, {"Ç", 'c', 6, true},
    {"ñ", '~', 0, false}, {"Ñ", '~', 0, true},  // '~': "ñ", between "n" and "o" (see below)
};

// A letter's place among the letters: a to n, then ñ, then o to z.
char letterWeight(char letter)  // 'a'..'z', or '~' for "ñ"
{
    if (letter == '~') {
        return static_cast<char>(0x20 + ('n' - 'a') + 1);
    }
    return static_cast<char>(0x20 + (letter - 'a') + (letter > 'n' ? 1 : 0));
}

}  // namespace

std::string spanishKey(std::string_view name)
{
    // Three levels, each byte above 0 so that a 0 ends a level: the letters
    // alone, then their marks, then their case; then the name's own bytes.
    std::string letters;
    std::string marks;
    std::string cases;
    for (std::size_t i = 0; i < name.size();) {
        const char c = name[i];
        std::size_t length = 1;
        if (c >= 'a' && c <= 'z') {
            letters += letterWeight(c);
            marks += '\x01';
            cases += '\x01';
        } else if (c >= 'A' && c <= 'Z') {
            letters += letterWeight(static_cast<char>(c - 'A' + 'a'));
            marks += '\x01';
            cases += '\x02';
        } else if (c >= '0' && c <= '9') {
            letters += static_cast<char>(0x10 + (c - '0'));
            marks += '\x01';
            cases += '\x01';
        } else if (c == ' ') {
            letters += '\x01';
        } else if (static_cast<unsigned char>(c) < 0x80) {
            // Other signs: after blanks, before digits, in their own order.
            letters += '\x02';
            letters += c == 0 ? '\x01' : c;
        } else {
            const Marked* found = nullptr;
            for (const Marked& m : marked) {
                if (name.substr(i, m.text.size()) == m.text) {
                    found = &m;
                    break;
                }
            }
            if (found != nullptr) {
                letters += letterWeight(found->letter);
                marks += static_cast<char>(0x01 + found->mark);
                cases += found->capital ? '\x02' : '\x01';
                length = found->text.size();
            } else {
                // Any other character: after every letter, by its bytes.
                while (i + length < name.size() && !startsUtf8Character(name[i + length])) {
                    ++length;
                }
                letters += '\x7F';
                letters += name.substr(i, length);
            }
        }
        i += length;
    }
    std::string key = letters;
    key += '\0';
    key += marks;
    key += '\0';
    key += cases;
    key += '\0';
    key += name;
    return key;
}

bool spanishBefore(std::string_view a, std::string_view b)
{
    return spanishKey(a) < spanishKey(b);
}

}  // namespace torvane
