#pragma once

#include "app/StatementController.h"
#include "views/ReportTableDlg.h"

#include <functional>

class CPrintDialogs;
class CWinApp;
class QWidget;

// The main window's reports over several statements, put into its command routing:
// "Přehled výkazů…" (the statements chosen, or all in a folder, laid out by period and
// insurer; always enabled) and "Porovnat s výkazem…" (the active statement against another
// statement or a CSV of codes and counts; enabled while a statement is active). Each shows
// its table in a CReportTableDlg, from which it is printed (the print dialog or the
// preview, on the program's printer, whose orientation is given back afterwards) or saved
// as PDF or CSV. A statement that cannot be read refuses the report with a message.
class CYearReportsController : public CStatementController
{
public:
    // notice shows what was written (the status bar).
    CYearReportsController(CWinApp& app, QWidget& window, ActiveStatement activeStatement,
                           CPrintDialogs& printDialogs, std::function<void(const QString&)> notice);

    void OnOverview();
    void OnCompare();

private:
    void OnTableAction(CReportTableDlg::Action action, const CReportTable& table, QWidget* pParent);
    void Print(const CReportTable& table, bool bPreview, QWidget* pParent);
    void Save(const CReportTable& table, bool bPdf, QWidget* pParent);

    CWinApp& m_app;
    QWidget& m_window;
    CPrintDialogs& m_printDialogs;
    std::function<void(const QString&)> m_notice;
};
