#include "BrowserView.h"

#include <QChildEvent>
#include <QQuickWidget>
#include <QQuickWindow>

void BrowserView::contextMenuEvent(QContextMenuEvent *event)
{
    int result = 0;
    emit contextMenuAsked(&result);
    if (result == 1)
        QWebEngineView::contextMenuEvent(event);
}

void BrowserView::childEvent(QChildEvent *event)
{
    // The engine draws a page through a Qt Quick widget that by default keeps its frame buffers
    // and scene for the whole life of the page, several MiB a page. A covered or background page
    // is hidden, so it can give them back and build them again once it is shown.
    if (event->type() == QEvent::ChildPolished) {
        if (auto *surface = qobject_cast<QQuickWidget *>(event->child())) {
            surface->quickWindow()->setPersistentGraphics(false);
            surface->quickWindow()->setPersistentSceneGraph(false);
        }
    }
    QWebEngineView::childEvent(event);
}
