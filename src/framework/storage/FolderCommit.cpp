#include "framework/storage/FolderCommit.h"

#include "framework/storage/AnchoredFolder.h"
#include "framework/storage/PlatformFile.h"
#include "framework/storage/SafeSave.h"
#include "framework/storage/SourceFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <utility>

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

// Writes bytes as a new file named strName in the folder, created exclusively: whatever
// stands under that name (a leftover of ours, or a link someone put there) is removed first
// and never followed, so the bytes cannot land anywhere but in this folder. The bytes are on
// disk before it returns; hook runs after the bytes are written.
bool WriteNewFile(const CAnchoredFolder& folder, const QString& strName, const QByteArray& bytes,
                  const std::function<void()>& hook, QString* pstrError)
{
    const CPlatformFile::Handle handle = folder.CreateNew(strName, true, pstrError);
    if (handle == CPlatformFile::kNoHandle)
        return false;
    bool bWritten = CPlatformFile::WriteAll(handle, bytes, pstrError);
    if (bWritten && hook)
        hook();
    bWritten = bWritten && CPlatformFile::Sync(handle, pstrError);
    bWritten = CPlatformFile::Close(handle, bWritten ? pstrError : nullptr) && bWritten;
    if (!bWritten)
        folder.Remove(strName);
    return bWritten;
}

bool RemovedOrMissing(const CAnchoredFolder& folder, const QString& strName, QString* pstrError)
{
    QString strError;
    if (folder.Remove(strName, &strError)
        || folder.StatusOf(strName, CPlatformFile::Links::Refuse).kind == CFileKind::Kind::Missing)
        return true;
    *pstrError = strError;
    return false;
}

} // namespace

CFolderCommit::CFolderCommit(const QDir& dir, const QString& strMarkerName, const QStringList& targets)
    : m_dir(dir), m_pFolder(std::make_unique<CAnchoredFolder>(dir.path())), m_strMarkerName(strMarkerName),
      m_targets(targets)
{
}

CFolderCommit::~CFolderCommit() = default;
CFolderCommit::CFolderCommit(CFolderCommit&&) noexcept = default;
CFolderCommit& CFolderCommit::operator=(CFolderCommit&&) noexcept = default;

void CFolderCommit::SetStepHook(StepHook hook)
{
    m_stepHook = std::move(hook);
    CAnchoredFolder::RemovalHook removal;
    if (m_stepHook)
        removal = [hook = m_stepHook](const QString&, int nDepth) { hook(Step::Removing, nDepth); };
    m_pFolder->SetRemovalHook(std::move(removal));
}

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
    // A link could take the backups anywhere: only a real folder of our own is used, and it
    // is entered through the held folder, never by its path.
    const CPlatformFile::Status folder = m_pFolder->StatusOf(m_strBackupFolder, CPlatformFile::Links::Refuse);
    if (folder.bLink || (folder.kind != CFileKind::Kind::Missing && folder.kind != CFileKind::Kind::Folder)) {
        *pstrError = u"%1 není složka"_s.arg(m_strBackupFolder);
        return false;
    }
    const QString strStaged = StagedBackupName(strName);
    const QString strStagedPath = m_dir.filePath(m_strBackupFolder + u'/' + strStaged);
    const std::unique_ptr<CAnchoredFolder> pBackups =
        m_pFolder->MakeSubfolder(m_strBackupFolder) ? m_pFolder->OpenSubfolder(m_strBackupFolder) : nullptr;
    // A leftover under the staged name (or a link put there) goes first, never followed.
    const std::unique_ptr<CAnchoredFolder> pStaged =
        pBackups && pBackups->StatusOf(strName, CPlatformFile::Links::Refuse).kind == CFileKind::Kind::Missing
                && pBackups->RemoveTree(strStaged) && pBackups->MakeSubfolder(strStaged)
            ? pBackups->OpenSubfolder(strStaged)
            : nullptr;
    if (!pStaged) {
        *pstrError = u"nelze vytvořit složku %1"_s.arg(QDir::toNativeSeparators(strStagedPath));
        return false;
    }
    m_strBackupName = strName;
    const QDir stagedDir(strStagedPath);
    for (const QString& strTarget : std::as_const(m_targets)) {
        if (!CopyIntoBackup(strTarget, *pStaged, stagedDir, pstrError))
            return false;
    }
    pStaged->Sync();
    pBackups->Sync();
    Reached(Step::BackupStaged);
    return true;
}

bool CFolderCommit::CopyIntoBackup(const QString& strTarget, const CAnchoredFolder& staged, const QDir& stagedDir,
                                   QString* pstrError) const
{
    // The old file as the user's program reads it (a link stands for its file); a FIFO or
    // device there is never opened, and Stage refuses to replace it.
    CPlatformFile::Status status;
    QString strError;
    const std::unique_ptr<QFile> pSource =
        CPlatformFile::OpenForReading(m_dir.filePath(strTarget), CPlatformFile::Links::Follow, &status, &strError);
    if (!pSource) {
        if (status.kind != CFileKind::Kind::Regular)
            return true; // nothing to keep
        *pstrError = strError;
        return false;
    }
    return m_saveFileFactory ? CopyThroughSaveFile(*pSource, stagedDir.filePath(strTarget), pstrError)
                             : CopyIntoNewFile(*pSource, staged, strTarget, pstrError);
}

namespace {

// In pieces: the old files are read as they are, whatever their size. put writes a piece.
bool CopyPieces(QFile& source, const std::function<bool(const QByteArray&)>& put, QString* pstrError)
{
    constexpr qint64 kPiece = 64 * 1024;
    while (!source.atEnd()) {
        const QByteArray piece = source.read(kPiece);
        if (piece.isEmpty() && source.error() != QFileDevice::NoError) {
            *pstrError = CPlatformFile::InOurWords(source.errorString());
            return false;
        }
        if (piece.isEmpty())
            break;
        if (!put(piece))
            return false;
    }
    return true;
}

} // namespace

bool CFolderCommit::CopyIntoNewFile(QFile& source, const CAnchoredFolder& staged, const QString& strCopy,
                                    QString* pstrError)
{
    // Created exclusively, like the staged files: nothing put under that name is followed.
    const CPlatformFile::Handle handle = staged.CreateNew(strCopy, true, pstrError);
    if (handle == CPlatformFile::kNoHandle)
        return false;
    bool bWritten = CopyPieces(source, [&](const QByteArray& piece) { return CPlatformFile::WriteAll(handle, piece, pstrError); },
                               pstrError);
    bWritten = bWritten && CPlatformFile::Sync(handle, pstrError);
    bWritten = CPlatformFile::Close(handle, bWritten ? pstrError : nullptr) && bWritten;
    if (!bWritten)
        staged.Remove(strCopy);
    return bWritten;
}

bool CFolderCommit::CopyThroughSaveFile(QFile& source, const QString& strCopy, QString* pstrError) const
{
    const std::unique_ptr<QSaveFile> pCopy = m_saveFileFactory(strCopy);
    if (!CSafeSave::Open(*pCopy, pstrError))
        return false;
    const bool bCopied = CopyPieces(source,
                                    [&](const QByteArray& piece) {
                                        if (pCopy->write(piece) == piece.size())
                                            return true;
                                        *pstrError = CPlatformFile::InOurWords(pCopy->errorString());
                                        return false;
                                    },
                                    pstrError);
    if (!bCopied) {
        pCopy->cancelWriting();
        return false;
    }
    return CSafeSave::Commit(*pCopy, pstrError);
}

void CFolderCommit::Reached(Step step, int nIndex) const
{
    if (m_stepHook)
        m_stepHook(step, nIndex);
}

bool CFolderCommit::Stage(const QString& strTarget, const QByteArray& bytes, QString* pstrError)
{
    const int nIndex = int(m_targets.indexOf(strTarget));
    Q_ASSERT(nIndex >= 0);
    m_strFailedTarget = strTarget;
    // A folder or device in the target's place could never be replaced: fail before writing.
    const CFileKind::Kind kind = m_pFolder->StatusOf(strTarget, CPlatformFile::Links::Follow).kind;
    if (kind != CFileKind::Kind::Missing && kind != CFileKind::Kind::Regular) {
        *pstrError = u"%1 %2"_s.arg(strTarget, CFileKind::NotRegularText(kind));
        return false;
    }
    const QString strStaged = m_dir.filePath(StagedName(strTarget));
    const bool bStaged = m_saveFileFactory ? StageThroughSaveFile(strStaged, bytes, nIndex, pstrError)
                                           : WriteNewFile(*m_pFolder, StagedName(strTarget), bytes,
                                                          [&] { Reached(Step::Writing, nIndex); }, pstrError);
    if (!bStaged) {
        *pstrError = u"%1: %2"_s.arg(StagedName(strTarget), *pstrError);
        return false;
    }
    m_staged.append(strTarget);
    Reached(Step::Staged, nIndex);
    return true;
}

bool CFolderCommit::StageThroughSaveFile(const QString& strStaged, const QByteArray& bytes, int nIndex,
                                         QString* pstrError)
{
    const std::unique_ptr<QSaveFile> pFile = m_saveFileFactory(strStaged);
    if (!CSafeSave::Open(*pFile, pstrError))
        return false;
    if (pFile->write(bytes) != bytes.size()) {
        *pstrError = CPlatformFile::InOurWords(pFile->errorString());
        pFile->cancelWriting();
        return false;
    }
    if (!CSafeSave::Flush(*pFile, pstrError)) {
        pFile->cancelWriting();
        return false;
    }
    Reached(Step::Writing, nIndex);
    return CSafeSave::Commit(*pFile, pstrError);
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
    m_pFolder->Sync();
    m_strFailedTarget = m_strMarkerName;
    if (!WriteNewFile(*m_pFolder, m_strMarkerName, marker, {}, pstrError)) {
        *pstrError = u"%1: %2"_s.arg(m_strMarkerName, *pstrError);
        Abandon();
        return false;
    }
    m_pFolder->Sync();
    Reached(Step::MarkerWritten);
    const QStringList staged = std::exchange(m_staged, {});
    const QString strBackupName = std::exchange(m_strBackupName, {});
    m_bLeftPending = false;
    std::vector<Pair> done;
    if (ReplaceTargets(pairs, pstrError, &done)) {
        RemoveOldFiles(pairs);
        return RemoveMarker(pstrError);
    }
    // A file could not be replaced (another program holds it beyond the wait): what was
    // replaced goes back, and the folder holds the old files whole, as before the commit.
    // Where even that fails, the marker stays and the next completion finishes the commit.
    QString strIgnored;
    if (!RollBack(done) || !RemoveMarker(&strIgnored)) {
        // The user is told that the next load finishes it; that load says it did.
        m_bLeftPending = true;
        WriteNewFile(*m_pFolder, NoticeName(), {}, {}, &strIgnored);
        return false;
    }
    m_staged = staged;
    m_strBackupName = strBackupName;
    Abandon();
    return false;
}

QString CFolderCommit::NoticeName() const
{
    return m_strMarkerName + u".pending"_s;
}

bool CFolderCommit::PendingWasAnnounced() const
{
    return m_pFolder->StatusOf(NoticeName(), CPlatformFile::Links::Refuse).kind != CFileKind::Kind::Missing;
}

QString CFolderCommit::OldName(const QString& strTarget)
{
    return u'.' + strTarget + u".mekaro-old"_s;
}

bool CFolderCommit::ReplaceTargets(const std::vector<Pair>& pairs, QString* pstrError, std::vector<Pair>* pDone)
{
    for (const Pair& pair : pairs) {
        m_strFailedTarget = pair.strTarget;
        // The backup's rename is an entry of the backup folder, entered through this one (a
        // link there is not followed); the files' are entries of this folder.
        const qsizetype nSlash = pair.strTarget.indexOf(u'/');
        std::unique_ptr<CAnchoredFolder> pSubfolder;
        if (nSlash >= 0) {
            pSubfolder = m_pFolder->OpenSubfolder(pair.strTarget.left(nSlash));
            if (!pSubfolder) {
                *pstrError = u"%1 není složka"_s.arg(pair.strTarget.left(nSlash));
                return false;
            }
        }
        const CAnchoredFolder& folder = pSubfolder ? *pSubfolder : *m_pFolder;
        const QString strStaged = pair.strStaged.mid(nSlash + 1);
        const QString strTarget = pair.strTarget.mid(nSlash + 1);
        // A staged file that is gone was renamed before the commit stopped.
        if (folder.StatusOf(strStaged, CPlatformFile::Links::Refuse).kind != CFileKind::Kind::Missing) {
            // An old file is first moved aside (where another program holds it, that fails
            // before anything of this pair changed), so that a commit that cannot finish can
            // put it back.
            const bool bKeepOld = nSlash < 0
                                  && folder.StatusOf(strTarget, CPlatformFile::Links::Refuse).kind
                                         != CFileKind::Kind::Missing;
            if ((bKeepOld && !folder.RenameOver(strTarget, OldName(strTarget), pstrError))
                || !folder.RenameOver(strStaged, strTarget, pstrError)) {
                if (bKeepOld)
                    folder.RenameOver(OldName(strTarget), strTarget, nullptr);
                *pstrError = u"%1: %2"_s.arg(pair.strTarget, *pstrError);
                return false;
            }
        }
        folder.Sync();
        if (pDone != nullptr)
            pDone->push_back(pair);
        Reached(Step::Replaced, int(m_targets.indexOf(pair.strTarget)));
    }
    return true;
}

bool CFolderCommit::RollBack(const std::vector<Pair>& done)
{
    // The last replaced first; each new file goes back under its staged name before its old
    // file returns, so that a stop in between leaves the marker's replacement to finish
    // (never a mix of old and new under the marker).
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        const qsizetype nSlash = it->strTarget.indexOf(u'/');
        std::unique_ptr<CAnchoredFolder> pSubfolder;
        if (nSlash >= 0 && !(pSubfolder = m_pFolder->OpenSubfolder(it->strTarget.left(nSlash))))
            return false;
        const CAnchoredFolder& folder = pSubfolder ? *pSubfolder : *m_pFolder;
        const QString strTarget = it->strTarget.mid(nSlash + 1);
        if (!folder.RenameOver(strTarget, it->strStaged.mid(nSlash + 1), nullptr))
            return false;
        if (folder.StatusOf(OldName(strTarget), CPlatformFile::Links::Refuse).kind != CFileKind::Kind::Missing
            && !folder.RenameOver(OldName(strTarget), strTarget, nullptr))
            return false;
        folder.Sync();
    }
    return true;
}

void CFolderCommit::RemoveOldFiles(const std::vector<Pair>& pairs) const
{
    for (const Pair& pair : pairs) {
        if (!pair.strTarget.contains(u'/'))
            m_pFolder->Remove(OldName(pair.strTarget));
    }
}

bool CFolderCommit::RemoveMarker(QString* pstrError)
{
    QString strError;
    if (!RemovedOrMissing(*m_pFolder, m_strMarkerName, &strError)) {
        *pstrError = u"%1: %2"_s.arg(m_strMarkerName, strError);
        return false;
    }
    m_pFolder->Sync();
    Reached(Step::Done);
    return true;
}

void CFolderCommit::Abandon()
{
    for (const QString& strTarget : std::as_const(m_staged))
        m_pFolder->Remove(StagedName(strTarget));
    m_staged.clear();
    if (!m_strBackupName.isEmpty()) {
        if (const std::unique_ptr<CAnchoredFolder> pBackups = m_pFolder->OpenSubfolder(m_strBackupFolder))
            pBackups->RemoveTree(StagedBackupName(m_strBackupName));
        // Only when it holds nothing else: a failed update leaves no trace.
        m_pFolder->RemoveEmptySubfolder(m_strBackupFolder);
    }
    m_strBackupName.clear();
}

bool CFolderCommit::HasPendingMarker() const
{
    return m_pFolder->StatusOf(m_strMarkerName, CPlatformFile::Links::Refuse).kind != CFileKind::Kind::Missing;
}

bool CFolderCommit::ReadMarker(std::vector<Pair>* pPairs) const
{
    // Read as any input: a link, a FIFO, a device or an endless file in its place is not a
    // marker we wrote.
    QString strError;
    const std::unique_ptr<QIODevice> pMarker = CSourceFile::Open(
        m_dir.filePath(m_strMarkerName), kMarkerLimit, CSourceFile::Input::FileOnly, &strError, nullptr,
        CSourceFile::Links::Refuse);
    if (!pMarker)
        return false;
    const QList<QByteArray> lines = pMarker->readAll().split('\n');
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
    if (!ReplaceTargets(pairs, pstrError, nullptr))
        return false;
    RemoveOldFiles(pairs);
    return RemoveMarker(pstrError);
}

QStringList CFolderCommit::OwnNames() const
{
    QStringList ours{m_strMarkerName, NoticeName()};
    for (const QString& strTarget : m_targets)
        ours.append({StagedName(strTarget), OldName(strTarget)});
    return ours;
}

bool CFolderCommit::IsScratchName(const QStringList& ours, const QString& strName) const
{
    // QSaveFile writes through "NAME.XXXXXX" where the file system cannot make an unnamed
    // temporary file; for our own staged names and the marker that name is ours too.
    static const QRegularExpression scratchSuffix(u"^\\.[A-Za-z0-9]{6}$"_s);
    for (const QString& strOurs : ours) {
        if (strName == strOurs && strOurs != m_strMarkerName)
            return true;
        if (strName.startsWith(strOurs) && scratchSuffix.match(strName.mid(strOurs.size())).hasMatch())
            return true;
    }
    return false;
}

bool CFolderCommit::PutInOrder(QString* pstrError)
{
    // One listing tells both whether a replacement is pending and what scratch there is.
    const QStringList names = m_pFolder->EntryNames();
    if (!names.contains(m_strMarkerName)) {
        RemoveScratchAmong(names);
        return true;
    }
    if (!CompletePending(pstrError))
        return false;
    // The completion renamed and removed entries: the folder is listed afresh.
    if (!HasPendingMarker())
        RemoveScratchAmong(m_pFolder->EntryNames());
    return true;
}

void CFolderCommit::RemoveScratchAmong(const QStringList& names)
{
    const QStringList ours = OwnNames();
    bool bRemoved = false;
    for (const QString& strName : names) {
        if (IsScratchName(ours, strName))
            bRemoved = m_pFolder->Remove(strName) || bRemoved;
    }
    if (bRemoved)
        m_pFolder->Sync();
    if (names.contains(m_strBackupFolder))
        RemoveStagedBackups();
}

void CFolderCommit::RemoveStagedBackups() const
{
    if (m_strBackupFolder.isEmpty())
        return;
    // Entered through the held folder: none yet, or a link, is not followed.
    const std::unique_ptr<CAnchoredFolder> pBackups = m_pFolder->OpenSubfolder(m_strBackupFolder);
    if (!pBackups)
        return;
    // Only entries named as we name a staged backup; a link among them is removed as a link.
    static const QRegularExpression staged(u"^\\.[^.].*\\.mekaro-new$"_s);
    bool bRemoved = false;
    for (const QString& strName : pBackups->EntryNames()) {
        if (staged.match(strName).hasMatch())
            bRemoved = pBackups->RemoveTree(strName) || bRemoved;
    }
    if (bRemoved)
        pBackups->Sync();
}
