#include "views/ItemDlg.h"

#include "doc/CodeItem.h"
#include "doc/InputLimits.h"
#include "framework/document/MessageSink.h"
#include "framework/ui/DataExchange.h"
#include "res/DialogTemplates.h"

using namespace Qt::StringLiterals;

static_assert(int(ItemDlgIds::IDC_CODE) == int(QuantityItemDlgIds::IDC_CODE)
              && int(ItemDlgIds::IDC_NAME) == int(QuantityItemDlgIds::IDC_NAME)
              && int(ItemDlgIds::IDC_PRICE) == int(QuantityItemDlgIds::IDC_PRICE));

namespace {

unsigned TemplateOf(FigureKind figure)
{
    return figure == FigureKind::Count ? IDD_ITEM : IDD_QUANTITY_ITEM;
}

} // namespace

CItemDlg::CItemDlg(FigureKind figure, CMessageSink& messages, QWidget* pParent)
    : CDialog(CDialogTemplates::Get(TemplateOf(figure)), messages, pParent), m_figure(figure)
{
}

CItemDlg::~CItemDlg() = default;

void CItemDlg::LoadFromItem(const CCodeItem* pItem)
{
    m_fPrice = pItem->m_fPrice;
    m_nCode = static_cast<quint32>(pItem->GetCode());
    m_strName = pItem->m_strName;
    m_nCount = pItem->GetCount();
    m_fQuantity = pItem->GetQuantity();
}

void CItemDlg::StoreToItem(CCodeItem* pItem) const
{
    pItem->m_fPrice = m_fPrice;
    pItem->m_strName = m_strName;
    if (m_figure == FigureKind::Count)
        pItem->m_nCount = m_nCount;
    else
        pItem->m_fQuantity = m_fQuantity;
}

void CItemDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Each template keeps its own order, which decides the field named first when several
    // do not parse: the price before the count, the quantity before the price.
    if (m_figure == FigureKind::Count) {
        DDX_LimitText(pDX, IDC_NAME, InputLimits::kNameChars);
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDX_Text(pDX, IDC_PRICE, m_fPrice);
        DDX_Text(pDX, IDC_COUNT, m_nCount);
        DDX_Text(pDX, IDC_CODE, m_nCode);
        return;
    }
    DDX_Text(pDX, IDC_CODE, m_nCode);
    DDX_Text(pDX, IDC_QUANTITY, m_fQuantity);
    DDX_LimitText(pDX, IDC_NAME, InputLimits::kNameChars);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDX_Text(pDX, IDC_PRICE, m_fPrice);
}

void CItemDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // The price is checked first: with both below zero only its message is shown.
    if (RefuseBelowZero(m_fPrice, IDC_PRICE, u"Cena musí být větší než 0!"_s))
        return;
    if (m_figure == FigureKind::Quantity
        && RefuseBelowZero(m_fQuantity, IDC_QUANTITY, u"Množství musí být větší než 0!"_s))
        return;
    CDialog::OnOK();
}
