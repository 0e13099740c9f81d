#pragma once

#include <QObject>
#include <QStringList>

class PageWindows;
namespace commands { class ActionManager; }

namespace navigation {

// Back, Forward, Home, Stop and Refresh on the active page, and the drop-down lists of the
// Back and Forward buttons built from a page's travel log.
class TravelCommands : public QObject
{
    Q_OBJECT
public:
    TravelCommands(PageWindows &pages, commands::ActionManager &actions, QObject *parent = nullptr);

    // Rebuild the Back (Forward) button's drop-down from titles, nearest first; the i-th
    // entry (from 0) travels by -(i+1) (+(i+1)).
    void FillBackMenu(const QStringList &titles);
    void FillForwardMenu(const QStringList &titles);
    // Moves the active page through its travel log when it holds an entry at that offset.
    void TravelBy(int offset);

private:
    void attachCommands();
    void fillMenu(const QString &buttonCaption, const QStringList &titles, int direction);

    PageWindows &m_pages;
    commands::ActionManager &m_actions;
};

} // namespace navigation
