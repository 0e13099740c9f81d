#pragma once

#include <QDialog>

class QLabel;
class QMouseEvent;

// The about picture, without border and above other windows. A click on it closes it, except
// in splash mode: as the start-up splash it goes only when the start removes it.
class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    bool splashMode() const { return m_splashMode; }
    // As the splash the window is also one to the desktop: no task bar entry, no focus taken.
    void setSplashMode(bool on);

    QLabel *Image() const { return m_image; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_image;
    bool m_splashMode = false;
};
