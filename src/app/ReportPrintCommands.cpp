/*
 * Builds a new report from the statement for each command and sends it to the printer held by the
 * application, either after the print dialog or through the preview. Both ways end in
 * CReportPrinter::Print, whose error text goes to a message box.
 */
#include "app/ReportPrintCommands.h"

#include "app/PrintDialogs.h"
#include "doc/Mekaro1Doc.h"
#include "doc/StatementReport.h"
#include "framework/ui/PrintDialogProvider.h"
#include "framework/ui/WinApp.h"
#include "views/ReportPrinter.h"

#include <QPrinter>

CReportPrintCommands::CReportPrintCommands(CWinApp& app, QWidget* pWindow, CPrintDialogs& printDialogs)
    : m_app(app), m_pWindow(pWindow), m_printDialogs(printDialogs)
{
}

CReportPrintCommands::~CReportPrintCommands() = default;

void CReportPrintCommands::Print(const CMekaro1Doc& doc)
{
    // The page count offered in the dialog and the pages printed come from this one report.
    const CStatementReport report(doc);
    const CReportPrinter printer(report);
    QPrinter& qprinter = m_app.GetPrinter();
    // The dialog offers the pages the report has on the printer chosen so far.
    if (!m_printDialogs.Get().RunPrintDialog(qprinter, printer.PageCountOn(qprinter), m_pWindow))
        return;
    QString strError;
    if (!printer.Print(qprinter, CReportPrinter::Pages::ChosenRange, &strError))
        m_app.AfxMessageBox(strError);
}

void CReportPrintCommands::Preview(const CMekaro1Doc& doc)
{
    const CStatementReport report(doc);
    // The callback captures the local report by reference, so it must not be called after this
    // method returns.
    m_printDialogs.Get().RunPrintPreview(m_app.GetPrinter(), m_pWindow, [this, &report](QPrinter& printer) {
        QString strError;
        if (!CReportPrinter(report).Print(printer, CReportPrinter::Pages::All, &strError))
            m_app.AfxMessageBox(strError);
    });
}
