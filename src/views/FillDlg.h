#pragma once

#include "framework/ui/Dialog.h"

class CMekaro1Doc;

// "Vyplňovačka": the user types codes one after another; each confirmation adds to the
// figure of that code's item at once. A confirmation works in one of three modes:
//   single (no radio checked)         adds 1 (count) or 1.0 (quantity), clears the code
//   repeat (radio "vícekrát")         adds the repeat count to a standard/prosthetics count
//   others (radio "počet u ostatních") adds the quantity to an others item
// Repeat and others serve one confirmation and fall back to single. The dialog ends
// only through Cancel.
class CFillDlg : public CDialog
{
    Q_OBJECT

public:
    enum : int {
        IDC_CONFIRM_CODE = 1003,
        IDC_REPEAT_MODE = 1004,
        IDC_OTHERS_MODE = 1005,
        IDC_QUANTITY = 1006,
        IDC_CODE = 1008,
        IDC_REPEAT = 1009,
    };

    explicit CFillDlg(CMessageSink& messages, QWidget* pParent = nullptr);
    ~CFillDlg() override;

    CMekaro1Doc* m_pDoc = nullptr; // set before the dialog runs
    quint32 m_nCode = 0;
    float m_fQuantity = 0.0f;
    quint32 m_nRepeat = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnRepeatMode();
    void OnOthersMode();
    void OnConfirmCode();
    void ResetMode(int nRadioID, int nEditToZero, int nEditToEnable);
};
