#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

// Waits until `done()` holds, for at most `timeout` ms, asking again every few ms; true when it
// holds. Unlike QTest::qWaitFor, which sleeps 10 ms between rounds of events, the event loop here
// wakes for every event: the test's thread is also the web engine's browser thread, and each step
// of a navigation waited out such a sleep, so that a page took seconds instead of a tenth of one.
template <typename Predicate>
bool waitUntil(Predicate done, int timeout)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer ask;
    QObject::connect(&ask, &QTimer::timeout, &loop, [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done())
            loop.quit();
    });
    ask.start(5);
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}
