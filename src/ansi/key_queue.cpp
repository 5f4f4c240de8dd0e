/*
 * Gathers keys from feed, settle, close and push in decoded_, from which queueDecoded moves the
 * admitted ones to keys_ and then empties it. pop and takeBreakRequest remove keys from the front
 * or the middle. breakRequests_ must change with each break request entering or leaving keys_,
 * since takeBreakRequest relies on it.
 */
#include "ansi/key_queue.hpp"

#include <algorithm>

namespace torvane {

namespace {

bool countsWhileBlind(const Key& key) { return key.kind == KeyKind::breakRequest || key.kind == KeyKind::endOfInput; }

}  // namespace

void KeyQueue::feed(std::string_view bytes, long long nowMs)
{
    decoder_.feed(bytes, decoded_);
    // Each feed restarts the wait, even if nothing is held back; the deadline counts only while
    // the decoder waits for more.
    escapeDeadlineMs_ = nowMs + InputDecoder::escapeTimeoutMs;
    queueDecoded();
}

void KeyQueue::settle(long long nowMs)
{
    if (decoder_.waitingForMore() && nowMs >= escapeDeadlineMs_) {
        decoder_.flush(decoded_);
        queueDecoded();
    }
}

long long KeyQueue::waitLimit(long long nowMs, long long waitMs) const
{
    if (!decoder_.waitingForMore()) {
        return waitMs;
    }
    const long long left = std::max(escapeDeadlineMs_ - nowMs, 0LL);
    // With 30 ms left, a waitMs of 100 or of -1 gives 30, and one of 10 stays 10.
    return waitMs < 0 ? left : std::min(waitMs, left);
}

bool KeyQueue::escapePending() const { return decoder_.waitingForMore(); }

void KeyQueue::close()
{
    decoder_.flush(decoded_);
    decoded_.push_back(Key::endOfInput());
    queueDecoded();
}

void KeyQueue::push(Key key)
{
    decoded_.push_back(key);
    queueDecoded();
}

void KeyQueue::setBlind(bool blind) { blind_ = blind; }

bool KeyQueue::admits(const Key& key) const { return !blind_ || countsWhileBlind(key); }

void KeyQueue::queueDecoded()
{
    for (const Key& key : decoded_) {
        if (admits(key)) {
            keys_.push_back(key);
            breakRequests_ += key == Key::breakRequest() ? 1 : 0;
        }
    }
    decoded_.clear();
}

std::optional<Key> KeyQueue::pop()
{
    while (!keys_.empty()) {
        const Key key = keys_.front();
        keys_.pop_front();
        breakRequests_ -= key == Key::breakRequest() ? 1 : 0;
        // Typed ahead while the page showed, and out of sight now.
        if (admits(key)) {
            return key;
        }
    }
    return std::nullopt;
}

bool KeyQueue::takeBreakRequest()
{
    if (breakRequests_ == 0) {
        return false;
    }
    // The result of find goes unchecked to erase: a count above zero means there is a match.
    keys_.erase(std::find(keys_.begin(), keys_.end(), Key::breakRequest()));
    --breakRequests_;
    return true;
}

}  // namespace torvane
