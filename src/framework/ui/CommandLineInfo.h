#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of the window at start: a new statement, a file to open, or
// (with -Embedding or /Embedding) the empty main window only; --no-splash skips the splash.
//
// Arguments starting with '-' are switches; every other argument is a file name (a path may
// start with '/' on Linux, so "/Embedding" is the only switch written with a slash). The
// first file name counts; after "--" every argument is a name. A switch the window does
// not know is for the caller to refuse (UnknownSwitch; "-" alone, the standard input's
// name, is none); Parse passes over it.
class CCommandLineInfo
{
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    // Arguments without the program name.
    static CCommandLineInfo Parse(const QStringList& arguments);
    // The first switch among the arguments (without the program name) that the window
    // does not know, or an empty string.
    static QString UnknownSwitch(const QStringList& arguments);

    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;
    bool m_bRunEmbedded = false;
    bool m_bShowSplash = true;
};
