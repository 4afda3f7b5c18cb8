#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The most recently opened or saved files, newest first, at most m_nSize entries.
// Kept in the settings under "Recent File List" as File1, File2, ...
class CRecentFileList
{
public:
    explicit CRecentFileList(int nSize);

    int GetSize() const { return int(m_files.size()); }
    const QString& operator[](int nIndex) const { return m_files.at(nIndex); }
    const QStringList& Files() const { return m_files; }

    // Puts the file first (moving it up when already listed), dropping the oldest when full.
    void Add(const QString& strPathName);
    void Remove(int nIndex);

    // "&1 name.mkr": the menu text of an entry.
    QString GetDisplayName(int nIndex) const;

    void ReadList(QSettings& settings);
    void WriteList(QSettings& settings) const;

private:
    int m_nSize;
    QStringList m_files;
};
