#include "BrowserView.h"

void BrowserView::contextMenuEvent(QContextMenuEvent *event)
{
    int result = 0;
    emit contextMenuAsked(&result);
    if (result == 1)
        QWebEngineView::contextMenuEvent(event);
}
