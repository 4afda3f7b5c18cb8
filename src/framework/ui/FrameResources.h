#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <span>

struct CAcceleratorResource;
struct CMenuResource;

// The application's resources as the windows of the framework read them: the string table,
// the menus, the accelerator table, the toolbar and the icons. The application hands one
// to its CWinApp; the main window and the child windows ask it.
class CFrameResources
{
public:
    virtual ~CFrameResources() = default;

    // The string table entry nID, empty when there is none.
    virtual QString LoadString(unsigned nID) const = 0;
    // The menu bar resource nID, or null.
    virtual const CMenuResource* FindMenu(unsigned nID) const = 0;
    // The accelerator table every window uses.
    virtual std::span<const CAcceleratorResource> Accelerators() const = 0;
    // The toolbar's commands from left to right; 0 stands for a separator.
    virtual std::span<const unsigned> ToolBarButtons() const = 0;
    // The picture of nID's toolbar button, null when it has none.
    virtual QIcon ToolBarIcon(unsigned nID) const = 0;
    // The icon of resource nID (the main window's, a kind of child window's).
    virtual QIcon Icon(unsigned nID) const = 0;

    // Field nField (from 0) of string nID, whose fields are separated by line feeds; empty
    // when it has fewer.
    QString LoadStringField(unsigned nID, int nField) const;

    // The status-bar prompt of a command: its string up to the first "\n".
    QString CommandPrompt(unsigned nID) const;
    // The tooltip of a command: its string after the first "\n", empty when it has none.
    QString CommandTooltip(unsigned nID) const;
    // Every key of the accelerator table that sends nID, in table order.
    QList<QKeySequence> AcceleratorKeysFor(unsigned nID) const;
};
