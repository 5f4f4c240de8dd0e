#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.hpp"
#include "console/screen.hpp"
#include "console/terminal.hpp"

namespace torvane {

// The test port: replays a queue of keys, keeps a virtual clock and records
// what a user would have seen and heard. When the keys run out it reports the
// end of input, so a script that stops early ends the program cleanly.
class ScriptedTerminal final : public Terminal {
public:
    struct ToneRecord {
        int hz = 0;
        long startMs = 0;
        long durationMs = 0;  // -1 while the tone still sounds

        friend bool operator==(const ToneRecord&, const ToneRecord&) = default;
    };

    // Queues each code page 437 byte of text as one key.
    ScriptedTerminal& type(std::string_view text);
    // Queues text and Enter.
    ScriptedTerminal& typeLine(std::string_view text);
    ScriptedTerminal& press(Key key);
    ScriptedTerminal& pressExtended(std::uint8_t scanCode) { return press(Key::extended(scanCode)); }
    // Keeps a copy of the screen as it is shown when the console next asks
    // for a key at this point of the script.
    ScriptedTerminal& snapshot();

    // Forgets the script and everything recorded.
    void reset();

    [[nodiscard]] bool finished() const { return script_.empty(); }
    [[nodiscard]] std::size_t pendingKeys() const { return script_.size(); }

    void show(const Screen& screen, bool cursorVisible) override;
    Key readKey() override;
    void bell() override { ++bellCount; }
    void announce(std::string_view words) override { announcements.emplace_back(words); }
    // Keeps the page in words as the console last gave it.
    void showWords(const PageWords& page) override { pageWords = page; }
    void startTone(int hz) override;
    void stopTone() override;
    bool sleep(int milliseconds) override;
    // The virtual clock, moved on by every pause and by advanceClock.
    [[nodiscard]] long long nowMs() override { return clockMs; }
    void advanceClock(long milliseconds) { clockMs += milliseconds; }

    Screen shown;  // the last screen shown
    PageWords pageWords;
    // Called at every wait for a key, with the screen and the words shown.
    std::function<void()> waitingForKey;
    bool cursorVisible = false;
    std::vector<Screen> snapshots;
    std::vector<ToneRecord> tones;
    std::vector<int> sleeps;  // every pause, in milliseconds
    int bellCount = 0;
    std::vector<std::string> announcements;
    int keysRead = 0;
    long clockMs = 0;

private:
    struct Step {
        bool isSnapshot = false;
        Key key;
    };
    std::deque<Step> script_;
};

}  // namespace torvane
