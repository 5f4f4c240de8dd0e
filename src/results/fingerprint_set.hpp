#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace torvane {

// A set of 64-bit fingerprints (never 0) in little more than their 8 bytes
// each: 1024 open-addressing tables, chosen by a fingerprint's top bits, each
// kept at most four fifths full and grown by a fifth at a time, so that the
// set costs 10 to 12 bytes a fingerprint at any size, and growing one table
// never holds two copies of the whole set. A table keeps its fingerprints in
// the order of their homes (linear probing with the clusters in order), so
// that a grown table is written in one pass over the old one, and a probe
// for a fingerprint not in it ends where a greater one is.
class FingerprintSet {
public:
    // False when the fingerprint was in the set already.
    bool insert(std::uint64_t fingerprint);
    // Asks the processor for the memory where the fingerprint's probe
    // starts, so that its insert a moment later does not wait for it: in a
    // large set nearly every probe starts outside the caches.
    void prefetch(std::uint64_t fingerprint) const;
    [[nodiscard]] std::size_t size() const { return size_; }

private:
    struct Table {
        std::vector<std::uint64_t> slots;  // 0: a free slot
        std::size_t homes = 0;             // the slots a probe may start at; the rest are the tail
        std::size_t count = 0;
    };
    static constexpr unsigned tableBits = 10;
    // A fifth more homes for the table, with its fingerprints in their new
    // slots.
    static void grow(Table& table);

    std::array<Table, std::size_t{1} << tableBits> tables_{};
    std::size_t size_ = 0;
};

}  // namespace torvane
