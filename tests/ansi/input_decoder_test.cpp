/*
 * Checks how InputDecoder turns the raw bytes of a terminal into keys, from plain letters through
 * escape sequences to UTF-8 text. Most of the work is a table of inputs and expected keys, run
 * twice: once with each burst fed whole and once a byte at a time, so a new row has to hold for
 * both. In both runs a flush after the burst plays the part of a silence on the line, which
 * settles whatever the decoder still holds back. The tests after the table drive feed and flush by
 * hand where the state between two calls matters, or go through a whole word and the upper half of
 * the code page. Decoders and key lists are made afresh for each input, so no case depends on
 * another.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.hpp"
#include "ansi/input_decoder.hpp"
#include "support/key_printing.hpp"

namespace torvane {

namespace {

using Keys = std::vector<Key>;

// Short forms that keep the table readable: ch takes a character's byte in code page 437, ext the
// scan code of a key that has no character.
Key ch(std::uint8_t code) { return Key::character(code); }
Key ext(std::uint8_t scanCode) { return Key::extended(scanCode); }

// One character key per byte of a code page 437 text.
Keys text(std::string_view cp437)
{
    Keys keys;
    for (const char c : cp437) {
        // Where char is signed, a letter above 0x7F is negative: ñ, byte 0xA4, is held as -92. The
        // cast gives back 0xA4, the code the decoder is expected to deliver.
        keys.push_back(ch(static_cast<std::uint8_t>(c)));
    }
    return keys;
}

// The keys of accented capitals: their small letters, marked as typed in capitals.
Keys capitals(std::string_view smallLetters)
{
    Keys keys;
    for (const char c : smallLetters) {
        // The key carries the small letter's byte and a mark, not a byte of its own for the
        // capital: É is expected as 0x82, which is é, typed as a capital.
        keys.push_back(Key::typedAccentedCapital(static_cast<std::uint8_t>(c)));
    }
    return keys;
}

// Joins runs of keys for words that mix plain and marked letters: OXÍGENO is text("OX") +
// capitals("í"_cp) + text("GENO"), 2 + 1 + 4 = 7 keys. The left side is taken by value, so the
// caller's list stays as it was and a list may even be added to itself.
Keys operator+(Keys a, const Keys& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Esc, Enter and Backspace are character keys, whereas the arrows, Home and End below are extended
// keys known by their scan codes.
const Key esc = ch(keys::escape);
const Key enter = ch(keys::enter);
const Key backspace = ch(keys::backspace);
const Key up = ext(scan::up);
const Key down = ext(scan::down);
const Key right = ext(scan::right);
const Key left = ext(scan::left);
const Key home = ext(scan::home);
const Key end = ext(scan::end);
// F1 to F10 have scan codes in a row, but F11 and F12 do not follow on: F10 is 68, as the table's
// scan code row confirms, so F1 + 10 would give 69 for F11, whose code is 133. Hence the two cases
// of their own; n is meant to be 1 to 12.
Key f(int n) { return ext(n == 11 ? scan::f11 : n == 12 ? scan::f12 : static_cast<std::uint8_t>(scan::f1 + n - 1)); }

// Alt and a key: no character, the PC keyboard's scan code of that key.
Key alt(std::uint8_t scanCode) { return ext(scanCode); }

// Feeds each burst in one call and flushes after it, collecting the keys of both in one list. One
// decoder serves both bursts, so anything wrongly left over from the first would show up in the
// keys of the second.
Keys decode(std::string_view input, std::string_view afterSilence = {})
{
    InputDecoder decoder;
    Keys keys;
    // Without an afterSilence the second round feeds nothing and flushes again, so such a row also
    // shows that a second flush adds no key.
    for (const std::string_view burst : {input, afterSilence}) {
        decoder.feed(burst, keys);
        decoder.flush(keys);
    }
    return keys;
}

// The same two bursts as in decode, but with a feed for each byte, so that every sequence and
// every UTF-8 character is cut at all its inner boundaries. The flush still comes only after the
// whole burst: a flush between bytes would turn the ESC of an arrow into a lone Esc.
Keys decodeByteByByte(std::string_view input, std::string_view afterSilence = {})
{
    InputDecoder decoder;
    Keys keys;
    for (const std::string_view burst : {input, afterSilence}) {
        for (const char c : burst) {
            // The view points at the loop's own copy of the byte, which is gone after this round,
            // so the decoder has to keep what it needs of an unfinished sequence by itself.
            decoder.feed(std::string_view(&c, 1), keys);
        }
        decoder.flush(keys);
    }
    return keys;
}

// One row of the table. Rows without afterSilence leave it empty, and both test bodies below
// compare the complete list of keys, so a missing key, an extra one or a wrong order fails.
struct DecoderCase {
    // Becomes part of the test's name once its punctuation is replaced by underscores, so two
    // names must differ in more than punctuation: GoogleTest does not accept duplicates.
    const char* name;
    // A view can hold a NUL, but only if the length is given, as in the NUL row with its 3 bytes;
    // from a bare literal it would end before the NUL. Some literals are split in two because a
    // hex escape takes every hex digit that follows: "\x1b" "bc" is ESC, b, c, while "\x1bbc"
    // would be one escape.
    std::string_view input;
    Keys expected;  // after the input and the flush that follows a silence (and afterSilence, and its flush)
    std::string_view afterSilence = {};
};

// GoogleTest finds this by its argument's type and uses it to show the parameter. Printed as a
// std::string, the input comes out quoted, with its control bytes escaped, instead of reaching the
// terminal that shows the test log.
void PrintTo(const DecoderCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.input)); }

// clang-format off
const DecoderCase kTestCase[] = {
    // Plain keys and control bytes.
    {"letters and digits",          "aZ0~ ",                 text("aZ0~ ")},
    {"carriage return is Enter",    "\r",                    {enter}},
    {"line feed is Enter",          "\n",                    {enter}},
    {"CRLF is one Enter",           "\r\n",                  {enter}},
    {"CR CR LF LF",                 "\r\r\n\n",              {enter, enter, enter}},
    {"LF after a key after CR",     "\ra\n",                 {enter, ch('a'), enter}},
    {"DEL is Backspace",            "\x7F",                  {backspace}},
    {"Ctrl-H is Backspace",         "\x08",                  {backspace}},
    {"Ctrl-C is a break request",   "a\x03" "b",             {ch('a'), Key::breakRequest(), ch('b')}},
    {"other control bytes stay",    "\x01\x09\x1F",          {ch(1), ch(9), ch(31)}},
    {"NUL is dropped",              std::string_view("a\0b", 3), {ch('a'), ch('b')}},

    // Esc on its own, Esc and then a key, and Alt with a key (Esc joined by
    // it before the wait ends): a key without a character.
    {"lone Esc",                    "\x1b",                  {esc}},
    {"Esc, a pause, then a letter", "\x1b",                  {esc, ch('x')}, "x"},
    {"Esc, a pause, then H",        "\x1b",                  {esc, ch('H')}, "H"},
    {"Alt-x",                       "\x1bx",                 {alt(0x2D)}},
    {"Alt-H is no arrow",           "\x1bH",                 {alt(0x23)}},
    {"Alt-q, Alt-Q, Alt-1, Alt-!",  "\x1bq\x1bQ\x1b" "1\x1b!", {alt(0x10), alt(0x10), alt(120), alt(120)}},
    {"Alt-O",                       "\x1bO",                 {alt(0x18)}},
    {"Alt-P",                       "\x1bP",                 {alt(0x19)}},
    {"Alt-backslash",               "\x1b\\",                {alt(0x2B)}},
    {"Alt-letter between letters",  "a\x1b" "bc",            {ch('a'), alt(0x30), ch('c')}},
    {"Esc Esc",                     "\x1b\x1b",              {esc, esc}},
    {"Esc then Enter",              "\x1b\r",                {esc, enter}},
    {"Esc then a UTF-8 letter",     "\x1b\xC3\xB1",          {esc, ch(0xA4)}},
    {"Alt-[ (Esc [ then silence)",  "\x1b[",                 {alt(0x1A)}},
    {"unfinished CSI then silence", "\x1b[1;5",              {esc, ch('['), ch('1'), ch(';'), ch('5')}},

    // Arrows in both forms, with and without modifiers.
    {"CSI arrows",                  "\x1b[A\x1b[B\x1b[C\x1b[D", {up, down, right, left}},
    {"SS3 arrows",                  "\x1bOA\x1bOB\x1bOC\x1bOD", {up, down, right, left}},
    {"Ctrl-Up",                     "\x1b[1;5A",             {up}},
    {"Shift-Alt-Left",              "\x1b[1;4D",             {left}},
    {"SS3 with a modifier",         "\x1bO5C",               {right}},
    {"arrows between letters",      "a\x1b[Ab",              {ch('a'), up, ch('b')}},

    // The other keys of a PC keyboard.
    {"Home and End, CSI",           "\x1b[H\x1b[F",          {home, end}},
    {"Home and End, SS3",           "\x1bOH\x1bOF",          {home, end}},
    {"Home and End, tilde",         "\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {home, end, home, end}},
    {"Insert Delete PgUp PgDn",     "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
                                                            {ext(scan::insert), ext(scan::del), ext(scan::pageUp), ext(scan::pageDown)}},
    {"Ctrl-Delete",                 "\x1b[3;5~",             {ext(scan::del)}},
    {"F1-F4, SS3",                  "\x1bOP\x1bOQ\x1bOR\x1bOS", {f(1), f(2), f(3), f(4)}},
    {"F1-F4, tilde",                "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {f(1), f(2), f(3), f(4)}},
    {"Shift-F1",                    "\x1b[1;2P",             {f(1)}},
    {"F1-F5, Linux console",        "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {f(1), f(2), f(3), f(4), f(5)}},
    {"F5-F12",                      "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
                                                            {f(5), f(6), f(7), f(8), f(9), f(10), f(11), f(12)}},
    {"F-key scan codes",            "\x1b[21~\x1b[23~\x1b[24~", {ext(68), ext(133), ext(134)}},
    {"keypad in application mode",  "\x1bOp\x1bOy\x1bOk\x1bOM", {ch('0'), ch('9'), ch('+'), enter}},

    // Sequences that are no key are swallowed whole.
    {"unknown CSI",                 "a\x1b[99~b",            {ch('a'), ch('b')}},
    {"unknown CSI letter",          "\x1b[Za",               {ch('a')}},
    {"focus in and out",            "\x1b[I\x1b[Oa",         {ch('a')}},
    {"SGR mouse report",            "\x1b[<0;12;7Ma\x1b[<0;12;7m", {ch('a')}},
    {"old-style mouse report",      "\x1b[M !!a",            {ch('a')}},
    {"mouse report, raw bytes",     "\x1b[M\x1b\xC3\x7F" "a", {ch('a')}},
    {"cursor position report",      "\x1b[24;80Ra",          {ch('a')}},
    {"cursor report on row 1",      "\x1b[1;40Ra",           {ch('a')}},
    {"device attributes report",    "\x1b[?62;22ca",         {ch('a')}},
    {"unknown SS3",                 "\x1bOZa",               {ch('a')}},
    {"intermediate byte",           "\x1b[1 qa",             {ch('a')}},
    {"secondary device attributes", "\x1b[>41;351;0ca",      {ch('a')}},

    // Control strings a terminal sends unasked are swallowed whole, however they end.
    {"OSC colour reply, ST",        "\x1b]11;rgb:0000/0000/0000\x1b\\a", {ch('a')}},
    {"OSC reply, BEL",              "\x1b]10;rgb:ffff/ffff/ffff\x07" "a", {ch('a')}},
    {"DCS reply",                   "\x1bP1$r0;1m\x1b\\a",  {ch('a')}},
    {"DCS capability reply",        "\x1bP1+r524742=31\x1b\\a", {ch('a')}},
    {"APC reply",                   "\x1b_Gi=1;OK\x1b\\a",  {ch('a')}},
    {"PM and SOS",                  "\x1b^hi\x1b\\\x1bXyo\x1b\\a", {ch('a')}},
    {"string cancelled by CAN",     "\x1b]2;x\x18" "a",      {ch('a')}},
    {"string cut by a sequence",    "\x1b]2;x\x1b[Aa",       {up, ch('a')}},
    {"string cut by the silence",   "\x1b]11;rgb:00",        {ch('a')}, "a"},
    {"unending string, then keys",  "\x1bPqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq", {ch('h'), ch('i')}, "hi"},

    // Malformed and over-long sequences are dropped; the key after them survives.
    {"CSI cut by a new one",        "\x1b[1;\x1b[A",         {up}},
    {"CSI cut by Enter",            "\x1b[12\r",             {enter}},
    {"CSI cut by Ctrl-C",           "\x1b[1\x03",            {Key::breakRequest()}},
    {"CSI cut by a UTF-8 letter",   "\x1b[\xC3\xA9",         {ch(0x82)}},
    {"SS3 cut by Enter",            "\x1bO\r",               {enter}},
    {"over-long CSI",               "\x1b[" "1111111111111111111111111111111111111111111111111111;1A" "a", {ch('a')}},
    {"over-long CSI cut",           "\x1b[" "1111111111111111111111111111111111111111111111111111\x1b[B", {down}},
    {"over-long CSI then silence",  "\x1b[" "1111111111111111111111111111111111111111111111111111", {}},

    // UTF-8: the code page 437 letters arrive as their byte.
    {"Spanish vowels",              "áéíóú",                 text("áéíóú"_cp)},
    {"u with diaeresis, enye",      "üñÑ",                   text("üñÑ"_cp)},
    {"Spanish signs",               "¿¡ºª",                  text("¿¡ºª"_cp)},
    {"a whole word",                "séptimo",               text("séptimo"_cp)},
    {"box line and Greek letter",   "─π",                    text("─π"_cp)},
    {"no-break space",              "\xC2\xA0",              {ch(0xFF)}},
    {"euro sign ignored",           "a€b",                   text("ab")},
    {"emoji ignored",               "a\xF0\x9F\x98\x80" "b", text("ab")},
    // Accented capitals as the program writes them: small accented letters,
    // marked as typed in capitals for the line reader to settle.
    {"capitals with their accents", "ÁÉÍÓÚÜ",                capitals("áéíóúü"_cp)},
    {"a capital word",              "OXÍGENO",               text("OX") + capitals("í"_cp) + text("GENO")},
    {"other capitals without a glyph", "ÀÊÏ",                capitals("àêï"_cp)},
    {"small accented letters",      "áéü",                   text("áéü"_cp)},
    {"capitals the code page has",  "ÑÇÄÖ",                  text("ÑÇÄÖ"_cp)},
    {"smiley is not a control",     "\xE2\x98\xBA" "a",      text("a")},
    {"house sign is not DEL",       "\xE2\x8C\x82" "a",      text("a")},
    {"C1 control ignored",          "\xC2\x9B" "A",          text("A")},

    // Invalid UTF-8 is dropped without the valid byte after it.
    {"stray continuation",          "\xA1" "a",              text("a")},
    {"lead then ASCII",             "\xC3" "a",              text("a")},
    {"lead then lead",              "\xC3\xC3\xB1",          {ch(0xA4)}},
    {"three-byte cut short",        "\xE2\x82" "a",          text("a")},
    {"cut short by Esc",            "\xC3\x1b[A",            {up}},
    {"cut short by CR",             "\xE2\r",                {enter}},
    {"overlong two bytes",          "\xC0\xAF\xC1\xBF" "a",  text("a")},
    {"overlong 3-byte e acute",     "\xE0\x83\xA9" "a",      text("a")},
    {"overlong 4-byte e acute",     "\xF0\x80\x83\xA9" "a",  text("a")},
    {"surrogate",                   "\xED\xA0\x80" "a",      text("a")},
    {"above U+10FFFF",              "\xF4\x90\x80\x80\xF5\x80" "a", text("a")},
    {"bytes that never lead",       "\xFE\xFF" "a",          text("a")},
    {"8-bit CSI is no sequence",    "\x9B" "A",              text("A")},
    {"cut at the end",              "a\xC3",                 text("a")},
};
// clang-format on

class DecoderTable : public ::testing::TestWithParam<DecoderCase> {};

TEST_P(DecoderTable, DecodesWhole)
{
    EXPECT_EQ(decode(GetParam().input, GetParam().afterSilence), GetParam().expected);
}

// A read may end anywhere, even inside a sequence or a character.
TEST_P(DecoderTable, DecodesTheSameByteByByte)
{
    EXPECT_EQ(decodeByteByByte(GetParam().input, GetParam().afterSilence), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(InputDecoder, DecoderTable, ::testing::ValuesIn(kTestCase),
                         [](const ::testing::TestParamInfo<DecoderCase>& param) {
                             // A parameterised test's name may hold only ASCII letters, digits and
                             // underscores. Each other character becomes one underscore: "Home and
                             // End, CSI" gives Home_and_End__CSI, with two in a row for the comma
                             // and the space.
                             std::string name = param.param.name;
                             for (char& c : name) {
                                 const bool alphanumeric =
                                     (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
                                 c = alphanumeric ? c : '_';
                             }
                             return name;
                         });

// Asks for waitingForMore after the feed and before the flush. It holds while an escape sequence
// or control string is open, even an over-long one that will yield no key, and ends with the final
// byte or with an Enter that cuts the sequence. Half a UTF-8 character does not count as waiting,
// although its bytes are kept for the next feed, as JoinsPiecesAcrossFeeds shows with 0xC3 and
// 0xB1.
TEST(InputDecoder, WaitsOnlyInsideEscapeSequences)
{
    struct Case {
        std::string_view input;
        bool waiting;
    };
    const Case cases[] = {
        {"\x1b", true},
        {"\x1b[", true},
        {"\x1b[1;5", true},
        {"\x1bO", true},
        {"\x1b[[", true},
        {"\x1b[M ", true},
        {"\x1b[A", false},
        {"\x1bx", false},
        {"\x1b]11;rgb:0", true},
        {"\x1b]11;rgb:0\x07", false},
        {"a", false},
        {"\xC3", false},
        {"\xF0\x9F", false},
        {"\x1b[1\r", false},
        {"\x1b["
         "1111111111111111111111111111111111111111111111111111",
         true},
    };
    for (const Case& c : cases) {
        InputDecoder decoder;
        Keys keys;
        decoder.feed(c.input, keys);
        EXPECT_EQ(decoder.waitingForMore(), c.waiting) << ::testing::PrintToString(std::string(c.input));
        decoder.flush(keys);
        // Whatever was open, a flush closes it; the inputs that were not waiting must stay so too.
        EXPECT_FALSE(decoder.waitingForMore());
    }
}

TEST(InputDecoder, LoneEscWaitsForTheFlush)
{
    InputDecoder decoder;
    Keys keys;
    decoder.feed("\x1b", keys);
    // ESC may be the start of a sequence, so no key may come out until the flush says that nothing
    // followed it.
    EXPECT_TRUE(keys.empty());
    decoder.flush(keys);
    EXPECT_EQ(keys, Keys{esc});
    decoder.flush(keys);
    EXPECT_EQ(keys, Keys{esc}) << "a second flush has nothing left";
}

TEST(InputDecoder, JoinsPiecesAcrossFeeds)
{
    InputDecoder decoder;
    Keys keys;
    // The cuts fall inside an arrow's sequence, inside ñ, between CR and LF, and twice around the
    // box line's three bytes. No flush comes between them, so the pieces must join: ESC [ 1;5 A is
    // Up, C3 B1 is 0xA4, and E2 94 80 is 0xC4. The LF gives no second Enter, because the decoder
    // remembers the CR from the feed before.
    decoder.feed("\x1b[1", keys);
    decoder.feed(";5", keys);
    decoder.feed("A\xC3", keys);
    decoder.feed("\xB1\r", keys);
    decoder.feed("\n\xE2\x94", keys);
    decoder.feed("\x80", keys);
    EXPECT_EQ(keys, (Keys{up, ch(0xA4), enter, ch(0xC4)}));
}

// After a flush the decoder starts afresh: a later '[' is a typed key.
TEST(InputDecoder, FlushEndsTheSequence)
{
    InputDecoder decoder;
    Keys keys;
    decoder.feed("\x1b", keys);
    decoder.flush(keys);
    // Had the flush not come first, these two bytes would have completed ESC [ A and given a
    // single Up.
    decoder.feed("[A", keys);
    EXPECT_EQ(keys, (Keys{esc, ch('['), ch('A')}));
}

// A mouse report cut by the silence may hold an ESC among its raw bytes.
TEST(InputDecoder, FlushOfACutMouseReportLeavesNothingPending)
{
    InputDecoder decoder;
    Keys keys;
    // After ESC [ M a mouse report takes three raw bytes, whatever they are; here only two come,
    // ESC and '[', before the flush.
    decoder.feed("\x1b[M\x1b[", keys);
    decoder.flush(keys);
    EXPECT_FALSE(decoder.waitingForMore());
    // The unfinished report is given back as typed keys: Esc, '[' and 'M' for its start, then the
    // raw ESC and '[' read together as Alt-[, scan code 0x1A, just as when they arrive alone. That
    // inner ESC must not open a new sequence that outlives the flush.
    EXPECT_EQ(keys, (Keys{esc, ch('['), ch('M'), alt(0x1A)}));
}

TEST(InputDecoder, TypedWordMatchesItsCodePageLiteral)
{
    const Keys keys = decode("¿Cuántos años tiene Ñoño?");
    std::string typed;
    for (const Key& key : keys) {
        // Checked before the code is used, as the code of an extended key is a scan code and would
        // be added to the word as a wrong letter. The assertion ends the test at the first such
        // key.
        ASSERT_EQ(key.kind, KeyKind::character);
        typed += static_cast<char>(key.code);
    }
    EXPECT_EQ(typed, "¿Cuántos años tiene Ñoño?"_cp);
}

// Every code point the code page holds above ASCII arrives as its own byte,
// whatever its UTF-8 length; É and Ü as the program writes them, é and ü
// typed as capitals.
TEST(InputDecoder, EveryUpperHalfCharacterArrivesAsItsByte)
{
    // The counter is an int because a std::uint8_t would wrap from 0xFF to 0 and the loop would
    // never end.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        std::string utf8;
        // Byte 0xFF is the code page's no-break space, so its code point is written out here; the
        // other bytes get theirs from cp437ToUnicode.
        appendUtf8(utf8, byte == 0xFF ? U'\u00A0' : cp437ToUnicode(static_cast<std::uint8_t>(byte)));
        // 0x90 is É and 0x9A is Ü, which the decoder delivers as the small letters 0x82 and 0x81
        // with the capital mark. Capitals such as Ñ and Ç, which take no such mark, are expected
        // as their own bytes like the rest.
        const Key expected = byte == 0x90   ? Key::typedAccentedCapital(0x82)
                             : byte == 0x9A ? Key::typedAccentedCapital(0x81)
                                            : ch(static_cast<std::uint8_t>(byte));
        EXPECT_EQ(decodeByteByByte(utf8), Keys{expected}) << byte;
    }
}

}  // namespace
}  // namespace torvane
