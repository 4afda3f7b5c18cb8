/*
 * Sleeps in slices and reads the clock again before each one, so a sleep that ends early is made
 * up.
 */
#include "app/SplashWait.h"

#include <QThread>

#include <algorithm>

void WaitAtLeast(const QElapsedTimer& started, qint64 nMilliseconds, const std::function<void(qint64)>& sleep,
                 qint64 nStepMs)
{
    for (;;) {
        const qint64 nLeft = nMilliseconds - started.elapsed();
        if (nLeft <= 0)
            return;
        // With 50 ms left and a step of 20, exact sleeps last 20, 20 and 10.
        const qint64 nStep = std::min(nLeft, nStepMs);
        if (sleep)
            sleep(nStep);
        else
            QThread::msleep(static_cast<unsigned long>(nStep));
    }
}
