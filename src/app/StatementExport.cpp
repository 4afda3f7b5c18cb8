#include "app/StatementExport.h"

#include "doc/CsvExport.h"
#include "doc/Mekaro1Doc.h"
#include "framework/core/MessageSink.h"
#include "framework/core/SafeSave.h"
#include "views/ReportPdfWriter.h"

#include <QDir>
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
    const auto dialect = m_format == Format::SpreadsheetCsv ? CCsvExport::Dialect::Spreadsheet : CCsvExport::Dialect::Plain;
    return CCsvExport(m_doc, dialect).Write(device, pstrError);
}

bool CStatementExport::WriteFile(const QString& strFile, CMessageSink& messages) const
{
    QSaveFile output(strFile);
    QString strError;
    if (CSafeSave::Open(output, &strError)) {
        if (Write(output, &strError) && CSafeSave::Commit(output, &strError))
            return true;
        output.cancelWriting();
    }
    messages.ShowMessage(u"Nemohu uložit soubor %1:\n%2"_s.arg(QDir::toNativeSeparators(strFile), strError),
                         MessageIcon::Error, MessageButtons::Ok);
    return false;
}

QString CStatementExport::FormatName(Format format)
{
    return format == Format::Pdf ? u"PDF"_s : u"CSV"_s;
}

QString CStatementExport::Suffix(Format format)
{
    return format == Format::Pdf ? u"pdf"_s : u"csv"_s;
}
