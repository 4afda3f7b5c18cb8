#pragma once

#include "doc/ItemCategory.h"

class CDocumentDialogs;
class CMekaro1Doc;

// Removing a code from one table: "Vymazání položky" asks for the code, and the confirmed
// code goes to the document's RemoveItemByCode step, which tells whether it was found.
// Cancelling changes nothing.
class CRemoveItemCommand
{
public:
    CRemoveItemCommand(CMekaro1Doc& doc, CDocumentDialogs& dialogs);

    void Run(ItemCategory category);

private:
    CMekaro1Doc& m_doc;
    CDocumentDialogs& m_dialogs;
};
