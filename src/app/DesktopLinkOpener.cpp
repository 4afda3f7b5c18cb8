/*
 * Opens a link with the desktop's handler and, outside Windows, falls back to the programs listed
 * in BROWSER. Each entry is split into program and arguments, the program is located, the target
 * is put in, and the process is started detached. Result codes travel up unchanged, so the caller
 * learns why the last attempt failed.
 */
#include "app/DesktopLinkOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The program of a BROWSER entry as an executable path, or the failure code.
int LocateProgram(const QString& strProgram, QString* pPath)
{
    // A name with a slash is taken as a path, a relative one from the current folder; a bare name
    // is searched for in PATH.
    if (strProgram.contains(u'/')) {
        const QFileInfo info(strProgram);
        if (!info.exists())
            return CLinkOpener::kFileNotFound;
        if (!info.isFile() || !info.isExecutable())
            return CLinkOpener::kAccessDenied;
        *pPath = info.absoluteFilePath();
        return CLinkOpener::kOpened;
    }
    *pPath = QStandardPaths::findExecutable(strProgram);
    return pPath->isEmpty() ? CLinkOpener::kFileNotFound : CLinkOpener::kOpened;
}

// Replaces "%s" by the target and "%%" by "%" in one argument.
QString SubstituteTarget(const QString& strArgument, const QString& strTarget, bool* pSubstituted)
{
    // With target T, "--url=%s" becomes "--url=T" and "50%%" becomes "50%". Other uses of '%', one
    // at the very end included, are copied as they are. The inserted target is not scanned again,
    // so a "%20" in a link survives.
    QString strResult;
    for (qsizetype i = 0; i < strArgument.size(); ++i) {
        if (strArgument[i] == u'%' && i + 1 < strArgument.size()) {
            if (strArgument[i + 1] == u's') {
                strResult += strTarget;
                *pSubstituted = true;
                ++i;
                continue;
            }
            if (strArgument[i + 1] == u'%') {
                strResult += u'%';
                ++i;
                continue;
            }
        }
        strResult += strArgument[i];
    }
    return strResult;
}

// Splits before substituting, so a target with spaces or quotes stays one argument. For "browser
// --new-tab %s" the program is "browser" and the target replaces the second argument.
int StartBrowserEntry(const QString& strEntry, const QString& strTarget)
{
    QStringList arguments = QProcess::splitCommand(strEntry);
    if (arguments.isEmpty())
        return CLinkOpener::kFileNotFound;
    const QString strProgram = arguments.takeFirst();
    QString strPath;
    const int nLocated = LocateProgram(strProgram, &strPath);
    if (nLocated != CLinkOpener::kOpened)
        return nLocated;
    // One flag for all the arguments: a single "%s" anywhere stops the target from being appended
    // as well.
    bool bSubstituted = false;
    for (QString& strArgument : arguments)
        strArgument = SubstituteTarget(strArgument, strTarget, &bSubstituted);
    if (!bSubstituted)
        arguments.append(strTarget);
    // Success means that the process started, not that it showed the page.
    return QProcess::startDetached(strPath, arguments) ? CLinkOpener::kOpened : CLinkOpener::kBadProgram;
}

} // namespace

int CDesktopLinkOpener::OpenTarget(const QString& strTarget)
{
    // Strict parsing refuses a malformed target instead of repairing it, and nothing is started
    // for it.
    const QUrl url(strTarget, QUrl::StrictMode);
    if (strTarget.isEmpty() || !url.isValid())
        return kFileNotFound;
    if (QDesktopServices::openUrl(url))
        return kOpened;
#if defined(Q_OS_WIN)
    // Windows opens links through the shell's associations only; BROWSER is a Unix
    // convention, and its ':' list cannot hold a path with a drive letter.
    return kNoAssociation;
#else
    return OpenWithBrowserVariable(strTarget, qEnvironmentVariable("BROWSER"));
#endif
}

int CDesktopLinkOpener::OpenWithBrowserVariable(const QString& strTarget, const QString& strBrowserVariable)
{
    // Stays so when the variable is empty or holds just colons and blanks. With "a:b", where a is
    // missing and b starts, it goes from kFileNotFound to kOpened and the loop ends.
    int nResult = kNoAssociation;
    for (const QString& strEntry : strBrowserVariable.split(u':', Qt::SkipEmptyParts)) {
        if (strEntry.trimmed().isEmpty())
            continue;
        nResult = StartBrowserEntry(strEntry, strTarget);
        if (nResult == kOpened)
            break;
    }
    return nResult;
}
