#pragma once

#include <QDialog>

class CCodeListDiff;
class QPushButton;
class QTreeWidget;

// "Aktualizace číselníku": what writing the statement's code list would change in the
// folder's code list (added, removed, renamed and repriced codes, old → new), and a note
// when the folder's own list could not be read. "Zrušit" is the default, so Enter writes
// nothing; "Zapsat" (Alt+Z) writes.
class CCodeListChangesDlg : public QDialog
{
    Q_OBJECT

public:
    CCodeListChangesDlg(const CCodeListDiff& diff, const QString& strFolder, const QString& strNote,
                        QWidget* pParent);

    QPushButton* WriteButton() const { return m_pWrite; }
    QPushButton* CancelButton() const { return m_pCancel; }
    QTreeWidget* ChangesList() const { return m_pList; }


private:
    QPushButton* m_pWrite = nullptr;
    QPushButton* m_pCancel = nullptr;
    QTreeWidget* m_pList = nullptr;
};
