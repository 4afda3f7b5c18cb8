/*
 * Fills the dialog from m_properties and m_practice, and on OK reads it back into m_properties.
 * The constructor creates or looks up the fields; OnInitDialog then shows the values, so both
 * members must be set before it runs. The radio buttons decide which period fields are enabled and
 * which of them OnOK reads. OnOK collects everything in a local copy and stores it only when the
 * period and the identifiers pass, so a refused input leaves m_properties as it was and the dialog
 * open.
 */
#include "views/StatementPropertiesDlg.h"

#include "doc/Insurers.h"
#include "framework/document/MessageSink.h"
#include "res/DialogTemplates.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

// A new period starts from the month before today: a statement is usually made for the
// month just ended.
QDate PreviousMonth()
{
    const QDate today = QDate::currentDate();
    // Counting back from the 1st avoids days the earlier month lacks and crosses the year: 15
    // January 2025 gives 1 December 2024.
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}

// A date is one stop of the Tab key: the day, month and year are reached with the arrow
// keys inside it, not with Tab, which goes on to the next field.
class COneStopDateEdit : public QDateEdit
{
protected:
    // Calls QWidget's version directly, passing over the date edit's own, which would move between
    // the day, month and year first.
    bool focusNextPrevChild(bool bNext) override { return QWidget::focusNextPrevChild(bNext); }
};

QDateEdit* MakeDateEdit()
{
    auto* pEdit = new COneStopDateEdit;
    pEdit->setDisplayFormat(u"d. M. yyyy"_s);
    pEdit->setCalendarPopup(true);
    pEdit->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    return pEdit;
}

} // namespace

CStatementPropertiesDlg::CStatementPropertiesDlg(CMessageSink& messages, QWidget* pParent)
    : CDialog(CDialogTemplates::Get(IDD_STATEMENT_PROPERTIES), messages, pParent)
{
    m_pMonth = new QComboBox;
    // Months are added in order, so an item's index is its month less one; ShowProperties and OnOK
    // count on that rather than on the item's data.
    for (int nMonth = 1; nMonth <= 12; ++nMonth)
        m_pMonth->addItem(CStatementPeriod::MonthName(nMonth), nMonth);
    m_pYear = new QSpinBox;
    m_pYear->setRange(1900, 9999);
    m_pYear->setAccessibleName(u"rok"_s);
    m_pFrom = MakeDateEdit();
    m_pTo = MakeDateEdit();
    ReplaceDlgItem(IDC_MONTH, m_pMonth);
    ReplaceDlgItem(IDC_YEAR, m_pYear);
    ReplaceDlgItem(IDC_FROM, m_pFrom);
    ReplaceDlgItem(IDC_TO, m_pTo);
    m_pInsurer = new QComboBox;
    // Must stay the first item: ShowProperties falls back to index 0 for a code that is not in the
    // list.
    m_pInsurer->addItem(CInsurers::NoneText(), CInsurers::kNone);
    for (const CInsurer& insurer : CInsurers::All())
        m_pInsurer->addItem(CInsurers::Text(insurer.nCode), insurer.nCode);
    ReplaceDlgItem(IDC_INSURER, m_pInsurer);
    m_pIcz = GetDlgItemAs<QLineEdit>(IDC_ICZ);
    m_pIcp = GetDlgItemAs<QLineEdit>(IDC_ICP);
    m_pSpecialty = GetDlgItemAs<QLineEdit>(IDC_SPECIALTY);
    // Each label names its field, for its letter and for a screen reader.
    const std::pair<int, QWidget*> bound[] = {{IDC_INSURER_LABEL, m_pInsurer},
                                              {IDC_ICZ_LABEL, m_pIcz},
                                              {IDC_ICP_LABEL, m_pIcp},
                                              {IDC_SPECIALTY_LABEL, m_pSpecialty}};
    for (const auto& [nLabel, pField] : bound) {
        if (auto* pLabel = GetDlgItemAs<QLabel>(nLabel); pLabel != nullptr && pField != nullptr)
            pLabel->setBuddy(pField);
    }
    for (QLineEdit* pEdit : {m_pIcz, m_pIcp, m_pSpecialty}) {
        if (pEdit != nullptr)
            pEdit->setMaxLength(20); // room for blanks typed between the digits
    }
    m_pNote = GetDlgItemAs<QLineEdit>(IDC_NOTE);
    if (m_pNote != nullptr)
        m_pNote->setMaxLength(CStatementProperties::kMaxNoteChars);
    // One change of choice can signal twice, for the button switched off and the one switched on;
    // the slot reads the buttons' state afresh, so the last call settles it.
    for (int nID : {IDC_PERIOD_NONE, IDC_PERIOD_MONTH, IDC_PERIOD_RANGE}) {
        if (auto* pRadio = GetDlgItemAs<QAbstractButton>(nID))
            connect(pRadio, &QAbstractButton::toggled, this, &CStatementPropertiesDlg::EnablePeriodFields);
    }
}

CStatementPropertiesDlg::~CStatementPropertiesDlg() = default;

bool CStatementPropertiesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowProperties();
    return true;
}

void CStatementPropertiesDlg::ShowProperties()
{
    const CStatementPeriod& period = m_properties.period;
    // The fields of the kinds not chosen show a sensible start: the period's own dates,
    // or the month before today.
    const QDate first = period.IsSet() ? period.From() : PreviousMonth();
    // The last day of the month that starts at first, whatever its length: 1 February 2024 goes to
    // 1 March and back to 29 February.
    const QDate last = period.IsSet() ? period.To() : first.addMonths(1).addDays(-1);
    m_pMonth->setCurrentIndex(first.month() - 1);
    m_pYear->setValue(first.year());
    m_pFrom->setDate(first);
    m_pTo->setDate(last);
    if (m_pNote != nullptr)
        m_pNote->setText(m_properties.strNote);
    const CStatementIdentity& identity = m_properties.identity;
    // findData returns -1 for an unknown code; it becomes 0, the "none" item, and OK then stores
    // kNone.
    m_pInsurer->setCurrentIndex(std::max(0, m_pInsurer->findData(identity.nInsurer)));
    // Each identifier is decided on its own: a statement with its own IČZ keeps it while an empty
    // IČP is still filled from the practice.
    const std::pair<QLineEdit*, QString> fields[] = {
        {m_pIcz, identity.strIcz.isEmpty() ? m_practice.strIcz : identity.strIcz},
        {m_pIcp, identity.strIcp.isEmpty() ? m_practice.strIcp : identity.strIcp},
        {m_pSpecialty, identity.strSpecialty.isEmpty() ? m_practice.strSpecialty : identity.strSpecialty}};
    for (const auto& [pEdit, strText] : fields) {
        if (pEdit != nullptr)
            pEdit->setText(strText);
    }
    const int nChecked = period.GetKind() == CStatementPeriod::Kind::Month   ? IDC_PERIOD_MONTH
                         : period.GetKind() == CStatementPeriod::Kind::Range ? IDC_PERIOD_RANGE
                                                                             : IDC_PERIOD_NONE;
    CheckDlgButton(nChecked, true);
    // Needed besides the signals: a button that was already checked does not emit toggled, and the
    // fields would keep their earlier state.
    EnablePeriodFields();
}

// Only enables and disables; the values stay, so switching to another kind and back loses nothing
// typed.
void CStatementPropertiesDlg::EnablePeriodFields()
{
    const bool bMonth = IsDlgButtonChecked(IDC_PERIOD_MONTH);
    const bool bRange = IsDlgButtonChecked(IDC_PERIOD_RANGE);
    m_pMonth->setEnabled(bMonth);
    m_pYear->setEnabled(bMonth);
    m_pFrom->setEnabled(bRange);
    m_pTo->setEnabled(bRange);
}

void CStatementPropertiesDlg::OnOK()
{
    CStatementProperties properties;
    if (IsDlgButtonChecked(IDC_PERIOD_MONTH)) {
        properties.period = CStatementPeriod::Month(m_pYear->value(), m_pMonth->currentIndex() + 1);
    } else if (IsDlgButtonChecked(IDC_PERIOD_RANGE)) {
        properties.period = CStatementPeriod::Range(m_pFrom->date(), m_pTo->date());
        // A range whose dates are refused comes back unset, which is the only sign of it; the end
        // date gets the focus for correction.
        if (!properties.period.IsSet()) {
            Messages().ShowMessage(u"Začátek období musí být nejpozději v den jeho konce!"_s, MessageIcon::Error,
                                   MessageButtons::Ok);
            GotoDlgCtrl(m_pTo);
            return;
        }
    }
    properties.strNote = m_pNote != nullptr ? m_pNote->text().trimmed() : QString();
    // Drops blanks anywhere, so "12 345 678" becomes "12345678"; other characters stay and are
    // left to the check below. A missing field reads as empty.
    auto digits = [](const QLineEdit* pEdit) { return pEdit != nullptr ? pEdit->text().remove(u' ') : QString(); };
    CStatementIdentity& identity = properties.identity;
    identity.nInsurer = m_pInsurer->currentData().toInt();
    identity.strIcz = digits(m_pIcz);
    identity.strIcp = digits(m_pIcp);
    identity.strSpecialty = digits(m_pSpecialty);
    if (const QString strProblem = identity.Problem(); !strProblem.isEmpty()) {
        Messages().ShowMessage(strProblem, MessageIcon::Error, MessageButtons::Ok);
        // Problem() gives only a text, so the digit tests are repeated to find the field: the
        // first of IČZ and IČP that fails, otherwise the specialty.
        QLineEdit* pField = !CStatementIdentity::IsDigits(identity.strIcz, CStatementIdentity::kIczDigits)   ? m_pIcz
                            : !CStatementIdentity::IsDigits(identity.strIcp, CStatementIdentity::kIcpDigits) ? m_pIcp
                                                                                                              : m_pSpecialty;
        GotoDlgCtrl(pField);
        return;
    }
    // Stored before the base class finishes the dialog, so the caller finds the confirmed values.
    m_properties = properties;
    CDialog::OnOK();
}
