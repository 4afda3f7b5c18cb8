/*
 * Lets the user pick a backup of the code list and writes it back to the folder. Run() starts with
 * ReadFolder(), because Rows() compares every backup with Folder(). The backups and their rows are
 * parallel lists, so the one index from the dialog selects from both. Restore() leaves locking,
 * keeping the current files and writing to Update().
 */
#include "doc/CodeListRestoreCommand.h"

#include "doc/CodeListDiff.h"
#include "doc/Mekaro1Doc.h"

using namespace Qt::StringLiterals;

namespace {

int CodeCount(const CCodeTables& tables)
{
    int nCodes = 0;
    for (ItemCategory category : kAllCategories)
        nCodes += tables.Count(category);
    return nCodes;
}

} // namespace

CCodeListRestoreCommand::CCodeListRestoreCommand(CMekaro1Doc& doc, CDocumentDialogs& dialogs)
    : CCodeListFolderCommand(doc, dialogs)
{
}

void CCodeListRestoreCommand::Run()
{
    if (!ReadFolder())
        return;
    const QDir& dir = Doc().GetCodeListDir();
    const QList<CCodeListBackups::Backup> backups = CCodeListBackups(dir).List();
    if (backups.isEmpty()) {
        Doc().AfxMessageBox(u"Ve složce %1 není žádná záloha číselníku."_s.arg(
                                QDir::toNativeSeparators(dir.filePath(CCodeListBackups::FolderName()))),
                            MessageIcon::Information);
        return;
    }
    const QList<CDocumentDialogs::BackupRow> rows = Rows(backups);
    const std::optional<int> chosen =
        Dialogs().ChooseBackup(rows, FolderText(QDir(dir.filePath(CCodeListBackups::FolderName()))));
    // Covers a dialog left without a choice and an index outside the list: with three backups only
    // 0 to 2 pass.
    if (!chosen || *chosen < 0 || *chosen >= backups.size())
        return;
    Restore(backups[*chosen], rows[*chosen]);
}

QList<CDocumentDialogs::BackupRow> CCodeListRestoreCommand::Rows(const QList<CCodeListBackups::Backup>& backups) const
{
    QList<CDocumentDialogs::BackupRow> rows;
    // Each backup gets a row, even one that cannot be read, or the dialog's index would point to
    // the wrong backup.
    for (const CCodeListBackups::Backup& backup : backups) {
        CDocumentDialogs::BackupRow row;
        // Minutes and seconds are padded but the hour is not, as in 9:07:02.
        row.strWhen = backup.when.toString(u"d. M. yyyy H:mm:ss"_s);
        if (backup.bFuture)
            row.strWhen += u" (datum v budoucnosti)"_s;
        if (const std::optional<CCodeTables> tables = CCodeListBackups::Read(backup, &row.strProblem)) {
            row.nCodes = CodeCount(*tables);
            // The folder's list comes first and the backup's second, so the lines tell what
            // restoring would change.
            row.changes = CCodeListDiff::Between(Folder(), *tables).Lines();
        }
        rows.append(row);
    }
    return rows;
}

void CCodeListRestoreCommand::Restore(const CCodeListBackups::Backup& backup, const CDocumentDialogs::BackupRow& row)
{
    // Read again now: a backup that a new statement could not load (damaged, or over a bound
    // that saving keeps) is not put back, and nothing is written.
    QString strProblem;
    if (!CCodeListBackups::Read(backup, &strProblem)) {
        Doc().AfxMessageBox(u"Zálohu z %1 nelze obnovit, nový výkaz by z ní nešel založit: %2\nČíselník nebyl změněn."_s.arg(
            row.strWhen, strProblem));
        return;
    }
    // On failure Update() has already told the user why, so nothing more is shown here.
    if (Update().Restore(backup)) {
        // The folder's list is now the backup's, which this statement may not match.
        Doc().SetCodeListChanged(true);
        Doc().AfxMessageBox(u"Číselník byl obnoven ze zálohy z %1. Stávající číselník se předtím uložil jako nová záloha, ze které jej lze kdykoli obnovit."_s.arg(
                                row.strWhen),
                            MessageIcon::Information);
    }
}
