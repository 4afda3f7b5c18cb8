/*
 * Passes the dialog's values to the document together with the caller's category, which the dialog
 * is never told.
 */
#include "doc/AddItemCommand.h"

#include "doc/DocumentDialogs.h"
#include "doc/Mekaro1Doc.h"

CAddItemCommand::CAddItemCommand(CMekaro1Doc& doc, CDocumentDialogs& dialogs)
    : m_doc(doc), m_dialogs(dialogs)
{
}

void CAddItemCommand::Run(ItemCategory category)
{
    if (const std::optional<CDocumentDialogs::NewItemValues> values = m_dialogs.RunNewItemDialog())
        m_doc.AddNewItem(category, *values);
}
