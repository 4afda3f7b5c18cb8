// Filling a statement: each confirmed code adds to the count (standard and prosthetics
// codes) or to the quantity (other codes) of its item.
#include "doc/Mekaro1Doc.h"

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

QString FillStepText(const CCodeItem& item)
{
    return u"vyplnění kódu %1"_s.arg(item.m_nCode);
}

} // namespace

int CMekaro1Doc::FillCount(quint32 nCode, quint32 n)
{
    const int standard = m_tables.FindLastItemWithCode(ItemCategory::Standard, nCode);
    if (standard >= 0)
        return AddCountAt(ItemCategory::Standard, standard, n);
    const int prosthetics = m_tables.FindLastItemWithCode(ItemCategory::Prosthetics, nCode);
    if (prosthetics >= 0)
        return AddCountAt(ItemCategory::Prosthetics, prosthetics, n);
    AfxMessageBox(u"Kód nepatří do standartnich ani protetických kódů!"_s);
    return 0;
}

int CMekaro1Doc::FillQuantity(quint32 nCode, float q)
{
    const int others = m_tables.FindLastItemWithCode(ItemCategory::Others, nCode);
    if (others >= 0)
        return AddQuantityAt(others, q);
    AfxMessageBox(u"Kód nepatří do ostatních kódů!"_s);
    return 0;
}

int CMekaro1Doc::FillOne(quint32 nCode)
{
    const int standard = m_tables.FindLastItemWithCode(ItemCategory::Standard, nCode);
    if (standard >= 0)
        return AddCountAt(ItemCategory::Standard, standard, 1);
    const int prosthetics = m_tables.FindLastItemWithCode(ItemCategory::Prosthetics, nCode);
    if (prosthetics >= 0)
        return AddCountAt(ItemCategory::Prosthetics, prosthetics, 1);
    const int others = m_tables.FindLastItemWithCode(ItemCategory::Others, nCode);
    if (others >= 0)
        return AddQuantityAt(others, 1.0f);
    AfxMessageBox(u"Kód neexistuje!"_s);
    return 0;
}

int CMekaro1Doc::AddCountAt(const char* pszTag, int index, quint32 n)
{
    if (TagIs(pszTag, kTagStandard))
        return AddCountAt(ItemCategory::Standard, index, n);
    if (TagIs(pszTag, kTagProsthetics))
        return AddCountAt(ItemCategory::Prosthetics, index, n);
    return 0;
}

int CMekaro1Doc::AddQuantityAt(const char* pszTag, int index, float q)
{
    if (!TagIs(pszTag, kTagOthers))
        return 0;
    return AddQuantityAt(index, q);
}

int CMekaro1Doc::AddCountAt(ItemCategory category, int index, quint32 n)
{
    if (category == ItemCategory::Others || !m_tables.IsValidSlot(category, index))
        return 0;
    CCodeItem item = m_tables.Item(category, index);
    // A count is an unsigned 32-bit number; an addition past its largest value would wrap
    // around to a small count, so it is refused instead.
    if (n > std::numeric_limits<quint32>::max() - item.GetCount()) {
        AfxMessageBox(u"Počet u kódu %1 by přesáhl 4294967295, nic nebylo přidáno!"_s.arg(item.GetCode()));
        return 0;
    }
    // Adding nothing is no change and no step: the statement does not become modified.
    if (n == 0)
        return 1;
    item.AddCount(n);
    PushItemStep(FillStepText(item), category, index, item, CodeListEffect::None);
    return 1;
}

int CMekaro1Doc::AddQuantityAt(int index, float q)
{
    if (!m_tables.IsValidSlot(ItemCategory::Others, index))
        return 0;
    CCodeItem item = m_tables.Item(ItemCategory::Others, index);
    const float fBefore = item.GetQuantity();
    item.AddQuantity(q);
    if (item.GetQuantity() != fBefore)
        PushItemStep(FillStepText(item), ItemCategory::Others, index, item, CodeListEffect::None);
    return 1;
}
