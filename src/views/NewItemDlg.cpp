/*
 * Asks for the price, code and name of a new item and keeps them in public members, which the
 * caller reads or copies with FillItem after a confirmation. A field that does not parse or a
 * refused price stops OnOK before the base call, so the dialog stays open.
 */
#include "views/NewItemDlg.h"

#include "doc/CodeItem.h"
#include "doc/InputLimits.h"
#include "framework/document/MessageSink.h"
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
    // A code above 2147483647 turns negative: 4294967295 is stored as -1.
    pItem->SetCode(static_cast<qint32>(m_nCode));
}

void CNewItemDlg::ShowFields()
{
    ShowField(IDC_PRICE, m_fPrice);
    ShowField(IDC_CODE, m_nCode);
    LimitText(IDC_NAME, InputLimits::kNameChars);
    ShowField(IDC_NAME, m_strName);
}

// The price first: with several bad fields, its message is the one shown.
bool CNewItemDlg::ReadFields()
{
    return ReadField(IDC_PRICE, m_fPrice) && ReadField(IDC_CODE, m_nCode) && ReadField(IDC_NAME, m_strName);
}

void CNewItemDlg::OnOK()
{
    if (!ReadFields())
        return;
    if (RefuseBelowZero(m_fPrice, IDC_PRICE, u"Cena musí být větší než 0!"_s))
        return;
    CDialog::OnOK();
}
