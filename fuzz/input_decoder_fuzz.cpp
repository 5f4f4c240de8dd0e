// Feeds arbitrary bytes to the input decoder in chunks whose sizes come from
// the data, and checks what must hold for any input: no crash, only valid
// keys, a bounded pending sequence, and the same keys however the bytes are
// split between reads. Then the key queue over the decoder, on a clock and
// with a port's doings that the data chooses, keeps its count of break
// requests and ends with the end of input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "ansi/input_decoder.hpp"
#include "ansi/key_queue.hpp"
#include "console/key.hpp"

namespace {

using torvane::InputDecoder;
using torvane::Key;
using torvane::KeyKind;
using torvane::KeyQueue;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "input decoder invariant broken: %s\n", what);
    std::abort();
}

void check(bool holds, const char* what)
{
    if (!holds) {
        fail(what);
    }
}

bool isScanCode(std::uint8_t code)
{
    namespace scan = torvane::scan;
    for (const std::uint8_t known : {scan::up, scan::down, scan::left, scan::right, scan::home, scan::end, scan::pageUp,
                                     scan::pageDown, scan::insert, scan::del, scan::f11, scan::f12}) {
        if (code == known) {
            return true;
        }
    }
    // Alt with a key: the PC keyboard's scan codes of the letter, digit and
    // punctuation keys and the space bar.
    const bool alt = (code >= 0x10 && code <= 0x1B) || (code >= 0x1E && code <= 0x29) ||
                     (code >= 0x2B && code <= 0x35) || code == 0x39 || (code >= 120 && code <= 131);
    return alt || (code >= scan::f1 && code < scan::f1 + 10);
}

void checkKeys(const std::vector<Key>& keys)
{
    for (const Key& key : keys) {
        switch (key.kind) {
        case KeyKind::character:
            // NUL is dropped, Ctrl-C is a break request, LF is Enter, DEL is Backspace.
            check(key.code != 0 && key.code != 3 && key.code != '\n' && key.code != 0x7F, "invalid character key");
            break;
        case KeyKind::extended: check(isScanCode(key.code), "unknown scan code"); break;
        case KeyKind::breakRequest: break;
        case KeyKind::endOfInput: fail("the decoder never ends the input");
        }
    }
}

// The keys a silence would give now, taken from a copy so the run goes on.
// They show the decoder's held bytes: at most the Esc and the bytes of the
// longest sequence it keeps.
void checkPendingIsBounded(const InputDecoder& decoder)
{
    InputDecoder probe = decoder;
    std::vector<Key> keys;
    probe.flush(keys);
    check(keys.size() <= InputDecoder::maxSequenceBytes + 1, "pending sequence grew past its bound");
    check(!probe.waitingForMore(), "still waiting after a flush");
    checkKeys(keys);
}

std::vector<Key> decodeWhole(std::string_view data)
{
    InputDecoder decoder;
    std::vector<Key> keys;
    decoder.feed(data, keys);
    decoder.flush(keys);
    return keys;
}

std::vector<Key> decodeByteByByte(std::string_view data)
{
    InputDecoder decoder;
    std::vector<Key> keys;
    for (const char c : data) {
        decoder.feed(std::string_view(&c, 1), keys);
    }
    decoder.flush(keys);
    return keys;
}

// Chunks of 1 to 16 bytes, each chunk's size taken from its first byte.
std::vector<Key> decodeInChunks(std::string_view data)
{
    InputDecoder decoder;
    std::vector<Key> keys;
    std::size_t at = 0;
    while (at < data.size()) {
        const std::size_t size = 1 + static_cast<std::uint8_t>(data[at]) % 16;
        decoder.feed(data.substr(at, size), keys);
        at += size;
        checkPendingIsBounded(decoder);
    }
    decoder.flush(keys);
    check(!decoder.waitingForMore(), "still waiting after the final flush");
    return keys;
}

// As a terminal with a slow line would deliver it: a silence after every
// chunk that ends inside a sequence. The keys differ from an unbroken read,
// but must still be valid and no more than one per byte.
void decodeWithSilences(std::string_view data)
{
    InputDecoder decoder;
    std::vector<Key> keys;
    std::size_t at = 0;
    while (at < data.size()) {
        const std::size_t size = 1 + static_cast<std::uint8_t>(data[at]) % 7;
        decoder.feed(data.substr(at, size), keys);
        at += size;
        if (decoder.waitingForMore()) {
            decoder.flush(keys);
            check(!decoder.waitingForMore(), "still waiting after a flush");
        }
    }
    decoder.flush(keys);
    checkKeys(keys);
    check(keys.size() <= data.size(), "more keys than bytes after silences");
}

// A port over the key queue: each chunk's first byte says how long the
// clock moves before it comes (0 to 63 ms), and what the port does
// meanwhile: settles as its wait ends, reads a key, ends a pause, or has
// the window shrink or grow. The queue knows whether a break request waits,
// takes nothing typed blind but break requests, and ends with the end of
// input.
void queueWithClock(std::string_view data)
{
    KeyQueue queue;
    std::vector<Key> taken;
    bool blind = false;
    long long now = 0;
    std::size_t at = 0;
    while (at < data.size()) {
        const auto control = static_cast<std::uint8_t>(data[at]);
        const std::size_t size = 1 + control % 8;
        const long long later = now + (control >> 2) % 64;
        // The port waits as the queue allows, and settles when that wait is over.
        const long long wait = queue.waitLimit(now, later - now);
        check(wait >= 0 && wait <= later - now, "a wait past the port's own");
        if (queue.escapePending() && now + wait < later) {
            queue.settle(now + wait);
            check(!queue.escapePending(), "still waiting once the Esc's wait is over");
        }
        now = later;
        switch (control >> 6) {
        case 0:
            if (const auto key = queue.pop()) {
                check(!blind || key->kind == KeyKind::breakRequest, "a key typed blind was taken");
                taken.push_back(*key);
            }
            break;
        case 1: {
            const bool waiting = queue.hasBreakRequest();
            check(queue.takeBreakRequest() == waiting, "a pause saw a break request that was not there, or missed one");
            break;
        }
        case 2:
            blind = !blind;
            queue.setBlind(blind);
            break;
        default: break;
        }
        queue.feed(data.substr(at, size), now);
        at += size;
    }
    queue.close();
    check(!queue.escapePending(), "still waiting after the end of input");
    const bool breakWaiting = queue.hasBreakRequest();
    std::vector<Key> rest;
    while (const auto key = queue.pop()) {
        rest.push_back(*key);
    }
    check(queue.empty() && !queue.hasBreakRequest(), "keys left after the queue was emptied");
    check(!rest.empty() && rest.back() == Key::endOfInput(), "the end of input did not come last");
    rest.pop_back();
    bool breakLeft = false;
    for (const Key& key : rest) {
        check(key.kind != KeyKind::endOfInput, "the end of input came twice");
        breakLeft = breakLeft || key.kind == KeyKind::breakRequest;
    }
    check(breakWaiting == breakLeft, "the count of break requests went wrong");
    checkKeys(taken);
    checkKeys(rest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);

    const std::vector<Key> whole = decodeWhole(data);
    checkKeys(whole);
    // Every key comes from bytes of its own: a sequence or character takes at
    // least one, and the Esc before an unfinished sequence is its ESC byte.
    check(whole.size() <= data.size(), "more keys than bytes");
    check(decodeByteByByte(data) == whole, "byte-by-byte feeding differs from whole feeding");
    check(decodeInChunks(data) == whole, "chunked feeding differs from whole feeding");
    decodeWithSilences(data);
    queueWithClock(data);

    // Printable ASCII stands for itself.
    bool printable = true;
    for (const char c : data) {
        printable = printable && c >= 0x20 && c <= 0x7E;
    }
    if (printable) {
        check(whole.size() == data.size(), "printable ASCII lost or gained keys");
        for (std::size_t i = 0; i < whole.size(); ++i) {
            check(whole[i] == Key::character(static_cast<std::uint8_t>(data[i])), "printable ASCII changed");
        }
    }
    return 0;
}
