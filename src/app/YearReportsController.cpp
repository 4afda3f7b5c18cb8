/*
 * Runs the two commands that produce report tables: an overview of several statement files and a
 * comparison of the active statement with another file. Both build a table, show it in a modal
 * CReportTableDlg and route its buttons through OnTableAction to Print or Save. Printing uses the
 * application's shared printer, whose orientation is changed only for the duration of the job.
 * Cancelling any file dialog ends the command without a message.
 */
#include "app/YearReportsController.h"

#include "app/PrintDialogs.h"
#include "doc/CommandIds.h"
#include "doc/Insurers.h"
#include "doc/Mekaro1Doc.h"
#include "doc/StatementComparison.h"
#include "doc/StatementOverview.h"
#include "framework/document/MessageSink.h"
#include "framework/ui/FileDialogProvider.h"
#include "framework/ui/PrintDialogProvider.h"
#include "framework/ui/SaveFileName.h"
#include "framework/ui/WinApp.h"
#include "views/ReportTableFile.h"
#include "views/ReportTablePrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace {

// The program's printer keeps the orientation it had before a report turned it.
class CPrinterOrientationKeeper
{
public:
    // Remembers the orientation at construction, so it must be created before the printer is
    // turned.
    explicit CPrinterOrientationKeeper(QPrinter& printer)
        : m_printer(printer), m_orientation(printer.pageLayout().orientation())
    {
    }
    // Runs on every way out of the printing, a cancelled dialog included.
    ~CPrinterOrientationKeeper() { m_printer.setPageOrientation(m_orientation); }
    CPrinterOrientationKeeper(const CPrinterOrientationKeeper&) = delete;
    CPrinterOrientationKeeper& operator=(const CPrinterOrientationKeeper&) = delete;

private:
    QPrinter& m_printer;
    QPageLayout::Orientation m_orientation;
};

} // namespace

CYearReportsController::CYearReportsController(CWinApp& app, QWidget& window, ActiveStatement activeStatement,
                                               CPrintDialogs& printDialogs, std::function<void(const QString&)> notice)
    : CStatementController(std::move(activeStatement))
    , m_app(app)
    , m_window(window)
    , m_printDialogs(printDialogs)
    , m_notice(std::move(notice))
{
    MapCommand(ID_FILE_OVERVIEW, &CYearReportsController::OnOverview);
    MapCommand(ID_FILE_COMPARE, &CYearReportsController::OnCompare);
    // Only the comparison depends on an active statement. The overview reads the files the user
    // picks, so it gets no such handler.
    MapUpdate(ID_FILE_COMPARE, &CYearReportsController::OnUpdateStatementCommand);
}

void CYearReportsController::OnOverview()
{
    const QStringList files = m_app.FileDialogs().GetOpenFileNames(
        &m_window, u"Přehled výkazů – vyberte výkazy (všechny ve složce: Shift+Tab, pak Ctrl+A)"_s, m_app.GetFileFilter());
    if (files.isEmpty())
        return;
    const CStatementOverview overview = CStatementOverview::OfFiles(files);
    // A refused overview has a reason to show instead of a table.
    if (overview.IsRefused()) {
        m_app.Messages().ShowMessage(overview.Refusal(), MessageIcon::Error, MessageButtons::Ok);
        return;
    }
    // The callback refers to dlg itself so that later dialogs open over the table window, not the
    // main one. The reference holds because dlg lives until exec() returns.
    CReportTableDlg dlg(
        overview.Table(),
        [this, &dlg](CReportTableDlg::Action action, const CReportTable& table) { OnTableAction(action, table, &dlg); },
        &m_window);
    dlg.exec();
}

void CYearReportsController::OnCompare()
{
    // Checked here as well, since the update handler only governs how the command is offered.
    const CMekaro1Doc* pDoc = Active();
    if (pDoc == nullptr)
        return;
    const std::optional<QString> strFile = m_app.FileDialogs().GetOpenFileName(
        &m_window, u"Porovnat s výkazem"_s,
        u"Výkaz nebo CSV (*.mkr *.csv *.txt);;Soubor výkazu (*.mkr);;CSV s kódem a počtem (*.csv *.txt);;"
        u"Všechny soubory (*)"_s);
    if (!strFile)
        return;
    QString strError;
    std::optional<CStatementComparison::Side> other = CStatementComparison::ReadSide(*strFile, pDoc->Tables(), &strError);
    if (!other) {
        m_app.Messages().ShowMessage(strError, MessageIcon::Error, MessageButtons::Ok);
        return;
    }
    // Describes the open statement by period and insurer, joined with a comma. Without a period
    // the insurer stands alone, with no leading comma.
    QStringList description;
    if (pDoc->Properties().period.IsSet())
        description.append(pDoc->Properties().period.Text());
    description.append(CInsurers::Text(pDoc->Properties().identity.nInsurer));
    CStatementComparison::Side open{pDoc->GetTitle(), description.join(u", "_s), pDoc->Tables()};
    const CStatementComparison comparison(std::move(open), std::move(*other));
    // The table is made anew for each state of the dialog's choice. The flag is turned round on
    // the way: asking for only the differing rows (true) calls Table(false).
    CReportTableDlg dlg(
        [&comparison](bool bOnlyDiffering) { return comparison.Table(!bOnlyDiffering); },
        [this, &dlg](CReportTableDlg::Action action, const CReportTable& table) { OnTableAction(action, table, &dlg); },
        &m_window);
    dlg.exec();
}

void CYearReportsController::OnTableAction(CReportTableDlg::Action action, const CReportTable& table, QWidget* pParent)
{
    switch (action) {
    case CReportTableDlg::Action::Print:
        Print(table, false, pParent);
        break;
    case CReportTableDlg::Action::Preview:
        Print(table, true, pParent);
        break;
    case CReportTableDlg::Action::SavePdf:
        Save(table, true, pParent);
        break;
    case CReportTableDlg::Action::SaveCsv:
        Save(table, false, pParent);
        break;
    }
}

void CYearReportsController::Print(const CReportTable& table, bool bPreview, QWidget* pParent)
{
    QPrinter& printer = m_app.GetPrinter();
    // Must stand before the orientation is set below; otherwise it would remember the report's
    // orientation and leave the shared printer turned.
    const CPrinterOrientationKeeper keeper(printer);
    const CReportTablePrinter tablePrinter(table);
    printer.setPageOrientation(tablePrinter.WantsLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    auto report = [this](const QString& strError) {
        m_app.Messages().ShowMessage(u"Tisk se nepodařil: %1"_s.arg(strError), MessageIcon::Error, MessageButtons::Ok);
    };
    if (bPreview) {
        // The preview hands over its own printer to draw on, possibly more than once, so
        // tablePrinter is captured by reference and must outlive the call.
        m_printDialogs.Get().RunPrintPreview(printer, pParent, [&tablePrinter](QPrinter& previewPrinter) {
            QString strIgnored;
            tablePrinter.PrintOnPrinter(previewPrinter, &strIgnored);
        });
        return;
    }
    // The page count is taken after the orientation is set, so the dialog's page range fits the
    // layout to be printed. Cancelling returns before anything is printed.
    if (!m_printDialogs.Get().RunPrintDialog(printer, tablePrinter.PageCountOn(printer), pParent))
        return;
    QString strError;
    if (!tablePrinter.PrintOnPrinter(printer, &strError))
        report(strError);
}

void CYearReportsController::Save(const CReportTable& table, bool bPdf, QWidget* pParent)
{
    const QString strSuffix = bPdf ? u"pdf"_s : u"csv"_s;
    const QString strFilter = bPdf ? u"Dokument PDF (*.pdf);;Všechny soubory (*)"_s
                                   : u"CSV pro tabulkový procesor (středník, desetinná čárka) (*.csv)"_s;
    // The suggested name is the table's title with the suffix, in the dialogs' start folder: a
    // title "X" saved as CSV is offered as "X.csv".
    const QString strSuggested = m_app.FileDialogs().StartFolder().filePath(table.strTitle + u'.' + strSuffix);
    const std::optional<QString> strChosen = m_app.FileDialogs().GetSaveFileName(
        pParent, bPdf ? u"Uložit jako PDF"_s : u"Uložit jako CSV"_s, strSuggested, strFilter, strSuffix);
    if (!strChosen)
        return;
    // The chosen name is not final: completing it can still yield nothing, and then no file is
    // written.
    const std::optional<QString> strFile = CSaveFileName::Complete(*strChosen, strSuffix, m_app.Messages());
    if (!strFile)
        return;
    const CReportTableFile::Format format = bPdf ? CReportTableFile::Format::Pdf : CReportTableFile::Format::Csv;
    // The notice names the completed file, not the name as typed, and appears only after a
    // successful write.
    if (CReportTableFile::WriteFile(table, format, *strFile, m_app.Messages()))
        m_notice(u"Uloženo do %1"_s.arg(QDir::toNativeSeparators(*strFile)));
}
