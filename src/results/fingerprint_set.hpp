#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace torvane {

// A set of 64-bit fingerprints (never 0) in little more than their 8 bytes
// each: 1024 open-addressing tables, chosen by a fingerprint's top bits, each
// kept at most four fifths full and grown by a fifth at a time, so that the
// set costs 10 to 12 bytes a fingerprint at any size. A table keeps its
// fingerprints in the order of their homes (linear probing with the
// clusters in order), so that a probe for a fingerprint not in it ends where
// a greater one is, and a grown table is written in one pass over its old
// slots. A table grows where it is: its memory is made longer (on Linux by
// moving its pages, never copied), so that no table is left behind in the
// heap and the memory the set holds is the memory its tables take.
class FingerprintSet {
public:
    // A fingerprint's table is its top bits.
    static constexpr unsigned tableBits = 10;

    FingerprintSet() = default;
    ~FingerprintSet();
    // Its tables hold memory of their own: moved, never copied.
    FingerprintSet(FingerprintSet&& other) noexcept;
    FingerprintSet& operator=(FingerprintSet&& other) noexcept;
    FingerprintSet(const FingerprintSet&) = delete;
    FingerprintSet& operator=(const FingerprintSet&) = delete;

    // False when the fingerprint was in the set already.
    bool insert(std::uint64_t fingerprint);
    // Asks the processor for the memory where the fingerprint's probe
    // starts, so that its insert a moment later does not wait for it: in a
    // large set nearly every probe starts outside the caches.
    void prefetch(std::uint64_t fingerprint) const;
    [[nodiscard]] std::size_t size() const { return size_; }

private:
    struct Table {
        std::uint64_t* slots = nullptr;  // 0: a free slot
        std::size_t size = 0;            // of slots
        std::size_t room = 0;            // bytes held, of which the slots past `size` are 0
        std::size_t homes = 0;           // the slots a probe may start at; the rest are the tail
        std::size_t count = 0;
    };
    // A fifth more homes for the table, with its fingerprints in their new
    // slots.
    void grow(Table& table);
    // The table's slots made `size` long, those it had kept.
    static void lengthen(Table& table, std::size_t size);
    // Gives back every table's memory, leaving the set empty.
    void release();

    std::array<Table, std::size_t{1} << tableBits> tables_{};
    std::size_t size_ = 0;
    std::vector<std::uint64_t> scratch_;  // a growing table's old slots
};

}  // namespace torvane
