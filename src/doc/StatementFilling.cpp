// Filling a statement: each confirmed code adds to the count (standard and prosthetics
// codes) or to the quantity (other codes) of its item.
#include "doc/Mekaro1Doc.h"
#include "doc/TableSearch.h"

#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The short tags by which the additions name a table, compared exactly.
constexpr const char* kTagStandard = "S";
constexpr const char* kTagProsthetics = "PR";
constexpr const char* kTagOthers = "OST";

bool TagIs(const char* pszTag, const char* pszExpected)
{
    return pszTag != nullptr && std::strcmp(pszTag, pszExpected) == 0;
}

bool IsValidSlot(const CMekaro1Doc& doc, ItemCategory category, int index)
{
    return index >= 0 && index < doc.Count(category);
}

} // namespace

int CMekaro1Doc::FillCount(quint32 nCode, quint32 n)
{
    const int standard = FindLastItemWithCode(*this, ItemCategory::Standard, nCode);
    if (standard >= 0)
        return AddCountAt(kTagStandard, standard, n);
    const int prosthetics = FindLastItemWithCode(*this, ItemCategory::Prosthetics, nCode);
    if (prosthetics >= 0)
        return AddCountAt(kTagProsthetics, prosthetics, n);
    AfxMessageBox(u"Kód nepatří do standartnich ani protetických kódů!"_s);
    return 0;
}

int CMekaro1Doc::FillQuantity(quint32 nCode, float q)
{
    const int others = FindLastItemWithCode(*this, ItemCategory::Others, nCode);
    if (others >= 0)
        return AddQuantityAt(kTagOthers, others, q);
    AfxMessageBox(u"Kód nepatří do ostatních kódů!"_s);
    return 0;
}

int CMekaro1Doc::FillOne(quint32 nCode)
{
    const int standard = FindLastItemWithCode(*this, ItemCategory::Standard, nCode);
    if (standard >= 0)
        return AddCountAt(kTagStandard, standard, 1);
    const int prosthetics = FindLastItemWithCode(*this, ItemCategory::Prosthetics, nCode);
    if (prosthetics >= 0)
        return AddCountAt(kTagProsthetics, prosthetics, 1);
    const int others = FindLastItemWithCode(*this, ItemCategory::Others, nCode);
    if (others >= 0)
        return AddQuantityAt(kTagOthers, others, 1.0f);
    AfxMessageBox(u"Kód neexistuje!"_s);
    return 0;
}

int CMekaro1Doc::AddCountAt(const char* pszTag, int index, quint32 n)
{
    ItemCategory category;
    if (TagIs(pszTag, kTagStandard))
        category = ItemCategory::Standard;
    else if (TagIs(pszTag, kTagProsthetics))
        category = ItemCategory::Prosthetics;
    else
        return 0;
    if (!IsValidSlot(*this, category, index))
        return 0;

    CCodeItem& item = *Items(category)[index];
    // A count is an unsigned 32-bit number; an addition past its largest value would wrap
    // around to a small count, so it is refused instead.
    if (n > std::numeric_limits<quint32>::max() - item.GetCount()) {
        AfxMessageBox(u"Počet u kódu %1 by přesáhl 4294967295, nic nebylo přidáno!"_s.arg(item.GetCode()));
        return 0;
    }
    item.AddCount(n);
    if (n != 0)
        SetModifiedFlag(true);
    return 1;
}

int CMekaro1Doc::AddQuantityAt(const char* pszTag, int index, float q)
{
    if (!TagIs(pszTag, kTagOthers) || !IsValidSlot(*this, ItemCategory::Others, index))
        return 0;
    CCodeItem& item = *m_apOthers[index];
    const float fBefore = item.GetQuantity();
    item.AddQuantity(q);
    if (item.GetQuantity() != fBefore)
        SetModifiedFlag(true);
    return 1;
}
