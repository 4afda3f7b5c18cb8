// The document's commands on the practice's code list: "Aktualizovat" with the list of what
// it changes, and "Obnovit číselník ze zálohy…".
//
// Both replace files, not the statement: they are no undo steps. The statement's own tables
// stay as they are.
#include "doc/CodeListBackups.h"
#include "doc/CodeListDiff.h"
#include "doc/CodeListUpdate.h"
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

QString FolderText(const QDir& dir)
{
    return QDir::toNativeSeparators(dir.absolutePath());
}

} // namespace

void CMekaro1Doc::OnDefinitionsUpdate()
{
    if (m_pDialogs == nullptr)
        return;
    CCodeListUpdate update(*this, m_pWaitIndicator);
    QString strNote;
    const std::optional<CCodeTables> folder = update.ReadFolder(&strNote);
    if (!folder)
        return; // the lock's holder was named
    const CCodeListDiff diff = CCodeListDiff::Between(*folder, m_tables);
    if (diff.IsEmpty() && strNote.isEmpty()) {
        // The files already hold this very list: there is nothing to write.
        AfxMessageBox(u"Číselník je beze změn"_s, MessageIcon::Information);
        SetCodeListChanged(false);
        return;
    }
    if (m_pDialogs->ConfirmCodeListUpdate(diff, FolderText(m_codeListDir), strNote))
        update.Run(&*folder);
}

void CMekaro1Doc::OnCodeListRestore()
{
    if (m_pDialogs == nullptr)
        return;
    CCodeListUpdate update(*this, m_pWaitIndicator);
    QString strNote;
    const std::optional<CCodeTables> folder = update.ReadFolder(&strNote);
    if (!folder)
        return;
    const QList<CCodeListBackups::Backup> backups = CCodeListBackups(m_codeListDir).List();
    if (backups.isEmpty()) {
        AfxMessageBox(u"Ve složce %1 není žádná záloha číselníku."_s.arg(
                          QDir::toNativeSeparators(m_codeListDir.filePath(CCodeListBackups::FolderName()))),
                      MessageIcon::Information);
        return;
    }
    QList<CDocumentDialogs::BackupRow> rows;
    for (const CCodeListBackups::Backup& backup : backups) {
        CDocumentDialogs::BackupRow row;
        row.strWhen = backup.when.toString(u"d. M. yyyy H:mm:ss"_s);
        if (backup.bFuture)
            row.strWhen += u" (datum v budoucnosti)"_s;
        if (const std::optional<CCodeTables> tables = CCodeListBackups::Read(backup, &row.strProblem)) {
            row.nCodes = CodeCount(*tables);
            row.changes = CCodeListDiff::Between(*folder, *tables).Lines();
        }
        rows.append(row);
    }
    const std::optional<int> chosen = m_pDialogs->ChooseBackup(rows, FolderText(QDir(m_codeListDir.filePath(CCodeListBackups::FolderName()))));
    if (!chosen || *chosen < 0 || *chosen >= backups.size())
        return;
    // Read again now: a backup that a new statement could not load (damaged, or over a bound
    // that saving keeps) is not put back, and nothing is written.
    QString strProblem;
    if (!CCodeListBackups::Read(backups[*chosen], &strProblem)) {
        AfxMessageBox(u"Zálohu z %1 nelze obnovit, nový výkaz by z ní nešel založit: %2\nČíselník nebyl změněn."_s.arg(
            rows[*chosen].strWhen, strProblem));
        return;
    }
    if (update.Restore(backups[*chosen])) {
        // The folder's list is now the backup's, which this statement may not match.
        SetCodeListChanged(true);
        AfxMessageBox(u"Číselník byl obnoven ze zálohy z %1. Stávající číselník se předtím uložil jako nová záloha, ze které jej lze kdykoli obnovit."_s.arg(
                          rows[*chosen].strWhen),
                      MessageIcon::Information);
    }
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
