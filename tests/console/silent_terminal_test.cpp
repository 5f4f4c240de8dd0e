// The quiet classroom's terminal: nothing sounds, every tone and bell is a
// flash of row 25, and everything else is the inner terminal's.
#include <gtest/gtest.h>

#include "console/console.hpp"
#include "console/program_exit.hpp"
#include "support/scripted_terminal.hpp"
#include "console/silent_terminal.hpp"

namespace torvane::testing {
namespace {

class SilentTerminalTest : public ::testing::Test {
protected:
    // Every screen the inner terminal is shown, in order.
    class RecordingTerminal final : public Terminal {
    public:
        void show(const Screen& screen, bool cursorVisible) override
        {
            shown.push_back(screen);
            scripted.show(screen, cursorVisible);
        }
        Key readKey() override { return scripted.readKey(); }
        void bell() override { scripted.bell(); }
        void startTone(int hz) override { scripted.startTone(hz); }
        void stopTone() override { scripted.stopTone(); }
        bool sleep(int milliseconds) override { return scripted.sleep(milliseconds) && !breakDuringSleep; }

        ScriptedTerminal scripted;
        std::vector<Screen> shown;
        bool breakDuringSleep = false;  // Ctrl-C cuts every pause short
    };

    static void soundWrongAnswer()
    {
        tone(100);
        pause(50);
        silence();
    }

    void SetUp() override { installTerminal(silent); }

    [[nodiscard]] bool rowFlashed(const Screen& screen) const
    {
        return screen.at(20, SilentTerminal::flashRow) ==
               SilentTerminal::flashed(page).at(20, SilentTerminal::flashRow);
    }

    RecordingTerminal inner;
    SilentTerminal silent{inner};
    Screen page;
};

TEST_F(SilentTerminalTest, AWrongAnswersToneIsAFlashOfRowTwentyFiveRestoredExactly)
{
    writeAt(20, 25, 14, 1, " Teclear  'q' para salir de esta p\xa0gina ");
    inner.scripted.type("a");
    EXPECT_EQ(readKey(), 'a');
    page = inner.shown.back();
    inner.shown.clear();

    soundWrongAnswer();

    EXPECT_TRUE(inner.scripted.tones.empty());
    ASSERT_GE(inner.shown.size(), 2U);
    EXPECT_TRUE(rowFlashed(inner.shown.front()));
    // The footer " Teclear..." in yellow on blue shows blue on brown.
    const Cell footer = inner.shown.front().at(20, 25);
    EXPECT_EQ(footer.foreground, 1);
    EXPECT_EQ(footer.background, 6);
    EXPECT_TRUE(inner.shown.back() == page) << "the row is restored exactly";
    // The tone's own 50 ms, then the rest of the flash's 150.
    EXPECT_EQ(inner.scripted.sleeps, (std::vector<int>{50, 100}));
}

TEST_F(SilentTerminalTest, ABellIsAFlashAndAPauseKeepsItsLength)
{
    writeAt(1, 1, "x");
    inner.scripted.type("ab");
    EXPECT_EQ(readKey(), 'a');
    page = inner.shown.back();
    inner.shown.clear();
    console().writeChar(7);
    pause(30);

    EXPECT_EQ(inner.scripted.bellCount, 0);
    ASSERT_GE(inner.shown.size(), 2U);
    // The blank row, yellow on black as the console starts, shows brown.
    EXPECT_EQ(inner.shown[0].at(20, 25).background, 6);
    EXPECT_TRUE(inner.shown[1] == page);
    EXPECT_EQ(inner.scripted.sleeps, (std::vector<int>{150, 30}));
    EXPECT_EQ(readKey(), 'b');
}

// A Ctrl-C that cuts the flash of a bell short is kept for the next read,
// which ends the program as Ctrl-C does.
TEST_F(SilentTerminalTest, CtrlCDuringAFlashStillEndsTheProgram)
{
    inner.scripted.type("a");
    inner.breakDuringSleep = true;
    int code = 0;
    try {
        console().writeChar(7);
        readKey();
    } catch (const ProgramExit& exit) {
        code = exit.code;
    }
    EXPECT_EQ(code, exit_code::breakRequest);
    EXPECT_EQ(inner.scripted.keysRead, 0);
}

}  // namespace
}  // namespace torvane::testing
