#pragma once

#include "doc/ItemCategory.h"

class CDocumentDialogs;
class CMekaro1Doc;

// Adding a code to one table: "Nová položka" asks for the code, the name and the price,
// and the confirmed values become the document's AddNewItem step. Cancelling changes
// nothing.
class CAddItemCommand
{
public:
    CAddItemCommand(CMekaro1Doc& doc, CDocumentDialogs& dialogs);

    void Run(ItemCategory category);

private:
    CMekaro1Doc& m_doc;
    CDocumentDialogs& m_dialogs;
};
