#pragma once

#include "framework/ui/Dialog.h"
#include "res/DialogControlIds.h"

#include <QByteArray>

class CCodeItem;

// "Položka": name, unit price and count of an item of the standard or prosthetics table.
// The code is shown read-only and never written back.
class CItemDlg : public CDialog
{
    Q_OBJECT

public:
    using enum ItemDlgIds::Control;

    explicit CItemDlg(CMessageSink& messages, QWidget* pParent = nullptr);
    ~CItemDlg() override;

    void LoadFromItem(const CCodeItem* pItem);
    void StoreToItem(CCodeItem* pItem) const;

    QByteArray m_strName; // code page 1250
    float m_fPrice = 0.0f;
    quint32 m_nCount = 0;
    quint32 m_nCode = 0; // the item's signed code, held bit for bit

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
