#pragma once

#include "doc/ItemCategory.h"

#include <optional>

// What a statement tells its views changed, as the hint of UpdateAllViews: 0 is anything
// (a view shows itself again whole); any other hint names one item whose values changed in
// its slot, so a view repaints that item's row and what is computed from it, no more.
struct CItemUpdateHint
{
    ItemCategory category = ItemCategory::Standard;
    int index = 0;

    long ToHint() const;
    // The item a hint names; none for 0 and for any hint that names no slot.
    static std::optional<CItemUpdateHint> FromHint(long lHint);
};
