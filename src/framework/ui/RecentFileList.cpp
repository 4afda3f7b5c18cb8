/*
 * Keeps an ordered list of distinct paths that feeds a menu and is stored in settings. Add makes
 * paths absolute before comparing them, while ReadList takes stored paths as they are. ReadList
 * replaces the whole list in memory, and WriteList replaces the whole stored group.
 */
#include "framework/ui/RecentFileList.h"

#include "framework/storage/ProfileSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

CRecentFileList::CRecentFileList(int nSize)
    : m_nSize(nSize)
{
}

void CRecentFileList::Add(const QString& strPathName)
{
    if (strPathName.isEmpty())
        return;
    const QString strAbsolute = QFileInfo(strPathName).absoluteFilePath();
    // Removing before prepending moves a listed file to the front and keeps it from appearing
    // twice.
    m_files.removeAll(strAbsolute);
    m_files.prepend(strAbsolute);
    while (m_files.size() > m_nSize)
        m_files.removeLast();
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < m_files.size())
        m_files.removeAt(nIndex);
}

QString CRecentFileList::GetDisplayName(int nIndex) const
{
    const QString strName = QFileInfo(m_files.at(nIndex)).fileName();
    // Two entries of the same name are told apart by their whole path.
    int nSameName = 0;
    for (const QString& strOther : m_files)
        nSameName += QFileInfo(strOther).fileName() == strName ? 1 : 0;
    QString strShown = nSameName > 1 ? QDir::toNativeSeparators(m_files.at(nIndex)) : strName;
    // A single & would mark a menu shortcut, so "a&b.mkr" at index 0 becomes "&1 a&&b.mkr".
    strShown.replace(u"&"_s, u"&&"_s);
    return u"&%1 %2"_s.arg(nIndex + 1).arg(strShown);
}

void CRecentFileList::ReadList(QSettings& settings)
{
    m_files.clear();
    settings.beginGroup(ProfileSettings::kRecentFileGroup);
    for (int i = 0; i < m_nSize; ++i) {
        // Empty slots and repeats are skipped, so the list closes up without gaps.
        const QString strFile = ProfileSettings::RecentFile(i).Read(settings);
        if (!strFile.isEmpty() && !m_files.contains(strFile))
            m_files.append(strFile);
    }
    settings.endGroup();
}

void CRecentFileList::WriteList(QSettings& settings) const
{
    settings.beginGroup(ProfileSettings::kRecentFileGroup);
    // Clears the group first; otherwise a list shrunk from four files to two would leave File3 and
    // File4 behind.
    settings.remove(QString());
    for (int i = 0; i < m_files.size(); ++i)
        ProfileSettings::RecentFile(i).Write(settings, m_files.at(i));
    settings.endGroup();
}
