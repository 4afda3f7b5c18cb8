/*
 * Ends the program once a first window is exposed, through an application-wide event filter that
 * exists only when the environment asks for it.
 */
#include "app/ExitAfterFirstShow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

void CExitAfterFirstShow::InstallIfAsked(QCoreApplication& application)
{
    if (qEnvironmentVariableIntValue("MEKARO_EXIT_AFTER_SHOW") == 1)
        application.installEventFilter(new CExitAfterFirstShow(&application));
}

bool CExitAfterFirstShow::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    auto* pWindow = qobject_cast<QWindow*>(pWatched);
    // Expose is also sent when a window becomes hidden, hence the isExposed() check.
    if (pEvent->type() == QEvent::Expose && pWindow != nullptr && pWindow->isExposed()) {
        QCoreApplication::instance()->removeEventFilter(this);
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }
    return false;
}
