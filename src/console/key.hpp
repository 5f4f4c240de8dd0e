#pragma once

#include <cstdint>

namespace torvane {

// Key codes as the console hands them to the program.
namespace keys {
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t escape = 27;
inline constexpr std::uint8_t bell = 7;
}  // namespace keys

// Scan codes of the keys that have no character, as a PC keyboard reports them:
// the console returns 0 and then one of these.
namespace scan {
inline constexpr std::uint8_t up = 'H';
inline constexpr std::uint8_t down = 'P';
inline constexpr std::uint8_t left = 'K';
inline constexpr std::uint8_t right = 'M';
inline constexpr std::uint8_t home = 'G';
inline constexpr std::uint8_t end = 'O';
inline constexpr std::uint8_t pageUp = 'I';
inline constexpr std::uint8_t pageDown = 'Q';
inline constexpr std::uint8_t insert = 'R';
inline constexpr std::uint8_t del = 'S';
inline constexpr std::uint8_t f1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
}  // namespace scan

enum class KeyKind : std::uint8_t {
    character,     // code is a code page 437 byte (control bytes included)
    extended,      // code is a scan code
    breakRequest,  // Ctrl-C
    endOfInput,    // the keyboard is gone: stdin closed, terminal hung up
};

struct Key {
    KeyKind kind = KeyKind::character;
    std::uint8_t code = 0;
    // A capital typed with its accent (Á, É, Í, Ó, Ú, Ü...), which the program
    // writes as its small accented letter: code is that small letter, the form
    // it echoes in. Only the line it is typed in tells whether it stands for
    // the program's capital (inside a word in capitals) or for a capital
    // letter of its own.
    bool accentedCapital = false;

    static constexpr Key character(std::uint8_t code) { return {KeyKind::character, code}; }
    static constexpr Key typedAccentedCapital(std::uint8_t smallLetter)
    {
        return {KeyKind::character, smallLetter, true};
    }
    static constexpr Key extended(std::uint8_t scanCode) { return {KeyKind::extended, scanCode}; }
    static constexpr Key breakRequest() { return {KeyKind::breakRequest, 0}; }
    static constexpr Key endOfInput() { return {KeyKind::endOfInput, 0}; }

    friend constexpr bool operator==(const Key&, const Key&) = default;
};

}  // namespace torvane
