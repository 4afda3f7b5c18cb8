/*
 * Edits a practice's details, held in m_details, which the caller sets before the dialog runs and
 * reads afterwards. Confirming gathers the fields into a local copy, tidies them and checks the
 * identifiers; only a copy that passes replaces m_details.
 */
#include "views/PracticeDetailsDlg.h"

#include "doc/StatementIdentity.h"
#include "framework/document/MessageSink.h"
#include "res/DialogTemplates.h"

#include <QLineEdit>

namespace {

// The edits that share one length limit; a new text field has to be added here to get it.
constexpr int kFields[] = {PracticeDetailsDlgIds::IDC_NAME, PracticeDetailsDlgIds::IDC_ADDRESS,
                           PracticeDetailsDlgIds::IDC_ICP, PracticeDetailsDlgIds::IDC_ICO,
                           PracticeDetailsDlgIds::IDC_ICZ, PracticeDetailsDlgIds::IDC_SPECIALTY};

} // namespace

CPracticeDetailsDlg::CPracticeDetailsDlg(CMessageSink& messages, QWidget* pParent)
    : CDialog(CDialogTemplates::Get(IDD_PRACTICE_DETAILS), messages, pParent)
{
    for (int nID : kFields) {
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
    SetDlgItemText(IDC_ICZ, m_details.strIcz);
    SetDlgItemText(IDC_SPECIALTY, m_details.strSpecialty);
    return true;
}

void CPracticeDetailsDlg::OnOK()
{
    // Name, address and IČO have their ends trimmed and inner runs of whitespace reduced to one
    // space. The other identifiers lose every space, so "12 345 678" becomes "12345678".
    CPracticeDetails details;
    details.strName = GetDlgItemText(IDC_NAME).simplified();
    details.strAddress = GetDlgItemText(IDC_ADDRESS).simplified();
    details.strIcp = GetDlgItemText(IDC_ICP).remove(u' ');
    details.strIco = GetDlgItemText(IDC_ICO).simplified();
    details.strIcz = GetDlgItemText(IDC_ICZ).remove(u' ');
    details.strSpecialty = GetDlgItemText(IDC_SPECIALTY).remove(u' ');
    // The identifiers a statement takes over are checked as a statement checks them.
    const CStatementIdentity identity{0, details.strIcz, details.strIcp, details.strSpecialty};
    if (const QString strProblem = identity.Problem(); !strProblem.isEmpty()) {
        Messages().ShowMessage(strProblem, MessageIcon::Error, MessageButtons::Ok);
        // Problem() gives only a text, so the digit checks are repeated to find the field to
        // return to: IČZ first, then IČP, and the specialty when both of those pass.
        const int nField = !CStatementIdentity::IsDigits(details.strIcz, CStatementIdentity::kIczDigits)   ? IDC_ICZ
                           : !CStatementIdentity::IsDigits(details.strIcp, CStatementIdentity::kIcpDigits) ? IDC_ICP
                                                                                                            : IDC_SPECIALTY;
        GotoDlgCtrl(GetDlgItem(nField));
        return;
    }
    // Reached only after the check, so a refused or cancelled dialog leaves the former details in
    // place.
    m_details = details;
    CDialog::OnOK();
}
