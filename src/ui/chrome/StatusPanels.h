#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The status bar `bpStatus`: the active page's status text, the blocked pop-up counter,
// the security and connection indicators and the loading gauge, left to right.
class StatusPanels : public QWidget
{
    Q_OBJECT
public:
    explicit StatusPanels(QWidget *parent = nullptr);

    QLabel *fpStatusText() const { return m_statusText; }
    QLabel *fpStopper() const { return m_stopper; }
    QLabel *fpSecure() const { return m_secure; }
    QLabel *fpConnection() const { return m_connection; }
    QProgressBar *WBGauge() const { return m_gauge; }

    void setStatusText(const QString &text);
    void setGauge(int maximum, int position);
    // The active page's security level: hidden for -1, a closed lock for a secure page.
    void showSecurityLevel(int level);

private:
    QLabel *m_statusText;
    QLabel *m_stopper;
    QLabel *m_secure;
    QLabel *m_connection;
    QProgressBar *m_gauge;
};
