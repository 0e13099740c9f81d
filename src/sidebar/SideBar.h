#pragma once

#include <QObject>
#include <QPointer>

#include "SideBarRules.h"
#include "core/parts/FeaturePart.h"

class QFrame;
class QWidget;
namespace commands { class ActionManager; }

namespace sidebar {

class BandPanel;
class SideSplitter;

// The side bar left of the pages: the search, favorites and history bands stacked in that
// order, one of them the main band that takes the height the others leave to their titles,
// and the splitter that closes and opens it. The three band commands switch the main band or
// close the side bar; every change is stored at once.
class SideBar : public QObject, public FeaturePart
{
    Q_OBJECT
public:
    SideBar(commands::ActionManager &actions, QWidget *parent);

    // The side bar and its splitter, for the main window to place left of the pages.
    QFrame *pnlSide() const { return m_side; }
    SideSplitter *dfsSplitter() const { return m_splitter; }

    // The band's content under its title.
    void setBandClient(Band band, QWidget *client);
    // The widget that lies over the search title while the search band is main.
    void setSearchTitleCover(QWidget *cover);
    QWidget *bandTitle(Band band) const;

    void ShowSearchMain() { showMain(Band::Search); }
    void ShowFavoritesMain() { showMain(Band::Favorites); }
    void ShowHistoryMain() { showMain(Band::History); }
    void RestoreBandFromSettings();

    bool isOpen() const;
    Band mainBand() const { return m_main; }

    // The start opens the side bar as it was stored.
    void created() override;

signals:
    // The side bar's width changed by the splitter: the window lays itself out again.
    void layoutChanged();
    // The search band's title has a new width, which the list over it follows.
    void searchTitleResized(int width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMain(Band band);
    void runBandCommand(Band band);
    void setCollapsed(bool collapsed);
    void dfsSplitterMaximize(bool collapsed);
    void dfsSplitterMoved();
    void dragTo(int left);
    void closeSideBar();
    void setSideWidth(int width);

    commands::ActionManager &m_actions;
    QFrame *m_side;
    SideSplitter *m_splitter;
    BandPanel *m_panels[3];
    QPointer<QWidget> m_searchCover;
    Band m_main = Band::Favorites;
    // The width a restored side bar takes: the last one it had open.
    int m_openWidth = RestoredSideWidth;
};

} // namespace sidebar
