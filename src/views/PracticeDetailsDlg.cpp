/*
 * Edits the practice's four details through m_details. The caller fills it before the run, because
 * OnInitDialog copies it into the edits; only OnOK writes it back, so cancelling leaves it as it
 * was.
 */
#include "views/PracticeDetailsDlg.h"

#include "res/DialogTemplates.h"

#include <QLineEdit>

namespace {

constexpr int kFields[] = {PracticeDetailsDlgIds::IDC_NAME, PracticeDetailsDlgIds::IDC_ADDRESS,
                           PracticeDetailsDlgIds::IDC_ICP, PracticeDetailsDlgIds::IDC_ICO};

} // namespace

CPracticeDetailsDlg::CPracticeDetailsDlg(CMessageSink& messages, QWidget* pParent)
    : CDialog(CDialogTemplates::Get(IDD_PRACTICE_DETAILS), messages, pParent)
{
    for (int nID : kFields) {
        // The limit also cuts text set by code, so a longer detail is shown shortened and OK keeps
        // the short form.
        if (auto* pEdit = GetDlgItemAs<QLineEdit>(nID))
            pEdit->setMaxLength(CPracticeDetails::kMaxChars);
    }
}

CPracticeDetailsDlg::~CPracticeDetailsDlg() = default;

bool CPracticeDetailsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_NAME, m_details.strName);
    SetDlgItemText(IDC_ADDRESS, m_details.strAddress);
    SetDlgItemText(IDC_ICP, m_details.strIcp);
    SetDlgItemText(IDC_ICO, m_details.strIco);
    return true;
}

void CPracticeDetailsDlg::OnOK()
{
    // Inner runs of whitespace shrink to one space and the ends are trimmed; blanks alone become
    // empty.
    m_details.strName = GetDlgItemText(IDC_NAME).simplified();
    m_details.strAddress = GetDlgItemText(IDC_ADDRESS).simplified();
    m_details.strIcp = GetDlgItemText(IDC_ICP).simplified();
    m_details.strIco = GetDlgItemText(IDC_ICO).simplified();
    CDialog::OnOK();
}
