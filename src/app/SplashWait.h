#pragma once

#include <QElapsedTimer>

#include <functional>

// Blocks until at least nMilliseconds have passed since started, in short sleeps of at most
// nStepMs (no events are processed meanwhile). The sleeper is a parameter for tests.
void WaitAtLeast(const QElapsedTimer& started, qint64 nMilliseconds,
                 const std::function<void(qint64)>& sleep = {}, qint64 nStepMs = 20);
