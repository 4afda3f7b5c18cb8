/*
 * Gives Qt a pane that can be moved and sized as the accessible interface of a child window.
 */
#include "framework/ui/MdiChildAccessible.h"

#include <QMdiSubWindow>

using namespace Qt::StringLiterals;

CMdiChildAccessible::CMdiChildAccessible(QMdiSubWindow* pChild)
    : QAccessibleWidget(pChild, QAccessible::Pane)
{
}

void CMdiChildAccessible::Install()
{
    // The static's initialiser runs once, so a call for each new window adds no second factory.
    static const bool bInstalled = [] {
        // Qt asks with the object's own class name first, then with its base classes: CMDIChildWnd
        // is declined here, and QMdiSubWindow then matches.
        QAccessible::installFactory([](const QString& strClass, QObject* pObject) -> QAccessibleInterface* {
            // Asked before Qt's own interface of the class: every child window speaks so.
            if (strClass != QLatin1String(QMdiSubWindow::staticMetaObject.className()))
                return nullptr;
            auto* pChild = qobject_cast<QMdiSubWindow*>(pObject);
            return pChild != nullptr ? new CMdiChildAccessible(pChild) : nullptr;
        });
        return true;
    }();
    Q_UNUSED(bInstalled);
}

QString CMdiChildAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    // Drops Qt's modified placeholder: "Report[*]" is read as "Report".
    QString strTitle = widget()->windowTitle();
    strTitle.replace(u"[*]"_s, QString());
    return strTitle;
}

QAccessible::State CMdiChildAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.movable = true;
    state.sizeable = true;
    return state;
}
