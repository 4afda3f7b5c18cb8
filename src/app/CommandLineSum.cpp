/*
 * Adds several statements into one and saves it. CStatementSum reads and adds the inputs; Run
 * decides which of its findings stop the command and which are just reported. The refusals come
 * first, then the overlaps, then lines that inform without stopping, and the save is last. Both
 * setters have to be called before Run, which reads their flags once: mixing is settled while
 * summing, overlaps afterwards on the finished sum.
 */
#include "app/CommandLineSum.h"

#include "framework/text/StandardStream.h"
#include "doc/Mekaro1Doc.h"
#include "doc/StatementSum.h"
#include "framework/document/MessageSink.h"
#include "framework/storage/FileIdentity.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::StringLiterals;

CCommandLineSum::CCommandLineSum(QString strOutput, QStringList inputs)
    : m_strOutput(std::move(strOutput)), m_inputs(std::move(inputs))
{
}

// The path comparison works on names alone, so it also matches files that do not exist: run in
// /data, "x.mkr" and "/data/x.mkr" count as the same.
bool CCommandLineSum::OutputIsAnInput() const
{
    const QFileInfo output(m_strOutput);
    for (const QString& strInput : m_inputs) {
        // The same file by any name, a hard link included; a missing one by its path (a
        // missing input is refused when read).
        if (CFileIdentity::Same(strInput, m_strOutput)
            || QFileInfo(strInput).absoluteFilePath() == output.absoluteFilePath())
            return true;
    }
    return false;
}

bool CCommandLineSum::Run()
{
    try {
        if (OutputIsAnInput()) {
            ReportLine(u"Soubor %1 je jeden ze sčítaných výkazů; součet do něj nelze zapsat. Nic nebylo zapsáno."_s.arg(
                QDir::toNativeSeparators(m_strOutput)));
            return false;
        }
        const CStatementSum sum = CStatementSum::OfFiles(
            m_inputs, m_bMixed ? CStatementSum::Mixing::Allow : CStatementSum::Mixing::Refuse);
        // Tested ahead of IsRefused because this branch lists the mixture and names the option
        // that allows it; the general branch prints the refusal text alone.
        if (sum.IsMixedRefusal()) {
            ReportLine(sum.Refusal());
            for (const QString& strLine : sum.Mixture())
                ReportLine(strLine);
            ReportLine(u"Chcete-li je přesto sečíst do jednoho výkazu, přidejte přepínač --mixed-insurers. "
                       u"Nic nebylo zapsáno."_s);
            return false;
        }
        if (sum.IsRefused()) {
            ReportLine(sum.Refusal() + u" Nic nebylo zapsáno."_s);
            return false;
        }
        // Overlaps are listed even when they are allowed. With two overlaps and the option given,
        // both lines appear and the run goes on; without it the same lines explain the refusal
        // below.
        for (const QString& strLine : sum.Overlaps())
            ReportLine(strLine);
        if (!sum.Overlaps().isEmpty() && !m_bOverlapAllowed) {
            ReportLine(u"Výkony těchto dnů by se sečetly dvakrát. Nic nebylo zapsáno; sečíst je přesto lze s přepínačem "
                       u"--allow-overlap."_s);
            return false;
        }
        for (const QString& strLine : sum.PeriodLines())
            ReportLine(strLine);
        for (const QString& strLine : sum.Notices())
            ReportLine(strLine);
        if (!sum.Differences().isEmpty()) {
            ReportLine(u"Výkazy se liší v názvech nebo cenách kódů; číselník součtu má název a cenu z nejnovějšího "
                       u"výkazu, který kód má (nejnovější je %1), provedené výkony si ponechávají cenu, za kterou "
                       u"byly provedeny:"_s.arg(sum.NewestName()));
            for (const QString& strLine : sum.Differences())
                ReportLine(strLine);
        }
        CStderrMessageSink messages;
        // The document is neither opened nor started as new: ResetStatement gives it the summed
        // tables and properties, and must come before the save.
        CMekaro1Doc doc(messages, QDir::current());
        doc.ResetStatement(sum.Tables(), sum.Properties());
        return doc.OnSaveDocument(m_strOutput);
    } catch (const std::bad_alloc&) {
        ReportLine(u"Nedostatek paměti: výkazy nelze sečíst."_s);
        return false;
    }
}
