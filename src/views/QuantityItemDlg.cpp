/*
 * Carries an item's price, name and quantity through an edit in the dialog's own members.
 * LoadFromItem copies them in, DoDataExchange ties each to its control, and OnOK reads the
 * controls back before it tests the numbers. The item changes only when StoreToItem is called.
 */
#include "views/QuantityItemDlg.h"

#include "doc/CodeItem.h"
#include "framework/document/MessageSink.h"
#include "framework/ui/DataExchange.h"
#include "res/DialogTemplates.h"

using namespace Qt::StringLiterals;

CQuantityItemDlg::CQuantityItemDlg(CMessageSink& messages, QWidget* pParent)
    : CDialog(CDialogTemplates::Get(IDD_QUANTITY_ITEM), messages, pParent)
{
}

CQuantityItemDlg::~CQuantityItemDlg() = default;

void CQuantityItemDlg::LoadFromItem(const CCodeItem* pItem)
{
    m_fPrice = pItem->m_fPrice;
    // A negative code wraps here: -1 is held as 4294967295.
    m_nCode = static_cast<quint32>(pItem->GetCode());
    m_strName = pItem->m_strName;
    m_fQuantity = pItem->GetQuantity();
}

void CQuantityItemDlg::StoreToItem(CCodeItem* pItem) const
{
    pItem->m_fPrice = m_fPrice;
    pItem->m_strName = m_strName;
    pItem->m_fQuantity = m_fQuantity;
}

void CQuantityItemDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CODE, m_nCode);
    DDX_Text(pDX, IDC_QUANTITY, m_fQuantity);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDX_Text(pDX, IDC_PRICE, m_fPrice);
}

void CQuantityItemDlg::OnOK()
{
    // The checks below need the members refreshed from the controls; a failed exchange leaves
    // before the base OnOK.
    if (!UpdateData(true))
        return;
    // The price is checked first: with both below zero only its message is shown.
    if (RefuseBelowZero(m_fPrice, IDC_PRICE, u"Cena musí být větší než 0!"_s))
        return;
    if (RefuseBelowZero(m_fQuantity, IDC_QUANTITY, u"Množství musí být větší než 0!"_s))
        return;
    CDialog::OnOK();
}
