#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace velkar {

// Positions (of lines in a file, of sections in a list) found by the hash of
// what they hold, with no copy of what they hold: the caller compares the
// candidates whose hash matches. Eight bytes a slot, three slots for two
// positions, so that indexing a large description file costs a small part of
// the file's size. Positions are below 2^32 - 1.
class PositionIndex {
public:
    PositionIndex() = default;
    ~PositionIndex();
    PositionIndex(const PositionIndex&) = delete;
    PositionIndex& operator=(const PositionIndex&) = delete;
    PositionIndex(PositionIndex&& other) noexcept { *this = std::move(other); }
    PositionIndex& operator=(PositionIndex&& other) noexcept;

    // Sizes the table for count positions; forgets what it held.
    void Reserve(std::size_t count);
    bool empty() const { return size_ == 0; }

    // The first position inserted for which same(position) holds, looked for
    // from where hash points.
    template <typename Same> std::optional<std::uint32_t> Find(std::uint32_t hash, Same same) const {
        if (size_ == 0)
            return std::nullopt;
        for (std::size_t slot = Home(hash);; slot = Next(slot)) {
            std::uint64_t stored = slots_[slot];
            if (stored == 0)
                return std::nullopt;
            if (std::uint32_t(stored >> 32) == hash && same(Position(stored)))
                return Position(stored);
        }
    }

    // Inserts position unless a position under hash for which same() holds
    // is there already (the first one wins: false); never more than reserved for.
    template <typename Same> bool InsertFirst(std::uint32_t hash, std::uint32_t position, Same same) {
        std::size_t slot = Home(hash);
        for (; slots_[slot] != 0; slot = Next(slot))
            if (std::uint32_t(slots_[slot] >> 32) == hash && same(Position(slots_[slot])))
                return false;
        slots_[slot] = (std::uint64_t(hash) << 32) | (std::uint64_t(position) + 1);
        return true;
    }

private:
    std::size_t Home(std::uint32_t hash) const { return std::size_t((std::uint64_t(hash) * size_) >> 32); }
    static std::uint32_t Position(std::uint64_t slot) { return std::uint32_t(slot) - 1; }
    std::size_t Next(std::size_t slot) const { return slot + 1 == size_ ? 0 : slot + 1; }

    void Release();

    // Hash in the high half, position + 1 in the low; 0 is free. A large
    // table lies in memory of its own, on huge pages where the system has
    // them: filling it jumps all over it, and on small pages each jump
    // costs a page-table walk.
    std::uint64_t* slots_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0; // bytes mapped for slots_, or 0 when allocated with new
};

} // namespace velkar
