/*
 * Writes an overview of many statements, or a comparison of two, as a table file whose format
 * follows the output's suffix. Both commands take the same path: CheckOutput first, then reading
 * the inputs and building the table, and Write at the end. Write relies on CheckOutput having
 * accepted the suffix, so a new command has to keep that order.
 */
#include "app/CommandLineTableReport.h"

#include "doc/ReportTable.h"
#include "doc/StatementComparison.h"
#include "doc/StatementOverview.h"
#include "framework/document/MessageSink.h"
#include "framework/storage/FileIdentity.h"
#include "framework/text/StandardStream.h"
#include "views/ReportTableFile.h"

#include <QDir>
#include <QFileInfo>

#include <new>

using namespace Qt::StringLiterals;

CCommandLineTableReport::CCommandLineTableReport(QString strOutput) : m_strOutput(std::move(strOutput))
{
}

bool CCommandLineTableReport::CheckOutput(const QStringList& inputs) const
{
    if (!CReportTableFile::FormatOf(m_strOutput)) {
        ReportLine(u"Výstup %1 musí končit .csv nebo .pdf. Nic nebylo zapsáno."_s.arg(QDir::toNativeSeparators(m_strOutput)));
        return false;
    }
    const QString strAbsolute = QFileInfo(m_strOutput).absoluteFilePath();
    for (const QString& strInput : inputs) {
        if (CFileIdentity::Same(strInput, m_strOutput) || QFileInfo(strInput).absoluteFilePath() == strAbsolute) {
            ReportLine(u"Soubor %1 je jeden ze vstupů; do něj nelze zapisovat. Nic nebylo zapsáno."_s.arg(
                QDir::toNativeSeparators(m_strOutput)));
            return false;
        }
    }
    return true;
}

// Precondition: CheckOutput returned true. The format is dereferenced here without a test, and for
// a name such as "out.txt" there is none.
bool CCommandLineTableReport::Write(const CReportTable& table) const
{
    CStderrMessageSink messages;
    return CReportTableFile::WriteFile(table, *CReportTableFile::FormatOf(m_strOutput), m_strOutput, messages);
}

bool CCommandLineTableReport::RunOverview(const QStringList& inputs) const
{
    try {
        // Folders are expanded before the check, so the output is compared with the files found in
        // them and not merely with the folder's name. The same list is then read.
        const QStringList files = CStatementOverview::ExpandFolders(inputs);
        if (!CheckOutput(files))
            return false;
        const CStatementOverview overview = CStatementOverview::OfFiles(files);
        if (overview.IsRefused()) {
            ReportLine(overview.Refusal() + u" Nic nebylo zapsáno."_s);
            return false;
        }
        return Write(overview.Table());
    } catch (const std::bad_alloc&) {
        ReportLine(u"Nedostatek paměti: přehled nelze sestavit."_s);
        return false;
    }
}

bool CCommandLineTableReport::RunComparison(const QString& strA, const QString& strB, bool bAllLines) const
{
    try {
        if (!CheckOutput({strA, strB}))
            return false;
        QString strError;
        // The order matters: the second side is read against the tables of the first. If the first
        // fails, the second is not attempted, so strError still holds the first one's reason.
        std::optional<CStatementComparison::Side> a = CStatementComparison::ReadStatement(strA, &strError);
        std::optional<CStatementComparison::Side> b;
        if (a)
            b = CStatementComparison::ReadSide(strB, a->tables, &strError);
        if (!a || !b) {
            ReportLine(strError + u" Nic nebylo zapsáno."_s);
            return false;
        }
        // Both sides are moved into the comparison and must not be used after this line.
        return Write(CStatementComparison(std::move(*a), std::move(*b)).Table(bAllLines));
    } catch (const std::bad_alloc&) {
        ReportLine(u"Nedostatek paměti: výkazy nelze porovnat."_s);
        return false;
    }
}
