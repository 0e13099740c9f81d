/*
 * Turns band commands, title clicks and splitter signals into changes of the side bar's width,
 * main band and stored settings. A band command goes through showMain, which stores the choice,
 * and then setCollapsed, which on opening reads that choice back. Dragging resizes the frame
 * through dragTo, and the end of the drag decides whether it counts as closed. The splitter's
 * collapsed flag is the one record of being open.
 */
#include "SideBar.h"

#include "BandPanel.h"
#include "BandTitle.h"
#include "SideSplitter.h"
#include "core/commands/ActionManager.h"
#include "core/settings/Settings.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QVBoxLayout>

namespace sidebar {

namespace {

struct BandText
{
    const char *panel;
    const char *title;
    const char *caption;
    const char *command;
};

// Indexed by int(Band), so the rows keep the enum's order: 0 search, 1 favorites, 2 history.
const BandText Texts[3] = {
    {"pnlSearch", "lsbSearch", "搜索", "actSearchBand"},
    {"pnlFavorites", "lsbFavorites", "收藏", "actFavoritesBand"},
    {"pnlHistory", "lsbHistory", "历史", "actHistoryBand"},
};

constexpr Band Bands[3] = {Band::Search, Band::Favorites, Band::History};

// Where the list over the search title starts: right of the title's picture.
constexpr int SearchCoverLeft = 24;

} // namespace

SideBar::SideBar(commands::ActionManager &actions, QWidget *parent)
    : QObject(parent), m_actions(actions), m_side(new QFrame(parent)), m_splitter(new SideSplitter(parent))
{
    m_side->setObjectName(QStringLiteral("pnlSide"));
    m_side->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_side->setLineWidth(1);
    auto *stack = new QVBoxLayout(m_side);
    stack->setContentsMargins(1, 1, 1, 1);
    stack->setSpacing(0);
    for (const Band band : Bands) {
        const BandText &text = Texts[int(band)];
        QAction *command = actions.action(QLatin1String(text.command));
        auto *title = new BandTitle(QLatin1String(text.title), QString::fromUtf8(text.caption), command->icon());
        auto *panel = new BandPanel(QLatin1String(text.panel), title, band != Band::History, m_side);
        m_panels[int(band)] = panel;
        stack->addWidget(panel);
        connect(title, &BandTitle::clicked, this, [this, band] { showMain(band); });
        actions.attach(
            QLatin1String(text.command), [this, band] { runBandCommand(band); },
            [this, band](QAction *action) { action->setChecked(isOpen() && m_main == band); });
    }
    connect(m_splitter, &SideSplitter::buttonClicked, this, [this] { setCollapsed(!m_splitter->isCollapsed()); });
    connect(m_splitter, &SideSplitter::dragged, this, &SideBar::dragTo);
    connect(m_splitter, &SideSplitter::moved, this, &SideBar::dfsSplitterMoved);

    // Closed until the start or the user opens it.
    setSideWidth(ClosedSideWidth);
    // Expands the first main band directly, as showMain would also store the side bar as open.
    m_panels[int(m_main)]->setExpanded(true);
}

void SideBar::setBandClient(Band band, QWidget *client)
{
    m_panels[int(band)]->setClient(client);
}

// Passes on the search title's new width, which it already has when the resize event arrives. The
// base class returns false, so the title still gets the event.
bool SideBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == m_panels[int(Band::Search)]->title())
        emit searchTitleResized(static_cast<QWidget *>(watched)->width());
    return QObject::eventFilter(watched, event);
}

void SideBar::setSearchTitleCover(QWidget *cover)
{
    m_searchCover = cover;
    BandTitle *title = m_panels[int(Band::Search)]->title();
    title->installEventFilter(this);
    // Changing its parent hides a widget, so the visibility is set after this, from the current
    // main band.
    cover->setParent(title);
    cover->move(SearchCoverLeft, (BandTitle::TitleHeight - cover->sizeHint().height()) / 2);
    cover->setVisible(m_main == Band::Search);
}

QWidget *SideBar::bandTitle(Band band) const
{
    return m_panels[int(band)]->title();
}

bool SideBar::isOpen() const
{
    return !m_splitter->isCollapsed();
}

void SideBar::showMain(Band band)
{
    m_main = band;
    for (const Band each : Bands) {
        BandPanel *panel = m_panels[int(each)];
        panel->setExpanded(each == band);
        // The main band's title neither lights up nor answers clicks; the search title is never
        // bold, as the list over it carries the bold text.
        panel->title()->setInteractive(each != band);
        panel->title()->setBold(each == band && each != Band::Search);
    }
    if (m_searchCover) {
        m_searchCover->setVisible(band == Band::Search);
        m_searchCover->setEnabled(band == Band::Search);
    }
    for (const BandSettingWrite &write : MainBandWrites(band))
        settings::WriteSetting(*write.key, write.value);
}

void SideBar::RestoreBandFromSettings()
{
    showMain(BandFromSettings(settings::ReadSetting(settings::keys::HistoryBand),
                              settings::ReadSetting(settings::keys::SearchBand)));
}

// The command of the main band closes an open side bar; otherwise its band becomes main and the
// bar opens. showMain comes first because opening restores the band from the settings, which would
// still name the previous one.
void SideBar::runBandCommand(Band band)
{
    if (isOpen() && m_main == band) {
        setCollapsed(true);
    } else {
        showMain(band);
        setCollapsed(false);
    }
    m_splitter->update();
}

void SideBar::setCollapsed(bool collapsed)
{
    m_splitter->setCollapsed(collapsed);
    setSideWidth(collapsed ? ClosedSideWidth : m_openWidth);
    dfsSplitterMaximize(collapsed);
}

void SideBar::dfsSplitterMaximize(bool collapsed)
{
    if (collapsed)
        closeSideBar();
    else
        RestoreBandFromSettings();
    emit layoutChanged();
}

void SideBar::dragTo(int left)
{
    // Measured from the frame's left edge and at least 1. With the frame at x 0, left 120 gives
    // 120, left 50 is refused and the last accepted width stays, and left -5 gives 1, the closed
    // width.
    const int width = std::max(ClosedSideWidth, left - m_side->x());
    if (SideWidthAllowed(width))
        setSideWidth(width);
}

// Settles a drag by the width dragTo left behind: with the frame at x 0, width 1 counts as closed
// and 70 as open. Closing leaves m_openWidth alone, so the next opening returns to the last open
// width.
void SideBar::dfsSplitterMoved()
{
    emit layoutChanged();
    const bool closed = ClosedAfterDrag(m_side->x() + m_side->width());
    m_splitter->setCollapsed(closed);
    if (closed) {
        closeSideBar();
    } else {
        m_openWidth = m_side->width();
        RestoreBandFromSettings();
    }
}

// Stores just the closed state. The band keys stay as they are, for RestoreBandFromSettings to
// find the main band in.
void SideBar::closeSideBar()
{
    settings::WriteSetting(settings::keys::SideBar, false);
    for (const BandText &text : Texts)
        m_actions.action(QLatin1String(text.command))->setChecked(false);
}

void SideBar::setSideWidth(int width)
{
    m_side->setFixedWidth(width);
    // A closed side bar is a one-pixel line: its bands would only be squeezed.
    for (BandPanel *panel : m_panels)
        panel->setVisible(width > ClosedSideWidth);
}

void SideBar::created()
{
    // The band keys are read only for a side bar stored open, so that a first start stores
    // their defaults where the start reads them.
    if (!settings::ReadSetting(settings::keys::SideBar))
        return;
    // All three keys are read before the first command runs, since showMain rewrites them. With
    // search and history marked, search opens the bar and history then takes over as main band;
    // with none marked it stays closed.
    const bool search = settings::ReadSetting(settings::keys::SearchBand);
    const bool favorites = settings::ReadSetting(settings::keys::FavoritesBand);
    const bool history = settings::ReadSetting(settings::keys::HistoryBand);
    for (const Band band : StartBands(search, favorites, history))
        runBandCommand(band);
}

} // namespace sidebar
