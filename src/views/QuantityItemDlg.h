#pragma once

#include "framework/ui/Dialog.h"
#include "res/DialogControlIds.h"

#include <QByteArray>

class CCodeItem;

// "Položka": name, unit price and quantity of an item of the others table.
// The code is shown read-only and never written back.
class CQuantityItemDlg : public CDialog
{
    Q_OBJECT

public:
    using enum QuantityItemDlgIds::Control;

    explicit CQuantityItemDlg(CMessageSink& messages, QWidget* pParent = nullptr);
    ~CQuantityItemDlg() override;

    void LoadFromItem(const CCodeItem* pItem);
    void StoreToItem(CCodeItem* pItem) const;

    quint32 m_nCode = 0; // the item's signed code, held bit for bit
    float m_fQuantity = 0.0f;
    QByteArray m_strName; // code page 1250
    float m_fPrice = 0.0f;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
