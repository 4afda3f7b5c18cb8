#pragma once

#include "doc/PracticeDetails.h"
#include "framework/ui/Dialog.h"
#include "res/DialogControlIds.h"

// "Údaje o ordinaci": the practice's name, address, IČP and IČO that head every detailed
// statement.
class CPracticeDetailsDlg : public CDialog
{
    Q_OBJECT

public:
    using enum PracticeDetailsDlgIds::Control;

    explicit CPracticeDetailsDlg(CMessageSink& messages, QWidget* pParent = nullptr);
    ~CPracticeDetailsDlg() override;

    // In: the details kept so far; out, after OK: the confirmed ones.
    CPracticeDetails m_details;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
