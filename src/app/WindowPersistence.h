#pragma once

#include "framework/ui/WindowPlacement.h"

#include <optional>

class CWinApp;
class QWidget;

// The main window's size, position and maximised state kept in the settings between runs
// (CWindowPlacement: put back only where it fits a screen of the desktop now).
class CWindowPersistence
{
public:
    CWindowPersistence(QWidget& window, CWinApp& app);

    // Places the window, not shown yet, where it was at the end of the last run, or on
    // three quarters of the screen, centred.
    void Restore();
    // Notes the placement as the window is asked to close, before its documents close.
    void NoteClosing();
    // Writes the placement noted once the close went through.
    void KeepNoted();

private:
    QWidget& m_window;
    CWinApp& m_app;
    std::optional<CWindowPlacement> m_closing;
};
