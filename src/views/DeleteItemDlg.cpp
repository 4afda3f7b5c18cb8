#include "views/DeleteItemDlg.h"

#include "res/DialogTemplates.h"

CDeleteItemDlg::CDeleteItemDlg(CMessageSink& messages, QWidget* pParent)
    : CDialog(CDialogTemplates::Get(IDD_DELETE_ITEM), messages, pParent)
{
}

CDeleteItemDlg::~CDeleteItemDlg() = default;

void CDeleteItemDlg::ShowFields()
{
    ShowField(IDC_CODE, m_nCode);
}

bool CDeleteItemDlg::ReadFields()
{
    return ReadField(IDC_CODE, m_nCode);
}

void CDeleteItemDlg::OnOK()
{
    // The code is looked up only after the dialog has closed.
    if (!ReadFields())
        return;
    CDialog::OnOK();
}
