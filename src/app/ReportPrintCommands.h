#pragma once

#include <memory>

class CMekaro1Doc;
class CWinApp;
class CPrintDialogProvider;
class QWidget;

// "&Tisk výkazu" (Ctrl+P) and "Ná&hled" from a statement's table windows: the statement's
// report printed and previewed on the application's printer, page for page as from the
// report window itself.
class CReportPrintCommands
{
public:
    CReportPrintCommands(CWinApp& app, QWidget* pWindow);
    ~CReportPrintCommands();

    // The print dialog, then the report on the chosen printer and pages.
    void Print(const CMekaro1Doc& doc);
    // The print preview of the report, every page.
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
