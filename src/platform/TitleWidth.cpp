#include "TitleWidth.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace platform {

namespace {

// Below this a dialog looks cramped even for a short text.
constexpr int SmallestLargestWidth = 400;

} // namespace

int shownTitleWidth(const QWidget &window)
{
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(window.windowTitle()) + 6 * metrics.height();
}

int largestDialogWidth(const QWidget &dialog)
{
    const QScreen *screen = dialog.screen();
    return std::max(SmallestLargestWidth, screen ? screen->availableGeometry().width() * 2 / 3 : 0);
}

void widenToTitle(QMessageBox &box)
{
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const int width = std::min(shownTitleWidth(box), largestDialogWidth(box));
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
}

} // namespace platform
