#include "framework/storage/DirectorySync.h"

#include "framework/storage/PlatformFile.h"

#include <QDir>
#include <QFileInfo>

bool SyncDirectory(const QString& strDir)
{
    return CPlatformFile::SyncDirectory(strDir);
}

QString FolderOfFile(const QString& strFilePath)
{
    // One pass: the last slash, and whether any step is "." or ".." (or starts with a dot),
    // doubled or written with a back slash.
    qsizetype nSlash = -1;
    bool bPlain = QDir::isAbsolutePath(strFilePath);
    const QChar* pChars = strFilePath.constData();
    for (qsizetype i = 0; bPlain && i < strFilePath.size(); ++i) {
        const char16_t c = pChars[i].unicode();
        if (c == u'\\')
            bPlain = false;
        else if (c == u'/') {
            bPlain = nSlash != i - 1 || i == 0;
            nSlash = i;
        } else if (c == u'.' && nSlash == i - 1) {
            bPlain = false;
        }
    }
    if (!bPlain || nSlash < 0 || nSlash == strFilePath.size() - 1)
        return QFileInfo(strFilePath).absolutePath();
    // The root keeps its slash: "/" and, on Windows, "C:/".
    const bool bRoot = nSlash == 0 || (nSlash == 2 && pChars[1] == u':');
    return strFilePath.left(bRoot ? nSlash + 1 : nSlash);
}
