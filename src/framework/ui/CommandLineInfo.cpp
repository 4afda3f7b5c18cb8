/*
 * Turns the program's arguments into a start-up choice in one pass, and in a separate pass finds
 * the first unknown switch so that a caller can refuse it. Both passes stop looking for switches
 * at the first "--".
 */
#include "framework/ui/CommandLineInfo.h"

using namespace Qt::StringLiterals;

namespace {

bool IsEmbedding(const QString& strArgument)
{
    return strArgument.compare(u"-Embedding"_s, Qt::CaseInsensitive) == 0
        || strArgument.compare(u"/Embedding"_s, Qt::CaseInsensitive) == 0;
}

bool IsSwitch(const QString& strArgument)
{
    return strArgument.startsWith(QLatin1Char('-')) && strArgument != u"-"_s;
}

} // namespace

QString CCommandLineInfo::UnknownSwitch(const QStringList& arguments)
{
    for (const QString& strArgument : arguments) {
        if (strArgument == u"--"_s)
            break;
        if (IsSwitch(strArgument) && !IsEmbedding(strArgument) && strArgument != u"--no-splash"_s)
            return strArgument;
    }
    return {};
}

CCommandLineInfo CCommandLineInfo::Parse(const QStringList& arguments)
{
    CCommandLineInfo info;
    bool bOptionsEnded = false;
    for (const QString& strArgument : arguments) {
        if (bOptionsEnded) {
            // Here "--no-splash" or "-x" is a file name too, and names after the first are
            // dropped.
            if (info.m_strFileName.isEmpty())
                info.m_strFileName = strArgument;
            continue;
        }
        if (strArgument == u"--"_s) {
            bOptionsEnded = true;
            continue;
        }
        // Tested before the general dash case, which would skip "-Embedding", and before the name
        // case, which would take "/Embedding" as a file.
        if (IsEmbedding(strArgument)) {
            info.m_bRunEmbedded = true;
            info.m_bShowSplash = false;
        } else if (strArgument == u"--no-splash"_s) {
            info.m_bShowSplash = false;
        } else if (strArgument.startsWith(QLatin1Char('-'))) {
            continue;
        } else if (info.m_strFileName.isEmpty()) {
            info.m_strFileName = strArgument;
        }
    }
    // Embedding outranks a file: "-Embedding a.txt" gives FileNothing, though m_strFileName still
    // holds "a.txt".
    if (info.m_bRunEmbedded)
        info.m_nShellCommand = FileNothing;
    else if (!info.m_strFileName.isEmpty())
        info.m_nShellCommand = FileOpen;
    return info;
}
