#include "ansi/input_decoder.hpp"

#include <algorithm>
#include <optional>

#include "console/cp437.hpp"

namespace torvane {

namespace {

// The program writes accented capitals as the small accented letters
// ("MAYúSCULAS", "OXíGENO"): code page 437 has no Á, Í, Ó or Ú. A capital
// typed with its accent therefore arrives as its small letter, marked as typed
// in capitals, and the line reader decides from the word it stands in whether
// it is the program's capital or a capital of its own. É and Ü too, although
// the code page has them, since no text of the program writes them; other
// capitals the code page lacks (À, Ê, Ï...) for the same reason. Ñ, Ç and
// the capitals the code page has stay as typed.
std::optional<std::uint8_t> smallLetterOfAccentedCapital(char32_t code)
{
    constexpr char32_t toSmall = 0x20;
    const bool latinCapital = code >= 0xC0 && code <= 0xDE && code != 0xD7;
    if (code == U'\u00C9' || code == U'\u00DC' || (latinCapital && !unicodeToCp437(code))) {
        return unicodeToCp437(code + toSmall);
    }
    return std::nullopt;
}

constexpr std::uint8_t escapeByte = 0x1B;

// The three byte classes of a CSI sequence: parameters, intermediates and the
// final byte that ends it. Anything else inside a sequence makes it malformed.
constexpr bool isParameterOrIntermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
constexpr bool isParameter(std::uint8_t byte) { return byte >= 0x30 && byte <= 0x3F; }
constexpr bool isFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

constexpr std::uint8_t functionKey(int number)
{
    if (number == 11) {
        return scan::f11;
    }
    if (number == 12) {
        return scan::f12;
    }
    return static_cast<std::uint8_t>(scan::f1 + number - 1);
}

// ESC [ n ~ as xterm, rxvt, screen and the Linux console send it.
struct TildeKey {
    int number;
    std::uint8_t scanCode;
};
// clang-format off
constexpr TildeKey tildeKeys[] = {
    {1,  scan::home},     {2,  scan::insert},    {3,  scan::del},       {4,  scan::end},
    {5,  scan::pageUp},   {6,  scan::pageDown},  {7,  scan::home},      {8,  scan::end},
    {11, functionKey(1)}, {12, functionKey(2)},  {13, functionKey(3)},  {14, functionKey(4)},
    {15, functionKey(5)}, {17, functionKey(6)},  {18, functionKey(7)},  {19, functionKey(8)},
    {20, functionKey(9)}, {21, functionKey(10)}, {23, functionKey(11)}, {24, functionKey(12)},
};
// clang-format on

// The final letters that CSI and SS3 share: ESC [ A and ESC O A are both Up.
constexpr std::optional<std::uint8_t> letterKey(std::uint8_t last)
{
    switch (last) {
    case 'A': return scan::up;
    case 'B': return scan::down;
    case 'C': return scan::right;
    case 'D': return scan::left;
    case 'H': return scan::home;
    case 'F': return scan::end;
    case 'P': return functionKey(1);
    case 'Q': return functionKey(2);
    case 'R': return functionKey(3);
    case 'S': return functionKey(4);
    default: return std::nullopt;
    }
}

// The numeric keypad in application mode (left on by an earlier program)
// sends ESC O and a letter; the pupil still means the digit or the sign.
constexpr std::optional<std::uint8_t> keypadKey(std::uint8_t last)
{
    constexpr std::string_view letters = "jklmnopqrstuvwxyX";
    constexpr std::string_view meaning = "*+,-./0123456789=";
    if (last == 'M') {
        return keys::enter;
    }
    const auto at = letters.find(static_cast<char>(last));
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(meaning[at]);
}

// Alt with a key of a PC keyboard gives no character and the scan code of
// that key (shifted or not): Alt-Q 16, Alt-A 30, Alt-1 120. None of them is
// an arrow's scan code.
struct AltRow {
    std::string_view keys;
    std::string_view shifted;
    std::uint8_t firstScanCode;
};
// clang-format off
constexpr AltRow altRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 120},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\",           "|",            0x2B},
    {"zxcvbnm,./",   "ZXCVBNM<>?",   0x2C},
    {" ",            " ",            0x39},
};
// clang-format on

constexpr std::uint8_t altScanCode(std::uint8_t byte)
{
    for (const AltRow& row : altRows) {
        for (const std::string_view keys : {row.keys, row.shifted}) {
            const auto at = keys.find(static_cast<char>(byte));
            if (at != std::string_view::npos) {
                return static_cast<std::uint8_t>(row.firstScanCode + at);
            }
        }
    }
    return 0;
}
static_assert(altScanCode('q') == 0x10 && altScanCode('M') == 0x32 && altScanCode('0') == 129);

constexpr bool isPrintable(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7E; }

// The bytes after ESC that open a control string: DCS, OSC, APC, PM and SOS.
constexpr bool opensControlString(std::uint8_t byte)
{
    return byte == 'P' || byte == ']' || byte == '_' || byte == '^' || byte == 'X';
}

Key altKey(std::uint8_t byte) { return Key::extended(altScanCode(byte)); }

}  // namespace

void InputDecoder::feed(std::string_view bytes, std::vector<Key>& out)
{
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        while (!step(byte, out)) {
        }
    }
}

bool InputDecoder::waitingForMore() const { return state_ != State::ground && state_ != State::utf8; }

void InputDecoder::flush(std::vector<Key>& out)
{
    // Raw bytes of a cut mouse report may hold another ESC, hence the loop;
    // each round consumes at least that ESC.
    while (waitingForMore()) {
        if (state_ == State::overlong || state_ == State::controlString || state_ == State::stringEscape) {
            // An introducer alone was Alt and that key; a string cut by the
            // silence is dropped with what came of it.
            if (state_ == State::controlString && !stringHasContent_) {
                out.push_back(altKey(static_cast<std::uint8_t>(sequence_[0])));
            }
            reset();
            return;
        }
        // ESC O or ESC [ and nothing after them before the wait ended: Alt-O
        // or Alt-[, not the Esc that would erase a typed answer.
        if ((state_ == State::ss3 || state_ == State::csi) && sequenceLength_ == 1) {
            const auto introducer = static_cast<std::uint8_t>(sequence_[0]);
            reset();
            out.push_back(altKey(introducer));
            return;
        }
        const auto rest = sequence_;
        const std::size_t length = sequenceLength_;
        reset();
        out.push_back(Key::character(keys::escape));
        feed(std::string_view(rest.data(), length), out);
    }
}

bool InputDecoder::step(std::uint8_t byte, std::vector<Key>& out)
{
    switch (state_) {
    case State::ground: ground(byte, out); return true;
    case State::escape:
        if (byte == '[' || byte == 'O') {
            keep(byte);
            state_ = byte == '[' ? State::csi : State::ss3;
            return true;
        }
        if (opensControlString(byte)) {
            keep(byte);
            state_ = State::controlString;
            return true;
        }
        // ESC and a printable key before the wait ended: Alt and that key.
        if (isPrintable(byte)) {
            out.push_back(altKey(byte));
            reset();
            return true;
        }
        // ESC and a control byte: Esc typed, then that key.
        out.push_back(Key::character(keys::escape));
        reset();
        return false;
    case State::csi:
        if (byte == '[' && sequenceLength_ == 1) {
            keep(byte);
            state_ = State::linuxFunction;
            return true;
        }
        if (isParameterOrIntermediate(byte)) {
            keep(byte);
            return true;
        }
        if (isFinal(byte)) {
            if (byte == 'M' && sequenceLength_ == 1) {
                keep(byte);
                state_ = State::mouse;
                return true;
            }
            finishCsi(byte, out);
            reset();
            return true;
        }
        reset();
        return false;
    case State::ss3:
        if (isParameter(byte)) {
            keep(byte);
            return true;
        }
        if (isFinal(byte)) {
            finishSs3(byte, out);
            reset();
            return true;
        }
        reset();
        return false;
    case State::linuxFunction:
        if (byte >= 'A' && byte <= 'E') {
            out.push_back(Key::extended(functionKey(byte - 'A' + 1)));
            reset();
            return true;
        }
        if (isFinal(byte)) {
            reset();
            return true;
        }
        reset();
        return false;
    case State::mouse:
        // Button, column and row, one raw byte each, whatever their value.
        keep(byte);
        if (sequenceLength_ == 5) {
            reset();
        }
        return true;
    case State::overlong:
        if (isParameterOrIntermediate(byte)) {
            return true;
        }
        reset();
        return isFinal(byte);
    case State::controlString:
    case State::stringEscape: return continueControlString(byte);
    case State::utf8: return continueUtf8(byte, out);
    }
    return true;
}

// A control string ends with ST (ESC and a backslash), with BEL (as xterm ends
// OSC replies), or is cancelled by CAN or SUB. Its bytes are never stored.
bool InputDecoder::continueControlString(std::uint8_t byte)
{
    constexpr std::uint8_t bel = 0x07;
    constexpr std::uint8_t cancel = 0x18;
    constexpr std::uint8_t substitute = 0x1A;
    stringHasContent_ = true;
    if (state_ == State::stringEscape) {
        reset();
        // ESC and anything but a backslash ends the string and starts anew.
        if (byte != '\\') {
            state_ = State::escape;
            return false;
        }
        return true;
    }
    if (byte == escapeByte) {
        state_ = State::stringEscape;
    } else if (byte == bel || byte == cancel || byte == substitute) {
        reset();
    }
    return true;
}

void InputDecoder::ground(std::uint8_t byte, std::vector<Key>& out)
{
    const bool afterCarriageReturn = lastWasCarriageReturn_;
    lastWasCarriageReturn_ = false;
    if (byte >= 0x20 && byte <= 0x7E) {
        out.push_back(Key::character(byte));
    } else if (byte == '\r') {
        out.push_back(Key::character(keys::enter));
        lastWasCarriageReturn_ = true;
    } else if (byte == '\n') {
        if (!afterCarriageReturn) {
            out.push_back(Key::character(keys::enter));
        }
    } else if (byte == 0x7F || byte == 0x08) {
        out.push_back(Key::character(keys::backspace));
    } else if (byte == 0x03) {
        out.push_back(Key::breakRequest());
    } else if (byte == escapeByte) {
        state_ = State::escape;
    } else if (byte >= 0x80) {
        startUtf8(byte);
    } else if (byte != 0) {
        out.push_back(Key::character(byte));
    }
}

void InputDecoder::startUtf8(std::uint8_t lead)
{
    // The ranges of the second byte rule out overlong forms, surrogates and
    // code points above U+10FFFF; bytes that cannot lead are dropped.
    nextLow_ = 0x80;
    nextHigh_ = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        codePoint_ = lead & 0x1Fu;
        utf8Remaining_ = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        codePoint_ = lead & 0x0Fu;
        utf8Remaining_ = 2;
        if (lead == 0xE0) {
            nextLow_ = 0xA0;
        } else if (lead == 0xED) {
            nextHigh_ = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        codePoint_ = lead & 0x07u;
        utf8Remaining_ = 3;
        if (lead == 0xF0) {
            nextLow_ = 0x90;
        } else if (lead == 0xF4) {
            nextHigh_ = 0x8F;
        }
    } else {
        return;
    }
    state_ = State::utf8;
}

bool InputDecoder::continueUtf8(std::uint8_t byte, std::vector<Key>& out)
{
    if (byte < nextLow_ || byte > nextHigh_) {
        // The character is cut short; the byte that cut it is a key of its own.
        reset();
        return false;
    }
    codePoint_ = (codePoint_ << 6) | (byte & 0x3Fu);
    nextLow_ = 0x80;
    nextHigh_ = 0xBF;
    if (--utf8Remaining_ == 0) {
        if (const auto small = smallLetterOfAccentedCapital(codePoint_)) {
            out.push_back(Key::typedAccentedCapital(*small));
        } else if (const auto cp437 = unicodeToCp437(codePoint_); cp437 && *cp437 >= 0x80) {
            out.push_back(Key::character(*cp437));
        }
        reset();
    }
    return true;
}

void InputDecoder::keep(std::uint8_t byte)
{
    if (sequenceLength_ == maxSequenceBytes) {
        state_ = State::overlong;
        return;
    }
    sequence_[sequenceLength_++] = static_cast<char>(byte);
}

void InputDecoder::finishCsi(std::uint8_t last, std::vector<Key>& out) const
{
    // Private markers (mouse and terminal reports) and intermediates never
    // belong to a key; the first parameter names the key, the rest are
    // modifiers (ESC [ 1 ; 5 A is Ctrl-Up, still Up here).
    const std::string_view parameters = sequence().substr(1);
    if (parameters.find_first_not_of("0123456789;:") != std::string_view::npos) {
        return;
    }
    int first = -1;
    for (const char c : parameters) {
        if (c < '0' || c > '9') {
            break;
        }
        first = first < 0 ? c - '0' : std::min(first * 10 + (c - '0'), 1000);
    }
    if (last == '~') {
        for (const TildeKey& key : tildeKeys) {
            if (key.number == first) {
                out.push_back(Key::extended(key.scanCode));
                return;
            }
        }
        return;
    }
    // A cursor position report (ESC [ row ; column R) is not F3 unless on row 1
    // and in a column that is also a modifier (2 to 16), where the two cannot
    // be told apart; the program never asks for one.
    if (first != -1 && first != 1) {
        return;
    }
    if (const auto separator = parameters.find(';'); separator != std::string_view::npos) {
        int modifier = 0;
        for (const char c : parameters.substr(separator + 1)) {
            if (c < '0' || c > '9') {
                break;
            }
            modifier = std::min(modifier * 10 + (c - '0'), 1000);
        }
        if (modifier > 16) {
            return;
        }
    }
    if (const auto scanCode = letterKey(last)) {
        out.push_back(Key::extended(*scanCode));
    }
}

void InputDecoder::finishSs3(std::uint8_t last, std::vector<Key>& out) const
{
    if (const auto scanCode = letterKey(last)) {
        out.push_back(Key::extended(*scanCode));
    } else if (const auto character = keypadKey(last)) {
        out.push_back(Key::character(*character));
    }
}

std::string_view InputDecoder::sequence() const { return {sequence_.data(), sequenceLength_}; }

void InputDecoder::reset()
{
    state_ = State::ground;
    sequenceLength_ = 0;
    codePoint_ = 0;
    utf8Remaining_ = 0;
    stringHasContent_ = false;
}

}  // namespace torvane
