/*
 * Prints and previews the detailed statement and edits the practice details that go into it.
 * Nothing is cached here: each command reads the practice from the application's settings again,
 * so a confirmed edit shows in the next print or preview. Both output paths build a statement from
 * the document, the practice and today's date, draw it on the application's printer, and report a
 * failure in a message box.
 */
#include "app/DetailedStatementCommands.h"

#include "app/PrintDialogs.h"
#include "doc/DetailedStatement.h"
#include "doc/Mekaro1Doc.h"
#include "framework/ui/PrintDialogProvider.h"
#include "framework/ui/WinApp.h"
#include "views/DetailedStatementText.h"
#include "views/DetailedStatementPrinter.h"
#include "views/PracticeDetailsDlg.h"

#include <QDate>
#include <QPrinter>
#include <QSettings>

CDetailedStatementCommands::CDetailedStatementCommands(CWinApp& app, QWidget* pWindow, CPrintDialogs& printDialogs)
    : m_app(app), m_pWindow(pWindow), m_printDialogs(printDialogs)
{
}

CDetailedStatementCommands::~CDetailedStatementCommands() = default;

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
    // sync() writes at once; without it the write could wait until the settings object goes away,
    // and status() would miss a failed save.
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
    if (!m_printDialogs.Get().RunPrintDialog(qprinter, printer.PageCountOn(qprinter), m_pWindow))
        return;
    QString strError;
    if (!printer.PrintOnPrinter(qprinter, true, &strError))
        m_app.AfxMessageBox(strError);
}

void CDetailedStatementCommands::Preview(const CMekaro1Doc& doc)
{
    const CDetailedStatement statement(doc, Practice(), QDate::currentDate());
    m_printDialogs.Get().SetPreviewText(CDetailedStatementText::Lines(statement).join(u'\n'));
    // The callback borrows statement by reference, so it may run only while this call lasts.
    m_printDialogs.Get().RunPrintPreview(m_app.GetPrinter(), m_pWindow, [this, &statement](QPrinter& printer) {
        QString strError;
        if (!CDetailedStatementPrinter(statement).PrintOnPrinter(printer, false, &strError))
            m_app.AfxMessageBox(strError);
    });
}
