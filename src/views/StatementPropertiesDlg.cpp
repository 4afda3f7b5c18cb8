#include "views/StatementPropertiesDlg.h"

#include "framework/document/MessageSink.h"
#include "res/DialogTemplates.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

// A new period starts from the month before today: a statement is usually made for the
// month just ended.
QDate PreviousMonth()
{
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}

// A date is one stop of the Tab key: the day, month and year are reached with the arrow
// keys inside it, not with Tab, which goes on to the next field.
class COneStopDateEdit : public QDateEdit
{
protected:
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
    m_pNote = GetDlgItemAs<QLineEdit>(IDC_NOTE);
    if (m_pNote != nullptr)
        m_pNote->setMaxLength(CStatementProperties::kMaxNoteChars);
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
    const QDate last = period.IsSet() ? period.To() : first.addMonths(1).addDays(-1);
    m_pMonth->setCurrentIndex(first.month() - 1);
    m_pYear->setValue(first.year());
    m_pFrom->setDate(first);
    m_pTo->setDate(last);
    if (m_pNote != nullptr)
        m_pNote->setText(m_properties.strNote);
    const int nChecked = period.GetKind() == CStatementPeriod::Kind::Month   ? IDC_PERIOD_MONTH
                         : period.GetKind() == CStatementPeriod::Kind::Range ? IDC_PERIOD_RANGE
                                                                             : IDC_PERIOD_NONE;
    CheckDlgButton(nChecked, true);
    EnablePeriodFields();
}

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
        if (!properties.period.IsSet()) {
            Messages().ShowMessage(u"Začátek období musí být nejpozději v den jeho konce!"_s, MessageIcon::Error,
                                   MessageButtons::Ok);
            GotoDlgCtrl(m_pTo);
            return;
        }
    }
    properties.strNote = m_pNote != nullptr ? m_pNote->text().trimmed() : QString();
    m_properties = properties;
    CDialog::OnOK();
}
