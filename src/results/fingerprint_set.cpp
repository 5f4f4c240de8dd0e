#include "results/fingerprint_set.hpp"

namespace torvane {

namespace {

// The slot a fingerprint's probe starts at: its low 32 bits scaled to the
// table's size (which need not be a power of two).
std::size_t home(std::uint64_t fingerprint, std::size_t size)
{
    return static_cast<std::size_t>(((fingerprint & 0xFFFFFFFFU) * size) >> 32);
}

}  // namespace

void FingerprintSet::place(std::vector<std::uint64_t>& slots, std::uint64_t fingerprint)
{
    std::size_t at = home(fingerprint, slots.size());
    while (slots[at] != 0) {
        at = at + 1 == slots.size() ? 0 : at + 1;
    }
    slots[at] = fingerprint;
}

void FingerprintSet::prefetch(std::uint64_t fingerprint) const
{
    const Table& table = tables_[fingerprint >> (64 - tableBits)];
    if (!table.slots.empty()) {
        __builtin_prefetch(&table.slots[home(fingerprint, table.slots.size())]);
    }
}

bool FingerprintSet::insert(std::uint64_t fingerprint)
{
    Table& table = tables_[fingerprint >> (64 - tableBits)];
    if (!table.slots.empty()) {
        for (std::size_t at = home(fingerprint, table.slots.size()); table.slots[at] != 0;
             at = at + 1 == table.slots.size() ? 0 : at + 1) {
            if (table.slots[at] == fingerprint) {
                return false;
            }
        }
    }
    if ((table.count + 1) * 5 > table.slots.size() * 4) {
        std::vector<std::uint64_t> grown(table.slots.empty() ? 8 : table.slots.size() + table.slots.size() / 5 + 1, 0);
        for (const std::uint64_t kept : table.slots) {
            if (kept != 0) {
                place(grown, kept);
            }
        }
        table.slots = std::move(grown);
    }
    place(table.slots, fingerprint);
    ++table.count;
    ++size_;
    return true;
}

}  // namespace torvane
