#pragma once

#include "framework/storage/RecoveryStore.h"

#include <QDialog>

#include <vector>

class QPushButton;

// "Obnovení neuložené práce": the recovery copies left by a program that did not end
// properly, with "Obnovit" (the default: Enter restores all listed), "Zahodit" and
// "Později" (also Esc and the close box). Damaged copies are listed as such.
class CRecoveryDlg : public QDialog
{
    Q_OBJECT

public:
    enum Answer { Restore = 1, Discard = 2, Later = 3 };

    CRecoveryDlg(const std::vector<CRecoveryCopy>& copies, QWidget* pParent);

    QPushButton* DiscardButton() const { return m_pDiscard; }


private:
    QPushButton* m_pRestore = nullptr;
    QPushButton* m_pDiscard = nullptr;
    QPushButton* m_pLater = nullptr;
};
