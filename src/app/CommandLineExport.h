#pragma once

#include <QDir>
#include <QString>

class CMekaro1Doc;
class CMessageSink;

// "mekaro --export-csv OUT [STATEMENT]": opens the statement named, or builds a new one
// from the code list of codeListDir exactly as the window does at start, and writes it as
// CSV to OUT ("-" for standard output). Every message that the window would show goes to
// standard error; on any failure OUT is left as it was (nothing written or replaced).
class CCommandLineExport
{
public:
    CCommandLineExport(QString strOutput, QString strStatement, QDir codeListDir);

    // True when the CSV was written and no message had to be shown.
    bool Run();

    static QString StandardOutputName() { return QStringLiteral("-"); }

private:
    bool LoadStatement(CMekaro1Doc& doc, CMessageSink& messages);
    bool WriteCsv(const CMekaro1Doc& doc, CMessageSink& messages) const;
    bool WriteCsvToStandardOutput(const CMekaro1Doc& doc, CMessageSink& messages) const;
    bool WriteCsvToFile(const CMekaro1Doc& doc, CMessageSink& messages) const;

    QString m_strOutput;
    QString m_strStatement;
    QDir m_codeListDir;
};
