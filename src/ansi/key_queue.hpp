#pragma once

#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "ansi/input_decoder.hpp"
#include "console/key.hpp"

namespace torvane {

// The keys a terminal port has read and the program has not taken yet, with
// what both ports share about them: the input decoder, the wait that tells a
// lone Esc from the start of a sequence, the count of break requests waiting
// (a pause is cut short by one, and a terminal that takes no output is left
// at once for one), and the keys dropped while the pupil cannot see the page.
// Pure: the port reads the bytes, keeps the clock and does the waiting; the
// times given here are its milliseconds, from any origin.
class KeyQueue {
public:
    // Bytes the terminal sent, read at nowMs: the keys they complete are
    // queued; an unfinished escape sequence waits for the rest until
    // nowMs + InputDecoder::escapeTimeoutMs.
    void feed(std::string_view bytes, long long nowMs);
    // To be called when the port has read every byte that has come: once the
    // wait after an Esc is over, what was held back is decoded (a lone Esc
    // becomes the Esc key). Bytes read later, even after the deadline, join
    // it as long as the port had not looked in between: their time of
    // arrival is not known.
    void settle(long long nowMs);
    // How long the port may wait for input (waitMs; -1: no limit) before it
    // must settle: cut to what is left of the wait after an Esc.
    [[nodiscard]] long long waitLimit(long long nowMs, long long waitMs) const;
    [[nodiscard]] bool escapePending() const;

    // The keyboard has gone: what was held back is decoded, then comes the
    // end of input.
    void close();
    // A key from elsewhere than the bytes (the break request of a SIGINT).
    void push(Key key);

    // While the pupil cannot see the page (a window too small for it), keys
    // typed blind are dropped, as they come and when they are taken; break
    // requests and the end of input still count.
    void setBlind(bool blind);

    [[nodiscard]] bool empty() const { return keys_.empty(); }
    // The next key, or none when every key queued was typed blind.
    std::optional<Key> pop();

    [[nodiscard]] bool hasBreakRequest() const { return breakRequests_ > 0; }
    // Takes the first break request out of the queue, the keys around it
    // staying in their order: a pause it has cut short. False when none
    // waits.
    bool takeBreakRequest();

private:
    [[nodiscard]] bool admits(const Key& key) const;
    void queueDecoded();

    InputDecoder decoder_;
    std::vector<Key> decoded_;  // what one feed or flush gives, before it is queued
    std::deque<Key> keys_;
    int breakRequests_ = 0;  // among keys_
    long long escapeDeadlineMs_ = 0;
    bool blind_ = false;
};

}  // namespace torvane
