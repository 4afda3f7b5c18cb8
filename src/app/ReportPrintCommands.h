#pragma once

class CMekaro1Doc;
class CWinApp;
class CPrintDialogs;
class QWidget;

// "&Tisk výkazu" (Ctrl+P) and "Ná&hled" from a statement's table windows: the statement's
// report printed and previewed on the application's printer, page for page as from the
// report window itself.
class CReportPrintCommands
{
public:
    // Printing goes through printDialogs.
    CReportPrintCommands(CWinApp& app, QWidget* pWindow, CPrintDialogs& printDialogs);
    ~CReportPrintCommands();

    // The print dialog, then the report on the chosen printer and pages.
    void Print(const CMekaro1Doc& doc);
    // The print preview of the report, every page.
    void Preview(const CMekaro1Doc& doc);

private:
    CWinApp& m_app;
    QWidget* m_pWindow;
    CPrintDialogs& m_printDialogs;
};
