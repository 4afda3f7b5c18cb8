#include "views/FillDlg.h"

#include "doc/Mekaro1Doc.h"
#include "framework/core/MessageSink.h"
#include "framework/ui/DataExchange.h"
#include "res/DialogTemplates.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

CFillDlg::CFillDlg(CMessageSink& messages, QWidget* pParent)
    : CDialog(CDialogTemplates::Get(IDD_FILL), messages, pParent)
{
    MapClicked(IDC_REPEAT_MODE, &CFillDlg::OnRepeatMode);
    MapClicked(IDC_OTHERS_MODE, &CFillDlg::OnOthersMode);
    MapClicked(IDC_CONFIRM_CODE, &CFillDlg::OnConfirmCode);
    // The modes can be chosen from the keyboard too (Tab, then Space).
    GetDlgItem(IDC_REPEAT_MODE)->setFocusPolicy(Qt::StrongFocus);
    GetDlgItem(IDC_OTHERS_MODE)->setFocusPolicy(Qt::StrongFocus);
}

CFillDlg::~CFillDlg() = default;

bool CFillDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The user starts typing codes at once; Enter confirms through the default button.
    GotoDlgCtrl(GetDlgItem(IDC_CODE));
    return false;
}

void CFillDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CODE, m_nCode);
    DDX_Text(pDX, IDC_QUANTITY, m_fQuantity);
    DDX_Text(pDX, IDC_REPEAT, m_nRepeat);
}

void CFillDlg::OnRepeatMode()
{
    EnableDlgItem(IDC_QUANTITY, false);
    SetDlgItemText(IDC_QUANTITY, u"0"_s);
    EnableDlgItem(IDC_REPEAT, true);
}

void CFillDlg::OnOthersMode()
{
    EnableDlgItem(IDC_REPEAT, false);
    SetDlgItemText(IDC_REPEAT, u"0"_s);
    EnableDlgItem(IDC_QUANTITY, true);
}

void CFillDlg::OnConfirmCode()
{
    if (!UpdateData(true))
        return;
    if (RefuseBelowZero(m_fQuantity, IDC_QUANTITY, u"počet musí být větší než 0!"_s))
        return;
    if (!m_pDoc) {
        Messages().ShowMessage(u"není vazba na dokument!!!"_s, MessageIcon::Error, MessageButtons::Ok);
        GotoDlgCtrl(GetDlgItem(IDC_CODE));
        return;
    }
    if (IsDlgButtonChecked(IDC_REPEAT_MODE)) {
        m_pDoc->FillCount(m_nCode, m_nRepeat);
        ResetMode(IDC_REPEAT_MODE, IDC_REPEAT, IDC_QUANTITY);
    } else if (IsDlgButtonChecked(IDC_OTHERS_MODE)) {
        m_pDoc->FillQuantity(m_nCode, m_fQuantity);
        ResetMode(IDC_OTHERS_MODE, IDC_QUANTITY, IDC_REPEAT);
    } else {
        m_pDoc->FillOne(m_nCode);
        SetDlgItemText(IDC_CODE, QString());
    }
}

// After a repeat or others confirmation: back to single mode. The code stays in its edit,
// selected, so the next code typed replaces it.
void CFillDlg::ResetMode(int nRadioID, int nEditToZero, int nEditToEnable)
{
    CheckDlgButton(nRadioID, false);
    SetDlgItemText(nEditToZero, u"0"_s);
    EnableDlgItem(nEditToEnable, true);
    auto* pCodeEdit = GetDlgItemAs<QLineEdit>(IDC_CODE);
    if (pCodeEdit->hasFocus())
        pCodeEdit->selectAll();
}
