#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>

// Compile-time checks that no two identifiers of one kind share a number. Identifiers are
// plain enumerators, which accept any repeat without complaint; a table keyed by them, or a
// list of them, is checked instead:
//
//   static_assert(FirstRepeatedId(kList) == kNoOffendingId, "two commands share a number");
//
// A failing check names the offending number in the compiler's note on the comparison.

// What the checks below give when no number offends.
inline constexpr long long kNoOffendingId = -1;

// The first number of the entries that an earlier entry already has, or kNoOffendingId.
// idOf picks an entry's number (a member pointer or a function). Negative numbers stand for
// "no identifier" (a dialog's labels) and never count as a repeat.
template <class Range, class Projection = std::identity>
constexpr long long FirstRepeatedId(const Range& entries, Projection idOf = {})
{
    const auto first = std::begin(entries);
    for (auto it = first; it != std::end(entries); ++it) {
        const long long nID = static_cast<long long>(std::invoke(idOf, *it));
        if (nID < 0)
            continue;
        for (auto earlier = first; earlier != it; ++earlier) {
            if (static_cast<long long>(std::invoke(idOf, *earlier)) == nID)
                return nID;
        }
    }
    return kNoOffendingId;
}

// The first number of the entries that the list lacks, or kNoOffendingId: a table naming
// identifiers of a kind checked through a list keeps that list complete. Zero stands for "no
// identifier" (a toolbar's separators) and is never missing.
template <class Range, class List, class Projection = std::identity>
constexpr long long FirstUnlistedId(const Range& entries, const List& list, Projection idOf = {})
{
    for (const auto& entry : entries) {
        const auto nID = std::invoke(idOf, entry);
        if (nID != 0 && std::find(std::begin(list), std::end(list), nID) == std::end(list))
            return static_cast<long long>(nID);
    }
    return kNoOffendingId;
}

// One list of numbers made of several, for a check over identifiers declared in parts.
template <class T, std::size_t... N>
constexpr std::array<T, (N + ...)> JoinIds(const std::array<T, N>&... parts)
{
    std::array<T, (N + ...)> all{};
    auto it = all.begin();
    ((it = std::copy(parts.begin(), parts.end(), it)), ...);
    return all;
}
