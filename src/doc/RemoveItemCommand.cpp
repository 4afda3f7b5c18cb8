/*
 * Asks the dialogs for a code and passes it to the document, both held by reference.
 */
#include "doc/RemoveItemCommand.h"

#include "doc/DocumentDialogs.h"
#include "doc/Mekaro1Doc.h"

CRemoveItemCommand::CRemoveItemCommand(CMekaro1Doc& doc, CDocumentDialogs& dialogs)
    : m_doc(doc), m_dialogs(dialogs)
{
}

void CRemoveItemCommand::Run(ItemCategory category)
{
    // The optional is tested, not its value, so 0 would count as a code.
    if (const std::optional<quint32> nCode = m_dialogs.RunDeleteItemDialog())
        m_doc.RemoveItemByCode(category, *nCode);
}
