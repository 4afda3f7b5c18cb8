/*
 * Runs an export as a chain of steps, each of which can end it: ask for the file, refuse the
 * statement's own, write, then give the notice. The notice is reached only after a successful
 * write. AskFile takes the format by reference, so the CSV form picked in the dialog governs the
 * check and the writing that follow.
 */
#include "app/WindowExport.h"

#include "doc/Mekaro1Doc.h"
#include "framework/document/MessageSink.h"
#include "framework/ui/FileDialogProvider.h"
#include "framework/ui/SaveFileName.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

using namespace Qt::StringLiterals;

CWindowExport::CWindowExport(QWidget& dialogParent, CMessageSink& messages, CFileDialogProvider& fileDialogs,
                             Notice notice)
    : m_dialogParent(dialogParent), m_messages(messages), m_fileDialogs(fileDialogs), m_notice(std::move(notice))
{
}

void CWindowExport::Run(const CMekaro1Doc* pDoc, CStatementExport::Format format, const CPracticeDetails& practice)
{
    if (pDoc == nullptr)
        return;
    const std::optional<QString> strFile = AskFile(*pDoc, format);
    if (!strFile)
        return;
    if (CStatementExport::RefuseOwnFile(pDoc->GetPathName(), *strFile, format, m_messages))
        return;
    CStatementExport statementExport(*pDoc, format);
    statementExport.SetPractice(practice);
    if (!statementExport.WriteFile(*strFile, m_messages))
        return;
    m_notice(u"Exportováno do %1"_s.arg(QDir::toNativeSeparators(*strFile)));
}

QString CWindowExport::SpreadsheetCsvFilter()
{
    return u"CSV pro tabulkový procesor (středník, desetinná čárka) (*.csv)"_s;
}

QString CWindowExport::PlainCsvFilter()
{
    return u"CSV (čárka, desetinná tečka) (*.csv)"_s;
}

std::optional<QString> CWindowExport::AskFile(const CMekaro1Doc& doc, CStatementExport::Format& format)
{
    const QString strSuffix = CStatementExport::Suffix(format);
    // Offered: the statement's name beside its file, or its title in the current folder.
    const QFileInfo statement(doc.GetPathName());
    // completeBaseName drops only the last suffix, so a statement "a.b.mkr" is offered as
    // "a.b.pdf" in the same folder.
    const QString strSuggested = doc.GetPathName().isEmpty()
        ? QDir::current().filePath(doc.GetTitle() + u'.' + strSuffix)
        : statement.dir().filePath(statement.completeBaseName() + u'.' + strSuffix);
    const QString strCaption = u"Exportovat do %1"_s.arg(CStatementExport::FormatName(format));
    std::optional<QString> strChosen;
    if (CStatementExport::IsPdf(format)) {
        strChosen = m_fileDialogs.GetSaveFileName(&m_dialogParent, strCaption, strSuggested,
                                                  u"Dokument PDF (*.pdf);;Všechny soubory (*)"_s, strSuffix);
    } else {
        // Two forms of CSV, the spreadsheet's first; the file type chosen decides.
        QString strFilter = SpreadsheetCsvFilter();
        strChosen = m_fileDialogs.GetSaveFileNameAndFilter(&m_dialogParent, strCaption, strSuggested,
                                                           SpreadsheetCsvFilter() + u";;"_s + PlainCsvFilter(),
                                                           strSuffix, &strFilter);
        // The comparison needs the same text that was offered above, hence the shared filter
        // functions. Any other answer gives the spreadsheet form, so even a caller that came with
        // Csv gets it unless the plain type is picked. After a cancel the format may have changed
        // too, which does not matter because Run stops.
        format = strFilter == PlainCsvFilter() ? CStatementExport::Format::Csv : CStatementExport::Format::SpreadsheetCsv;
    }
    if (!strChosen)
        return std::nullopt;
    // The name is completed before Run checks it against the statement's own file, so the check
    // sees the final name.
    return CSaveFileName::Complete(*strChosen, strSuffix, m_messages);
}
