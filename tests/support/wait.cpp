/*
 * Checks the condition before the deadline, so even a zero timeout tests it once, and processes
 * events between checks.
 */
#include "support/wait.h"

#include <QThread>

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}
