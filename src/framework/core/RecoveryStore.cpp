/*
 * Keeps recovery copies of unsaved statements, each a statement file with a JSON sidecar, so that
 * a later run can offer what a killed program left behind. Open gives this instance an owner name
 * and a lock of that name, and Write refuses to work without it. ClaimOrphans tries the locks of
 * other owners and returns the copies of those it gets. The destructor removes the instance's own
 * files but leaves claimed ones that were not passed to Remove.
 */
#include "framework/core/RecoveryStore.h"

#include "framework/core/DirectorySync.h"
#include "framework/core/SafeSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The largest sidecar we read; ours are a few hundred bytes.
constexpr qint64 kSidecarLimit = 64 * 1024;

// "mekaro-PID-RANDOM-N.mkr" / ".json", and the scratch name "….XXXXXX" of a killed write.
const QRegularExpression& CopyNamePattern()
{
    // For mekaro-412-0000001f-3.mkr group 1 is the owner mekaro-412-0000001f and group 2 the copy
    // number 3; group 4 is captured only for a scratch name. Lock files do not match, so
    // RemoveFilesOf leaves them alone.
    static const QRegularExpression pattern(
        u"^(mekaro-[0-9]+-[0-9a-f]{8})-([0-9]+)\\.(mkr|json)(\\.[A-Za-z0-9]{6})?$"_s);
    return pattern;
}

bool WriteWhole(const QString& strPath, const QByteArray& bytes, QString* pstrError)
{
    QSaveFile file(strPath);
    if (!CSafeSave::Open(file, pstrError))
        return false;
    if (file.write(bytes) != bytes.size()) {
        *pstrError = file.errorString();
        file.cancelWriting();
        return false;
    }
    return CSafeSave::Commit(file, pstrError);
}

// Gives no value for a file that cannot be opened or is over the limit; the size is checked before
// anything is loaded.
std::optional<QByteArray> ReadSmall(const QString& strPath, qint64 nLimit)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > nLimit)
        return std::nullopt;
    return file.readAll();
}

} // namespace

CRecoveryStore::CRecoveryStore(const QString& strFolder)
    : m_strFolder(strFolder)
{
}

CRecoveryStore::~CRecoveryStore()
{
    if (IsOpen()) {
        // The files go while the lock is still held: once it is free, another program could claim
        // them as orphans halfway through.
        RemoveFilesOf(m_strOwner, false);
        m_pOwnLock->Unlock();
    }
    ReleaseClaims();
}

QString CRecoveryStore::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + u"/recovery"_s;
}

bool CRecoveryStore::Open()
{
    if (IsOpen())
        return true;
    if (!QDir().mkpath(m_strFolder))
        return false;
    // Only the user may read unsaved statements.
    QFile::setPermissions(m_strFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The random part tells apart runs that get the same process number. It is padded to eight
    // digits, 0x1f becoming 0000001f, because CopyNamePattern demands exactly eight.
    m_strOwner = u"mekaro-%1-%2"_s.arg(QString::number(QCoreApplication::applicationPid()),
                                       QString::number(QRandomGenerator::global()->generate(), 16)
                                           .rightJustified(8, u'0'));
    auto pLock = std::make_unique<CLockFile>(QDir(m_strFolder).filePath(m_strOwner + u".lock"_s));
    if (pLock->TryLock() != CLockFile::Result::Locked)
        return false;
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

QString CRecoveryStore::NewCopyId()
{
    return m_strOwner + u'-' + QString::number(m_nNextCopy++);
}

bool CRecoveryStore::Write(const CRecoveryCopy& copy, const QByteArray& statement, QString* pstrError)
{
    if (!IsOpen()) {
        *pstrError = u"složka obnovy není k dispozici"_s;
        return false;
    }
    QJsonObject sidecar;
    sidecar.insert(u"title"_s, copy.strTitle);
    sidecar.insert(u"path"_s, copy.strPathName);
    sidecar.insert(u"codeListDir"_s, copy.strCodeListDir);
    sidecar.insert(u"lastChange"_s, copy.lastChange.toUTC().toString(Qt::ISODateWithMs));
    sidecar.insert(u"owner"_s, m_strOwner + u".lock"_s);
    // A kill between the two writes leaves the new statement without a sidecar, which ReadCopy
    // reports as damaged, or beside the sidecar of the previous write.
    if (!WriteWhole(CopyPath(copy.strId), statement, pstrError)
        || !WriteWhole(SidecarPath(copy.strId), QJsonDocument(sidecar).toJson(), pstrError))
        return false;
    SyncDirectory(m_strFolder);
    return true;
}

void CRecoveryStore::Remove(const QString& strId)
{
    // The id becomes part of a path, so text of another shape, such as one with a folder in it,
    // deletes nothing.
    if (!CopyNamePattern().match(strId + u".mkr"_s).hasMatch())
        return;
    QFile::remove(SidecarPath(strId));
    QFile::remove(CopyPath(strId));
    SyncDirectory(m_strFolder);
}

QString CRecoveryStore::OwnerOf(const QString& strFileName) const
{
    const QRegularExpressionMatch match = CopyNamePattern().match(strFileName);
    return match.hasMatch() ? match.captured(1) : QString();
}

void CRecoveryStore::RemoveFilesOf(const QString& strOwner, bool bScratchOnly)
{
    const QDir dir(m_strFolder);
    for (const QString& strName : dir.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = CopyNamePattern().match(strName);
        if (match.hasMatch() && match.captured(1) == strOwner && (!bScratchOnly || match.hasCaptured(4)))
            QFile::remove(dir.filePath(strName));
    }
}

// A copy counts as damaged until the sidecar holds a non-empty JSON object, the statement opens
// and isReadable accepts its bytes. Damaged copies are returned too, with whatever could be read.
CRecoveryCopy CRecoveryStore::ReadCopy(const QString& strId,
                                       const std::function<bool(const QByteArray&)>& isReadable) const
{
    CRecoveryCopy copy;
    copy.strId = strId;
    copy.bDamaged = true;
    const std::optional<QByteArray> sidecar = ReadSmall(SidecarPath(strId), kSidecarLimit);
    QFile statement(CopyPath(strId));
    if (sidecar) {
        const QJsonObject object = QJsonDocument::fromJson(*sidecar).object();
        copy.strTitle = object.value(u"title"_s).toString();
        copy.strPathName = object.value(u"path"_s).toString();
        copy.strCodeListDir = object.value(u"codeListDir"_s).toString();
        copy.lastChange = QDateTime::fromString(object.value(u"lastChange"_s).toString(), Qt::ISODateWithMs)
                              .toLocalTime();
        copy.bDamaged = object.isEmpty();
    }
    // A missing or unparsable time falls back to the statement file's own.
    if (!copy.lastChange.isValid())
        copy.lastChange = QFileInfo(statement).lastModified();
    if (!copy.bDamaged)
        copy.bDamaged = !statement.open(QIODevice::ReadOnly) || !isReadable(statement.readAll());
    return copy;
}

std::vector<CRecoveryCopy> CRecoveryStore::ClaimOrphans(const std::function<bool(const QByteArray&)>& isReadable)
{
    // The copies of each program, by owner.
    std::map<QString, QStringList> idsByOwner;
    const QDir dir(m_strFolder);
    for (const QString& strName : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QRegularExpressionMatch match = CopyNamePattern().match(strName);
        if (!match.hasMatch() || match.captured(1) == m_strOwner)
            continue;
        // The entry is made even for a scratch file, so an owner who left nothing else is still
        // locked and swept. A .mkr and its .json give the same id, listed once.
        QStringList& ids = idsByOwner[match.captured(1)];
        const QString strId = match.captured(1) + u'-' + match.captured(2);
        if (!match.hasCaptured(4) && !ids.contains(strId))
            ids.append(strId);
    }

    std::vector<CRecoveryCopy> copies;
    for (const auto& [strOwner, ids] : idsByOwner) {
        auto pLock = std::make_unique<CLockFile>(dir.filePath(strOwner + u".lock"_s));
        if (pLock->TryLock() != CLockFile::Result::Locked)
            continue; // a live program's copies, or a folder we cannot lock
        // Scratch files may go only under the owner's lock, since a live program could still be
        // writing to them.
        RemoveFilesOf(strOwner, true);
        // Holding the lock until ReleaseClaims keeps other programs from claiming the same copies;
        // a second call here skips them as well.
        m_claims.push_back(std::move(pLock));
        for (const QString& strId : ids)
            copies.push_back(ReadCopy(strId, isReadable));
    }
    return copies;
}

// Claimed copies not removed by then stay on disk for a later ClaimOrphans.
void CRecoveryStore::ReleaseClaims()
{
    for (const std::unique_ptr<CLockFile>& pLock : m_claims)
        pLock->Unlock();
    m_claims.clear();
}
