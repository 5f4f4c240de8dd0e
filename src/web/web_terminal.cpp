#include "web/web_terminal.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "console/cp437.hpp"

namespace torvane {

namespace {

// The page side of the port (page.js, as Module.page): these are its only
// doors into the program and out of it.
// clang-format off
EM_JS(void, pageWrite, (const char* bytes, int length), {
    Module.page.write(HEAPU8.slice(bytes, bytes + length));
});
// Resolves once typed bytes are waiting or after milliseconds (-1: no limit).
EM_ASYNC_JS(void, pageWaitForInput, (int milliseconds), {
    await Module.page.waitForInput(milliseconds);
});
// Moves at most capacity typed bytes into buffer; returns how many.
EM_JS(int, pageTakeInput, (char* buffer, int capacity), {
    const bytes = Module.page.takeInput(capacity);
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});
// Whether a tone played now is heard: browsers let a page sound only once
// the pupil has pressed a key or clicked.
EM_JS(int, pageCanPlay, (), {
    return Module.page.canPlay() ? 1 : 0;
});
EM_JS(void, pagePlay, (const std::int16_t* samples, int count, int sampleRate), {
    Module.page.play(HEAP16.slice(samples >> 1, (samples >> 1) + count), sampleRate);
});
EM_JS(void, pageFinished, (int code), {
    Module.page.finished(code);
});
// UTF-8 words for the page's screen reader.
EM_JS(void, pageAnnounce, (const char* words, int length), {
    Module.page.announce(new TextDecoder().decode(HEAPU8.slice(words, words + length)));
});
// The page in words, one thought a line: "page focus", then "kind<TAB>words<TAB>typed"
// (UTF-8; neither a tab nor a line break is ever in a thought).
EM_JS(void, pageWords, (const char* text, int length), {
    Module.page.words(new TextDecoder().decode(HEAPU8.slice(text, text + length)));
});
// clang-format on

constexpr double noDeadline = std::numeric_limits<double>::infinity();

bool blinkHiddenAt(double now) { return static_cast<long long>(now / WebTerminal::blinkHalfPeriodMs) % 2 == 1; }

double nextBlinkChange(double now)
{
    return (std::floor(now / WebTerminal::blinkHalfPeriodMs) + 1) * WebTerminal::blinkHalfPeriodMs;
}

}  // namespace

// xterm.js takes 24-bit colour, so the page shows the text mode's own
// colours whatever its palette; it fills erased cells with the current
// background, as a VT220 does. Runs of blanks are written, not erased with
// ECH: after a blinking cell's off phase had been erased in place, the page
// did not show its characters again (seen in the browser tests), and the
// bytes a page saves are of no account.
WebTerminal::WebTerminal()
    : renderer_(TerminalCapabilities{
          .sixteenColours = true, .backColourErase = true, .directColour = true, .eraseCharacters = false})
{
}

long long WebTerminal::nowMs() { return static_cast<long long>(emscripten_get_now()); }

void WebTerminal::show(const Screen& screen, bool cursorVisible)
{
    screen_ = screen;
    cursorVisible_ = cursorVisible;
    haveScreen_ = true;
    paint();
}

bool WebTerminal::hasBlinkingCell() const
{
    for (int row = 1; row <= Screen::rows; ++row) {
        for (int column = 1; column <= Screen::columns; ++column) {
            if (screen_.at(column, row).blink) {
                return true;
            }
        }
    }
    return false;
}

void WebTerminal::paint()
{
    std::string out;
    if (haveScreen_) {
        blinkHidden_ = blinkHiddenAt(emscripten_get_now());
        if (blinkHidden_ && hasBlinkingCell()) {
            // As the text mode does it: a blinking cell in its off phase
            // shows its background only.
            Screen hidden = screen_;
            for (int row = 1; row <= Screen::rows; ++row) {
                for (int column = 1; column <= Screen::columns; ++column) {
                    Cell& cell = hidden.at(column, row);
                    if (cell.blink) {
                        cell.character = ' ';
                    }
                }
            }
            out += renderer_.render(hidden, cursorVisible_);
        } else {
            out += renderer_.render(screen_, cursorVisible_);
        }
    }
    if (!out.empty()) {
        pageWrite(out.data(), static_cast<int>(out.size()));
    }
}

void WebTerminal::takeInput(long long now)
{
    char buffer[512];
    for (;;) {
        const int count = pageTakeInput(buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        keys_.feed(std::string_view(buffer, static_cast<std::size_t>(count)), now);
    }
    keys_.settle(now);
}

template <typename Done>
bool WebTerminal::pump(double deadlineMs, Done done)
{
    for (;;) {
        const double now = emscripten_get_now();
        takeInput(static_cast<long long>(now));
        if (done()) {
            return true;
        }
        const bool blinking = haveScreen_ && hasBlinkingCell();
        if (blinking && blinkHiddenAt(now) != blinkHidden_) {
            paint();
        }
        if (now >= deadlineMs) {
            return false;
        }
        double wait = deadlineMs - now;
        if (keys_.escapePending()) {
            wait = std::min(wait, static_cast<double>(keys_.waitLimit(static_cast<long long>(now), -1)));
        }
        if (blinking) {
            wait = std::min(wait, nextBlinkChange(now) - now);
        }
        pageWaitForInput(wait == noDeadline ? -1 : static_cast<int>(std::ceil(std::max(wait, 0.0))));
    }
}

Key WebTerminal::readKey()
{
    for (;;) {
        pump(noDeadline, [this] { return !keys_.empty(); });
        if (const auto key = keys_.pop()) {
            return *key;
        }
    }
}

bool WebTerminal::sleep(int milliseconds)
{
    // The pause's tone is played whole, ahead; keys typed during the pause
    // wait for the next read, and only a break request cuts it short.
    if (tone_.sounding()) {
        tone_.beginPiece(milliseconds);
        play(tone_);
    }
    pump(emscripten_get_now() + milliseconds, [this] { return keys_.hasBreakRequest(); });
    return !keys_.takeBreakRequest();
}

void WebTerminal::play(ToneGenerator& generator)
{
    // Nothing is made that nobody would hear (the title's tones, before the
    // pupil's first key): the next piece replaces what is left of this one.
    if (pageCanPlay() == 0) {
        return;
    }
    std::vector<std::int16_t> samples(generator.framesLeft());
    const std::size_t count = generator.render(samples);
    if (count > 0) {
        pagePlay(samples.data(), static_cast<int>(count), ToneGenerator::sampleRate);
    }
}

void WebTerminal::bell()
{
    ToneGenerator beep;
    beep.start(bellHz);
    beep.beginPiece(bellMs);
    play(beep);
}

void WebTerminal::startTone(int hz) { tone_.start(hz); }

void WebTerminal::stopTone() { tone_.stop(); }

void WebTerminal::finish(const Screen& screen, int code)
{
    show(screen, false);
    pageFinished(code);
}

void WebTerminal::showWords(const PageWords& words)
{
    if (words == wordsShown_) {
        return;
    }
    wordsShown_ = words;
    static constexpr const char* kinds[] = {"heading", "text", "option", "field", "outcome", "score"};
    std::string text = std::to_string(words.page) + " " + std::to_string(words.focus);
    for (const Thought& thought : words.thoughts) {
        text += "\n";
        text += kinds[static_cast<int>(thought.kind)];
        text += "\t" + spanishUtf8(thought.words) + "\t" + cp437ToUtf8(thought.typed);
    }
    pageWords(text.data(), static_cast<int>(text.size()));
}

void WebTerminal::announce(std::string_view words)
{
    const std::string utf8 = spanishUtf8(words);
    pageAnnounce(utf8.data(), static_cast<int>(utf8.size()));
}

}  // namespace torvane
