#include "app/DetailedStatementCommands.h"

#include "doc/DetailedStatement.h"
#include "doc/Mekaro1Doc.h"
#include "framework/ui/PrintDialogProvider.h"
#include "framework/ui/WinApp.h"
#include "views/DetailedStatementPrinter.h"
#include "views/PracticeDetailsDlg.h"

#include <QDate>
#include <QPrinter>
#include <QSettings>

CDetailedStatementCommands::CDetailedStatementCommands(CWinApp& app, QWidget* pWindow)
    : m_app(app), m_pWindow(pWindow)
{
}

CDetailedStatementCommands::~CDetailedStatementCommands() = default;

CPrintDialogProvider& CDetailedStatementCommands::PrintDialogs()
{
    if (m_pPrintDialogs == nullptr) {
        m_pOwnPrintDialogs = std::make_unique<CQtPrintDialogProvider>();
        m_pPrintDialogs = m_pOwnPrintDialogs.get();
    }
    return *m_pPrintDialogs;
}

CPracticeDetails CDetailedStatementCommands::Practice() const
{
    return CPracticeDetails::Read(*m_app.OpenProfile());
}

void CDetailedStatementCommands::EditPractice()
{
    CPracticeDetailsDlg dlg(m_app.Messages(), m_pWindow);
    dlg.m_details = Practice();
    if (dlg.DoModal() == IDCANCEL)
        return;
    const std::unique_ptr<QSettings> pSettings = m_app.OpenProfile();
    dlg.m_details.Write(*pSettings);
    pSettings->sync();
    if (pSettings->status() != QSettings::NoError)
        m_app.AfxMessageBox(QStringLiteral(u"Údaje o ordinaci se nepodařilo uložit do nastavení (%1).")
                                .arg(pSettings->fileName()));
}

void CDetailedStatementCommands::Print(const CMekaro1Doc& doc)
{
    const CDetailedStatement statement(doc, Practice(), QDate::currentDate());
    const CDetailedStatementPrinter printer(statement);
    QPrinter& qprinter = m_app.GetPrinter();
    if (!PrintDialogs().RunPrintDialog(qprinter, printer.PageCountOn(qprinter), m_pWindow))
        return;
    QString strError;
    if (!printer.PrintOnPrinter(qprinter, true, &strError))
        m_app.AfxMessageBox(strError);
}

void CDetailedStatementCommands::Preview(const CMekaro1Doc& doc)
{
    const CDetailedStatement statement(doc, Practice(), QDate::currentDate());
    PrintDialogs().RunPrintPreview(m_app.GetPrinter(), m_pWindow, [this, &statement](QPrinter& printer) {
        QString strError;
        if (!CDetailedStatementPrinter(statement).PrintOnPrinter(printer, false, &strError))
            m_app.AfxMessageBox(strError);
    });
}
