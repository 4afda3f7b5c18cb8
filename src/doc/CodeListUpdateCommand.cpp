/*
 * Compares the statement's code list with the folder's and, once the user confirms the
 * differences, passes on the very list that was compared.
 */
#include "doc/CodeListUpdateCommand.h"

#include "doc/CodeListDiff.h"
#include "doc/DocumentDialogs.h"
#include "doc/Mekaro1Doc.h"

using namespace Qt::StringLiterals;

CCodeListUpdateCommand::CCodeListUpdateCommand(CMekaro1Doc& doc, CDocumentDialogs& dialogs)
    : CCodeListFolderCommand(doc, dialogs)
{
}

void CCodeListUpdateCommand::Run()
{
    if (!ReadFolder())
        return;
    const CCodeListDiff diff = CCodeListDiff::Between(Folder(), Doc().Tables());
    // A note sends even an empty diff to the confirmation, so the files can still be written.
    if (diff.IsEmpty() && Note().isEmpty()) {
        // The files already hold this very list: there is nothing to write.
        Doc().AfxMessageBox(u"Číselník je beze změn"_s, MessageIcon::Information);
        Doc().SetCodeListChanged(false);
        return;
    }
    if (Dialogs().ConfirmCodeListUpdate(diff, FolderText(Doc().GetCodeListDir()), Note()))
        Update().Run(&Folder());
}
