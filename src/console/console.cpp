#include "console/console.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "console/cp437.hpp"
#include "console/program_exit.hpp"

namespace torvane {

namespace {

// A capital typed with its accent is held as its small letter, the form the
// program writes capitals' accents in ("OXíGENO"), and echoes as typed. It
// stands for that form only inside a word typed in capitals, one whose other
// letters (one at least) are all capitals; anywhere else it is a capital
// letter of its own, judged as any capital is, so "Árbol" is not "árbol" and
// "Á" is not "á".
void settleAccentedCapitals(std::string& line, const std::vector<bool>& typedAsCapital)
{
    const auto letter = [&](std::size_t i) {
        const auto byte = static_cast<std::uint8_t>(line[i]);
        return typedAsCapital[i] || isCapitalLetter(byte) || isSmallLetter(byte);
    };
    const auto capital = [&](std::size_t i) {
        return typedAsCapital[i] || isCapitalLetter(static_cast<std::uint8_t>(line[i]));
    };
    std::size_t start = 0;
    while (start < line.size()) {
        if (!letter(start)) {
            ++start;
            continue;
        }
        std::size_t end = start;
        bool allCapitals = true;
        while (end < line.size() && letter(end)) {
            allCapitals = allCapitals && capital(end);
            ++end;
        }
        const bool wordInCapitals = allCapitals && end - start >= 2;
        for (std::size_t i = start; i < end; ++i) {
            if (typedAsCapital[i] && !wordInCapitals) {
                line[i] = static_cast<char>(capitalOf(static_cast<std::uint8_t>(line[i])));
            }
        }
        start = end;
    }
}

}  // namespace

Console::Console(Terminal& terminal) : terminal_(terminal) { screen_.fill(colours_); }

void Console::clearScreen()
{
    screen_.fill(colours_);
    screen_.cursor = {1, 1};
    ++words_.page;
    words_.thoughts.clear();
    words_.focus = -1;
}

void Console::think(ThoughtKind kind, std::string_view text)
{
    std::string said = wordsOf(text);
    if (said.empty()) {
        return;
    }
    // A page's own "CORRECTO" is the outcome the answer loop has already said.
    std::string letters;
    for (const char c : said) {
        if (c >= 'A' && c <= 'Z') {
            letters += c;
        }
    }
    if (kind == ThoughtKind::text && letters == "CORRECTO" && said.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos) {
        return;
    }
    if (together_ && kind == ThoughtKind::text) {
        if (!heldTogether_.empty()) {
            heldTogether_ += ' ';
        }
        heldTogether_ += said;
        return;
    }
    const bool once = kind == ThoughtKind::text || kind == ThoughtKind::heading || kind == ThoughtKind::option;
    if (once) {
        for (const Thought& thought : words_.thoughts) {
            if (thought.kind == kind && thought.words == said) {
                return;
            }
        }
    }
    words_.thoughts.push_back({kind, std::move(said), {}});
}

void Console::thinkTogether(bool on)
{
    together_ = on;
    if (!on && !heldTogether_.empty()) {
        const std::string held = std::move(heldTogether_);
        heldTogether_.clear();
        think(ThoughtKind::text, held);
    }
}

void Console::focusOnOption(int option)
{
    int seen = 0;
    for (std::size_t i = 0; i < words_.thoughts.size(); ++i) {
        if (words_.thoughts[i].kind == ThoughtKind::option && ++seen == option) {
            words_.focus = static_cast<int>(i);
            return;
        }
    }
}

void Console::moveCursor(int column, int row)
{
    if (Screen::contains(column, row)) {
        screen_.cursor = {column, row};
    }
}

void Console::setForeground(int colour)
{
    const auto value = static_cast<unsigned>(colour) & 0xFFU;
    colours_.foreground = static_cast<std::uint8_t>(value % 16);
    colours_.blink = value > 15;
}

void Console::setBackground(int colour)
{
    colours_.background = static_cast<std::uint8_t>((static_cast<unsigned>(colour) & 0xFFU) % 8);
}

void Console::writeText(std::string_view text)
{
    for (const char c : text) {
        writeChar(static_cast<std::uint8_t>(c));
    }
}

void Console::writeChar(std::uint8_t character) { writeCell(character, false); }

void Console::writeCell(std::uint8_t character, bool typedCapital)
{
    if (character == keys::bell) {
        terminal_.bell();
        return;
    }
    Cell cell = colours_;
    cell.character = character;
    cell.typedCapital = typedCapital;
    screen_.at(screen_.cursor.column, screen_.cursor.row) = cell;
    if (++screen_.cursor.column > Screen::columns) {
        newLine();
    }
}

void Console::markFieldCells(int column, int row, int length)
{
    for (int at = column; at < column + length && Screen::contains(at, row); ++at) {
        screen_.at(at, row).field = true;
    }
}

void Console::newLine()
{
    screen_.cursor.column = 1;
    if (++screen_.cursor.row > Screen::rows) {
        screen_.cursor.row = Screen::rows;
        screen_.scrollUp(colours_);
    }
}

Key Console::nextKey()
{
    terminal_.showWords(words_);
    terminal_.show(screen_, true);
    const Key key = terminal_.readKey();
    if (key.kind == KeyKind::breakRequest) {
        endByBreak();
    }
    if (key.kind == KeyKind::endOfInput) {
        throw ProgramExit{exit_code::endOfInput};
    }
    return key;
}

void Console::endByBreak()
{
    writeText("^C");
    terminal_.showWords(words_);
    terminal_.show(screen_, true);
    throw ProgramExit{exit_code::breakRequest};
}

std::uint8_t Console::readKey()
{
    if (pendingScanCode_ >= 0) {
        const auto code = static_cast<std::uint8_t>(pendingScanCode_);
        pendingScanCode_ = -1;
        return code;
    }
    const Key key = nextKey();
    if (key.kind == KeyKind::extended) {
        pendingScanCode_ = key.code;
        return 0;
    }
    return key.code;
}

std::string Console::readKeys(std::size_t capacity, std::vector<bool>& typedAsCapital)
{
    struct Echo {
        Position place;
        long scrollCount;
    };
    std::string line;
    typedAsCapital.clear();
    std::vector<Echo> echoes;
    auto eraseLast = [&] {
        const Echo echo = echoes.back();
        echoes.pop_back();
        line.pop_back();
        typedAsCapital.pop_back();
        const long scrolled = screen_.scrollCount() - echo.scrollCount;
        const Position place{echo.place.column, echo.place.row - static_cast<int>(scrolled)};
        if (Screen::contains(place.column, place.row)) {
            screen_.cursor = place;
            writeChar(' ');
            screen_.cursor = place;
        }
    };
    pendingScanCode_ = -1;
    words_.thoughts.push_back({ThoughtKind::field, fieldPurpose_.empty() ? "Tu respuesta:" : fieldPurpose_, {}});
    words_.focus = -1;
    const std::size_t field = words_.thoughts.size() - 1;
    fieldPurpose_.clear();
    for (;;) {
        words_.thoughts[field].typed = line;
        const Key key = nextKey();
        if (key.kind != KeyKind::character) {
            continue;  // arrows and other keys without a character
        }
        if (key.code == keys::enter) {
            break;
        }
        if (key.code == keys::backspace) {
            if (!line.empty()) {
                eraseLast();
            }
        } else if (key.code == keys::escape) {
            while (!line.empty()) {
                eraseLast();
            }
        } else if (key.code >= 32 && line.size() < std::min(capacity, maxLineLength)) {
            echoes.push_back({screen_.cursor, screen_.scrollCount()});
            line += static_cast<char>(key.code);
            typedAsCapital.push_back(key.accentedCapital);
            writeCell(key.code, key.accentedCapital);
        } else if (key.code >= 32) {
            // The field is full: the key is not kept, and the bell says so,
            // so the echo never runs over what stands beside the field.
            terminal_.bell();
        }
    }
    words_.thoughts[field].typed = line;
    newLine();
    return line;
}

std::string Console::readLine(std::size_t capacity)
{
    std::vector<bool> typedAsCapital;
    std::string line = readKeys(capacity, typedAsCapital);
    settleAccentedCapitals(line, typedAsCapital);
    return line;
}

std::string Console::readTypedLine(std::size_t capacity)
{
    std::vector<bool> typedAsCapital;
    const std::string line = readKeys(capacity, typedAsCapital);
    std::string utf8;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char32_t code = cp437ToUnicode(static_cast<std::uint8_t>(line[i]));
        appendUtf8(utf8, typedAsCapital[i] ? code - 0x20 : code);
    }
    return utf8;
}

void Console::tone(int hz)
{
    if (hz >= silentBelowHz) {
        terminal_.startTone(hz);
    }
}

void Console::silence() { terminal_.stopTone(); }

void Console::pause(int milliseconds)
{
    terminal_.showWords(words_);
    terminal_.show(screen_, false);
    if (!terminal_.sleep(milliseconds)) {
        terminal_.stopTone();
        endByBreak();
    }
}

namespace {
std::unique_ptr<Console> theConsole;
}

void installTerminal(Terminal& terminal) { theConsole = std::make_unique<Console>(terminal); }

Console& console() { return *theConsole; }

void writeAt(int column, int row, std::string_view text)
{
    moveCursor(column, row);
    writeText(text);
    console().think(ThoughtKind::text, text);
}

void writeAt(int column, int row, int foreground, int background, std::string_view text)
{
    setForeground(foreground);
    setBackground(background);
    writeAt(column, row, text);
}

void writeAt(Position place, Colours colours, std::string_view text)
{
    writeAt(place.column, place.row, colours.foreground, colours.background, text);
}

void drawAt(Position place, Colours colours, std::string_view text)
{
    setForeground(colours.foreground);
    setBackground(colours.background);
    moveCursor(place.column, place.row);
    writeText(text);
}

void write(const PlacedText& placed) { writeAt(placed.place, placed.colours, placed.text); }

void write(std::span<const PlacedText> texts)
{
    for (const PlacedText& placed : texts) {
        write(placed);
    }
}

void writeAsOne(std::span<const PlacedText> texts)
{
    const OneThought together;
    write(texts);
}

void repeatAt(int column, int row, std::uint8_t character, int count)
{
    moveCursor(column, row);
    for (int i = 0; i < count; ++i) {
        console().writeChar(character);
    }
}

void repeatDownAt(int column, int row, std::uint8_t character, int count)
{
    for (int i = 0; i < count; ++i) {
        repeatAt(column, row + i, character, 1);
    }
}

void outlineAt(int left, int top, int right, int bottom, std::uint8_t character)
{
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    repeatAt(left, top, character, width);
    repeatDownAt(left, top, character, height);
    repeatDownAt(right, top, character, height);
    repeatAt(left, bottom, character, width);
}

}  // namespace torvane
