#pragma once

#include <QObject>

class QMdiArea;
class QMdiSubWindow;
class QKeyEvent;
class QWidget;

// The keys of the desktop's multiple-document windows, on the main window: Ctrl+F4 closes
// the active child window (through its close, so its save question comes as with the close
// box), Ctrl+F6 and Ctrl+Shift+F6 move to the next and the previous child window, and Alt+-
// opens the active child window's own menu (restore, move, size, minimise, maximise, close),
// from which it is moved and sized with the arrow keys. None of them is an accelerator of the
// menus: they belong to the child windows' area, as the window system's own keys do.
class CMdiWindowKeys : public QObject
{
    Q_OBJECT

public:
    CMdiWindowKeys(QWidget& window, QMdiArea& area);
    ~CMdiWindowKeys() override;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    enum class Key { None, Close, Next, Previous, SystemMenu };
    static Key KeyOf(const QKeyEvent& event);
    QMdiSubWindow* Active() const;
    void Run(Key key);

    QWidget& m_window;
    QMdiArea& m_area;
};
