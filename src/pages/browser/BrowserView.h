#pragma once

#include <QWebEngineView>

// A view whose context menu is first offered to the control's owner: contextMenuAsked is
// emitted with *result 0, and the standard menu shows only when a handler sets it to 1.
class BrowserView : public QWebEngineView
{
    Q_OBJECT
public:
    using QWebEngineView::QWebEngineView;

signals:
    void contextMenuAsked(int *result);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};
