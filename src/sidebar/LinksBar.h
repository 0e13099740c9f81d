#pragma once

#include "core/parts/FeaturePart.h"

#include "pages/window/WindowServices.h"

#include <QObject>

class QWidget;

namespace sidebar {

class FavoritesTree;

// The links bar under the address bar: the Links menu with every link, a drop-down menu per
// sub-folder of the Links folder and a button per link, as many as fit when the bar is built.
// It is built each time the favorites are read and after the Links folder changes, not when the
// window's width does.
class LinksBar : public QObject, public FeaturePart
{
    Q_OBJECT
public:
    // Fills `panel` (the window's links bar panel) with the three bars.
    LinksBar(const WindowServices &services, FavoritesTree &favorites, QWidget &panel, const QString &linksFolderName,
             int maxMenuEntries, QObject *parent = nullptr);

    void BuildLinksBar();

private:
    WindowServices m_services;
    FavoritesTree &m_favorites;
    QWidget &m_panel;
    QWidget *m_pnlLinks;
    QWidget *m_pnlLinkFolders;
    QString m_linksName;
    int m_maxEntries;
};

} // namespace sidebar
