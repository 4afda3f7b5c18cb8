/*
 * Turns a report table into PDF or CSV bytes and puts them on a device or in a named file.
 * WriteFile brackets Write between opening and committing a QSaveFile, so the target is replaced
 * only after every step has succeeded, and it shows the message for whichever step failed.
 */
#include "views/ReportTableFile.h"

#include "doc/ReportTable.h"
#include "doc/ReportTableCsv.h"
#include "framework/document/MessageSink.h"
#include "framework/storage/SafeSave.h"
#include "views/ReportPdfWriter.h"
#include "views/ReportTablePrinter.h"

#include <QDir>
#include <QSaveFile>

using namespace Qt::StringLiterals;

std::optional<CReportTableFile::Format> CReportTableFile::FormatOf(const QString& strFile)
{
    if (strFile.endsWith(u".csv"_s, Qt::CaseInsensitive))
        return Format::Csv;
    if (strFile.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        return Format::Pdf;
    return std::nullopt;
}

bool CReportTableFile::Write(const CReportTable& table, Format format, QIODevice& device, QString* pstrError)
{
    // WritePdf calls the lambda before it returns, so capturing the table by reference is enough.
    // For this format pstrError must not be null, as WritePdf stores its messages there directly.
    if (format == Format::Pdf) {
        return CReportPdfWriter::WritePdf(device, table.strTitle,
                                          [&table](QPagedPaintDevice& pdf, QString* pstrPrintError) {
                                              return CReportTablePrinter(table).PrintAll(pdf, pstrPrintError);
                                          },
                                          pstrError);
    }
    const QByteArray text = CReportTableCsv::Text(table);
    // Files go through CSafeSave; on another device, such as a buffer, a short write counts as
    // failure.
    if (auto* pFile = qobject_cast<QFileDevice*>(&device); pFile != nullptr)
        return CSafeSave::Write(*pFile, text, pstrError);
    if (device.write(text) != text.size()) {
        if (pstrError != nullptr)
            *pstrError = device.errorString();
        return false;
    }
    return true;
}

bool CReportTableFile::WriteFile(const CReportTable& table, Format format, const QString& strFile,
                                 CMessageSink& messages)
{
    QSaveFile output(strFile);
    QString strError;
    // The steps run in order and stop at the first failure, so strError holds that step's reason.
    // After a failed write or commit the temporary file is discarded; when opening failed there is
    // nothing to cancel.
    if (CSafeSave::Open(output, &strError)) {
        if (Write(table, format, output, &strError) && CSafeSave::Commit(output, &strError))
            return true;
        output.cancelWriting();
    }
    // Both texts go into one arg call, so a "%2" inside the file name is not taken for a
    // placeholder.
    messages.ShowMessage(u"Nemohu uložit soubor %1:\n%2"_s.arg(QDir::toNativeSeparators(strFile), strError),
                         MessageIcon::Error, MessageButtons::Ok);
    return false;
}
