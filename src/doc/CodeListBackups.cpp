#include "doc/CodeListBackups.h"

#include "doc/CodeListLoader.h"
#include "framework/document/CollectingMessageSink.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QRegularExpression& BackupNamePattern()
{
    static const QRegularExpression pattern(u"^(\\d{4}-\\d{2}-\\d{2}_\\d{6})(?:-(\\d{1,4}))?$"_s);
    return pattern;
}

// Newest first: by time, then by the number a second backup of the same second carries.
bool IsNewer(const CCodeListBackups::Backup& a, const CCodeListBackups::Backup& b)
{
    const auto number = [](const QString& strName) {
        return BackupNamePattern().match(strName).captured(2).toInt();
    };
    if (a.when != b.when)
        return a.when > b.when;
    return number(a.strName) > number(b.strName);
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
    const QString strStamp = now.toString(u"yyyy-MM-dd_HHmmss"_s);
    const QDir folder(m_codeListDir.filePath(FolderName()));
    QString strName = strStamp;
    for (int n = 2; folder.exists(strName) || folder.exists(u'.' + strName + u".mekaro-new"_s); ++n)
        strName = strStamp + u'-' + QString::number(n);
    return strName;
}

QList<CCodeListBackups::Backup> CCodeListBackups::List() const
{
    QList<Backup> backups;
    const QFileInfo folder(m_codeListDir.filePath(FolderName()));
    if (folder.isSymLink() || !folder.isDir())
        return backups;
    for (const QFileInfo& entry : QDir(folder.filePath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = BackupNamePattern().match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink() || !QFileInfo::exists(entry.filePath() + u"/definice.xml"_s))
            continue;
        const QDateTime when = QDateTime::fromString(match.captured(1), u"yyyy-MM-dd_HHmmss"_s);
        if (when.isValid())
            backups.append(Backup{entry.fileName(), when, QDir(entry.filePath())});
    }
    std::sort(backups.begin(), backups.end(), IsNewer);
    return backups;
}

void CCodeListBackups::Prune(int nKeep) const
{
    const QFileInfo folder(m_codeListDir.filePath(FolderName()));
    if (folder.isSymLink() || !folder.isDir())
        return;
    QList<Backup> backups;
    for (const QFileInfo& entry : QDir(folder.filePath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = BackupNamePattern().match(entry.fileName());
        if (match.hasMatch() && !entry.isSymLink())
            backups.append(Backup{entry.fileName(),
                                  QDateTime::fromString(match.captured(1), u"yyyy-MM-dd_HHmmss"_s),
                                  QDir(entry.filePath())});
    }
    std::sort(backups.begin(), backups.end(), IsNewer);
    for (qsizetype i = nKeep; i < backups.size(); ++i)
        backups[i].dir.removeRecursively();
}

std::optional<CCodeTables> CCodeListBackups::Read(const Backup& backup, QString* pstrProblem)
{
    CCollectingMessageSink messages;
    CCodeListLoader loader(messages, backup.dir);
    std::optional<CCodeTables> tables = loader.Load();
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
