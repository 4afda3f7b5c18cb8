#pragma once

#include "doc/CodeTables.h"

#include <QDateTime>
#include <QDir>
#include <QList>
#include <QString>

#include <optional>

class CAnchoredFolder;

// The backups of a code list folder: every update and every restore first keeps the files
// it replaces in "zalohy/RRRR-MM-DD_HHMMSS" beside them (a second one within the same
// second gets "-2", "-3"…), inside the same commit as the replacement (CCodeListUpdate).
// After each update the newest kKept backups stay, the one just made always among them;
// backups are ordered by the time in their names and, within one second, by their number.
// A backup dated later than now (made while the clock was wrong) is kept until its date
// has passed, and is listed as such.
class CCodeListBackups
{
public:
    static constexpr int kKept = 30;

    struct Backup
    {
        QString strName;  // "2026-12-13_211500"
        QDateTime when;   // local time the backup was made
        QDir dir;
        bool bFuture = false; // its name's time is later than now
    };

    explicit CCodeListBackups(const QDir& codeListDir);

    static QString FolderName(); // "zalohy"

    // A name for a backup made at now that no backup of the folder has yet.
    QString NewName(const QDateTime& now) const;
    // The backups that hold a code list (a "definice.xml"), newest first. Folders of other
    // names, staged backups and links are not backups.
    QList<Backup> List(const QDateTime& now = QDateTime::currentDateTime()) const;
    // Removes old backups from codeListFolder (this code list folder, held): strJustMade
    // (the backup the update has just made, if any) stays, and so do backups dated later
    // than now; of the rest the newest stay, up to nKeep with strJustMade. Only folders named
    // as backups are touched, each removed through the held folder (a link swapped in for
    // one is removed as a link, never followed).
    void Prune(const CAnchoredFolder& codeListFolder, const QString& strJustMade, const QDateTime& now,
               int nKeep = kKept) const;

    // A backup's code list as a new statement would load it, sorted; nothing when it cannot
    // be read (strProblem then says why).
    static std::optional<CCodeTables> Read(const Backup& backup, QString* pstrProblem);

private:
    QDir m_codeListDir;
};
