/*
 * Uses Qt's stack of override cursors, so each begin needs its end.
 */
#include "framework/ui/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

void CBusyCursor::BeginWait()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void CBusyCursor::EndWait()
{
    QGuiApplication::restoreOverrideCursor();
}
