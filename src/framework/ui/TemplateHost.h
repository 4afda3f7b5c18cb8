#pragma once

#include <QString>

class CFrameResources;
class CMDIChildWnd;
class CMessageSink;
class QPrinter;

// What the document templates and the windows they make need of the application: the
// resources their strings and icons come from, the messages, the recent-file list, a
// home for each new child window, and the printer the program prints on.
class CTemplateHost
{
public:
    virtual ~CTemplateHost() = default;

    virtual const CFrameResources& GetResources() const = 0;
    virtual CMessageSink& Messages() const = 0;
    virtual void AddToRecentFileList(const QString& strPathName) = 0;
    // Takes a template's new child window into the program.
    virtual void AddChildFrame(CMDIChildWnd* pFrame) = 0;
    virtual QPrinter& GetPrinter() = 0;
};
