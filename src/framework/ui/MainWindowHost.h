#pragma once

#include <QString>

#include <vector>

class CCmdTarget;
class CFrameResources;
class CRecentFileList;

// What the main window needs of the application: its name and resources, the menus of its
// kinds of child window, the last target of command routing, the recent-file list, and the questions
// before the program ends.
class CMainWindowHost
{
public:
    virtual ~CMainWindowHost() = default;

    virtual const QString& GetAppName() const = 0;
    virtual const CFrameResources& GetResources() const = 0;
    // The menus of the kinds of child window, in the order of their table.
    virtual std::vector<unsigned> GetChildMenuIDs() const = 0;
    // Where a command goes when no window handles it.
    virtual CCmdTarget& GetCommandTarget() = 0;
    virtual CRecentFileList* GetRecentFileList() const = 0;
    // Asks about every modified document; false when the user cancelled.
    virtual bool SaveAllModified() = 0;
    // The main window is closing (every modified document has been asked about).
    virtual void OnMainWindowClosing() = 0;
};
