#pragma once

#include <QObject>

class QLabel;
class QWidget;

namespace navigation {

// The two security images of the status bar, ImgSecure (a closed lock) and ImgUnSecure (an
// open one), laid into the panel the status bar keeps for them.
class SecurityIndicator : public QObject
{
    Q_OBJECT
public:
    explicit SecurityIndicator(QLabel &panel, QObject *parent = nullptr);

    QLabel *ImgSecure() const { return m_secure; }
    QLabel *ImgUnSecure() const { return m_unsecure; }

    void ShowSecurityState(int state);

private:
    QLabel *m_secure;
    QLabel *m_unsecure;
};

} // namespace navigation
