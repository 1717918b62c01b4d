#pragma once
#include <array>
#include <cstddef>

namespace velkar {

// Tables with one row per enumerator of an enum class, found by the
// enumerator's number (field types, control kinds).

// True when row i holds enumerator i in its member key: what the look-up by
// number relies on, checked at compile time next to each table.
template <typename Row, std::size_t N, typename Enum>
constexpr bool RowsFollowEnumerators(const std::array<Row, N>& rows, Enum Row::*key) {
    for (std::size_t i = 0; i < N; ++i)
        if (std::size_t(rows[i].*key) != i)
            return false;
    return true;
}

// The row of an enumerator; a number no enumerator has (only a careless cast
// makes one) reads as the first row.
template <typename Row, std::size_t N, typename Enum>
constexpr const Row& RowOf(const std::array<Row, N>& rows, Enum value) {
    std::size_t i = std::size_t(value);
    return rows[i < N ? i : 0];
}

} // namespace velkar
