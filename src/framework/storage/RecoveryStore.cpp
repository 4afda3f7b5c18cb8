#include "framework/storage/RecoveryStore.h"

#include "framework/storage/DirectorySync.h"
#include "framework/storage/PlatformFile.h"
#include "framework/storage/RecoveryWriter.h"
#include "framework/storage/SourceFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The largest sidecar we read; ours are a few hundred bytes.
constexpr qint64 kSidecarLimit = 64 * 1024;
// The largest copy we read: the largest statement.
constexpr qint64 kCopyLimit = 16 * 1024 * 1024;

// "mekaro-PID-RANDOM-N.mkr" / ".json", and the scratch name "….XXXXXX" of a killed write.
const QRegularExpression& CopyNamePattern()
{
    // Groups: 1 owner, 2 number, 3 extension, 4 scratch suffix.
    // "mekaro-812-00ab34cd-3.json.Xy12Za" gives owner "mekaro-812-00ab34cd", number "3" and suffix
    // ".Xy12Za"; a finished file has no group 4.
    static const QRegularExpression pattern(
        u"^(mekaro-[0-9]+-[0-9a-f]{8})-([0-9]+)\\.(mkr|json)(\\.[A-Za-z0-9]{6})?$"_s);
    return pattern;
}

// "mekaro-PID-RANDOM.lock": a program's own lock.
const QRegularExpression& LockNamePattern()
{
    static const QRegularExpression pattern(u"^(mekaro-[0-9]+-[0-9a-f]{8})\\.lock$"_s);
    return pattern;
}

// Writes bytes under a fresh scratch name (created exclusively, readable by the user only)
// and renames it over strPath, so the old file stays whole until the new one is.
bool WriteWhole(const QString& strPath, const QByteArray& bytes, bool bSync, QString* pstrError)
{
    // Six of these 62 characters make the suffix that CopyNamePattern accepts; with another length
    // or alphabet, leftover scratch files would go unrecognised. The - 1 below leaves out the
    // terminating zero.
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString strScratch = strPath + u'.';
    for (int i = 0; i < 6; ++i)
        strScratch += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    const CPlatformFile::Handle handle = CPlatformFile::CreateNew(strScratch, false, true, pstrError);
    if (handle == CPlatformFile::kNoHandle)
        return false;
    // The sync comes before the rename, so the final name does not point to bytes that are not yet
    // on the disk.
    bool bWritten = CPlatformFile::WriteAll(handle, bytes, pstrError) && (!bSync || CPlatformFile::Sync(handle, pstrError));
    // Close stands first so that it runs after a failed write too; it then gets a null pointer,
    // which keeps the first error's text.
    bWritten = CPlatformFile::Close(handle, bWritten ? pstrError : nullptr) && bWritten;
    if (bWritten && CPlatformFile::RenameOver(strScratch, strPath, pstrError))
        return true;
    CPlatformFile::Remove(strScratch);
    return false;
}

// Gives nullopt when the file cannot be opened within the limit; an empty file gives an empty
// array instead.
std::optional<QByteArray> ReadSmall(const QString& strPath, qint64 nLimit)
{
    QString strError;
    const std::unique_ptr<QIODevice> pFile = CSourceFile::Open(strPath, nLimit, CSourceFile::Input::FileOnly,
                                                               &strError, nullptr, CSourceFile::Links::Refuse);
    if (!pFile)
        return std::nullopt;
    return pFile->readAll();
}

} // namespace

CRecoveryStore::CRecoveryStore(const QString& strFolder)
    : m_strFolder(strFolder)
{
}

// The order matters: the writer's thread has to end before the files are deleted, or it could
// create new ones, and the files go before the lock, or another program could claim them in
// between.
CRecoveryStore::~CRecoveryStore()
{
    m_pWriter.reset(); // the copy being written is finished first
    if (IsOpen()) {
        RemoveFilesOf(m_strOwner, false);
        m_pOwnLock->Unlock();
    }
    // Only the locks are given up here; claimed copies that were not removed stay in the folder.
    ReleaseClaims();
}

// The worker thread starts at the first call. The test and the creation are not guarded, so calls
// belong on one thread.
CRecoveryWriter& CRecoveryStore::Writer()
{
    if (m_pWriter == nullptr)
        m_pWriter = std::make_unique<CRecoveryWriter>(
            [this](const CRecoveryCopy& copy, const QByteArray& statement, QString* pstrError) {
                return Write(copy, statement, pstrError);
            });
    return *m_pWriter;
}

QString CRecoveryStore::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + u"/recovery"_s;
}

bool CRecoveryStore::Open(QString* pstrError)
{
    // A second call must keep the owner name, since files already written carry it.
    if (IsOpen())
        return true;
    QString strError;
    if (!QDir().mkpath(m_strFolder)) {
        // The kind is looked up only to explain the failure. For a missing path or an existing
        // folder the general text has to do.
        const CFileKind::Kind kind = CPlatformFile::StatusOf(m_strFolder, CPlatformFile::Links::Follow).kind;
        strError = u"složku %1 nelze vytvořit"_s.arg(QDir::toNativeSeparators(m_strFolder));
        if (kind != CFileKind::Kind::Missing && kind != CFileKind::Kind::Folder)
            strError += u", na jejím místě je soubor"_s;
        if (pstrError != nullptr)
            *pstrError = strError;
        return false;
    }
    // Only the user may read unsaved statements.
    QFile::setPermissions(m_strFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Padding matters because both name patterns want exactly eight hex digits: 0xab34cd becomes
    // "00ab34cd".
    m_strOwner = u"mekaro-%1-%2"_s.arg(QString::number(QCoreApplication::applicationPid()),
                                       QString::number(QRandomGenerator::global()->generate(), 16)
                                           .rightJustified(8, u'0'));
    auto pLock = std::make_unique<CLockFile>(QDir(m_strFolder).filePath(m_strOwner + u".lock"_s));
    if (pLock->TryLock() != CLockFile::Result::Locked) {
        if (pstrError != nullptr)
            *pstrError = pLock->Problem().isEmpty() ? u"ve složce %1 nelze vytvořit zámek"_s.arg(
                                                          QDir::toNativeSeparators(m_strFolder))
                                                    : pLock->Problem();
        return false;
    }
    // Set only once the lock is held, because IsOpen tests this pointer. After a failure the next
    // Open tries a new owner name.
    m_pOwnLock = std::move(pLock);
    return true;
}

QString CRecoveryStore::CopyPath(const QString& strId) const
{
    return QDir(m_strFolder).filePath(strId + u".mkr"_s);
}

QString CRecoveryStore::SidecarPath(const QString& strId) const
{
    return QDir(m_strFolder).filePath(strId + u".json"_s);
}

// Needs an earlier Open: until that sets m_strOwner the first ID would be "-1", which
// CopyNamePattern does not match.
QString CRecoveryStore::NewCopyId()
{
    return m_strOwner + u'-' + QString::number(m_nNextCopy++);
}

bool CRecoveryStore::Write(const CRecoveryCopy& copy, const QByteArray& statement, QString* pstrError)
{
    if (!IsOpen() && !Open(pstrError))
        return false;
    QJsonObject sidecar;
    sidecar.insert(u"title"_s, copy.strTitle);
    sidecar.insert(u"path"_s, copy.strPathName);
    if (copy.source.IsValid())
        sidecar.insert(u"source"_s, copy.source.ToJson());
    sidecar.insert(u"codeListDir"_s, copy.strCodeListDir);
    // Stored in UTC and turned back to local time by ReadCopy, so a change of time zone does not
    // shift the moment.
    sidecar.insert(u"lastChange"_s, copy.lastChange.toUTC().toString(Qt::ISODateWithMs));
    sidecar.insert(u"owner"_s, m_strOwner + u".lock"_s);
    // The sidecar first: a copy is never offered with the description of an older one. One
    // sync for the statement's bytes and one for the folder.
    if (!WriteWhole(SidecarPath(copy.strId), QJsonDocument(sidecar).toJson(), false, pstrError)
        || !WriteWhole(CopyPath(copy.strId), statement, true, pstrError))
        return false;
    // Comes after both renames, so one folder sync covers the two new names.
    SyncDirectory(m_strFolder);
    return true;
}

// Cancel the writer's job for strId first, or a waiting job would create the files again.
void CRecoveryStore::Remove(const QString& strId)
{
    // The ID becomes part of a path, so an empty one or one with a folder separator is ignored.
    if (!CopyNamePattern().match(strId + u".mkr"_s).hasMatch())
        return;
    // No sync: a copy that a power cut brings back is offered again, its file's stamp
    // telling whether that file has been saved since.
    CPlatformFile::Remove(SidecarPath(strId));
    CPlatformFile::Remove(CopyPath(strId));
}

// This program's own lock and copies ("OWNER.lock", "OWNER-N…"): told by their start, so
// that a folder holding nothing else is looked through without building the name patterns.
bool CRecoveryStore::IsOwnName(const QString& strName) const
{
    return !m_strOwner.isEmpty() && strName.size() > m_strOwner.size() && strName.startsWith(m_strOwner)
        && (strName[m_strOwner.size()] == u'-' || strName[m_strOwner.size()] == u'.');
}

QString CRecoveryStore::OwnerOf(const QString& strFileName) const
{
    const QRegularExpressionMatch match = CopyNamePattern().match(strFileName);
    return match.hasMatch() ? match.captured(1) : QString();
}

void CRecoveryStore::RemoveFilesOf(const QString& strOwner, bool bScratchOnly)
{
    const QDir dir(m_strFolder);
    const QString strPrefix = strOwner + u'-';
    for (const QString& strName : dir.entryList(QDir::Files | QDir::Hidden)) {
        // An owner's copies start with its name (its lock does not): the rest is passed over
        // without the pattern.
        if (!strName.startsWith(strPrefix))
            continue;
        const QRegularExpressionMatch match = CopyNamePattern().match(strName);
        if (match.hasMatch() && match.captured(1) == strOwner && (!bScratchOnly || match.hasCaptured(4)))
            CPlatformFile::Remove(dir.filePath(strName));
    }
}

CRecoveryCopy CRecoveryStore::ReadCopy(const QString& strId,
                                       const std::function<bool(const QByteArray&)>& isReadable) const
{
    CRecoveryCopy copy;
    copy.strId = strId;
    // Damaged until proven otherwise: a missing sidecar leaves this set, and the statement is then
    // not read at all.
    copy.bDamaged = true;
    const std::optional<QByteArray> sidecar = ReadSmall(SidecarPath(strId), kSidecarLimit);
    if (sidecar) {
        // Text that is not a JSON object gives an empty object, so the isEmpty test below catches
        // it together with "{}". Single missing fields only give empty values.
        const QJsonObject object = QJsonDocument::fromJson(*sidecar).object();
        copy.strTitle = object.value(u"title"_s).toString();
        copy.strPathName = object.value(u"path"_s).toString();
        copy.source = CFileStamp::FromJson(object.value(u"source"_s).toObject());
        copy.strCodeListDir = object.value(u"codeListDir"_s).toString();
        copy.lastChange = QDateTime::fromString(object.value(u"lastChange"_s).toString(), Qt::ISODateWithMs)
                              .toLocalTime();
        copy.bDamaged = object.isEmpty();
    }
    // With no usable time in the sidecar, the copy file's own modification time stands in.
    if (!copy.lastChange.isValid())
        copy.lastChange = QDateTime::fromMSecsSinceEpoch(
            CPlatformFile::StatusOf(CopyPath(strId), CPlatformFile::Links::Refuse).nModifiedMs);
    if (!copy.bDamaged) {
        const std::optional<QByteArray> statement = ReadSmall(CopyPath(strId), kCopyLimit);
        copy.bDamaged = !statement || !isReadable(*statement);
    }
    return copy;
}

std::vector<CRecoveryCopy> CRecoveryStore::ClaimOrphans(const std::function<bool(const QByteArray&)>& isReadable)
{
    // The copies of each program, by owner.
    std::map<QString, QStringList> idsByOwner;
    const QDir dir(m_strFolder);
    for (const QString& strName : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (IsOwnName(strName))
            continue;
        const QRegularExpressionMatch match = CopyNamePattern().match(strName);
        if (!match.hasMatch() || match.captured(1) == m_strOwner)
            continue;
        QStringList& ids = idsByOwner[match.captured(1)];
        const QString strId = match.captured(1) + u'-' + match.captured(2);
        if (!match.hasCaptured(4) && !ids.contains(strId))
            ids.append(strId);
    }

    RemoveLocksOfGonePrograms(idsByOwner);

    std::vector<CRecoveryCopy> copies;
    for (const auto& [strOwner, ids] : idsByOwner) {
        auto pLock = std::make_unique<CLockFile>(dir.filePath(strOwner + u".lock"_s));
        if (pLock->TryLock() != CLockFile::Result::Locked)
            continue; // a live program's copies, or a folder we cannot lock
        RemoveFilesOf(strOwner, true);
        m_claims.push_back(std::move(pLock));
        for (const QString& strId : ids)
            copies.push_back(ReadCopy(strId, isReadable));
    }
    return copies;
}

// A program ended by a signal it could not answer (SIGTERM at logout, SIGKILL) leaves its
// lock; with no copy beside it there is nothing to offer, and the lock goes.
void CRecoveryStore::RemoveLocksOfGonePrograms(const std::map<QString, QStringList>& copiesByOwner)
{
    const QDir dir(m_strFolder);
    for (const QString& strName : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (IsOwnName(strName))
            continue;
        const QRegularExpressionMatch match = LockNamePattern().match(strName);
        if (!match.hasMatch() || match.captured(1) == m_strOwner || copiesByOwner.count(match.captured(1)) != 0)
            continue;
        CLockFile lock(dir.filePath(strName));
        if (lock.TryLock() == CLockFile::Result::Locked)
            lock.Unlock(); // ours for a moment: its program is gone
    }
}

// A repeated call does nothing, as the list is empty by then.
void CRecoveryStore::ReleaseClaims()
{
    for (const std::unique_ptr<CLockFile>& pLock : m_claims)
        pLock->Unlock();
    m_claims.clear();
}
