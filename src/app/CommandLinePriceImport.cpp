/*
 * Applies a price list to a statement and saves the result as a separate output. Run works as a
 * chain of gates: the output is compared with the price list, the list is read and parsed, the
 * statement is loaded, and a plan is computed from both. A gate that fails returns false ahead of
 * OnSaveDocument, the only step here that writes the output. The document takes the new code list
 * just before that save, so a refused list leaves nothing to undo.
 */
#include "app/CommandLinePriceImport.h"

#include "framework/text/StandardStream.h"
#include "doc/InputLimits.h"
#include "doc/Mekaro1Doc.h"
#include "doc/PriceListImport.h"
#include "framework/document/MessageSink.h"
#include "framework/storage/FileIdentity.h"
#include "framework/storage/SourceFile.h"

#include <QIODevice>

#include <cstdio>

using namespace Qt::StringLiterals;

CCommandLinePriceImport::CCommandLinePriceImport(QString strPriceList, QString strStatement, QString strOutput,
                                                 QDir codeListDir)
    : m_strPriceList(std::move(strPriceList)), m_strStatement(std::move(strStatement)),
      m_strOutput(std::move(strOutput)), m_codeListDir(std::move(codeListDir))
{
}

bool CCommandLinePriceImport::Run()
{
    CStderrMessageSink messages;
    try {
        // The price list must survive a command line that names it as the output too.
        if (CFileIdentity::Same(m_strPriceList, m_strOutput)) {
            ReportLine(u"Soubor %1 je ceník, který se má načíst; výkaz do něj nelze zapsat. Nic nebylo zapsáno."_s.arg(
                QDir::toNativeSeparators(m_strOutput)));
            return false;
        }
        // Opening and parsing share this string: whichever of them fails leaves its reason here
        // for the line that reports it.
        QString strError;
        const std::unique_ptr<QIODevice> pFile = CSourceFile::Open(
            m_strPriceList, InputLimits::kPriceListBytes, CSourceFile::Input::FileOrStandardInput, &strError);
        if (!pFile) {
            ReportLine(u"Ceník %1 nelze načíst: %2"_s.arg(QDir::toNativeSeparators(m_strPriceList), strError));
            return false;
        }
        // The list is parsed before the document is built, so an unreadable one ends the run
        // without loading the statement.
        const std::optional<CPriceListCsv> csv = CPriceListCsv::Read(CSourceFile::ContentsOf(*pFile), nullptr, &strError);
        if (!csv) {
            ReportLine(u"Ceník %1: %2"_s.arg(QDir::toNativeSeparators(m_strPriceList), strError));
            return false;
        }
        CMekaro1Doc doc(messages, m_codeListDir);
        if (!(m_strStatement.isEmpty() ? doc.OnNewDocument() : doc.OnOpenDocument(m_strStatement)))
            return false;
        // A block behind the tables that this version could not read is not written again:
        // it may describe the tables as they were, and the price list changes them.
        if (const QString strSkipped = doc.TakeLoadNotice(); !strSkipped.isEmpty())
            ReportLine(u"Výkaz %1: %2 Do %3 se nezapíší."_s.arg(QDir::toNativeSeparators(m_strStatement), strSkipped,
                                                               QDir::toNativeSeparators(m_strOutput)));
        const CPriceListImport plan = CPriceListImport::Plan(doc.Tables(), *csv);
        ReportLine(u"Ceník %1 (%2):"_s.arg(QDir::toNativeSeparators(m_strPriceList), csv->Description()));
        // The lines are printed before the plan is judged, so the user sees the refused rows as
        // well as the changes. With one refused row among ten, the report still comes out in full,
        // then ProblemCount() is 1 and the run stops.
        for (const QString& strLine : plan.ReportLines())
            ReportLine(strLine);
        if (plan.ProblemCount() > 0) {
            ReportLine(u"Ceník nebyl použit: opravte prosím uvedené řádky. Nic nebylo zapsáno."_s);
            return false;
        }
        // A separate test, because a plan with no refused row can still fail here.
        if (!plan.BoundProblem().isEmpty()) {
            ReportLine(u"Nic nebylo zapsáno."_s);
            return false;
        }
        // A list that changes nothing is no failure: there is no return here, and the output asked
        // for is still saved.
        if (plan.Changes().IsEmpty())
            ReportLine(u"Ceník ve výkazu nic nemění."_s);
        doc.ReplaceCodeList(u"načtení ceníku"_s, plan.Result());
        return doc.OnSaveDocument(m_strOutput);
    } catch (const std::bad_alloc&) {
        ReportLine(u"Nedostatek paměti: ceník nelze použít."_s);
        return false;
    }
}
