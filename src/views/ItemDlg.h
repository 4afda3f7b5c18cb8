#pragma once

#include "doc/CategoryInfo.h"
#include "framework/ui/Dialog.h"
#include "res/DialogControlIds.h"

#include "doc/CodeItem.h"
#include "doc/ItemCategory.h"

#include <QByteArray>

#include <optional>

class QLabel;

// "Položka": name, unit price and the figure of an item, as its table records it
// (FigureKind of the category's row): the count of an item of a table of counts (template
// 130), the quantity of one of a table of quantities (template 153). The code is shown
// read-only and never written back.
class CItemDlg : public CDialog
{
    Q_OBJECT

public:
    // Code, name and price have the same numbers in both templates; the figure has its own.
    using enum ItemDlgIds::Control;
    static constexpr int IDC_QUANTITY = QuantityItemDlgIds::IDC_QUANTITY;

    CItemDlg(FigureKind figure, CMessageSink& messages, QWidget* pParent = nullptr);
    ~CItemDlg() override;

    FigureKind Figure() const { return m_figure; }

    void LoadFromItem(const CCodeItem* pItem);
    // For an item that carries summed work (price segments): a line under the fields says,
    // as the figure or the price is typed, what the change does to the item's amount, since
    // work taken away goes from the newest price first (CItemAmount::TakeAwayNewestFirst).
    void ShowAmountChange(ItemCategory category, const CCodeItem& item);
    // The line's text for the fields as typed; empty while a field does not parse.
    QString AmountChangeText() const;
    // Writes the name, the price and the dialog's figure; the other figure stays.
    void StoreToItem(CCodeItem* pItem) const;

    QByteArray m_strName; // code page 1250
    float m_fPrice = 0.0f;
    quint32 m_nCount = 0;
    float m_fQuantity = 0.0f;
    quint32 m_nCode = 0; // the item's signed code, held bit for bit

protected:
    bool OnInitDialog() override;
    void ShowFields() override;
    bool ReadFields() override;
    void OnOK() override;

private:
    void UpdateAmountChange();

    FigureKind m_figure;
    std::optional<std::pair<ItemCategory, CCodeItem>> m_summed; // the item before the change
    QLabel* m_pAmountChange = nullptr;
};
