#include "support/scripted_terminal.hpp"

namespace torvane {

void ScriptedTerminal::reset()
{
    script_.clear();
    shown = Screen{};
    cursorVisible = false;
    snapshots.clear();
    tones.clear();
    sleeps.clear();
    bellCount = 0;
    announcements.clear();
    pageWords = {};
    waitingForKey = nullptr;
    keysRead = 0;
    clockMs = 0;
}

ScriptedTerminal& ScriptedTerminal::type(std::string_view text)
{
    for (const char c : text) {
        press(Key::character(static_cast<std::uint8_t>(c)));
    }
    return *this;
}

ScriptedTerminal& ScriptedTerminal::typeLine(std::string_view text)
{
    type(text);
    return press(Key::character(keys::enter));
}

ScriptedTerminal& ScriptedTerminal::press(Key key)
{
    script_.push_back({false, key});
    return *this;
}

ScriptedTerminal& ScriptedTerminal::snapshot()
{
    script_.push_back({true, {}});
    return *this;
}

void ScriptedTerminal::show(const Screen& screen, bool visible)
{
    shown = screen;
    cursorVisible = visible;
}

Key ScriptedTerminal::readKey()
{
    while (!script_.empty() && script_.front().isSnapshot) {
        snapshots.push_back(shown);
        script_.pop_front();
    }
    if (waitingForKey) {
        waitingForKey();
    }
    if (script_.empty()) {
        return Key::endOfInput();
    }
    const Key key = script_.front().key;
    script_.pop_front();
    ++keysRead;
    return key;
}

void ScriptedTerminal::startTone(int hz)
{
    stopTone();
    tones.push_back({hz, clockMs, -1});
}

void ScriptedTerminal::stopTone()
{
    if (!tones.empty() && tones.back().durationMs < 0) {
        tones.back().durationMs = clockMs - tones.back().startMs;
    }
}

bool ScriptedTerminal::sleep(int milliseconds)
{
    sleeps.push_back(milliseconds);
    clockMs += milliseconds;
    return true;
}

}  // namespace torvane
