#pragma once

#include "doc/PracticeDetails.h"
#include "doc/StatementProperties.h"
#include "framework/ui/Dialog.h"
#include "res/DialogControlIds.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

// "Vlastnosti výkazu": the period a statement covers (none, a calendar month, or a range
// of days), a note, and whom it is billed to: the insurer (the seven insurers, or none: the
// self-payers) and the practice's IČZ, IČP and specialty, checked for their digits. The
// month is chosen from a list of month names, the days in date fields with a calendar; only
// the fields of the chosen kind of period are enabled. An identifier the statement does not
// have yet shows the practice's (Údaje o ordinaci), so a new statement takes them on OK.
class CStatementPropertiesDlg : public CDialog
{
    Q_OBJECT

public:
    using enum StatementPropertiesDlgIds::Control;

    explicit CStatementPropertiesDlg(CMessageSink& messages, QWidget* pParent = nullptr);
    ~CStatementPropertiesDlg() override;

    // In: the statement's properties; out, after OK: the confirmed ones.
    CStatementProperties m_properties;
    // In: the practice whose identifiers fill the empty fields.
    CPracticeDetails m_practice;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowProperties();
    void EnablePeriodFields();

    QComboBox* m_pMonth = nullptr;
    QSpinBox* m_pYear = nullptr;
    QDateEdit* m_pFrom = nullptr;
    QDateEdit* m_pTo = nullptr;
    QLineEdit* m_pNote = nullptr;
    QComboBox* m_pInsurer = nullptr;
    QLineEdit* m_pIcz = nullptr;
    QLineEdit* m_pIcp = nullptr;
    QLineEdit* m_pSpecialty = nullptr;
};
