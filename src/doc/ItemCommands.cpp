// The document's side of the add, remove, fill and definitions update commands. The dialogs
// come through CDocumentDialogs, so the steps around them are the same in the window and
// in tests.
#include "doc/Mekaro1Doc.h"
#include "doc/TableSearch.h"

#include "framework/core/CmdUI.h"

#include <algorithm>

using namespace Qt::StringLiterals;

int CMekaro1Doc::AddNewItem(ItemCategory category, const CDocumentDialogs::NewItemValues& values)
{
    auto pItem = std::make_unique<CCodeItem>();
    pItem->m_fPrice = values.fPrice;
    pItem->m_strName = values.strName;
    // Codes are typed unsigned and stored bit for bit: 2147483648 and more become negative.
    pItem->SetCode(static_cast<qint32>(values.nCode));

    if (AddItem(category, pItem) < 0)
        return -1; // refused with its own message; pItem still owns the item and destroys it

    SetModifiedFlag(true);
    SortTable(category);
    UpdateAllViews(nullptr, 0);
    return 1;
}

bool CMekaro1Doc::RemoveItemByCode(ItemCategory category, quint32 nCode)
{
    const int index = FindLastItemWithCode(*this, category, nCode);
    if (index < 0) {
        AfxMessageBox(u"kód nenalezen!"_s);
        return false;
    }
    RemoveItemAt(category, index);
    AfxMessageBox(u"kód vymazán!"_s);
    UpdateAllViews(nullptr, 0);
    SortTable(category);
    SetModifiedFlag(true);
    SetCodeListChanged(true);
    return true;
}

void CMekaro1Doc::RemoveItemAt(ItemCategory category, int index)
{
    int& count = Count(category);
    if (index < 0 || index >= count)
        return;
    Table& items = Items(category);
    items[index].reset();
    // Later items move one slot toward the front, keeping their order.
    std::move(items.begin() + index + 1, items.begin() + count, items.begin() + index);
    --count;
}

void CMekaro1Doc::OnAdd(ItemCategory category)
{
    if (m_pDialogs == nullptr)
        return;
    const std::optional<CDocumentDialogs::NewItemValues> values = m_pDialogs->RunNewItemDialog();
    if (values)
        AddNewItem(category, *values);
}

void CMekaro1Doc::OnRemove(ItemCategory category)
{
    if (m_pDialogs == nullptr)
        return;
    const std::optional<quint32> nCode = m_pDialogs->RunDeleteItemDialog();
    if (nCode)
        RemoveItemByCode(category, *nCode);
}

void CMekaro1Doc::OnAddStandard() { OnAdd(ItemCategory::Standard); }
void CMekaro1Doc::OnAddProsthetics() { OnAdd(ItemCategory::Prosthetics); }
void CMekaro1Doc::OnAddOthers() { OnAdd(ItemCategory::Others); }
void CMekaro1Doc::OnRemoveStandard() { OnRemove(ItemCategory::Standard); }
void CMekaro1Doc::OnRemoveProsthetics() { OnRemove(ItemCategory::Prosthetics); }
void CMekaro1Doc::OnRemoveOthers() { OnRemove(ItemCategory::Others); }

void CMekaro1Doc::OnFill()
{
    if (m_pDialogs == nullptr)
        return;
    // Every confirmation in the dialog changes the document at once; the views are told
    // once, when it has closed, however it closed.
    m_pDialogs->RunFillDialog(*this);
    UpdateAllViews(nullptr, 0);
}

void CMekaro1Doc::OnDefinitionsUpdate()
{
    WriteDefinitions();
}

void CMekaro1Doc::OnUpdateDefinitionsUpdate(CCmdUI* pCmdUI)
{
    if (!m_bCodeListChanged)
        pCmdUI->Enable(false);
}
