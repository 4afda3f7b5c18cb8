#include "views/ReportPdfWriter.h"

#include "doc/Mekaro1Doc.h"
#include "doc/StatementReport.h"
#include "framework/storage/SafeSave.h"
#include "views/ReportPrinter.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

CReportPdfWriter::CReportPdfWriter(const CMekaro1Doc& doc)
    : m_doc(doc)
{
}

void CReportPdfWriter::SetUpPdfPage(QPagedPaintDevice& device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                     QPageLayout::Millimeter));
}

bool CReportPdfWriter::Write(QIODevice& device, QString* pstrError) const
{
    const CStatementReport report(m_doc);
    return WritePdf(device, m_doc.GetTitle().isEmpty() ? u"Výpis výkazu"_s : m_doc.GetTitle(),
                    [&report](QPagedPaintDevice& pdf, QString* pstrPrintError) {
                        return CReportPrinter(report).PrintAll(pdf, pstrPrintError);
                    },
                    pstrError);
}

bool CReportPdfWriter::WritePdf(QIODevice& device, const QString& strTitle, const PrintPages& printPages,
                                QString* pstrError)
{
    // The PDF (some tens of kilobytes) is made in memory and written to device only when
    // it is whole, so a failure of either step leaves nothing half written behind.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        SetUpPdfPage(pdf);
        pdf.setTitle(strTitle);
        pdf.setCreator(u"Mekaro"_s);
        QString strPrintError;
        if (!printPages(pdf, &strPrintError)) {
            *pstrError = u"PDF se nepodařilo vytvořit: %1"_s.arg(strPrintError);
            return false;
        }
    }
    // The PDF engine does not report a failed write: a document cut short lacks its
    // closing "%%EOF" line.
    if (!bytes.trimmed().endsWith("%%EOF")) {
        *pstrError = u"PDF se nepodařilo vytvořit celé."_s;
        return false;
    }
    if (auto* pFile = qobject_cast<QFileDevice*>(&device); pFile != nullptr)
        return CSafeSave::Write(*pFile, bytes, pstrError); // with the system's reason
    if (device.write(bytes) != bytes.size()) {
        *pstrError = device.errorString();
        return false;
    }
    return true;
}
