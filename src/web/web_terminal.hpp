#pragma once

#include "ansi/key_queue.hpp"
#include "ansi/renderer.hpp"
#include "console/terminal.hpp"
#include "sound/tone_generator.hpp"

namespace torvane {

// The terminal of the web page: the renderer's bytes go to xterm.js, the
// bytes of its data events come back through the input decoder, tones are
// the tone generator's samples played through WebAudio. Built with Asyncify,
// so a wait here is a wait on a promise of the page: the browser goes on
// drawing and taking keys while the program stands in readKey or sleep.
// xterm.js does not draw blinking cells, so this port blinks them itself.
class WebTerminal final : public Terminal {
public:
    // Half a blink: blinking cells are shown, then hidden, this long each.
    static constexpr int blinkHalfPeriodMs = 250;
    // A page has no terminal bell: the speaker beeps instead, as a PC's does.
    static constexpr int bellHz = 800;
    static constexpr int bellMs = 100;

    WebTerminal();

    void show(const Screen& screen, bool cursorVisible) override;
    Key readKey() override;
    void bell() override;
    void startTone(int hz) override;
    void stopTone() override;
    bool sleep(int milliseconds) override;
    [[nodiscard]] long long nowMs() override;
    void announce(std::string_view words) override;
    // Gives the page its words view: the page in words, whenever it changed.
    void showWords(const PageWords& words) override;

    // The program has ended with code: the page shows this last screen for
    // good and waits for a key to start again.
    void finish(const Screen& screen, int code);

private:
    // Waits, decoding keys and blinking on the way, until done() holds
    // (true) or the page clock reaches deadlineMs (false).
    template <typename Done>
    bool pump(double deadlineMs, Done done);
    // Takes every byte the page holds for the key queue, then lets a lone
    // Esc go once its wait is over.
    void takeInput(long long now);
    // Plays what is left of the generator's piece.
    static void play(ToneGenerator& generator);
    void paint();
    [[nodiscard]] bool hasBlinkingCell() const;

    Renderer renderer_;
    KeyQueue keys_;
    ToneGenerator tone_;
    Screen screen_;
    bool cursorVisible_ = false;
    bool haveScreen_ = false;
    bool blinkHidden_ = false;  // the blink phase last painted
    PageWords wordsShown_;
};

}  // namespace torvane
