#include "app/ReportPrintCommands.h"

#include "doc/Mekaro1Doc.h"
#include "doc/StatementReport.h"
#include "framework/ui/PrintDialogProvider.h"
#include "framework/ui/WinApp.h"
#include "views/ReportPrinter.h"

#include <QPrinter>

CReportPrintCommands::CReportPrintCommands(CWinApp& app, QWidget* pWindow)
    : m_app(app), m_pWindow(pWindow)
{
}

CReportPrintCommands::~CReportPrintCommands() = default;

CPrintDialogProvider& CReportPrintCommands::PrintDialogs()
{
    if (m_pPrintDialogs == nullptr) {
        m_pOwnPrintDialogs = std::make_unique<CQtPrintDialogProvider>();
        m_pPrintDialogs = m_pOwnPrintDialogs.get();
    }
    return *m_pPrintDialogs;
}

void CReportPrintCommands::Print(const CMekaro1Doc& doc)
{
    const CStatementReport report(doc);
    const CReportPrinter printer(report);
    QPrinter& qprinter = m_app.GetPrinter();
    // The dialog offers the pages the report has on the printer chosen so far.
    if (!PrintDialogs().RunPrintDialog(qprinter, printer.PageCountOn(qprinter), m_pWindow))
        return;
    QString strError;
    if (!printer.Print(qprinter, CReportPrinter::Pages::ChosenRange, &strError))
        m_app.AfxMessageBox(strError);
}

void CReportPrintCommands::Preview(const CMekaro1Doc& doc)
{
    const CStatementReport report(doc);
    PrintDialogs().RunPrintPreview(m_app.GetPrinter(), m_pWindow, [this, &report](QPrinter& printer) {
        QString strError;
        if (!CReportPrinter(report).Print(printer, CReportPrinter::Pages::All, &strError))
            m_app.AfxMessageBox(strError);
    });
}
