#include "TfrmAbout.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

#include "HelpPictures.h"
#include "core/texts/SharedTexts.h"

namespace {

constexpr Qt::WindowFlags kPictureFlags = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

} // namespace

TfrmAbout::TfrmAbout(QWidget *parent)
    : QDialog(parent, kPictureFlags | Qt::Dialog),
      m_image(new QLabel(this))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(texts::ApplicationTitle);
    const QPixmap picture = help::aboutPicture();
    m_image->setObjectName(QStringLiteral("Image"));
    m_image->setPixmap(picture);
    m_image->setGeometry(QRect(QPoint(0, 0), picture.size()));
    // The window takes the picture's clicks.
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(picture.size());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect place = rect();
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
}

void TfrmAbout::setSplashMode(bool on)
{
    m_splashMode = on;
    setWindowFlags(kPictureFlags | (on ? Qt::SplashScreen : Qt::Dialog));
}

void TfrmAbout::mouseReleaseEvent(QMouseEvent *event)
{
    QDialog::mouseReleaseEvent(event);
    if (!m_splashMode && m_image->geometry().contains(event->position().toPoint()))
        accept();
}
