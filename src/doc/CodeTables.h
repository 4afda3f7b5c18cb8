#pragma once

#include "doc/CodeItem.h"
#include "doc/ItemCategory.h"

#include <QtGlobal>

#include <array>

// The category tables of a statement (standard, prosthetics, others), each of 100
// slots holding items by value with its count; slots 0 to count - 1 are valid.
//
// A plain value: the code list loader and the statement file build one, the document owns
// one and is the only writer of it, and undo steps keep copies of a table.
class CCodeTables
{
public:
    static constexpr int kTableSize = 100;  // slots per table
    static constexpr int kInsertLimit = 99; // the guarded insertion stops here
    using Table = std::array<CCodeItem, kTableSize>;

    // One category's slots and how many of them are valid.
    struct CategoryTable
    {
        Table items{};
        int nCount = 0;
        bool operator==(const CategoryTable& other) const;
    };

    // What the guarded insertion did.
    enum class Insertion { Stored, DuplicateCode, TableFull };

    const Table& Items(ItemCategory category) const { return Category(category).items; }
    int Count(ItemCategory category) const { return Category(category).nCount; }
    // The items of all tables together.
    int TotalCount() const;
    // The bytes of all names of the three tables together.
    qint64 NameBytes() const;
    bool IsValidSlot(ItemCategory category, int index) const;
    const CCodeItem& Item(ItemCategory category, int index) const { return Items(category)[size_t(index)]; }
    CCodeItem& Item(ItemCategory category, int index) { return MutableCategory(category).items[size_t(index)]; }

    const CategoryTable& Category(ItemCategory category) const { return m_tables[size_t(category)]; }
    void SetCategory(ItemCategory category, const CategoryTable& table) { MutableCategory(category) = table; }

    // Guarded insertion: a code the table holds already is refused first, so a full table
    // still answers a known code with DuplicateCode; then the table stops at 99 items.
    Insertion AddItem(ItemCategory category, const CCodeItem& item);
    // Puts the item into the next free slot without any check of its code; false when all
    // 100 slots are taken (nothing changes then).
    bool Append(ItemCategory category, CCodeItem item);
    // Takes the next free slot, empty, for an item read in place. The table must have one:
    // a reader checks the count it was given first.
    CCodeItem& AppendSlot(ItemCategory category);
    // Takes the item at index out of the table; later items move one slot toward the front,
    // keeping their order. An index outside the valid slots changes nothing.
    void RemoveAt(ItemCategory category, int index);

    // Quick sort of slots lo..hi by code (called with lo < hi).
    void Sort(ItemCategory category, int lo, int hi);
    // Sorts a whole table when it holds more than one item.
    void SortTable(ItemCategory category);

    // The slot of the last item whose code equals nCode, or -1. The whole table is walked
    // and the last match kept, so when a loaded code list holds a code twice the later
    // item is the one found. The code is compared as the 32 bits it is.
    int FindLastItemWithCode(ItemCategory category, quint32 nCode) const;

    void Clear();

    bool operator==(const CCodeTables& other) const { return m_tables == other.m_tables; }
    // The same codes, names and prices in the same slots; the figures may differ.
    bool HasSameCodeList(const CCodeTables& other) const;
    // The code list alone, as HasSameCodeList compares it: every item's code, name and
    // price, without its figures or price segments.
    CCodeTables CodeList() const;

private:
    CategoryTable& MutableCategory(ItemCategory category) { return m_tables[size_t(category)]; }

    std::array<CategoryTable, kCategoryCount> m_tables;
};
