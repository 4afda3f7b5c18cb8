#pragma once

#include "doc/CodeTables.h"

#include <QDateTime>
#include <QDir>
#include <QList>
#include <QString>

#include <optional>

// The backups of a code list folder: every update and every restore first keeps the files
// it replaces in "zalohy/RRRR-MM-DD_HHMMSS" beside them (a second one within the same
// second gets "-2", "-3"…), inside the same commit as the replacement (CCodeListUpdate).
// The newest kKept backups stay; older ones are removed after each update.
class CCodeListBackups
{
public:
    static constexpr int kKept = 30;

    struct Backup
    {
        QString strName;  // "2026-12-13_211500"
        QDateTime when;   // local time the backup was made
        QDir dir;
    };

    explicit CCodeListBackups(const QDir& codeListDir);

    static QString FolderName(); // "zalohy"

    // A name for a backup made at now that no backup of the folder has yet.
    QString NewName(const QDateTime& now) const;
    // The backups that hold a code list (a "definice.xml"), newest first. Folders of other
    // names, staged backups and links are not backups.
    QList<Backup> List() const;
    // Removes all but the newest nKeep backups; only folders named as backups are touched.
    void Prune(int nKeep = kKept) const;

    // A backup's code list as a new statement would load it, sorted; nothing when it cannot
    // be read (strProblem then says why).
    static std::optional<CCodeTables> Read(const Backup& backup, QString* pstrProblem);

private:
    QDir m_codeListDir;
};
