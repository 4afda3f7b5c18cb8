#include "doc/CodeListUpdate.h"

#include "doc/CodeListLock.h"
#include "doc/DefinitionsWriter.h"
#include "doc/InputLimits.h"
#include "doc/Mekaro1Doc.h"
#include "framework/core/SourceFile.h"

#include <QSaveFile>

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct DefinitionsOutput
{
    QString strFileName;
    QString strFailureMessage;
    QByteArray (CDefinitionsWriter::*pfnText)() const;
};

// In the order the files are written. The message about the XML file names
// "definice2.xml", as users of the program know it.
std::array<DefinitionsOutput, 3> DefinitionsOutputs()
{
    return {{
        {u"definice2.txt"_s, u"Nemohu otevřít soubor definice2.txt pro aktualizaci!!"_s,
         &CDefinitionsWriter::TextDefinitions},
        {u"definice.xml"_s, u"Nemohu otevřít soubor definice2.xml pro aktualizaci!!"_s,
         &CDefinitionsWriter::XmlDefinitions},
        {u"titles.def"_s, u"Nemohu otevřít soubor titles.def!!"_s, &CDefinitionsWriter::Titles},
    }};
}

QString FailureMessageOf(const QString& strFileName)
{
    for (const DefinitionsOutput& output : DefinitionsOutputs()) {
        if (output.strFileName == strFileName)
            return output.strFailureMessage;
    }
    return DefinitionsOutputs()[1].strFailureMessage;
}

} // namespace

CCodeListUpdate::CCodeListUpdate(CMekaro1Doc& doc, CWaitIndicator* pWait)
    : m_doc(doc), m_pWait(pWait)
{
}

bool CCodeListUpdate::Run()
{
    const QDir dir = m_doc.GetCodeListDir();
    // A titles file that the next load would refuse is not written.
    if (m_doc.Tables().NameBytes() > InputLimits::kNamesTotalBytes) {
        m_doc.AfxMessageBox(u"Nemohu otevřít soubor titles.def!!\nnázvy položek mají dohromady více než povolených %1"_s.arg(
            CSourceFile::SizeText(InputLimits::kNamesTotalBytes)));
        return false;
    }
    CCodeListLock lock(dir, m_doc.Messages(), m_pWait);
    if (!lock.Acquire())
        return false;

    const CDefinitionsWriter writer(m_doc);
    CFolderCommit commit = CCodeListLock::MakeCommit(dir);
    commit.SetStepHook(m_stepHook);
    if (m_doc.GetSaveFileFactory())
        commit.SetSaveFileFactory(m_doc.GetSaveFileFactory());

    // Every new file is written whole before any old one is replaced.
    QString strError;
    for (const DefinitionsOutput& output : DefinitionsOutputs()) {
        if (!commit.Stage(output.strFileName, (writer.*output.pfnText)(), &strError)) {
            commit.Abandon();
            // The folder is let go before the user reads why.
            lock.Release();
            m_doc.AfxMessageBox(output.strFailureMessage + u'\n' + strError);
            return false;
        }
    }
    if (!commit.Commit(&strError)) {
        // A replacement stopped part-way is finished by the next load or update.
        lock.Release();
        m_doc.AfxMessageBox(FailureMessageOf(commit.FailedTarget()) + u'\n' + strError);
        return false;
    }
    m_doc.SetCodeListChanged(false);
    return true;
}
