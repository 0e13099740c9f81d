#pragma once

#include <QIcon>
#include <QList>
#include <QSize>

class QAction;

namespace commands {

// A numbered list of equal-sized pictures, like the command images that actions,
// menus and the side-bar trees refer to by index. A negative or unknown index
// shows no picture; some callers use negative numbers as markers of their own.
class ImageList
{
public:
    ImageList(QList<QIcon> icons, QSize size);

    // The command images: 16 x 16, positions 0 to 46.
    static ImageList mainImages();

    QIcon icon(int index) const;
    int count() const { return int(m_icons.size()); }
    QSize imageSize() const { return m_size; }

private:
    QList<QIcon> m_icons;
    QSize m_size;
};

// The program's own icon (16 x 16 and larger sizes), for windows and the tray.
QIcon applicationIcon();

// The image index an action or item carries, -1 when it has none.
int imageIndexOf(const QAction *action);
// Gives the action an image index and the matching picture of the list.
void setImage(QAction *action, int index, const ImageList &images);
// Gives the action an image index only, e.g. a negative marker without picture.
void setImageIndex(QAction *action, int index);

} // namespace commands
