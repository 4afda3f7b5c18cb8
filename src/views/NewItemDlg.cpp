#include "views/NewItemDlg.h"

#include "doc/CodeItem.h"
#include "doc/InputLimits.h"
#include "framework/document/MessageSink.h"
#include "framework/ui/DataExchange.h"
#include "res/DialogTemplates.h"

using namespace Qt::StringLiterals;

CNewItemDlg::CNewItemDlg(CMessageSink& messages, QWidget* pParent)
    : CDialog(CDialogTemplates::Get(IDD_NEW_ITEM), messages, pParent)
{
}

CNewItemDlg::~CNewItemDlg() = default;

void CNewItemDlg::FillItem(CCodeItem* pItem) const
{
    pItem->m_fPrice = m_fPrice;
    pItem->m_strName = m_strName;
    pItem->SetCode(static_cast<qint32>(m_nCode));
}

void CNewItemDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PRICE, m_fPrice);
    DDX_Text(pDX, IDC_CODE, m_nCode);
    DDX_LimitText(pDX, IDC_NAME, InputLimits::kNameChars);
    DDX_Text(pDX, IDC_NAME, m_strName);
}

void CNewItemDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (RefuseBelowZero(m_fPrice, IDC_PRICE, u"Cena musí být větší než 0!"_s))
        return;
    CDialog::OnOK();
}
