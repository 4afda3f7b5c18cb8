#pragma once

#include "app/StatementExport.h"

#include <QDir>
#include <QString>

class CMekaro1Doc;
class CMessageSink;
class QIODevice;

// "mekaro --export-csv OUT [STATEMENT]" and "mekaro --export-pdf OUT [STATEMENT]": opens
// the statement named, or builds a new one from the code list of codeListDir exactly as
// the window does at start, and writes it as CSV, or its report as a PDF paginated as
// printed, to OUT ("-" for standard output). Every message that the window would show goes
// to standard error; on any failure OUT is left as it was (nothing written or replaced).
class CCommandLineExport
{
public:
    using Format = CStatementExport::Format;

    CCommandLineExport(QString strOutput, QString strStatement, QDir codeListDir, Format format = Format::Csv);

    // True when the CSV was written and no message had to be shown.
    bool Run();

    static QString StandardOutputName() { return QStringLiteral("-"); }

    // The practice that heads a detailed statement.
    void SetPractice(const CPracticeDetails& practice) { m_practice = practice; }

private:
    bool LoadStatement(CMekaro1Doc& doc, CMessageSink& messages);
    bool WriteOutput(const CMekaro1Doc& doc, CMessageSink& messages) const;
    bool WriteToStandardOutput(const CMekaro1Doc& doc, CMessageSink& messages) const;

    QString m_strOutput;
    QString m_strStatement;
    QDir m_codeListDir;
    Format m_format;
    CPracticeDetails m_practice;

    CStatementExport MakeExport(const CMekaro1Doc& doc) const;
    // The line on standard error naming a block behind the tables that was skipped.
    QString SkippedBlockText(const QString& strNotice) const;
};
