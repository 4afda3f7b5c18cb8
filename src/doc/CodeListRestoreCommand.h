#pragma once

#include "doc/CodeListFolderCommand.h"
#include "doc/DocumentDialogs.h"

#include <QList>

// "Obnovit číselník ze zálohy…": the backups of the folder's code list are listed with what
// restoring each would change, and the one chosen is put back in place (the list it
// replaces becomes a backup in turn). The statement's code list then counts as changed.
class CCodeListRestoreCommand : public CCodeListFolderCommand
{
public:
    CCodeListRestoreCommand(CMekaro1Doc& doc, CDocumentDialogs& dialogs);

    void Run();

private:
    // One row of the restore dialog per backup, newest first as listed.
    QList<CDocumentDialogs::BackupRow> Rows(const QList<CCodeListBackups::Backup>& backups) const;
    // Puts the chosen backup back and tells the user; row is its line in the dialog.
    void Restore(const CCodeListBackups::Backup& backup, const CDocumentDialogs::BackupRow& row);
};
