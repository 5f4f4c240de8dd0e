#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ansi/key_queue.hpp"
#include "support/key_printing.hpp"

namespace torvane {

namespace {

using Keys = std::vector<Key>;

Key ch(std::uint8_t code) { return Key::character(code); }
const Key esc = ch(keys::escape);
const Key up = Key::extended(scan::up);
const Key altX = Key::extended(0x2D);  // Alt and x: the scan code of X
const Key altLeftBracket = Key::extended(0x1A);
const Key breakRequest = Key::breakRequest();
const Key end = Key::endOfInput();

// What a port does with its queue, on its own clock (milliseconds); what it
// takes out is kept in order, with each takeBreakRequest's answer.
struct Taken {
    Keys keys;
    std::vector<bool> breaks;
};
using Step = std::function<void(KeyQueue&, Taken&)>;

Step feed(long long at, std::string_view bytes)
{
    return [=](KeyQueue& queue, Taken&) { queue.feed(bytes, at); };
}
Step settle(long long at)
{
    return [=](KeyQueue& queue, Taken&) { queue.settle(at); };
}
Step closeInput()
{
    return [](KeyQueue& queue, Taken&) { queue.close(); };
}
// A break request from a signal, not from the bytes.
Step signalledBreak()
{
    return [](KeyQueue& queue, Taken&) { queue.push(Key::breakRequest()); };
}
Step blind(bool on)
{
    return [=](KeyQueue& queue, Taken&) { queue.setBlind(on); };
}
// The program reads one key (nothing is kept when none comes out).
Step take()
{
    return [](KeyQueue& queue, Taken& taken) {
        if (const auto key = queue.pop()) {
            taken.keys.push_back(*key);
        }
    };
}
// A pause asks whether a break request cut it short.
Step pauseEnds()
{
    return [](KeyQueue& queue, Taken& taken) { taken.breaks.push_back(queue.takeBreakRequest()); };
}

struct QueueCase {
    const char* name;
    std::vector<Step> steps;
    Keys expected;  // what was taken, then what is left, in order
    std::vector<bool> breaksTaken = {};
};

void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

// The escape wait is InputDecoder::escapeTimeoutMs, 25 ms.
// clang-format off
const QueueCase kTestCase[] = {
    // The wait after an Esc, on the port's clock.
    {"a lone Esc is held back for its wait", {feed(100, "\x1b"), settle(124)}, {}},
    {"a lone Esc is the Esc key once its wait is over", {feed(100, "\x1b"), settle(125)}, {esc}},
    {"the rest of a sequence within the wait makes an arrow",
     {feed(100, "\x1b"), settle(110), feed(120, "[A"), settle(200)}, {up}},
    {"each byte read starts the wait again",
     {feed(100, "\x1b"), feed(120, "["), settle(140), settle(144)}, {}},
    {"an unfinished sequence is decoded once its wait is over",
     {feed(100, "\x1b"), feed(120, "["), settle(145)}, {altLeftBracket}},
    {"a letter after the wait is a key of its own",
     {feed(100, "\x1b"), settle(125), feed(130, "x")}, {esc, ch('x')}},
    // The port had not looked in between: when the x came is not known.
    {"a letter read late, unsettled, joins the Esc as Alt",
     {feed(100, "\x1b"), feed(300, "x"), settle(400)}, {altX}},
    {"keys before an Esc are there at once, in order",
     {feed(100, "ab\x1b"), take(), take(), take(), settle(125)}, {ch('a'), ch('b'), esc}},
    {"settling with nothing held back changes nothing", {settle(0), feed(5, "a"), settle(1000)}, {ch('a')}},

    // The end of input.
    {"the end of input comes after what was held back",
     {feed(100, "a\x1b"), closeInput()}, {ch('a'), esc, end}},

    // Break requests: typed, or from a signal; a pause takes one out and
    // leaves the keys around it.
    {"a typed Ctrl-C is a break request in its place", {feed(0, "a\x03" "b")}, {ch('a'), breakRequest, ch('b')}},
    {"a pause takes the break request out, the keys stay",
     {feed(0, "a\x03" "b"), pauseEnds()}, {ch('a'), ch('b')}, {true}},
    {"a pause without a break request takes nothing", {feed(0, "ab"), pauseEnds()}, {ch('a'), ch('b')}, {false}},
    {"two break requests end two pauses, not a third",
     {feed(0, "\x03"), signalledBreak(), pauseEnds(), pauseEnds(), pauseEnds()}, {}, {true, true, false}},
    {"a break request read as a key is no longer waiting",
     {feed(0, "\x03"), take(), pauseEnds()}, {breakRequest}, {false}},
    {"a signalled break request queues after the keys before it",
     {feed(0, "a"), signalledBreak(), feed(1, "b")}, {ch('a'), breakRequest, ch('b')}},

    // Blind: keys typed while the page cannot be seen are dropped.
    {"keys typed blind are dropped; Ctrl-C and the end still count",
     {blind(true), feed(0, "a\x03" "b"), closeInput()}, {breakRequest, end}},
    {"a signalled break request counts while blind", {blind(true), signalledBreak(), pauseEnds()}, {}, {true}},
    {"keys typed ahead are dropped when taken blind",
     {feed(0, "ab\x03"), blind(true), take(), take()}, {breakRequest}},
    {"keys typed ahead come back when the page shows again before they are taken",
     {feed(0, "ab"), blind(true), blind(false)}, {ch('a'), ch('b')}},
    {"a lone Esc held back while blind is dropped",
     {feed(0, "\x1b"), blind(true), settle(25)}, {}},
    {"keys typed once the page shows again count",
     {blind(true), feed(0, "a"), blind(false), feed(1, "b")}, {ch('b')}},
};
// clang-format on

class KeyQueueTable : public ::testing::TestWithParam<QueueCase> {};

TEST_P(KeyQueueTable, TakesTheKeysInOrder)
{
    const QueueCase& c = GetParam();
    KeyQueue queue;
    Taken taken;
    for (const Step& step : c.steps) {
        step(queue, taken);
    }
    while (!queue.empty()) {
        take()(queue, taken);
    }
    EXPECT_EQ(taken.keys, c.expected);
    EXPECT_EQ(taken.breaks, c.breaksTaken);
    EXPECT_FALSE(queue.hasBreakRequest()) << "every break request was taken";
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyQueueTable, ::testing::ValuesIn(kTestCase));

struct WaitCase {
    const char* name;
    std::string_view fed;  // at 100
    long long now;
    long long wait;  // what the port would wait (-1: no limit)
    long long expected;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const WaitCase kWaitCase[] = {
    {"nothing held back: no limit stays",        "a",      100, -1,  -1},
    {"nothing held back: the port's wait stays", "a",      100, 500, 500},
    {"after an Esc: no limit becomes its wait",  "\x1b",   100, -1,  25},
    {"after an Esc: cut to what is left",        "\x1b",   110, 500, 15},
    {"after an Esc: a shorter wait stays",       "\x1b",   110, 5,   5},
    {"inside a sequence: the same wait",         "\x1b[1", 100, -1,  25},
    {"past the wait: no wait at all",            "\x1b",   140, 500, 0},
};
// clang-format on

class KeyQueueWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(KeyQueueWait, CutsThePortsWaitToTheEscapeDeadline)
{
    const WaitCase& c = GetParam();
    KeyQueue queue;
    queue.feed(c.fed, 100);
    EXPECT_EQ(queue.waitLimit(c.now, c.wait), c.expected);
    EXPECT_EQ(queue.escapePending(), c.fed.front() == '\x1b');
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyQueueWait, ::testing::ValuesIn(kWaitCase));

// A port that waits as waitLimit says and settles when the wait is over
// sees a lone Esc after its wait, not before.
TEST(KeyQueue, APortFollowingItsWaitGetsALoneEscOnTime)
{
    KeyQueue queue;
    long long now = 1000;
    queue.feed("\x1b", now);
    int waits = 0;
    while (queue.empty()) {
        now += queue.waitLimit(now, -1);
        queue.settle(now);
        ASSERT_LT(++waits, 3) << "the wait must end the Esc's wait";
    }
    EXPECT_EQ(now, 1000 + InputDecoder::escapeTimeoutMs);
    EXPECT_EQ(queue.pop(), esc);
}

}  // namespace

}  // namespace torvane
