#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <span>

#include "console/colour.hpp"
#include "console/fixed_string.hpp"
#include "console/key.hpp"
#include "console/screen.hpp"
#include "console/terminal.hpp"
#include "console/words.hpp"

namespace torvane {

// The text console of the PC text mode: a grid, a cursor, current colours,
// a keyboard and a speaker, with the rules of colour numbers, wrap, scroll,
// bell and line editing. Everything the program shows goes through it.
class Console {
public:
    static constexpr std::uint8_t startForeground = 14;
    static constexpr std::uint8_t startBackground = 0;
    static constexpr std::size_t maxLineLength = 126;
    static constexpr int silentBelowHz = 19;

    explicit Console(Terminal& terminal);

    void clearScreen();
    void moveCursor(int column, int row);
    // 0 to 15 select a colour; above 15, colour (value mod 16), blinking.
    void setForeground(int colour);
    // Only the value mod 8 is used.
    void setBackground(int colour);
    // Code page 437 text at the cursor; wraps after column 80, scrolls past
    // row 25; character 7 rings the bell instead of being shown.
    void writeText(std::string_view text);
    void writeChar(std::uint8_t character);

    // One key, no echo. A key without a character gives 0, then its scan code.
    std::uint8_t readKey();
    // One line with echo, of at most `capacity` characters: a printable key
    // beyond them rings the bell and is not kept. A capital typed with its
    // accent echoes as typed; in the line it is the program's small accented
    // letter inside a word typed in capitals, and a capital letter anywhere
    // else.
    std::string readLine(std::size_t capacity);
    // The same line as typed, in UTF-8, a capital with its accent a capital
    // wherever it stands: a name, which is no answer to a key.
    std::string readTypedLine(std::size_t capacity);

    // The terminal's clock, in milliseconds.
    [[nodiscard]] long long nowMs() { return terminal_.nowMs(); }

    void tone(int hz);
    void silence();
    void pause(int milliseconds);
    // Tells a screen reader what the grid does not show.
    void announce(std::string_view words) { terminal_.announce(words); }

    // Adds a thought to the page in words: the words of `text` (wordsOf),
    // nothing when it says nothing. A text, heading or option the page
    // already holds is not said twice (pages redraw their prompts).
    void think(ThoughtKind kind, std::string_view text);
    // While on, the texts thought are held and said as one thought once it is
    // off: a sentence or a passage that the page breaks over rows.
    void thinkTogether(bool on);
    // The menu's highlighted option, counted from 1 among the page's options.
    void focusOnOption(int option);
    // What the next field is for ("Tu respuesta:" unless a page says).
    void setFieldPurpose(std::string_view purpose) { fieldPurpose_ = purpose; }
    // Makes the page in words seen now: an outcome before its tone.
    void sayNow() { terminal_.showWords(words_); }
    [[nodiscard]] const PageWords& words() const { return words_; }
    // While on, every cell written is marked as an answer field's (its
    // clearing text and what is typed into it), for a terminal that cannot
    // tell the field by its colours.
    void markField(bool on) { colours_.field = on; }
    // Marks `length` cells from (column, row) rightwards, to the row's end at
    // most, as an answer field's, whatever they hold.
    void markFieldCells(int column, int row, int length);

    [[nodiscard]] const Screen& screen() const { return screen_; }
    [[nodiscard]] Position cursor() const { return screen_.cursor; }
    [[nodiscard]] Cell currentColours() const { return colours_; }

private:
    // The keys of one line with echo: its code page 437 text, and which of
    // its letters were typed as accented capitals.
    std::string readKeys(std::size_t capacity, std::vector<bool>& typedAsCapital);
    void writeCell(std::uint8_t character, bool typedCapital);
    Key nextKey();
    [[noreturn]] void endByBreak();
    void newLine();

    Terminal& terminal_;
    Screen screen_;
    Cell colours_{' ', startForeground, startBackground, false};
    int pendingScanCode_ = -1;
    PageWords words_;
    std::string fieldPurpose_;
    bool together_ = false;
    std::string heldTogether_;
};

// The program-wide console. installTerminal makes a fresh console on the given
// terminal (the real one in main, a scripted one in each test).
void installTerminal(Terminal& terminal);
[[nodiscard]] Console& console();

inline void clearScreen() { console().clearScreen(); }
inline void moveCursor(int column, int row) { console().moveCursor(column, row); }
inline void setForeground(int colour) { console().setForeground(colour); }
inline void setBackground(int colour) { console().setBackground(colour); }
inline void writeText(std::string_view text) { console().writeText(text); }
inline std::uint8_t readKey() { return console().readKey(); }
template <std::size_t N>
FixedString<N> readLine()
{
    return FixedString<N>(console().readLine(N));
}
inline void tone(int hz) { console().tone(hz); }
inline void silence() { console().silence(); }
inline void pause(int milliseconds) { console().pause(milliseconds); }

// Marks what is written while it lives as an answer field's.
class FieldMark {
public:
    FieldMark() { console().markField(true); }
    ~FieldMark() { console().markField(false); }
    FieldMark(const FieldMark&) = delete;
    FieldMark& operator=(const FieldMark&) = delete;
};

// Says the texts written while it lives as one thought.
class OneThought {
public:
    OneThought() { console().thinkTogether(true); }
    ~OneThought() { console().thinkTogether(false); }
    OneThought(const OneThought&) = delete;
    OneThought& operator=(const OneThought&) = delete;
};

// Writes text at (column, row) in the given colours, the form in which
// nearly every text of the program is written.
void writeAt(int column, int row, std::string_view text);
void writeAt(int column, int row, int foreground, int background, std::string_view text);
void writeAt(Position place, Colours colours, std::string_view text);
// Writes as writeAt does, but adds nothing to the page in words: a drawing,
// or a text whose words the page says in its own way.
void drawAt(Position place, Colours colours, std::string_view text);

// A text with its place and colours: headings, boxes and instructions are
// lists of these, data like the content they frame.
struct PlacedText {
    Position place{};
    Colours colours{};
    std::string_view text{};
};

// Writes one placed text, or a list of them in order.
void write(const PlacedText& placed);
void write(std::span<const PlacedText> texts);
// Writes a list of placed texts in order, said as one thought: a sentence or
// a passage that the page breaks over rows.
void writeAsOne(std::span<const PlacedText> texts);

// Writes one character `count` times at (column, row), rightwards.
void repeatAt(int column, int row, std::uint8_t character, int count);
// Writes one character `count` times from (column, row) downwards.
void repeatDownAt(int column, int row, std::uint8_t character, int count);
// The outline of the rectangle from (left, top) to (right, bottom), corners
// included, in one character: top edge, left edge, right edge, bottom edge.
void outlineAt(int left, int top, int right, int bottom, std::uint8_t character);

}  // namespace torvane
