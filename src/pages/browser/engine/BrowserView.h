#pragma once

#include <QWebEngineView>

// The engine's view of one page. Asks before showing the page's own context menu, and lets
// the page's drawing surface go whenever the view is hidden.
class BrowserView : public QWebEngineView
{
    Q_OBJECT
public:
    using QWebEngineView::QWebEngineView;

signals:
    void contextMenuAsked(int *result);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void childEvent(QChildEvent *event) override;
};
