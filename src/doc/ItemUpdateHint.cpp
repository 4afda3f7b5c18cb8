#include "doc/ItemUpdateHint.h"

#include "doc/CodeTables.h"

// A slot is numbered across the tables in their order, from 1 up: small enough for a
// 32-bit long, and 0 stays "anything".
long CItemUpdateHint::ToHint() const
{
    return 1 + static_cast<long>(category) * CCodeTables::kTableSize + index;
}

std::optional<CItemUpdateHint> CItemUpdateHint::FromHint(long lHint)
{
    constexpr long nSlots = static_cast<long>(kCategoryCount) * CCodeTables::kTableSize;
    if (lHint < 1 || lHint > nSlots)
        return std::nullopt;
    const long nSlot = lHint - 1;
    return CItemUpdateHint{static_cast<ItemCategory>(nSlot / CCodeTables::kTableSize),
                           static_cast<int>(nSlot % CCodeTables::kTableSize)};
}
