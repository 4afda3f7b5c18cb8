#include "doc/CodeTables.h"

#include <algorithm>
#include <utility>

bool CCodeTables::CategoryTable::operator==(const CategoryTable& other) const
{
    return nCount == other.nCount
        && std::equal(items.begin(), items.begin() + nCount, other.items.begin());
}

bool CCodeTables::HasSameCodeList(const CCodeTables& other) const
{
    const auto sameEntry = [](const CCodeItem& a, const CCodeItem& b) {
        return a.m_nCode == b.m_nCode && a.m_strName == b.m_strName && a.m_fPrice == b.m_fPrice;
    };
    for (ItemCategory category : kAllCategories) {
        const CategoryTable& mine = Category(category);
        const CategoryTable& theirs = other.Category(category);
        if (mine.nCount != theirs.nCount
            || !std::equal(mine.items.begin(), mine.items.begin() + mine.nCount, theirs.items.begin(), sameEntry))
            return false;
    }
    return true;
}

CCodeTables CCodeTables::CodeList() const
{
    CCodeTables list;
    for (ItemCategory category : kAllCategories) {
        const CategoryTable& mine = Category(category);
        for (int i = 0; i < mine.nCount; ++i) {
            const CCodeItem& item = mine.items[size_t(i)];
            CCodeItem& entry = list.AppendSlot(category);
            entry.m_nCode = item.m_nCode;
            entry.m_strName = item.m_strName;
            entry.m_fPrice = item.m_fPrice;
        }
    }
    return list;
}

bool CCodeTables::IsValidSlot(ItemCategory category, int index) const
{
    return index >= 0 && index < Count(category);
}

CCodeTables::Insertion CCodeTables::AddItem(ItemCategory category, const CCodeItem& item)
{
    CategoryTable& table = MutableCategory(category);
    for (int i = 0; i < table.nCount; ++i) {
        if (table.items[size_t(i)].m_nCode == item.m_nCode)
            return Insertion::DuplicateCode;
    }
    if (table.nCount >= kInsertLimit)
        return Insertion::TableFull;
    table.items[size_t(table.nCount++)] = item;
    return Insertion::Stored;
}

bool CCodeTables::Append(ItemCategory category, CCodeItem item)
{
    CategoryTable& table = MutableCategory(category);
    if (table.nCount >= kTableSize)
        return false;
    table.items[size_t(table.nCount++)] = std::move(item);
    return true;
}

CCodeItem& CCodeTables::AppendSlot(ItemCategory category)
{
    CategoryTable& table = MutableCategory(category);
    Q_ASSERT(table.nCount < kTableSize);
    return table.items[size_t(table.nCount++)];
}

void CCodeTables::RemoveAt(ItemCategory category, int index)
{
    if (!IsValidSlot(category, index))
        return;
    CategoryTable& table = MutableCategory(category);
    std::move(table.items.begin() + index + 1, table.items.begin() + table.nCount, table.items.begin() + index);
    --table.nCount;
    table.items[size_t(table.nCount)] = CCodeItem();
}

namespace {

// Quick sort of slots lo..hi with the middle slot's code as pivot, Hoare partitioning,
// recursion on the left part and iteration on the right part. The exact steps matter:
// they decide where items of equal codes end up, and statements have always been
// ordered this way.
void SortSlotsByCode(CCodeTables::Table& table, int lo, int hi)
{
    for (;;) {
        int i = lo;
        int j = hi;
        qint32 a = table[size_t(i)].m_nCode;
        qint32 b = table[size_t(j)].m_nCode;
        const qint32 p = table[size_t((lo + hi) / 2)].m_nCode;
        for (;;) {
            while (a < p)
                a = table[size_t(++i)].m_nCode;
            while (b > p)
                b = table[size_t(--j)].m_nCode;
            if (i > j)
                break;
            std::swap(table[size_t(i)], table[size_t(j)]);
            ++i;
            if (j != 0)
                --j;
            // The partition ends when i and j meet or cross; only then can i have passed hi,
            // so the codes are read only when the scans go on.
            if (i >= j)
                break;
            a = table[size_t(i)].m_nCode;
            b = table[size_t(j)].m_nCode;
        }
        if (lo < j)
            SortSlotsByCode(table, lo, j);
        if (i >= hi)
            return;
        lo = i;
    }
}

} // namespace

void CCodeTables::Sort(ItemCategory category, int lo, int hi)
{
    SortSlotsByCode(MutableCategory(category).items, lo, hi);
}

void CCodeTables::SortTable(ItemCategory category)
{
    const int nCount = Count(category);
    if (nCount > 1)
        Sort(category, 0, nCount - 1);
}

int CCodeTables::FindLastItemWithCode(ItemCategory category, quint32 nCode) const
{
    const CategoryTable& table = Category(category);
    int found = -1;
    for (int i = 0; i < table.nCount; ++i) {
        if (static_cast<quint32>(table.items[size_t(i)].m_nCode) == nCode)
            found = i;
    }
    return found;
}

// Slots past a table's count always hold empty items (every step that shortens a table
// empties the slot it leaves), so only the valid ones need emptying.
int CCodeTables::TotalCount() const
{
    int nItems = 0;
    for (const CategoryTable& table : m_tables)
        nItems += table.nCount;
    return nItems;
}

void CCodeTables::Clear()
{
    for (CategoryTable& table : m_tables) {
        std::fill(table.items.begin(), table.items.begin() + table.nCount, CCodeItem());
        table.nCount = 0;
    }
}

qint64 CCodeTables::NameBytes() const
{
    qint64 nBytes = 0;
    for (ItemCategory category : kAllCategories) {
        for (int i = 0; i < Count(category); ++i)
            nBytes += Item(category, i).m_strName.size();
    }
    return nBytes;
}
