#include "framework/core/FolderCommit.h"

#include "framework/core/DirectorySync.h"
#include "framework/core/SafeSave.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kMarkerHeader = "mekaro-commit 1";
// The largest marker we read: a few short names.
constexpr qint64 kMarkerLimit = 4096;

// A name that stays inside the folder: no separator, not "." or "..", nothing hidden in it.
bool IsPlainFileName(const QString& strName)
{
    return !strName.isEmpty() && strName != "."_L1 && strName != ".."_L1 && !strName.contains(u'/')
           && !strName.contains(u'\\') && !strName.contains(QChar(0));
}

// Moves a file over another in one step: the target is either old or new, never missing.
bool RenameOver(const QString& strFrom, const QString& strTo, QString* pstrError)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(strFrom).toStdString(), QFile::encodeName(strTo).toStdString(), error);
    if (error && pstrError != nullptr)
        *pstrError = QString::fromLocal8Bit(error.message());
    return !error;
}

} // namespace

CFolderCommit::CFolderCommit(const QDir& dir, const QString& strMarkerName, const QStringList& targets)
    : m_dir(dir), m_strMarkerName(strMarkerName), m_targets(targets)
{
}

CFolderCommit::~CFolderCommit() = default;

QString CFolderCommit::StagedName(const QString& strTarget)
{
    return u'.' + strTarget + u".mekaro-new"_s;
}

void CFolderCommit::Reached(Step step, int nIndex) const
{
    if (m_stepHook)
        m_stepHook(step, nIndex);
}

std::unique_ptr<QSaveFile> CFolderCommit::CreateSaveFile(const QString& strPathName) const
{
    if (m_saveFileFactory)
        return m_saveFileFactory(strPathName);
    return std::make_unique<QSaveFile>(strPathName);
}

bool CFolderCommit::Stage(const QString& strTarget, const QByteArray& bytes, QString* pstrError)
{
    const int nIndex = int(m_targets.indexOf(strTarget));
    Q_ASSERT(nIndex >= 0);
    m_strFailedTarget = strTarget;
    // A folder or device in the target's place could never be replaced: fail before writing.
    const QFileInfo target(m_dir.filePath(strTarget));
    if (target.exists() && !target.isFile()) {
        *pstrError = u"%1 není soubor"_s.arg(strTarget);
        return false;
    }
    const std::unique_ptr<QSaveFile> pFile = CreateSaveFile(m_dir.filePath(StagedName(strTarget)));
    if (!CSafeSave::Open(*pFile, pstrError))
        return false;
    if (pFile->write(bytes) != bytes.size()) {
        *pstrError = pFile->errorString();
        pFile->cancelWriting();
        return false;
    }
    if (!CSafeSave::Flush(*pFile, pstrError)) {
        pFile->cancelWriting();
        return false;
    }
    Reached(Step::Writing, nIndex);
    // The file's bytes are synced before the rename.
    if (!CSafeSave::Commit(*pFile, pstrError))
        return false;
    m_staged.append(strTarget);
    Reached(Step::Staged, nIndex);
    return true;
}

bool CFolderCommit::Commit(QString* pstrError)
{
    std::vector<Pair> pairs;
    QByteArray marker = kMarkerHeader + '\n';
    for (const QString& strTarget : m_targets) {
        if (!m_staged.contains(strTarget))
            continue;
        pairs.push_back({StagedName(strTarget), strTarget});
        marker += StagedName(strTarget).toUtf8() + '\t' + strTarget.toUtf8() + '\n';
    }
    // The staged files must be on disk under their names before the marker points at them.
    SyncDirectory(m_dir.path());
    m_strFailedTarget = m_strMarkerName;
    QSaveFile markerFile(m_dir.filePath(m_strMarkerName));
    if (!CSafeSave::Open(markerFile, pstrError) || markerFile.write(marker) != marker.size()
        || !CSafeSave::Commit(markerFile, pstrError)) {
        if (pstrError->isEmpty())
            *pstrError = markerFile.errorString();
        markerFile.cancelWriting();
        Abandon();
        return false;
    }
    SyncDirectory(m_dir.path());
    Reached(Step::MarkerWritten);
    m_staged.clear();
    return ReplaceTargets(pairs, pstrError) && RemoveMarker(pstrError);
}

bool CFolderCommit::ReplaceTargets(const std::vector<Pair>& pairs, QString* pstrError)
{
    for (const Pair& pair : pairs) {
        const QString strStaged = m_dir.filePath(pair.strStaged);
        m_strFailedTarget = pair.strTarget;
        // A staged file that is gone was renamed before the commit stopped.
        if (QFileInfo::exists(strStaged)
            && !RenameOver(strStaged, m_dir.filePath(pair.strTarget), pstrError))
            return false;
        SyncDirectory(m_dir.path());
        Reached(Step::Replaced, int(m_targets.indexOf(pair.strTarget)));
    }
    return true;
}

bool CFolderCommit::RemoveMarker(QString* pstrError)
{
    QFile marker(m_dir.filePath(m_strMarkerName));
    if (marker.exists() && !marker.remove()) {
        *pstrError = marker.errorString();
        return false;
    }
    SyncDirectory(m_dir.path());
    Reached(Step::Done);
    return true;
}

void CFolderCommit::Abandon()
{
    for (const QString& strTarget : std::as_const(m_staged))
        QFile::remove(m_dir.filePath(StagedName(strTarget)));
    m_staged.clear();
}

bool CFolderCommit::HasPendingMarker() const
{
    return QFileInfo::exists(m_dir.filePath(m_strMarkerName));
}

bool CFolderCommit::ReadMarker(std::vector<Pair>* pPairs) const
{
    QFile marker(m_dir.filePath(m_strMarkerName));
    if (!marker.open(QIODevice::ReadOnly) || marker.size() > kMarkerLimit)
        return false;
    const QList<QByteArray> lines = marker.readAll().split('\n');
    if (lines.isEmpty() || lines.first() != kMarkerHeader)
        return false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() != 2)
            return false;
        const Pair pair{QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1])};
        // Only our own targets and their own staged names: nothing outside the folder, no
        // other file of it.
        if (!IsPlainFileName(pair.strTarget) || !m_targets.contains(pair.strTarget)
            || pair.strStaged != StagedName(pair.strTarget))
            return false;
        pPairs->push_back(pair);
    }
    return true;
}

bool CFolderCommit::CompletePending(QString* pstrError)
{
    if (!HasPendingMarker())
        return true;
    std::vector<Pair> pairs;
    if (!ReadMarker(&pairs)) {
        // Not a marker we wrote (ours are written whole): act on none of its names.
        return RemoveMarker(pstrError);
    }
    return ReplaceTargets(pairs, pstrError) && RemoveMarker(pstrError);
}

bool CFolderCommit::IsScratchName(const QString& strName) const
{
    // QSaveFile writes through "NAME.XXXXXX" where the file system cannot make an unnamed
    // temporary file; for our own staged names and the marker that name is ours too.
    static const QRegularExpression scratchSuffix(u"^\\.[A-Za-z0-9]{6}$"_s);
    QStringList ours{m_strMarkerName};
    for (const QString& strTarget : m_targets)
        ours.append(StagedName(strTarget));
    for (const QString& strOurs : std::as_const(ours)) {
        if (strName == strOurs && strOurs != m_strMarkerName)
            return true;
        if (strName.startsWith(strOurs) && scratchSuffix.match(strName.mid(strOurs.size())).hasMatch())
            return true;
    }
    return false;
}

void CFolderCommit::RemoveScratch()
{
    if (HasPendingMarker())
        return;
    const QStringList names = m_dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    bool bRemoved = false;
    for (const QString& strName : names) {
        if (IsScratchName(strName))
            bRemoved = QFile::remove(m_dir.filePath(strName)) || bRemoved;
    }
    if (bRemoved)
        SyncDirectory(m_dir.path());
}
