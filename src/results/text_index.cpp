/*
 * Numbers texts through an open-addressing table searched slot by slot. The strings live in
 * texts_, and a slot holds only a number plus 1 and half of the hash. Both find and insert hash
 * the text and let slotOf walk to its slot or to a free one; insert grows the table first, so a
 * free slot is there to end the walk. Texts are not removed, so numbers stay valid.
 */
#include "results/text_index.hpp"

#include <cstring>

namespace torvane {

namespace {

std::uint64_t hashOf(std::string_view text)
{
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ text.size();
    for (std::size_t at = 0; at < text.size(); at += 8) {
        std::uint64_t word = 0;
        // Copies just the bytes left, the rest of `word` staying 0: 11 bytes are read as 8 and
        // then 3. The size in the starting value tells apart texts that differ only in zero bytes
        // at the end.
        std::memcpy(&word, text.data() + at, text.size() - at < 8 ? text.size() - at : 8);
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9ULL;
        hash ^= hash >> 31;
    }
    hash *= 0x94D049BB133111EBULL;
    return hash ^ (hash >> 29);
}

// Whether two texts are the same: those of 8 to 16 bytes, as most names and
// identifiers are, as two words of 8 bytes each, without a call.
bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    if (a.size() >= 8 && a.size() <= 16) {
        // The two words may overlap: for 11 bytes they cover 0 to 7 and 3 to 10.
        const std::size_t last = a.size() - 8;
        return std::memcmp(a.data(), b.data(), 8) == 0 && std::memcmp(a.data() + last, b.data() + last, 8) == 0;
    }
    return a == b;
}

}  // namespace

bool TextIndex::isText(std::size_t number, std::string_view text) const { return sameText(texts_[number], text); }

std::size_t TextIndex::slotOf(std::string_view text, std::uint64_t hash) const
{
    // Needs a table that is not empty; its size is a power of two, so the mask wraps an index
    // round.
    const std::size_t mask = slots_.size() - 1;
    const auto bits = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.number == 0 || (slot.hashBits == bits && sameText(texts_[slot.number - 1], text))) {
            return at;
        }
    }
}

std::size_t TextIndex::find(std::string_view text) const
{
    if (slots_.empty()) {
        return none;
    }
    const Slot& slot = slots_[slotOf(text, hashOf(text))];
    return slot.number == 0 ? none : slot.number - 1;
}

std::pair<std::size_t, bool> TextIndex::insert(std::string_view text)
{
    // Must come before slotOf, since growing replaces the slots. With 16 slots the check passes 8
    // texts: at the next call 9 * 2 is over 16 and the table doubles, even if that text is already
    // known.
    if ((texts_.size() + 1) * 2 > slots_.size()) {
        grow();
    }
    const std::uint64_t hash = hashOf(text);
    Slot& slot = slots_[slotOf(text, hash)];
    if (slot.number != 0) {
        return {slot.number - 1, false};
    }
    texts_.emplace_back(text);
    slot = {static_cast<std::uint32_t>(hash >> 32), static_cast<std::uint32_t>(texts_.size())};
    return {texts_.size() - 1, true};
}

void TextIndex::grow()
{
    // The slots keep only the hash's top half, while places come from its low bits, so each text
    // is hashed again.
    slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t number = 0; number < texts_.size(); ++number) {
        const std::uint64_t hash = hashOf(texts_[number]);
        std::size_t at = static_cast<std::size_t>(hash) & mask;
        // The texts are all different, so the first free slot will do, without comparing.
        while (slots_[at].number != 0) {
            at = (at + 1) & mask;
        }
        slots_[at] = {static_cast<std::uint32_t>(hash >> 32), static_cast<std::uint32_t>(number + 1)};
    }
}

}  // namespace torvane
