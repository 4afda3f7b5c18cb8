#pragma once

#include "doc/PracticeDetails.h"

#include <memory>

class CWinApp;
class CMekaro1Doc;
class CPrintDialogProvider;
class QWidget;

// The work behind "Podrobný výkaz" and "Údaje o ordinaci": the practice kept in the
// settings, and the detailed statement of a statement printed and previewed on the
// application's printer.
class CDetailedStatementCommands
{
public:
    CDetailedStatementCommands(CWinApp& app, QWidget* pWindow);
    ~CDetailedStatementCommands();

    // The practice as the settings hold it.
    CPracticeDetails Practice() const;
    // "Údaje o ordinaci": edits the practice and keeps it when confirmed.
    void EditPractice();

    // The print dialog, then the detailed statement on the chosen printer.
    void Print(const CMekaro1Doc& doc);
    // The print preview of the detailed statement.
    void Preview(const CMekaro1Doc& doc);

    // The dialogs printing goes through; Qt's own unless set (tests answer them).
    void SetPrintDialogs(CPrintDialogProvider* pPrintDialogs) { m_pPrintDialogs = pPrintDialogs; }

private:
    CPrintDialogProvider& PrintDialogs();

    CWinApp& m_app;
    QWidget* m_pWindow;
    CPrintDialogProvider* m_pPrintDialogs = nullptr;
    std::unique_ptr<CPrintDialogProvider> m_pOwnPrintDialogs;
};
