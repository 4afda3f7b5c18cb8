/*
 * Reads, writes and hard-links files for tests, reporting failure through the returned value.
 */
#include "support/FileHelpers.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

QByteArray ReadFile(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool WriteFile(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    // WriteOnly alone truncates an existing file, so no old tail survives a shorter content.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool MakeHardLink(const QString& strTarget, const QString& strLink)
{
#ifdef Q_OS_WIN
    // CreateHardLinkW() takes the new name first, link() the existing one.
    return ::CreateHardLinkW(reinterpret_cast<const wchar_t*>(strLink.utf16()),
                             reinterpret_cast<const wchar_t*>(strTarget.utf16()), nullptr) != 0;
#else
    return ::link(QFile::encodeName(strTarget).constData(), QFile::encodeName(strLink).constData()) == 0;
#endif
}
