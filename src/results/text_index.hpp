#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvane {

// Texts numbered in the order they are first given, each kept once: the
// report's reader looks a line's name and exercise up here, once a line,
// and keeps its figures by their numbers. An open-addressing table of the
// texts' numbers, at most half full, keyed by a hash taken 8 bytes at a time
// (a name is a word or two).
class TextIndex {
public:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    // The text's number, and whether it was given now for the first time.
    std::pair<std::size_t, bool> insert(std::string_view text);
    // The text's number, or `none`.
    [[nodiscard]] std::size_t find(std::string_view text) const;
    [[nodiscard]] const std::string& operator[](std::size_t number) const { return texts_[number]; }
    // Whether the text is the one of that number.
    [[nodiscard]] bool isText(std::size_t number, std::string_view text) const;
    [[nodiscard]] std::size_t size() const { return texts_.size(); }

private:
    struct Slot {
        std::uint32_t hashBits = 0;  // the hash's top bits, to pass over most others unread
        std::uint32_t number = 0;    // the text's number and 1; 0: free
    };
    // The slot that holds the text, or the free one where it would go.
    [[nodiscard]] std::size_t slotOf(std::string_view text, std::uint64_t hash) const;
    void grow();

    std::vector<std::string> texts_;
    std::vector<Slot> slots_;  // a power of two of them
};

}  // namespace torvane
