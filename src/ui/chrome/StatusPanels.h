#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
namespace commands { class ImageList; }

// The status bar `bpStatus`: the active page's status text, the blocked pop-up counter,
// the security and connection indicators and the loading gauge, left to right. This bar only
// places the panels; the features that own them fill them.
class StatusPanels : public QWidget
{
    Q_OBJECT
public:
    // The connection pictures come from the command images.
    explicit StatusPanels(const commands::ImageList &images, QWidget *parent = nullptr);

    QLabel *fpStatusText() const { return m_statusText; }
    QLabel *fpStopper() const { return m_stopper; }
    QLabel *fpSecure() const { return m_secure; }
    QLabel *fpConnection() const { return m_connection; }
    // The two pictures inside fpConnection, both hidden until the offline state is shown.
    QLabel *ImgOnline() const { return m_online; }
    QLabel *ImgOffline() const { return m_offline; }
    QProgressBar *WBGauge() const { return m_gauge; }

    void setStatusText(const QString &text);
    void setGauge(int maximum, int position);

private:
    QLabel *m_statusText;
    QLabel *m_stopper;
    QLabel *m_secure;
    QLabel *m_connection;
    QLabel *m_online;
    QLabel *m_offline;
    QProgressBar *m_gauge;
};
