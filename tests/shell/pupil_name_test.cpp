// The page that asks a pupil's name: its heading and field, an empty name
// refused with the low tone, and the name as typed, shown as typed.
#include "shell/pupil_name.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "ansi/input_decoder.hpp"
#include "support/console_fixture.hpp"

namespace torvane::testing {
namespace {

using PupilName = ConsoleTest;

TEST_F(PupilName, AsksUntilANameIsTypedAndGivesItAsTyped)
{
    // A line of blanks alone counts as an empty name. The three snapshots show the opening page,
    // the field after this refusal, and the name before Enter.
    terminal.snapshot().typeLine("   ").snapshot();
    std::vector<Key> keys;
    InputDecoder decoder;
    // The accented name goes through the decoder, which turns the text into the keys that are
    // pressed one by one.
    decoder.feed("  Álvaro Núñez ", keys);
    for (const Key& key : keys) {
        terminal.press(key);
    }
    // The empty line adds only the Enter that closes the name already typed.
    terminal.snapshot().typeLine("");
    // The outer blanks are dropped from the name returned, though the field still shows the two
    // leading ones.
    EXPECT_EQ(askPupilName(), "Álvaro Núñez");
    ASSERT_EQ(terminal.snapshots.size(), 3U);
    EXPECT_EQ(terminal.snapshots[2].text(24, 13, 16), "  Álvaro Núñez  ") << "the name shown as typed";
    const Screen& page = terminal.snapshots[0];
    EXPECT_EQ(page.text(21, 7, 40), "            ¿CóMO TE LLAMAS?            ");
    EXPECT_EQ(page.text(21, 8, 40), "  Escribe tu nombre y pulsa <RETURN>    ");
    EXPECT_TRUE(cellsHave(page, 21, 6, 40, 0, 7));
    EXPECT_EQ(page.text(15, 13, 7), "Nombre:");
    EXPECT_TRUE(cellsHave(page, 24, 13, 40, 0, 7)) << "the field, black on light grey";
    EXPECT_EQ(page.cursor, (Position{24, 13}));
    EXPECT_EQ(page.text(2, 2, 1), "╔");
    EXPECT_EQ(page.text(20, 25, 40), std::string(40, ' ')) << "no 'q' to leave this page";
    EXPECT_EQ(wrongAnswerTones(), 1) << "the empty name";
    EXPECT_EQ(terminal.snapshots[1].text(24, 13, 3), "   ") << "the field cleared for another try";
    EXPECT_EQ(screen().text(1, 1, 80), std::string(80, ' ')) << "the screen cleared for the title";
}

}  // namespace
}  // namespace torvane::testing
