// Filling a statement: each confirmed code adds to the count or to the quantity of its
// item, as its table records (CCategoryInfo::figure).
#include "doc/Mekaro1Doc.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace {

QString FillStepText(const CCodeItem& item)
{
    return u"vyplnění kódu %1"_s.arg(item.m_nCode);
}

} // namespace

// The result is 1 when the addition was accepted, even if it changed nothing, and 0 when it was
// refused. *pChanged is set only when a step was made and is otherwise left as it was, so it
// cannot serve as a success flag.
int CMekaro1Doc::FillCount(quint32 nCode, quint32 n, std::optional<CFillTarget>* pChanged)
{
    if (const std::optional<CFillTarget> target = CFillTarget::Find(m_tables, nCode, FigureKind::Count))
        return AddCountAt(target->category, target->index, n, pChanged);
    AfxMessageBox(u"Kód nepatří do standartnich ani protetických kódů!"_s);
    return 0;
}

int CMekaro1Doc::FillQuantity(quint32 nCode, float q, std::optional<CFillTarget>* pChanged)
{
    if (const std::optional<CFillTarget> target = CFillTarget::Find(m_tables, nCode, FigureKind::Quantity))
        return AddQuantityAt(target->category, target->index, q, pChanged);
    AfxMessageBox(u"Kód nepatří do ostatních kódů!"_s);
    return 0;
}

// Unlike the two methods above, this one gives the lookup no figure kind; the table in which the
// code is found decides whether 1 is added as a count or as a quantity.
int CMekaro1Doc::FillOne(quint32 nCode, std::optional<CFillTarget>* pChanged)
{
    const std::optional<CFillTarget> target = CFillTarget::Find(m_tables, nCode);
    if (!target) {
        AfxMessageBox(u"Kód neexistuje!"_s);
        return 0;
    }
    if (CCategoryInfo::Of(target->category).CountsTimes())
        return AddCountAt(target->category, target->index, 1, pChanged);
    return AddQuantityAt(target->category, target->index, 1.0f, pChanged);
}

// The tag is resolved for the count kind; one that gives no category returns 0 without a message.
// This form does not report the changed item.
int CMekaro1Doc::AddCountAt(const char* pszTag, int index, quint32 n)
{
    const std::optional<ItemCategory> category = CCategoryInfo::FromFillTag(pszTag, FigureKind::Count);
    return category ? AddCountAt(*category, index, n) : 0;
}

int CMekaro1Doc::AddQuantityAt(const char* pszTag, int index, float q)
{
    const std::optional<ItemCategory> category = CCategoryInfo::FromFillTag(pszTag, FigureKind::Quantity);
    return category ? AddQuantityAt(*category, index, q) : 0;
}

// A category that records quantities or a slot out of range is refused with 0 and no message. The
// sum is made on a copy of the item, which is then handed to PushItemStep.
int CMekaro1Doc::AddCountAt(ItemCategory category, int index, quint32 n, std::optional<CFillTarget>* pChanged)
{
    if (!CCategoryInfo::Of(category).CountsTimes() || !m_tables.IsValidSlot(category, index))
        return 0;
    CCodeItem item = m_tables.Item(category, index);
    // A count is an unsigned 32-bit number; an addition past its largest value would wrap
    // around to a small count, so it is refused instead.
    if (n > std::numeric_limits<quint32>::max() - item.GetCount()) {
        // With a count of 4294967290, five more still fit and six are refused.
        AfxMessageBox(u"Počet u kódu %1 by přesáhl 4294967295, nic nebylo přidáno!"_s.arg(item.GetCode()));
        return 0;
    }
    // Adding nothing is no change and no step: the statement does not become modified.
    if (n == 0)
        return 1;
    item.AddCount(n);
    PushItemStep(FillStepText(item), category, index, item, CodeListEffect::None);
    if (pChanged != nullptr)
        *pChanged = CFillTarget{category, index};
    return 1;
}

int CMekaro1Doc::AddQuantityAt(ItemCategory category, int index, float q, std::optional<CFillTarget>* pChanged)
{
    if (CCategoryInfo::Of(category).CountsTimes() || !m_tables.IsValidSlot(category, index))
        return 0;
    CCodeItem item = m_tables.Item(category, index);
    const float fBefore = item.GetQuantity();
    item.AddQuantity(q);
    // The sum is compared rather than q, so an addition that leaves the figure as it was makes no
    // step and still counts as accepted.
    if (item.GetQuantity() == fBefore)
        return 1;
    PushItemStep(FillStepText(item), category, index, item, CodeListEffect::None);
    if (pChanged != nullptr)
        *pChanged = CFillTarget{category, index};
    return 1;
}
