#include "results/fingerprint_set.hpp"

#include <algorithm>

namespace torvane {

namespace {

// Slots past the last home: a cluster that starts near the end runs on into
// them (and into more if it needs them), never round to the table's start,
// so that a table stays in order.
constexpr std::size_t tailSlots = 32;

// The slot a fingerprint's probe starts at, of a table of `homes` homes: its
// low 32 bits scaled to the table's size (which need not be a power of two).
std::size_t home(std::uint64_t fingerprint, std::size_t homes)
{
    return static_cast<std::size_t>(((fingerprint & 0xFFFFFFFFU) * homes) >> 32);
}

// The order a table keeps its fingerprints in: by their low 32 bits first,
// and so by their homes in a table of any size.
std::uint64_t orderOf(std::uint64_t fingerprint) { return fingerprint << 32 | fingerprint >> 32; }

}  // namespace

void FingerprintSet::prefetch(std::uint64_t fingerprint) const
{
    const Table& table = tables_[fingerprint >> (64 - tableBits)];
    if (!table.slots.empty()) {
        __builtin_prefetch(&table.slots[home(fingerprint, table.homes)]);
    }
}

bool FingerprintSet::insert(std::uint64_t fingerprint)
{
    Table& table = tables_[fingerprint >> (64 - tableBits)];
    const std::uint64_t order = orderOf(fingerprint);
    for (;;) {
        std::vector<std::uint64_t>& slots = table.slots;
        if (!slots.empty()) {
            // Its place among the fingerprints kept in order: past those
            // before it in the cluster its home is in.
            std::size_t at = home(fingerprint, table.homes);
            while (at < slots.size() && slots[at] != 0 && orderOf(slots[at]) < order) {
                ++at;
            }
            if (at < slots.size() && slots[at] == fingerprint) {
                return false;
            }
            if ((table.count + 1) * 5 <= table.homes * 4) {
                // Those after it move one slot on, up to the cluster's end,
                // which may take the tail further.
                std::size_t free = at;
                while (free < slots.size() && slots[free] != 0) {
                    ++free;
                }
                if (free == slots.size()) {
                    slots.resize(slots.size() + tailSlots, 0);
                }
                const auto place = slots.begin() + static_cast<std::ptrdiff_t>(at);
                std::move_backward(place, slots.begin() + static_cast<std::ptrdiff_t>(free),
                                   slots.begin() + static_cast<std::ptrdiff_t>(free + 1));
                *place = fingerprint;
                ++table.count;
                ++size_;
                return true;
            }
        }
        grow(table);
    }
}

void FingerprintSet::grow(Table& table)
{
    table.homes = table.slots.empty() ? 8 : table.homes + table.homes / 5 + 1;
    // In order, each fingerprint goes to its new home or, in a cluster, just
    // past the one before: the old table is read once from its start.
    std::vector<std::uint64_t> grown(table.homes + tailSlots, 0);
    std::size_t next = 0;
    for (const std::uint64_t kept : table.slots) {
        if (kept != 0) {
            const std::size_t at = std::max(home(kept, table.homes), next);
            if (at == grown.size()) {
                grown.resize(grown.size() + tailSlots, 0);
            }
            grown[at] = kept;
            next = at + 1;
        }
    }
    table.slots = std::move(grown);
}

}  // namespace torvane
