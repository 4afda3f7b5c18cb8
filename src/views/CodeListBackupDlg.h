#pragma once

#include "doc/DocumentDialogs.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

// "Obnovit číselník ze zálohy": the folder's backups, newest first, with the number of
// codes each holds and what restoring it would change in the current code list (the selected
// backup's changes listed below). "Obnovit" (Alt+O) restores the selected one; "Zrušit"
// is the default, also for Esc and the close box.
class CCodeListBackupDlg : public QDialog
{
    Q_OBJECT

public:
    CCodeListBackupDlg(const QList<CDocumentDialogs::BackupRow>& rows, const QString& strFolder, QWidget* pParent);

    // The row chosen when the dialog was accepted.
    int Chosen() const;

    QTreeWidget* BackupList() const { return m_pList; }
    QTreeWidget* ChangesList() const { return m_pChanges; }
    QPushButton* RestoreButton() const { return m_pRestore; }


private:
    void ShowChangesOf(int nRow);

    QList<CDocumentDialogs::BackupRow> m_rows;
    QTreeWidget* m_pList = nullptr;
    QTreeWidget* m_pChanges = nullptr;
    QPushButton* m_pRestore = nullptr;
};
