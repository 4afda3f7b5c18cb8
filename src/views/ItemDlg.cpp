#include "views/ItemDlg.h"

#include "doc/CodeItem.h"
#include "framework/document/MessageSink.h"
#include "framework/ui/DataExchange.h"
#include "res/DialogTemplates.h"

using namespace Qt::StringLiterals;

CItemDlg::CItemDlg(CMessageSink& messages, QWidget* pParent)
    : CDialog(CDialogTemplates::Get(IDD_ITEM), messages, pParent)
{
}

CItemDlg::~CItemDlg() = default;

void CItemDlg::LoadFromItem(const CCodeItem* pItem)
{
    m_fPrice = pItem->m_fPrice;
    m_nCode = static_cast<quint32>(pItem->GetCode());
    m_strName = pItem->m_strName;
    m_nCount = pItem->m_nCount;
}

void CItemDlg::StoreToItem(CCodeItem* pItem) const
{
    pItem->m_fPrice = m_fPrice;
    pItem->m_strName = m_strName;
    pItem->m_nCount = m_nCount;
}

void CItemDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDX_Text(pDX, IDC_PRICE, m_fPrice);
    DDX_Text(pDX, IDC_COUNT, m_nCount);
    DDX_Text(pDX, IDC_CODE, m_nCode);
}

void CItemDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (RefuseBelowZero(m_fPrice, IDC_PRICE, u"Cena musí být větší než 0!"_s))
        return;
    CDialog::OnOK();
}
