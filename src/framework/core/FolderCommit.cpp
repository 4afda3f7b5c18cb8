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

QString CFolderCommit::StagedBackupName(const QString& strName)
{
    return StagedName(strName);
}

bool CFolderCommit::StageBackup(const QString& strName, QString* pstrError)
{
    Q_ASSERT(!m_strBackupFolder.isEmpty() && IsPlainFileName(strName) && !strName.startsWith(u'.'));
    m_strFailedTarget = m_strBackupFolder;
    const QString strFolder = m_dir.filePath(m_strBackupFolder);
    const QFileInfo folder(strFolder);
    // A link could take the backups anywhere: only a real folder of our own is used.
    if (folder.isSymLink() || (folder.exists() && !folder.isDir())) {
        *pstrError = u"%1 není složka"_s.arg(m_strBackupFolder);
        return false;
    }
    const QString strStaged = m_strBackupFolder + u'/' + StagedBackupName(strName);
    if (QFileInfo::exists(m_dir.filePath(m_strBackupFolder + u'/' + strName))
        || !m_dir.mkpath(m_strBackupFolder) || !m_dir.mkdir(strStaged)) {
        *pstrError = u"nelze vytvořit složku %1"_s.arg(QDir::toNativeSeparators(m_dir.filePath(strStaged)));
        return false;
    }
    m_strBackupName = strName;
    const QDir stagedDir(m_dir.filePath(strStaged));
    for (const QString& strTarget : std::as_const(m_targets)) {
        if (!CopyIntoBackup(strTarget, stagedDir, pstrError))
            return false;
    }
    SyncDirectory(stagedDir.path());
    SyncDirectory(strFolder);
    Reached(Step::BackupStaged);
    return true;
}

bool CFolderCommit::CopyIntoBackup(const QString& strTarget, const QDir& stagedDir, QString* pstrError) const
{
    QFile source(m_dir.filePath(strTarget));
    if (!source.exists())
        return true; // nothing to keep
    if (!QFileInfo(source).isFile())
        return true; // no file to keep: Stage refuses to replace it
    if (!source.open(QIODevice::ReadOnly)) {
        *pstrError = source.errorString();
        return false;
    }
    const std::unique_ptr<QSaveFile> pCopy = CreateSaveFile(stagedDir.filePath(strTarget));
    if (!CSafeSave::Open(*pCopy, pstrError))
        return false;
    // In pieces: the old files are read as they are, whatever their size.
    constexpr qint64 kPiece = 64 * 1024;
    while (!source.atEnd()) {
        const QByteArray piece = source.read(kPiece);
        if (piece.isEmpty() && source.error() != QFileDevice::NoError) {
            *pstrError = source.errorString();
            pCopy->cancelWriting();
            return false;
        }
        if (pCopy->write(piece) != piece.size()) {
            *pstrError = pCopy->errorString();
            pCopy->cancelWriting();
            return false;
        }
    }
    return CSafeSave::Commit(*pCopy, pstrError);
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
    // The backup goes into place first: the new files never stand without it.
    if (!m_strBackupName.isEmpty()) {
        const QString strFolder = m_strBackupFolder + u'/';
        pairs.push_back({strFolder + StagedBackupName(m_strBackupName), strFolder + m_strBackupName});
        marker += pairs.back().strStaged.toUtf8() + '\t' + pairs.back().strTarget.toUtf8() + '\n';
    }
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
    m_strBackupName.clear();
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
        SyncDirectory(QFileInfo(m_dir.filePath(pair.strTarget)).absolutePath());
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
    if (!m_strBackupName.isEmpty()) {
        QDir(m_dir.filePath(m_strBackupFolder + u'/' + StagedBackupName(m_strBackupName))).removeRecursively();
        m_dir.rmdir(m_strBackupFolder); // only when it holds nothing else: a failed update leaves no trace
    }
    m_strBackupName.clear();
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
        // Only our own targets and their own staged names, or a backup folder of our backup
        // folder: nothing outside the folder, no other file of it.
        const bool bOurTarget = IsPlainFileName(pair.strTarget) && m_targets.contains(pair.strTarget)
                                && pair.strStaged == StagedName(pair.strTarget);
        if (!bOurTarget && !IsOurBackupPair(pair))
            return false;
        pPairs->push_back(pair);
    }
    return true;
}

bool CFolderCommit::IsOurBackupPair(const Pair& pair) const
{
    if (m_strBackupFolder.isEmpty() || !pair.strTarget.startsWith(m_strBackupFolder + u'/'))
        return false;
    const QString strName = pair.strTarget.mid(m_strBackupFolder.size() + 1);
    return IsPlainFileName(strName) && !strName.startsWith(u'.')
           && pair.strStaged == m_strBackupFolder + u'/' + StagedBackupName(strName);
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
    RemoveStagedBackups();
}

void CFolderCommit::RemoveStagedBackups() const
{
    if (m_strBackupFolder.isEmpty())
        return;
    const QFileInfo folder(m_dir.filePath(m_strBackupFolder));
    if (folder.isSymLink() || !folder.isDir())
        return;
    const QDir backups(folder.filePath());
    // Only folders named as we name a staged backup; links among them are not followed.
    static const QRegularExpression staged(u"^\\.[^.].*\\.mekaro-new$"_s);
    for (const QFileInfo& entry : backups.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!entry.isSymLink() && staged.match(entry.fileName()).hasMatch())
            QDir(entry.filePath()).removeRecursively();
    }
}
