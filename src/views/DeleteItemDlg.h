#pragma once

#include "framework/ui/Dialog.h"
#include "res/DialogControlIds.h"

// "Vymazání položky": the code of the item to remove from a table.
class CDeleteItemDlg : public CDialog
{
    Q_OBJECT

public:
    using enum DeleteItemDlgIds::Control;

    explicit CDeleteItemDlg(CMessageSink& messages, QWidget* pParent = nullptr);
    ~CDeleteItemDlg() override;

    quint32 m_nCode = 0;

protected:
    void ShowFields() override;
    bool ReadFields() override;
    void OnOK() override;
};
