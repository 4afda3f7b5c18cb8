#include "views/DeleteItemDlg.h"

#include "framework/ui/DataExchange.h"
#include "res/DialogTemplates.h"

CDeleteItemDlg::CDeleteItemDlg(CMessageSink& messages, QWidget* pParent)
    : CDialog(CDialogTemplates::Get(IDD_DELETE_ITEM), messages, pParent)
{
}

CDeleteItemDlg::~CDeleteItemDlg() = default;

void CDeleteItemDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CODE, m_nCode);
}

void CDeleteItemDlg::OnOK()
{
    // The code is looked up only after the dialog has closed.
    if (!UpdateData(true))
        return;
    CDialog::OnOK();
}
