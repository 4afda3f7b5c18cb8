/*
 * Saves the placement in two stages: NoteClosing holds it in memory, and KeepNoted writes it
 * later. A close that is called off thus leaves the settings as they were.
 */
#include "app/WindowPersistence.h"

#include "framework/ui/WinApp.h"

#include <QScreen>
#include <QSettings>
#include <QWidget>

CWindowPersistence::CWindowPersistence(QWidget& window, CWinApp& app)
    : m_window(window), m_app(app)
{
}

void CWindowPersistence::Restore()
{
    const std::unique_ptr<QSettings> pSettings = m_app.OpenProfile();
    if (const std::optional<CWindowPlacement> placement = CWindowPlacement::Read(*pSettings);
        placement && placement->ApplyTo(m_window))
        return;
    // Three quarters of the screen, centred.
    if (const QScreen* pScreen = m_window.screen()) {
        // An available area of 1920 by 1080 gives a window of 1440 by 810.
        QRect frame(QPoint(), pScreen->availableGeometry().size() * 3 / 4);
        frame.moveCenter(pScreen->availableGeometry().center());
        m_window.setGeometry(frame);
    }
}

void CWindowPersistence::NoteClosing()
{
    m_closing = CWindowPlacement::Of(m_window);
}

void CWindowPersistence::KeepNoted()
{
    if (m_closing)
        m_closing->Write(*m_app.OpenProfile());
    // Cleared so that a repeated call does not write an old placement.
    m_closing.reset();
}
