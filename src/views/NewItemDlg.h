#pragma once

#include "framework/ui/Dialog.h"
#include "res/DialogControlIds.h"

#include <QByteArray>

class CCodeItem;

// "Nová položka": code, name and unit price of a code to add to a table.
class CNewItemDlg : public CDialog
{
    Q_OBJECT

public:
    using enum NewItemDlgIds::Control;

    explicit CNewItemDlg(CMessageSink& messages, QWidget* pParent = nullptr);
    ~CNewItemDlg() override;

    // Copies the confirmed values into the item (the code bit for bit into the signed code).
    void FillItem(CCodeItem* pItem) const;

    float m_fPrice = 0.0f;
    quint32 m_nCode = 0;
    QByteArray m_strName; // code page 1250

protected:
    void ShowFields() override;
    bool ReadFields() override;
    void OnOK() override;
};
