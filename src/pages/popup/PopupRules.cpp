#include "PopupRules.h"

namespace popup {

bool permitsNewWindow(const NewWindowRequest &request)
{
    if (request.pageIgnoresEvents)
        return false;
    if (!request.stopAutoPopup)
        return true;
    if (!request.pageIsActive)
        return false;
    return request.userGesture || request.contextMenuShown;
}

QString nextBlockedCaption(const QString &caption)
{
    // Wide enough that no count the program can reach wraps round.
    const qlonglong count = caption.trimmed().toLongLong();
    return QString::number(count + 1) + QLatin1Char(' ');
}

} // namespace popup
