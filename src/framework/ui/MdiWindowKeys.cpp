#include "framework/ui/MdiWindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

CMdiWindowKeys::CMdiWindowKeys(QWidget& window, QMdiArea& area)
    : QObject(&window)
    , m_window(window)
    , m_area(area)
{
    // A filter on the application, not shortcuts: a child window's own menu may give its
    // close action the same key (the desktop's close key), and two shortcuts of one key
    // would both do nothing.
    qApp->installEventFilter(this);
}

CMdiWindowKeys::~CMdiWindowKeys()
{
    qApp->removeEventFilter(this);
}

CMdiWindowKeys::Key CMdiWindowKeys::KeyOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_F4 && modifiers == Qt::ControlModifier)
        return Key::Close;
    if (event.key() == Qt::Key_F6 && modifiers == Qt::ControlModifier)
        return Key::Next;
    if (event.key() == Qt::Key_F6 && modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return Key::Previous;
    if (event.key() == Qt::Key_Minus && modifiers == Qt::AltModifier)
        return Key::SystemMenu;
    return Key::None;
}

bool CMdiWindowKeys::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() != QEvent::ShortcutOverride && pEvent->type() != QEvent::KeyPress)
        return false;
    auto* pWidget = qobject_cast<QWidget*>(pWatched);
    if (pWidget == nullptr || pWidget->window() != &m_window)
        return false;
    const Key key = KeyOf(*static_cast<QKeyEvent*>(pEvent));
    if (key == Key::None)
        return false;
    if (pEvent->type() == QEvent::ShortcutOverride) {
        // The key is this filter's: no shortcut takes it, it comes as a key press.
        pEvent->accept();
        return true;
    }
    Run(key);
    return true;
}

QMdiSubWindow* CMdiWindowKeys::Active() const
{
    // The area forgets its active window for a moment when one closes; the current one is
    // the one the user sees in front.
    return m_area.activeSubWindow() != nullptr ? m_area.activeSubWindow() : m_area.currentSubWindow();
}

void CMdiWindowKeys::Run(Key key)
{
    QMdiSubWindow* pChild = Active();
    switch (key) {
    case Key::Close:
        if (pChild != nullptr)
            pChild->close();
        break;
    case Key::Next:
        m_area.activateNextSubWindow();
        break;
    case Key::Previous:
        m_area.activatePreviousSubWindow();
        break;
    case Key::SystemMenu:
        if (pChild != nullptr)
            pChild->showSystemMenu();
        break;
    case Key::None:
        break;
    }
}
