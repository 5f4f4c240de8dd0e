#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.hpp"

namespace torvane {

// Turns the bytes a terminal sends into keys: UTF-8 characters become their
// code page 437 byte (or nothing, when the code page lacks them), CSI and SS3
// sequences become scan codes, Ctrl-C becomes a break request. A pure unit:
// no I/O, no clock; the caller owns the short wait that tells a lone Esc from
// the start of a sequence.
class InputDecoder {
public:
    // How long the caller waits for more bytes after an Esc before calling flush.
    static constexpr int escapeTimeoutMs = 25;

    // Decodes bytes; complete keys are appended to out.
    void feed(std::string_view bytes, std::vector<Key>& out);
    // True while the bytes so far end inside an escape sequence.
    [[nodiscard]] bool waitingForMore() const;
    // The wait after an Esc is over: a pending lone Esc becomes the Esc key,
    // and the bytes of an unfinished sequence after it are decoded as keys.
    void flush(std::vector<Key>& out);

private:
    std::string pending_;  // an unfinished escape sequence or UTF-8 character
    bool lastWasCarriageReturn_ = false;
};

}  // namespace torvane
