// The document's side of the add, remove, fill and definitions update commands. The dialogs
// come through CDocumentDialogs, so the steps around them are the same in the window and
// in tests.
#include "doc/Mekaro1Doc.h"

#include "framework/document/CmdUI.h"

using namespace Qt::StringLiterals;

int CMekaro1Doc::AddNewItem(ItemCategory category, const CDocumentDialogs::NewItemValues& values)
{
    CCodeItem item;
    item.m_fPrice = values.fPrice;
    item.m_strName = values.strName;
    // Codes are typed unsigned and stored bit for bit: 2147483648 and more become negative.
    item.SetCode(static_cast<qint32>(values.nCode));

    CCodeTables changed = m_tables;
    switch (changed.AddItem(category, item)) {
    case CCodeTables::Insertion::DuplicateCode:
        AfxMessageBox(u"kód již existuje!"_s);
        return -1;
    case CCodeTables::Insertion::TableFull:
        AfxMessageBox(u"již nelze přidat další kód!!"_s);
        return -1;
    case CCodeTables::Insertion::Stored:
        break;
    }
    changed.SortTable(category);
    PushTableStep(u"přidání kódu %1"_s.arg(item.m_nCode), category, changed.Category(category));
    return 1;
}

bool CMekaro1Doc::RemoveItemByCode(ItemCategory category, quint32 nCode)
{
    const int index = m_tables.FindLastItemWithCode(category, nCode);
    if (index < 0) {
        AfxMessageBox(u"kód nenalezen!"_s);
        return false;
    }
    // The confirmation comes before the views show the shorter table.
    AfxMessageBox(u"kód vymazán!"_s);
    RemoveItemAt(category, index);
    return true;
}

bool CMekaro1Doc::RemoveItemAt(ItemCategory category, int index)
{
    if (!m_tables.IsValidSlot(category, index))
        return false;
    const qint32 nCode = m_tables.Item(category, index).m_nCode;
    CCodeTables changed = m_tables;
    changed.RemoveAt(category, index);
    changed.SortTable(category);
    PushTableStep(u"vymazání kódu %1"_s.arg(nCode), category, changed.Category(category));
    return true;
}

bool CMekaro1Doc::EditItemAt(ItemCategory category, int index, const CCodeItem& values, CDocView* pSender)
{
    if (!m_tables.IsValidSlot(category, index))
        return false;
    CCodeItem edited = values;
    edited.m_nCode = m_tables.Item(category, index).m_nCode; // the code is never changed by an edit
    PushItemStep(u"úprava kódu %1"_s.arg(edited.m_nCode), category, index, edited, CodeListEffect::Changed, pSender);
    return true;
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
    // Every confirmation in the dialog is a step of its own and shows in the views at once;
    // the views are told once more when the dialog has closed, however it closed.
    m_pDialogs->RunFillDialog(*this);
    UpdateAllViews(nullptr, 0);
}

void CMekaro1Doc::OnUpdateDefinitionsUpdate(CCmdUI* pCmdUI)
{
    if (!m_bCodeListChanged)
        pCmdUI->Enable(false);
}
