#include "doc/Mekaro1Doc.h"

#include "doc/CodeListLoader.h"
#include "doc/CodeListLock.h"

#include <utility>

using namespace Qt::StringLiterals;

CMekaro1Doc::CMekaro1Doc(CMessageSink& messages, const QDir& codeListDir)
    : CDocument(messages), m_codeListDir(codeListDir)
{
    MapCommand(ID_FILL, &CMekaro1Doc::OnFill);
    MapCommand(ID_ADD_STANDARD, &CMekaro1Doc::OnAddStandard);
    MapCommand(ID_ADD_PROSTHETICS, &CMekaro1Doc::OnAddProsthetics);
    MapCommand(ID_ADD_OTHERS, &CMekaro1Doc::OnAddOthers);
    MapCommand(ID_REMOVE_STANDARD, &CMekaro1Doc::OnRemoveStandard);
    MapCommand(ID_REMOVE_PROSTHETICS, &CMekaro1Doc::OnRemoveProsthetics);
    MapCommand(ID_REMOVE_OTHERS, &CMekaro1Doc::OnRemoveOthers);
    MapCommand(ID_DEFINITIONS_UPDATE, &CMekaro1Doc::OnDefinitionsUpdate);
    MapUpdate(ID_DEFINITIONS_UPDATE, &CMekaro1Doc::OnUpdateDefinitionsUpdate);
}

CMekaro1Doc::~CMekaro1Doc() = default;

// --- Tables ----------------------------------------------------------------------------

CMekaro1Doc::Table& CMekaro1Doc::Items(ItemCategory category)
{
    switch (category) {
    case ItemCategory::Standard:
        return m_apStandard;
    case ItemCategory::Prosthetics:
        return m_apProsthetics;
    case ItemCategory::Others:
        break;
    }
    return m_apOthers;
}

const CMekaro1Doc::Table& CMekaro1Doc::Items(ItemCategory category) const
{
    return const_cast<CMekaro1Doc*>(this)->Items(category);
}

int& CMekaro1Doc::Count(ItemCategory category)
{
    switch (category) {
    case ItemCategory::Standard:
        return m_nStandard;
    case ItemCategory::Prosthetics:
        return m_nProsthetics;
    case ItemCategory::Others:
        break;
    }
    return m_nOthers;
}

int CMekaro1Doc::Count(ItemCategory category) const
{
    return const_cast<CMekaro1Doc*>(this)->Count(category);
}

// --- Guarded insertion -------------------------------------------------------------------

int CMekaro1Doc::AddStandardItem(std::unique_ptr<CCodeItem>& pItem)
{
    return AddItem(ItemCategory::Standard, pItem);
}

int CMekaro1Doc::AddProstheticsItem(std::unique_ptr<CCodeItem>& pItem)
{
    return AddItem(ItemCategory::Prosthetics, pItem);
}

int CMekaro1Doc::AddOthersItem(std::unique_ptr<CCodeItem>& pItem)
{
    return AddItem(ItemCategory::Others, pItem);
}

// The duplicate test comes before the limit, so a full table still answers a known code
// with "kód již existuje!". A refused item stays with the caller.
int CMekaro1Doc::AddItem(ItemCategory category, std::unique_ptr<CCodeItem>& pItem)
{
    Table& table = Items(category);
    int& nCount = Count(category);
    for (int i = 0; i < nCount; ++i) {
        if (table[i]->m_nCode == pItem->m_nCode) {
            AfxMessageBox(u"kód již existuje!"_s);
            return -1;
        }
    }
    if (nCount >= kInsertLimit) {
        AfxMessageBox(u"již nelze přidat další kód!!"_s);
        return -1;
    }
    table[nCount] = std::move(pItem);
    ++nCount;
    SetCodeListChanged(true);
    return 1;
}

// --- Sort by code ------------------------------------------------------------------------

namespace {

// Quick sort of slots lo..hi with the middle slot's code as pivot, Hoare partitioning,
// recursion on the left part and iteration on the right part. The exact steps matter:
// they decide where items of equal codes end up, and statements have always been
// ordered this way.
void SortSlotsByCode(CMekaro1Doc::Table& table, int lo, int hi)
{
    for (;;) {
        int i = lo;
        int j = hi;
        qint32 a = table[i]->m_nCode;
        qint32 b = table[j]->m_nCode;
        const qint32 p = table[(lo + hi) / 2]->m_nCode;
        for (;;) {
            while (a < p)
                a = table[++i]->m_nCode;
            while (b > p)
                b = table[--j]->m_nCode;
            if (i > j)
                break;
            std::swap(table[i], table[j]);
            ++i;
            if (j != 0)
                --j;
            // The partition ends when i and j meet or cross; only then can i have passed hi,
            // so the codes are read only when the scans go on.
            if (i >= j)
                break;
            a = table[i]->m_nCode;
            b = table[j]->m_nCode;
        }
        if (lo < j)
            SortSlotsByCode(table, lo, j);
        if (i >= hi)
            return;
        lo = i;
    }
}

} // namespace

void CMekaro1Doc::SortStandard(int lo, int hi)
{
    SortSlotsByCode(m_apStandard, lo, hi);
}

void CMekaro1Doc::SortProsthetics(int lo, int hi)
{
    SortSlotsByCode(m_apProsthetics, lo, hi);
}

void CMekaro1Doc::SortOthers(int lo, int hi)
{
    SortSlotsByCode(m_apOthers, lo, hi);
}

void CMekaro1Doc::SortTable(ItemCategory category)
{
    const int nCount = Count(category);
    if (nCount > 1)
        SortSlotsByCode(Items(category), 0, nCount - 1);
}

void CMekaro1Doc::SetCodeListChanged(bool b)
{
    m_bCodeListChanged = b;
}

// --- Document life cycle -----------------------------------------------------------------

void CMekaro1Doc::DeleteContents()
{
    for (ItemCategory category : kAllCategories) {
        for (std::unique_ptr<CCodeItem>& pItem : Items(category))
            pItem.reset();
        Count(category) = 0;
    }
}

bool CMekaro1Doc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return false;
    for (ItemCategory category : kAllCategories)
        Count(category) = 0;
    if (!LoadCodeList()) {
        DeleteContents();
        return false;
    }
    for (ItemCategory category : kAllCategories)
        SortTable(category);
    return true;
}

bool CMekaro1Doc::LoadCodeList()
{
    // Held for the whole read: an update of another program is never seen half done.
    CCodeListLock lock(m_codeListDir, Messages(), m_pWaitIndicator);
    if (!lock.Acquire())
        return false;
    CCodeListLoader loader(*this, m_codeListDir);
    return loader.Load();
}
