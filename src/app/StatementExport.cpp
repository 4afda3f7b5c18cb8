/*
 * Turns a statement into a PDF or CSV, choosing the writer by the format given at construction.
 * Write does the conversion on any open device; WriteFile wraps it in a temporary-file save and
 * reports failure to the user. RefuseOwnFile is separate and is not called by either, so a caller
 * must ask it before writing.
 */
#include "app/StatementExport.h"

#include "doc/CsvExport.h"
#include "doc/Mekaro1Doc.h"
#include "framework/document/MessageSink.h"
#include "framework/storage/FileIdentity.h"
#include "framework/storage/SafeSave.h"
#include "views/DetailedStatementPrinter.h"
#include "views/ReportPdfWriter.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

CStatementExport::CStatementExport(const CMekaro1Doc& doc, Format format)
    : m_doc(doc), m_format(format)
{
}

bool CStatementExport::Write(QIODevice& device, QString* pstrError) const
{
    if (m_format == Format::Pdf)
        return CReportPdfWriter(m_doc).Write(device, pstrError);
    // The only format that uses m_practice. It is dated with the day of the export, so the same
    // statement exported on another day may differ.
    if (m_format == Format::DetailedPdf) {
        const CDetailedStatement statement(m_doc, m_practice, QDate::currentDate());
        // A statement without a title still gets a PDF title, the general one of the detailed
        // statement.
        const QString strTitle = m_doc.GetTitle().isEmpty() ? CDetailedStatement::Title() : m_doc.GetTitle();
        return CReportPdfWriter::WritePdf(device, strTitle,
                                          [&statement](QPagedPaintDevice& pdf, QString* pstrPrintError) {
                                              return CDetailedStatementPrinter(statement).PrintAll(pdf, pstrPrintError);
                                          },
                                          pstrError);
    }
    const auto dialect = m_format == Format::SpreadsheetCsv ? CCsvExport::Dialect::Spreadsheet : CCsvExport::Dialect::Plain;
    return CCsvExport(m_doc, dialect).Write(device, pstrError);
}

bool CStatementExport::WriteFile(const QString& strFile, CMessageSink& messages) const
{
    QSaveFile output(strFile);
    QString strError;
    if (CSafeSave::Open(output, &strError)) {
        // Commit runs only after a complete Write; strError is shared by the three steps, and the
        // first that fails ends the chain.
        if (Write(output, &strError) && CSafeSave::Commit(output, &strError))
            return true;
        // Drops what was written so far, so the unfinished output does not replace an existing
        // file.
        output.cancelWriting();
    }
    messages.ShowMessage(u"Nemohu uložit soubor %1:\n%2"_s.arg(QDir::toNativeSeparators(strFile), strError),
                         MessageIcon::Error, MessageButtons::Ok);
    return false;
}

bool CStatementExport::IsPdf(Format format)
{
    return format == Format::Pdf || format == Format::DetailedPdf;
}

bool CStatementExport::RefuseOwnFile(const QString& strStatement, const QString& strOutput, Format format,
                                     CMessageSink& messages)
{
    // A statement that has no file yet cannot be overwritten, so any output is allowed.
    if (strStatement.isEmpty())
        return false;
    // The same file by any name, a hard link included.
    if (!CFileIdentity::Same(strStatement, strOutput))
        return false;
    messages.ShowMessage(u"Soubor %1 je výkaz, který se má vypsat; %2 do něj nelze zapsat!"_s.arg(
                             QDir::toNativeSeparators(strOutput), FormatName(format)),
                         MessageIcon::Error, MessageButtons::Ok);
    return true;
}

QString CStatementExport::FormatName(Format format)
{
    return IsPdf(format) ? u"PDF"_s : u"CSV"_s;
}

QString CStatementExport::Suffix(Format format)
{
    return IsPdf(format) ? u"pdf"_s : u"csv"_s;
}
