#include "results/fingerprint_set.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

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

#if defined(__linux__)
// A table of at least a page is pages of its own, which the kernel makes
// longer by moving them (mremap), and gives back whole; a smaller one is
// taken from the heap.
std::size_t pageBytes()
{
    static const auto bytes = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return bytes;
}
bool ownPages(std::size_t room) { return room >= pageBytes(); }
#endif

}  // namespace

FingerprintSet::~FingerprintSet() { release(); }

FingerprintSet::FingerprintSet(FingerprintSet&& other) noexcept
    : tables_(other.tables_), size_(other.size_), scratch_(std::move(other.scratch_))
{
    other.tables_ = {};
    other.size_ = 0;
}

FingerprintSet& FingerprintSet::operator=(FingerprintSet&& other) noexcept
{
    if (this != &other) {
        release();
        tables_ = other.tables_;
        size_ = other.size_;
        scratch_ = std::move(other.scratch_);
        other.tables_ = {};
        other.size_ = 0;
    }
    return *this;
}

void FingerprintSet::release()
{
    for (Table& table : tables_) {
#if defined(__linux__)
        if (ownPages(table.room)) {
            ::munmap(table.slots, table.room);
            table = {};
            continue;
        }
#endif
        std::free(table.slots);
        table = {};
    }
    size_ = 0;
}

void FingerprintSet::lengthen(Table& table, std::size_t size)
{
    const std::size_t bytes = size * sizeof(std::uint64_t);
#if defined(__linux__)
    if (bytes >= pageBytes()) {
        if (bytes > table.room) {
            // Twice the room asked for, so that the next growths need no
            // call: pages never written are never given, and are not in the
            // memory the program holds.
            const std::size_t room = (2 * bytes + pageBytes() - 1) / pageBytes() * pageBytes();
            void* pages = nullptr;
            if (ownPages(table.room)) {
                pages = ::mremap(table.slots, table.room, room, MREMAP_MAYMOVE);
            } else {
                // From the heap into pages of its own: copied once.
                pages = ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                if (pages != MAP_FAILED) {
                    std::memcpy(pages, table.slots, table.size * sizeof(std::uint64_t));
                    std::free(table.slots);
                }
            }
            if (pages == MAP_FAILED) {
                throw std::bad_alloc();
            }
            table.slots = static_cast<std::uint64_t*>(pages);
            table.room = room;
        }
        table.size = size;
        return;
    }
#endif
    if (bytes > table.room) {
        void* longer = std::realloc(table.slots, bytes);
        if (longer == nullptr) {
            throw std::bad_alloc();
        }
        table.slots = static_cast<std::uint64_t*>(longer);
        std::memset(table.slots + table.room / sizeof(std::uint64_t), 0, bytes - table.room);
        table.room = bytes;
    }
    table.size = size;
}

void FingerprintSet::prefetch(std::uint64_t fingerprint) const
{
    const Table& table = tables_[fingerprint >> (64 - tableBits)];
    if (table.size != 0) {
        __builtin_prefetch(&table.slots[home(fingerprint, table.homes)]);
    }
}

bool FingerprintSet::insert(std::uint64_t fingerprint)
{
    Table& table = tables_[fingerprint >> (64 - tableBits)];
    const std::uint64_t order = orderOf(fingerprint);
    for (;;) {
        if (table.size != 0) {
            std::uint64_t* const slots = table.slots;
            // Its place among the fingerprints kept in order: past those
            // before it in the cluster its home is in.
            std::size_t at = home(fingerprint, table.homes);
            while (at < table.size && slots[at] != 0 && orderOf(slots[at]) < order) {
                ++at;
            }
            if (at < table.size && slots[at] == fingerprint) {
                return false;
            }
            if ((table.count + 1) * 5 <= table.homes * 4) {
                // Those after it move one slot on, up to the cluster's end,
                // which may take the tail further.
                std::size_t free = at;
                while (free < table.size && slots[free] != 0) {
                    ++free;
                }
                if (free == table.size) {
                    lengthen(table, table.size + tailSlots);
                }
                std::move_backward(table.slots + at, table.slots + free, table.slots + free + 1);
                table.slots[at] = fingerprint;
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
    // The old slots aside, in room kept from one growth to the next (of
    // the largest table: a thousandth of the set).
    scratch_.assign(table.slots, table.slots + table.size);
    std::fill(table.slots, table.slots + table.size, 0);
    table.homes = table.size == 0 ? 8 : table.homes + table.homes / 5 + 1;
    lengthen(table, table.homes + tailSlots);
    // In order, each fingerprint goes to its new home or, in a cluster, just
    // past the one before (the table's figures in locals, which the slots
    // written cannot change).
    std::uint64_t* slots = table.slots;
    std::size_t size = table.size;
    const std::size_t homes = table.homes;
    std::size_t next = 0;
    for (const std::uint64_t kept : scratch_) {
        if (kept != 0) {
            const std::size_t at = std::max(home(kept, homes), next);
            if (at == size) {
                lengthen(table, size + tailSlots);
                slots = table.slots;
                size = table.size;
            }
            slots[at] = kept;
            next = at + 1;
        }
    }
}

}  // namespace torvane
