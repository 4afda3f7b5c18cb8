/*
 * Names, lists, prunes and reads the backup folders of a code list. One name pattern and one stamp
 * format tie the steps together: NewName writes what List and Prune later recognise, and both of
 * these sort by the same name order. List works on plain paths and yields the entries that Read
 * loads, while Prune goes through the folder handle its caller holds. No index is stored, so the
 * folder names are the only record of age.
 */
#include "doc/CodeListBackups.h"

#include "doc/CodeListLoader.h"
#include "framework/document/CollectingMessageSink.h"

#include "framework/storage/AnchoredFolder.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QRegularExpression& BackupNamePattern()
{
    // Built on the first call and then reused. For "2026-12-13_211500-2" capture 1 is
    // "2026-12-13_211500" and capture 2 is "2".
    static const QRegularExpression pattern(u"^(\\d{4}-\\d{2}-\\d{2}_\\d{6})(?:-(\\d{1,4}))?$"_s);
    return pattern;
}

const QString kStampFormat = u"yyyy-MM-dd_HHmmss"_s;

// A backup's place in time from its name alone: its time, then its number within that
// second (none for the first). The stamp's digits sort as its time does.
struct NameOrder
{
    QString strStamp;
    int nNumber = 0;
};

NameOrder OrderOf(const QString& strName)
{
    const QRegularExpressionMatch match = BackupNamePattern().match(strName);
    // Without a suffix capture 2 is empty and toInt gives 0, so the first backup of a second sorts
    // as older than its "-2".
    return {match.captured(1), match.captured(2).toInt()};
}

bool IsNewerName(const QString& strA, const QString& strB)
{
    const NameOrder a = OrderOf(strA);
    const NameOrder b = OrderOf(strB);
    if (a.strStamp != b.strStamp)
        return a.strStamp > b.strStamp;
    // Compared as numbers because as text "-10" would sort before "-9".
    return a.nNumber > b.nNumber;
}

bool IsNewer(const CCodeListBackups::Backup& a, const CCodeListBackups::Backup& b)
{
    return IsNewerName(a.strName, b.strName);
}

// The local time a stamp names; one that falls into a clock change's gap is shown as written.
QDateTime TimeOfStamp(const QString& strStamp)
{
    const QDateTime when = QDateTime::fromString(strStamp, kStampFormat);
    if (when.isValid())
        return when;
    const QDate date = QDate::fromString(strStamp.left(10), u"yyyy-MM-dd"_s);
    const QTime time = QTime::fromString(strStamp.mid(11), u"HHmmss"_s);
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

} // namespace

CCodeListBackups::CCodeListBackups(const QDir& codeListDir)
    : m_codeListDir(codeListDir)
{
}

QString CCodeListBackups::FolderName()
{
    return u"zalohy"_s;
}

QString CCodeListBackups::NewName(const QDateTime& now) const
{
    const QString strStamp = now.toString(kStampFormat);
    const QDir folder(m_codeListDir.filePath(FolderName()));
    QString strName = strStamp;
    // A name also counts as taken while its staged form, with the leading dot, exists. If the bare
    // stamp and "-2" are both in use, the result ends in "-3".
    for (int n = 2; folder.exists(strName) || folder.exists(u'.' + strName + u".mekaro-new"_s); ++n)
        strName = strStamp + u'-' + QString::number(n);
    return strName;
}

QList<CCodeListBackups::Backup> CCodeListBackups::List(const QDateTime& now) const
{
    QList<Backup> backups;
    const QFileInfo folder(m_codeListDir.filePath(FolderName()));
    if (folder.isSymLink() || !folder.isDir())
        return backups;
    const QString strNow = now.toString(kStampFormat);
    for (const QFileInfo& entry : QDir(folder.filePath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = BackupNamePattern().match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink() || !QFileInfo::exists(entry.filePath() + u"/definice.xml"_s))
            continue;
        const QDateTime when = TimeOfStamp(match.captured(1));
        // The pattern checks digits only, so a name such as "2026-13-40_000000" gets this far and
        // is dropped here for its impossible date.
        if (when.isValid())
            backups.append(Backup{entry.fileName(), when, QDir(entry.filePath()), match.captured(1) > strNow});
    }
    std::sort(backups.begin(), backups.end(), IsNewer);
    return backups;
}

void CCodeListBackups::Prune(const CAnchoredFolder& codeListFolder, const QString& strJustMade, const QDateTime& now,
                             int nKeep) const
{
    const std::unique_ptr<CAnchoredFolder> pFolder = codeListFolder.OpenSubfolder(FolderName());
    if (!pFolder)
        return; // none, or a link: not followed
    QStringList names;
    for (const QString& strName : pFolder->EntryNames()) {
        const CPlatformFile::Status status = pFolder->StatusOf(strName, CPlatformFile::Links::Refuse);
        if (BackupNamePattern().match(strName).hasMatch() && !status.bLink && status.kind == CFileKind::Kind::Folder)
            names.append(strName);
    }
    std::sort(names.begin(), names.end(), IsNewerName);
    const QString strNow = now.toString(kStampFormat);
    // The new backup takes its place before the loop starts: with nKeep at 30 and strJustMade
    // present, 29 others stay. Backups dated in the future are skipped below without using up a
    // place.
    int nKept = names.contains(strJustMade) ? 1 : 0;
    bool bRemoved = false;
    for (const QString& strName : std::as_const(names)) {
        if (strName == strJustMade || OrderOf(strName).strStamp > strNow)
            continue;
        if (nKept < nKeep) {
            ++nKept;
            continue;
        }
        // RemoveTree stands first so that || cannot skip it once an earlier removal has succeeded.
        bRemoved = pFolder->RemoveTree(strName) || bRemoved;
    }
    if (bRemoved)
        pFolder->Sync();
}

std::optional<CCodeTables> CCodeListBackups::Read(const Backup& backup, QString* pstrProblem)
{
    CCollectingMessageSink messages;
    CCodeListLoader loader(messages, backup.dir);
    std::optional<CCodeTables> tables = loader.Load();
    // Messages are collected instead of shown, and a single one rejects the backup even if tables
    // were returned. pstrProblem must point to a string, as it is written without a null check.
    if (!messages.Texts().isEmpty()) {
        *pstrProblem = messages.Texts().join(u' ');
        return std::nullopt;
    }
    if (tables) {
        for (ItemCategory category : kAllCategories)
            tables->SortTable(category);
    }
    return tables;
}
