#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// SIGTERM and SIGHUP (a logout, a shutdown, `kill`) arrive as a Qt signal on the event loop, so
// that the program can end as it ends when the user exits, instead of dying with the pages and
// settings unsaved. One object per process.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received();

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace platform
