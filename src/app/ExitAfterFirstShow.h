#pragma once

#include <QObject>

class QCoreApplication;

// For start-up measurements (bench/startup): with MEKARO_EXIT_AFTER_SHOW=1 in the
// environment the program ends as soon as its first window has been exposed on screen, so
// the time from start to exit is the time to the first picture. Without it, nothing.
class CExitAfterFirstShow : public QObject
{
public:
    static void InstallIfAsked(QCoreApplication& application);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    using QObject::QObject;
};
