#include "app/CommandLineExport.h"

#include "doc/Mekaro1Doc.h"
#include "framework/document/MessageSink.h"
#include "framework/text/StandardStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <new>

using namespace Qt::StringLiterals;

namespace {

// Prints like CStderrMessageSink and remembers that something went wrong: every message
// of loading a statement reports a failure, the missing titles file included.
class CFailureNotingMessageSink : public CStderrMessageSink
{
public:
    int ShowMessage(const QString& strText, MessageIcon icon, MessageButtons buttons) override
    {
        ++m_nShown;
        return CStderrMessageSink::ShowMessage(strText, icon, buttons);
    }
    int m_nShown = 0;
};

} // namespace

CCommandLineExport::CCommandLineExport(QString strOutput, QString strStatement, QDir codeListDir, Format format)
    : m_strOutput(std::move(strOutput)), m_strStatement(std::move(strStatement)), m_codeListDir(std::move(codeListDir)),
      m_format(format)
{
}

QString CCommandLineExport::SkippedBlockText(const QString& strNotice) const
{
    return u"Výkaz %1: %2 Export uvádí čísla a ceny tabulek výkazu; období, poznámka a ceny, "
           u"za které byly sečtené výkony provedeny, v něm chybí."_s.arg(QDir::toNativeSeparators(m_strStatement), strNotice);
}

CStatementExport CCommandLineExport::MakeExport(const CMekaro1Doc& doc) const
{
    CStatementExport statementExport(doc, m_format);
    statementExport.SetPractice(m_practice);
    return statementExport;
}

bool CCommandLineExport::Run()
{
    CFailureNotingMessageSink messages;
    // Loading and writing catch a failed allocation where they can tell what failed; one
    // anywhere else still ends the command with a message, never with an abort.
    try {
        CMekaro1Doc doc(messages, m_codeListDir);
        if (!LoadStatement(doc, messages) || messages.m_nShown != 0)
            return false;
        // A block behind the tables that could not be read (damaged, or of a newer version)
        // is named, as the window names it: the export goes on with the tables' own figures
        // (the ones the window shows), and the line says that carried prices may be missing.
        // Refusing would leave no way to export the tables that the window still opens.
        if (const QString strSkipped = doc.TakeLoadNotice(); !strSkipped.isEmpty())
            ReportLine(SkippedBlockText(strSkipped));
        return WriteOutput(doc, messages);
    } catch (const std::bad_alloc&) {
        messages.ShowMessage(u"Nedostatek paměti: výkaz nelze vypsat."_s, MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
}

bool CCommandLineExport::LoadStatement(CMekaro1Doc& doc, CMessageSink& messages)
{
    if (m_strStatement.isEmpty())
        return doc.OnNewDocument();
    // The statement must survive a mistyped command line that names it as the output too.
    if (m_strOutput != StandardOutputName()
        && CStatementExport::RefuseOwnFile(m_strStatement, m_strOutput, m_format, messages))
        return false;
    return doc.OnOpenDocument(m_strStatement);
}

bool CCommandLineExport::WriteOutput(const CMekaro1Doc& doc, CMessageSink& messages) const
{
    if (m_strOutput == StandardOutputName())
        return WriteToStandardOutput(doc, messages);
    return MakeExport(doc).WriteFile(m_strOutput, messages);
}

bool CCommandLineExport::WriteToStandardOutput(const CMekaro1Doc& doc, CMessageSink& messages) const
{
    QFile output;
    QString strError;
    if (output.open(stdout, QIODevice::WriteOnly) && MakeExport(doc).Write(output, &strError)
        && output.flush())
        return true;
    if (strError.isEmpty())
        strError = output.errorString();
    messages.ShowMessage(u"Nemohu zapsat výkaz na standardní výstup:\n%1"_s.arg(strError), MessageIcon::Error,
                         MessageButtons::Ok);
    return false;
}
