#pragma once

#include "doc/CodeListFolderCommand.h"

// "Aktualizovat": the statement's code list written as the practice's. The changes against
// the folder's list are shown first and written only after "Zapsat", and only while the
// folder still holds the list they were made against; "Číselník je beze změn" when the
// folder already holds this very list.
class CCodeListUpdateCommand : public CCodeListFolderCommand
{
public:
    CCodeListUpdateCommand(CMekaro1Doc& doc, CDocumentDialogs& dialogs);

    void Run();
};
