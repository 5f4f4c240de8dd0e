#include <gtest/gtest.h>

#include "console/console.hpp"
#include "console/cp437.hpp"
#include "support/console_fixture.hpp"

namespace torvane::testing {
namespace {

using ConsoleRules = ConsoleTest;

TEST_F(ConsoleRules, ForegroundAboveFifteenBlinksAndBackgroundIsTakenModEight)
{
    struct Case {
        int foreground, background;
        int shownForeground, shownBackground;
        bool blink;
    };
    const Case cases[] = {
        {132, 14, 4, 6, true},   // blinking red on brown, the CORRECTO colours
        {142, 4, 14, 4, true},   // blinking yellow on red
        {15, 15, 15, 7, false},  // white on light grey
        {16, 8, 0, 0, true},     // black, blinking; 8 is black again
        {0, 7, 0, 7, false},
    };
    for (const Case& c : cases) {
        setForeground(c.foreground);
        setBackground(c.background);
        writeAt(1, 1, "x");
        EXPECT_TRUE(cellsHave(screen(), 1, 1, 1, c.shownForeground, c.shownBackground, c.blink))
            << "setForeground " << c.foreground << ", setBackground " << c.background;
    }
}

TEST_F(ConsoleRules, ClearScreenFillsWithTheCurrentColoursAndHomesTheCursor)
{
    writeAt(40, 12, "texto");
    setForeground(1);
    setBackground(3);
    clearScreen();
    EXPECT_EQ(screen().cursor, (Position{1, 1}));
    EXPECT_EQ(screen().rowText(12), std::string(80, ' '));
    EXPECT_TRUE(cellsHave(screen(), 1, 25, 80, 1, 3));
}

TEST_F(ConsoleRules, StartsInYellowOnBlack)
{
    writeAt(1, 1, "a");
    EXPECT_TRUE(cellsHave(screen(), 1, 1, 1, 14, 0));
}

TEST_F(ConsoleRules, MoveOutsideTheGridIsIgnored)
{
    moveCursor(10, 5);
    for (const Position outside : {Position{0, 5}, Position{81, 5}, Position{10, 0}, Position{10, 26}}) {
        moveCursor(outside.column, outside.row);
        EXPECT_EQ(screen().cursor, (Position{10, 5}));
    }
}

TEST_F(ConsoleRules, WritingPastColumnEightyContinuesOnTheNextRow)
{
    writeAt(79, 3, "abcd");
    EXPECT_EQ(screen().text(79, 3, 2), "ab");
    EXPECT_EQ(screen().text(1, 4, 2), "cd");
    EXPECT_EQ(screen().cursor, (Position{3, 4}));
}

TEST_F(ConsoleRules, WritingTheLastCellOfRowTwentyFiveScrollsTheScreen)
{
    writeAt(1, 1, "primera");
    writeAt(1, 2, "segunda");
    writeAt(80, 25, "z");
    EXPECT_EQ(screen().text(1, 1, 7), "segunda");
    EXPECT_EQ(screen().text(80, 24, 1), "z");
    EXPECT_EQ(screen().rowText(25), std::string(80, ' '));
    EXPECT_EQ(screen().cursor, (Position{1, 25}));
}

TEST_F(ConsoleRules, CharacterSevenRingsTheBellAndIsNotShown)
{
    writeAt(5, 5, "a\ab");
    EXPECT_EQ(screen().text(5, 5, 3), "ab ");
    EXPECT_EQ(terminal.bellCount, 1);
}

TEST_F(ConsoleRules, KeyWithoutCharacterArrivesAsZeroThenScanCode)
{
    terminal.pressExtended(scan::up).type("x").pressExtended(scan::right);
    EXPECT_EQ(readKey(), 0);
    EXPECT_EQ(readKey(), 'H');
    EXPECT_EQ(readKey(), 'x');
    EXPECT_EQ(readKey(), 0);
    EXPECT_EQ(readKey(), 'M');
}

TEST_F(ConsoleRules, ToneAtEighteenHzOrLessSoundsNothing)
{
    tone(18);
    pause(10);
    silence();
    tone(19);
    pause(20);
    silence();
    ASSERT_EQ(terminal.tones.size(), 1U);
    EXPECT_EQ(terminal.tones[0], (ScriptedTerminal::ToneRecord{19, 10, 20}));
}

TEST_F(ConsoleRules, WaitingForAKeyShowsTheCursorAndAPauseHidesIt)
{
    terminal.type("a");
    pause(5);
    EXPECT_FALSE(terminal.cursorVisible);
    readKey();
    EXPECT_TRUE(terminal.cursorVisible);
}

TEST_F(ConsoleRules, BreakRequestEchoesCaretCAndEndsWith255)
{
    moveCursor(10, 10);
    terminal.press(Key::breakRequest());
    EXPECT_EQ(run([] { readKey(); }), exit_code::breakRequest);
    EXPECT_EQ(screen().text(10, 10, 2), "^C");
    EXPECT_EQ(terminal.shown.text(10, 10, 2), "^C");
}

TEST_F(ConsoleRules, EndOfInputEndsTheProgram)
{
    EXPECT_EQ(run([] { readKey(); }), exit_code::endOfInput);
}

// readLine: the editing keys, the echo and the cut to capacity.
class LineEditing : public ConsoleTest {
protected:
    std::string readAt(int column, int row, std::size_t capacity)
    {
        moveCursor(column, row);
        return console().readLine(capacity);
    }
};

TEST_F(LineEditing, EchoesInTheCurrentColoursAndEndsAtColumnOneOfTheNextRow)
{
    setForeground(15);
    setBackground(1);
    terminal.typeLine("hola");
    EXPECT_EQ(readAt(30, 7, 15), "hola");
    EXPECT_EQ(screen().text(30, 7, 4), "hola");
    EXPECT_TRUE(cellsHave(screen(), 30, 7, 4, 15, 1));
    EXPECT_EQ(screen().cursor, (Position{1, 8}));
}

TEST_F(LineEditing, EditingKeys)
{
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::string line;
        std::string shown;  // 6 cells from the field's start
    };
    const auto ch = [](char c) { return Key::character(static_cast<std::uint8_t>(c)); };
    const Key backspace = Key::character(keys::backspace);
    const Key escape = Key::character(keys::escape);
    const Case cases[] = {
        {"backspace removes the last", {ch('a'), ch('b'), backspace, ch('c')}, "ac", "ac    "},
        {"backspace on empty does nothing", {backspace, ch('a')}, "a", "a     "},
        {"esc removes all", {ch('a'), ch('b'), ch('c'), escape, ch('d')}, "d", "d     "},
        {"control keys are ignored", {ch('a'), ch('\t'), ch('\x01'), ch('b')}, "ab", "ab    "},
        {"keys without a character are ignored",
         {ch('a'), Key::extended(scan::left), Key::extended(scan::del), ch('b')},
         "ab",
         "ab    "},
        {"accented letters are typed", {ch('\xA4'), ch('\xA0')}, "\xA4\xA0", "ñá    "},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const Key& key : c.keys) {
            terminal.press(key);
        }
        terminal.press(Key::character(keys::enter));
        EXPECT_EQ(readAt(10, 10, 15), c.line) << c.name;
        EXPECT_EQ(screen().text(10, 10, 6), c.shown) << c.name;
    }
}

// A key past the field's capacity is not kept, not echoed and rings the
// bell; the editing keys still work on what was kept.
TEST_F(LineEditing, KeepsAtMostTheCapacityAndRingsForEveryKeyBeyondIt)
{
    writeAt(3, 1, "|");
    terminal.type("abcd").press(Key::character(keys::backspace)).typeLine("x");
    EXPECT_EQ(readAt(1, 1, 2), "ax");
    EXPECT_EQ(screen().text(1, 1, 3), "ax|");
    EXPECT_EQ(terminal.bellCount, 2);
}

TEST_F(LineEditing, AcceptsAtMost126TypedCharacters)
{
    terminal.typeLine(std::string(130, 'x'));
    EXPECT_EQ(readAt(1, 5, 200), std::string(126, 'x'));
    EXPECT_EQ(screen().text(1, 6, 47), std::string(46, 'x') + " ");
    EXPECT_EQ(terminal.bellCount, 4);
}

TEST_F(LineEditing, EnterOnRowTwentyFiveScrolls)
{
    writeAt(1, 1, "arriba");
    writeAt(1, 2, "abajo");
    terminal.typeLine("fin");
    EXPECT_EQ(readAt(1, 25, 5), "fin");
    EXPECT_EQ(screen().text(1, 1, 5), "abajo");
    EXPECT_EQ(screen().text(1, 24, 3), "fin");
    EXPECT_EQ(screen().cursor, (Position{1, 25}));
}

TEST_F(LineEditing, BackspaceFollowsTheEchoAcrossAWrap)
{
    terminal.type("abc").press(Key::character(keys::backspace)).press(Key::character(keys::backspace));
    terminal.typeLine("");
    EXPECT_EQ(readAt(79, 3, 10), "a");
    EXPECT_EQ(screen().text(79, 3, 2), "a ");
    EXPECT_EQ(screen().text(1, 4, 1), " ");
}

TEST_F(LineEditing, BreakRequestWhileTypingEndsWith255)
{
    terminal.type("ab").press(Key::breakRequest());
    EXPECT_EQ(run([&] { readAt(5, 5, 10); }), exit_code::breakRequest);
    EXPECT_EQ(screen().text(5, 5, 4), "ab^C");
}

}  // namespace
}  // namespace torvane::testing
