#include "views/ReportPdfWriter.h"

#include "doc/Mekaro1Doc.h"
#include "doc/StatementReport.h"
#include "views/ReportPrinter.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

CReportPdfWriter::CReportPdfWriter(const CMekaro1Doc& doc)
    : m_doc(doc)
{
}

void CReportPdfWriter::SetUpPdfPrinter(QPrinter& printer, const QString& strFile, const QString& strTitle)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(strFile);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
    printer.setDocName(strTitle);
    printer.setCreator(u"Mekaro"_s);
}

bool CReportPdfWriter::Write(QIODevice& device, QString* pstrError) const
{
    // The printer writes files only: the PDF is made in a scratch folder and copied over.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        *pstrError = u"Nemohu vytvořit dočasnou složku: %1"_s.arg(scratch.errorString());
        return false;
    }
    const QString strScratchFile = scratch.filePath(u"vykaz.pdf"_s);
    {
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdfPrinter(printer, strScratchFile, m_doc.GetTitle().isEmpty() ? u"Výpis výkazu"_s : m_doc.GetTitle());
        const CStatementReport report(m_doc);
        QString strPrintError;
        if (!CReportPrinter(report).Print(printer, CReportPrinter::Pages::All, &strPrintError)) {
            *pstrError = u"PDF se nepodařilo vytvořit v dočasné složce %1."_s.arg(QDir::toNativeSeparators(scratch.path()));
            return false;
        }
    }
    QFile pdf(strScratchFile);
    if (!pdf.open(QIODevice::ReadOnly)) {
        *pstrError = pdf.errorString();
        return false;
    }
    // The printer does not report a failed write of its file: a PDF cut short (a full
    // scratch disk, a file size limit) lacks its closing "%%EOF" line.
    const QByteArray bytes = pdf.readAll();
    if (!bytes.trimmed().endsWith("%%EOF")) {
        *pstrError = u"PDF se nepodařilo vytvořit celé v dočasné složce %1."_s.arg(
            QDir::toNativeSeparators(scratch.path()));
        return false;
    }
    if (device.write(bytes) != bytes.size()) {
        *pstrError = device.errorString();
        return false;
    }
    return true;
}
