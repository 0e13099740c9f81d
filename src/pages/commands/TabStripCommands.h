#pragma once

#include <QObject>
#include <QPointer>

#include "pages/window/WindowServices.h"

class TfrmPage;
class TTabButton;

// The tab strip's commands: a click brings the page to the front (Ctrl+click closes it), a
// double or middle click closes it when the options say so, a right click shows the tab
// context menu for that page; the previous- and next-page commands step through the tabs.
class TabStripCommands : public QObject
{
    Q_OBJECT
public:
    // contextPage is set while the tab context menu is open; the menu's commands act on it.
    TabStripCommands(const WindowServices &services, QPointer<TfrmPage> &contextPage, QObject *parent = nullptr);

    void TabClick(TTabButton *tab, Qt::KeyboardModifiers modifiers);
    void TabRightClick(TTabButton *tab);

private:
    void closeTabPage(TTabButton *tab);
    void stepTo(TTabButton *tab);

    WindowServices m_services;
    QPointer<TfrmPage> &m_contextPage;
};
