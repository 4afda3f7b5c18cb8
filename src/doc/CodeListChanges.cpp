// The document's changes of its code list: an item added, removed or edited, a whole list
// replaced. Each is one undo step (or one macro of steps) and marks the code list as
// changed; the commands that ask the user for them (CAddItemCommand, CRemoveItemCommand,
// CPriceListCommand) and the list views call these.
#include "doc/Mekaro1Doc.h"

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

bool CMekaro1Doc::ReplaceCodeList(const QString& strText, const CCodeTables& after)
{
    if (after == m_tables)
        return false;
    // One step for the user, made of a table step for every table that changes.
    GetUndoStack().beginMacro(strText);
    for (ItemCategory category : kAllCategories) {
        if (!(after.Category(category) == m_tables.Category(category)))
            PushTableStep(strText, category, after.Category(category));
    }
    GetUndoStack().endMacro();
    return true;
}
