#pragma once

#include "core/parts/FeaturePart.h"

#include <QObject>

#include "pages/window/WindowServices.h"

class TfrmPage;
class TTabButton;

// The tab strip's commands: a click brings the page to the front (Ctrl+click closes it), a
// double or middle click closes it when the options say so, a right click shows the tab
// context menu for that page; the previous- and next-page commands step through the tabs.
class TabStripCommands : public QObject, public FeaturePart
{
    Q_OBJECT
public:
    // Sets the page list's context page while the tab context menu is open; the menu's commands act on it.
    TabStripCommands(const WindowServices &services, QObject *parent = nullptr);

    void TabClick(TTabButton *tab, Qt::KeyboardModifiers modifiers);
    void TabRightClick(TTabButton *tab);

private:
    void closeTabPage(TTabButton *tab);
    void stepTo(TTabButton *tab);

    WindowServices m_services;
};
