/*
 * Loads the command pictures from the resources and keeps an action's picture index in a dynamic
 * property, so that the index can be read back even when it has no picture.
 */
#include "ImageList.h"

#include <QAction>

// The pictures live in this library's resource file; a static library's resources
// must be registered explicitly before the first lookup.
static void registerCommandResources()
{
    // The macro must be used outside any namespace, hence a function at global scope.
    Q_INIT_RESOURCE(commands);
}

namespace commands {

namespace {
constexpr int kMainImageCount = 47;
constexpr char kImageIndexProperty[] = "imageIndex";
} // namespace

ImageList::ImageList(QList<QIcon> icons, QSize size)
    : m_icons(std::move(icons)), m_size(size)
{
}

ImageList ImageList::mainImages()
{
    registerCommandResources();
    QList<QIcon> icons;
    // Two digits, zero-padded: index 7 loads 07.png.
    for (int index = 0; index < kMainImageCount; ++index)
        icons.append(QIcon(QStringLiteral(":/icons/ilMain/%1.png").arg(index, 2, 10, QLatin1Char('0'))));
    return ImageList(std::move(icons), QSize(16, 16));
}

QIcon ImageList::icon(int index) const
{
    return index >= 0 && index < m_icons.size() ? m_icons.at(index) : QIcon();
}

QIcon applicationIcon()
{
    registerCommandResources();
    QIcon icon;
    for (const int size : {16, 22, 32})
        icon.addFile(QStringLiteral(":/icons/app/pomelo-%1.png").arg(size), QSize(size, size));
    return icon;
}

int imageIndexOf(const QAction *action)
{
    const QVariant value = action->property(kImageIndexProperty);
    // An invalid QVariant converts to 0, which is a real picture position, so absence is tested
    // first.
    return value.isValid() ? value.toInt() : -1;
}

void setImage(QAction *action, int index, const ImageList &images)
{
    setImageIndex(action, index);
    action->setIcon(images.icon(index));
}

void setImageIndex(QAction *action, int index)
{
    action->setProperty(kImageIndexProperty, index);
}

} // namespace commands
