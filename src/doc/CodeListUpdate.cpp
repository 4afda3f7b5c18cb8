#include "doc/CodeListUpdate.h"

#include "doc/CodeListLoader.h"
#include "doc/CodeListLock.h"
#include "doc/DefinitionsWriter.h"
#include "doc/InputLimits.h"
#include "doc/Mekaro1Doc.h"
#include "framework/document/CollectingMessageSink.h"
#include "framework/storage/SourceFile.h"

#include <QIODevice>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// The statement's code list as the three files, in the order they are written. The message
// about the XML file names "definice2.xml", as users of the program know it.
std::vector<QString> FailureMessages()
{
    return {u"Nemohu otevřít soubor definice2.txt pro aktualizaci!!"_s,
            u"Nemohu otevřít soubor definice2.xml pro aktualizaci!!"_s, u"Nemohu otevřít soubor titles.def!!"_s};
}

QString FolderText(const QDir& dir)
{
    return QDir::toNativeSeparators(dir.absolutePath());
}

} // namespace

CCodeListUpdate::CCodeListUpdate(CMekaro1Doc& doc, CWaitIndicator* pWait)
    : m_doc(doc), m_pWait(pWait)
{
}

std::optional<CCodeTables> CCodeListUpdate::ReadFolder(QString* pstrProblem)
{
    CCodeListLock lock(m_doc.GetCodeListDir(), m_doc.Messages(), m_pWait);
    if (!lock.Acquire())
        return std::nullopt;
    return ReadFolderLocked(pstrProblem);
}

std::optional<CCodeTables> CCodeListUpdate::ReadFolderLocked(QString* pstrProblem, bool* pbUnreadable) const
{
    const QDir dir = m_doc.GetCodeListDir();
    if (!QFileInfo::exists(dir.filePath(u"definice.xml"_s))) {
        *pstrProblem = u"Ve složce %1 zatím žádný číselník není."_s.arg(FolderText(dir));
        return CCodeTables();
    }
    CCollectingMessageSink messages;
    std::optional<CCodeTables> tables;
    try {
        tables = CCodeListLoader(messages, dir).Load();
    } catch (const std::bad_alloc&) {
        messages.ShowMessage(u"Nedostatek paměti při čtení číselníku!"_s, MessageIcon::Error, MessageButtons::Ok);
    }
    if (!tables || !messages.Texts().isEmpty()) {
        if (pbUnreadable != nullptr)
            *pbUnreadable = true;
        *pstrProblem = u"Číselník ve složce %1 nelze přečíst: %2"_s.arg(FolderText(dir), messages.Texts().join(u' '));
        return CCodeTables();
    }
    for (ItemCategory category : kAllCategories)
        tables->SortTable(category);
    return tables;
}

bool CCodeListUpdate::Run(const CCodeTables* pExpected)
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
    if (pExpected != nullptr) {
        QString strProblem;
        bool bUnreadable = false;
        if (ReadFolderLocked(&strProblem, &bUnreadable) != *pExpected) {
            lock.Release();
            // Files that cannot be read now (another program holding one past the wait) are
            // no change of the folder: the user learns why, and that nothing was written.
            if (bUnreadable) {
                m_doc.AfxMessageBox(strProblem + u"\nNic nebylo zapsáno."_s);
                return false;
            }
            m_doc.AfxMessageBox(u"Číselník ve složce %1 mezitím změnil jiný program. Nic nebylo zapsáno; "
                                u"zvolte prosím Aktualizovat znovu a prohlédněte si nové změny."_s.arg(FolderText(dir)));
            return false;
        }
    }
    const CDefinitionsWriter writer(m_doc);
    const std::vector<QString> messages = FailureMessages();
    if (!Replace({{u"definice2.txt"_s, writer.TextDefinitions(), messages[0]},
                  {u"definice.xml"_s, writer.XmlDefinitions(), messages[1]},
                  {u"titles.def"_s, writer.Titles(), messages[2]}},
                 lock))
        return false;
    m_doc.SetCodeListChanged(false);
    return true;
}

bool CCodeListUpdate::Restore(const CCodeListBackups::Backup& backup)
{
    const QDir dir = m_doc.GetCodeListDir();
    CCodeListLock lock(dir, m_doc.Messages(), m_pWait);
    if (!lock.Acquire())
        return false;
    const QString strFailure = u"Číselník nelze obnovit ze zálohy %1:"_s.arg(backup.strName);
    std::vector<Output> outputs;
    // The files as the backup keeps them, byte for byte, each within the bound of its kind.
    const std::pair<QString, qint64> files[] = {{u"definice2.txt"_s, InputLimits::kTitlesBytes},
                                                {u"definice.xml"_s, InputLimits::kDefinitionsBytes},
                                                {u"titles.def"_s, InputLimits::kTitlesBytes}};
    for (const auto& [strName, nLimit] : files) {
        const QString strPath = backup.dir.filePath(strName);
        if (!QFileInfo::exists(strPath))
            continue; // a backup of a folder that lacked this file
        QString strError;
        const std::unique_ptr<QIODevice> pFile =
            CSourceFile::Open(strPath, nLimit, CSourceFile::Input::FileOnly, &strError);
        if (!pFile) {
            lock.Release();
            m_doc.AfxMessageBox(strFailure + u'\n' + strName + u": "_s + strError);
            return false;
        }
        outputs.push_back({strName, pFile->readAll(), strFailure + u'\n' + strName});
    }
    return Replace(outputs, lock);
}

bool CCodeListUpdate::Replace(const std::vector<Output>& outputs, CCodeListLock& lock)
{
    const QDir dir = m_doc.GetCodeListDir();
    CFolderCommit commit = CCodeListLock::MakeCommit(dir);
    commit.SetStepHook(m_stepHook);
    if (m_doc.GetSaveFileFactory())
        commit.SetSaveFileFactory(m_doc.GetSaveFileFactory());

    const CCodeListBackups backups(dir);
    const QDateTime now = m_now.isValid() ? m_now : QDateTime::currentDateTime();
    QString strError;
    // The old files are kept first: when that fails, nothing is written at all.
    bool bHasOldFiles = false;
    for (const Output& output : outputs)
        bHasOldFiles = bHasOldFiles || QFileInfo::exists(dir.filePath(output.strFileName));
    const QString strBackup = bHasOldFiles ? backups.NewName(now) : QString();
    if (bHasOldFiles && !commit.StageBackup(strBackup, &strError)) {
        commit.Abandon();
        lock.Release();
        m_doc.AfxMessageBox(u"Stávající číselník nelze zazálohovat do složky %1, proto nebylo nic zapsáno:\n%2"_s.arg(
            QDir::toNativeSeparators(dir.filePath(CCodeListBackups::FolderName())), strError));
        return false;
    }
    // Every new file is written whole before any old one is replaced.
    for (const Output& output : outputs) {
        if (!commit.Stage(output.strFileName, output.bytes, &strError)) {
            commit.Abandon();
            // The folder is let go before the user reads why.
            lock.Release();
            m_doc.AfxMessageBox(output.strFailureMessage + u'\n' + strError);
            return false;
        }
    }
    if (!commit.Commit(&strError)) {
        // The replaced files are back as they were (or, where that failed too, the next load
        // or update finishes the replacement).
        lock.Release();
        QString strMessage = FailureMessages()[1];
        for (const Output& output : outputs) {
            if (output.strFileName == commit.FailedTarget())
                strMessage = output.strFailureMessage;
        }
        if (commit.LeftPending())
            strError += u"\nAktualizaci se nepodařilo ani vrátit; bude dokončena při příštím načtení číselníku."_s;
        m_doc.AfxMessageBox(strMessage + u'\n' + strError);
        return false;
    }
    backups.Prune(commit.Folder(), strBackup, now);
    return true;
}
