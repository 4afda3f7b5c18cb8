/*
 * Reads the arguments in one pass and only then picks the shell command, so an embedding switch
 * ahead of "--" decides the outcome whether it stands before or after a file name.
 */
#include "framework/ui/CommandLineInfo.h"

using namespace Qt::StringLiterals;

CCommandLineInfo CCommandLineInfo::Parse(const QStringList& arguments)
{
    CCommandLineInfo info;
    bool bOptionsEnded = false;
    for (const QString& strArgument : arguments) {
        if (bOptionsEnded) {
            if (info.m_strFileName.isEmpty())
                info.m_strFileName = strArgument;
            continue;
        }
        if (strArgument == u"--"_s) {
            bOptionsEnded = true;
            continue;
        }
        const bool bEmbedding = strArgument.compare(u"-Embedding"_s, Qt::CaseInsensitive) == 0
            || strArgument.compare(u"/Embedding"_s, Qt::CaseInsensitive) == 0;
        if (bEmbedding) {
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
    // Embedding is tested first: for "-Embedding a.txt" the file name is kept but the command is
    // FileNothing. With neither, the FileNew default stays.
    if (info.m_bRunEmbedded)
        info.m_nShellCommand = FileNothing;
    else if (!info.m_strFileName.isEmpty())
        info.m_nShellCommand = FileOpen;
    return info;
}
