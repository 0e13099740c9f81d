/*
 * Answers pages' requests for new windows and keeps the blocker's counter and its two commands up
 * to date. Input opens a short gesture window, WBNewWindow2 collects that state with the page's
 * own and lets popup::permitsNewWindow decide, and the outcome is either a new page or a higher
 * count. The timer and the two flags belong together: EndGestureWindow resets them all. Each
 * switch is kept in three places, the check mark, the preferences and the stored setting, which
 * the methods at the end keep in step.
 */
#include "PopupBlocker.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

#include "PopupRules.h"
#include "core/settings/PreferenceStore.h"
#include "core/settings/Settings.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"
#include "core/commands/ActionManager.h"
#include "core/commands/MenuHelpers.h"

namespace {

constexpr int StopperImage = 13;
// The picture's room at the panel's left; the count stands right of it.
constexpr int StopperImageWidth = 20;

// The picture at the left of the counter, with the counter's hint.
void addStopperImage(QLabel &fpStopper, const commands::ImageList &images)
{
    auto *image = new QLabel(&fpStopper);
    image->setObjectName(QStringLiteral("ImgStopper"));
    image->setPixmap(images.icon(StopperImage).pixmap(16, 16));
    image->setAlignment(Qt::AlignCenter);
    image->setToolTip(fpStopper.toolTip());
    image->setGeometry(1, (fpStopper.height() - 16) / 2, StopperImageWidth, 16);
}

} // namespace

PopupBlocker::PopupBlocker(const WindowServices &services, QLabel &fpStopper, QObject *parent)
    : QObject(parent),
      m_pages(services.pages),
      m_preferences(services.preferences),
      m_fpStopper(fpStopper),
      m_actions(services.actions),
      m_uTimer(new QTimer(this))
{
    // One timeout closes the window; it must not fire again into a later gesture.
    m_uTimer->setSingleShot(true);
    m_uTimer->setInterval(GestureWindow);
    connect(m_uTimer, &QTimer::timeout, this, &PopupBlocker::EndGestureWindow);
    addStopperImage(m_fpStopper, m_actions.ilMain());
    m_actions.attach(QStringLiteral("actStopPopup"), [this] { actStopPopupExecute(); },
                     [this](QAction *) { actStopPopupUpdate(); });
    m_actions.attach(QStringLiteral("actPopupForeground"), [this] { actPopupForegroundExecute(); });
}

void PopupBlocker::StartGestureWindow()
{
    m_userGesture = true;
    // A running timer is not restarted: a second click 300 ms after the first leaves only 100 ms,
    // not another 400.
    if (!m_uTimer->isActive())
        m_uTimer->start();
}

void PopupBlocker::EndGestureWindow()
{
    // Also called before the timeout, when a request has used up the gesture; a timer left running
    // would cut the next gesture short.
    m_uTimer->stop();
    m_userGesture = false;
    m_contextMenuShown = false;
}

// Answers through the two out parameters: a refusal sets `cancel`, a permit sets `target` to the
// browser of a newly opened page. The gesture ends before that page is opened, so if one click
// makes a script ask for two windows, the second request finds both flags cleared and is refused
// while the blocker is on.
void PopupBlocker::WBNewWindow2(TfrmPage *page, WebBrowser **target, bool *cancel)
{
    popup::NewWindowRequest request;
    request.pageIgnoresEvents = page->ignoresEvents();
    request.pageIsActive = m_pages.activePage() == page;
    request.stopAutoPopup = m_preferences.values().StopAutoPopup;
    request.userGesture = m_userGesture;
    request.contextMenuShown = m_contextMenuShown;
    if (!popup::permitsNewWindow(request)) {
        IncrementBlockedCount();
        *cancel = true;
        return;
    }
    // A gesture permits one window only.
    EndGestureWindow();
    *target = m_pages.OpenPage(true, true)->WB();
}

void PopupBlocker::IncrementBlockedCount()
{
    // The caption itself is the counter: "3 " becomes "4 ". Any other text written to the panel
    // would restart the count.
    m_fpStopper.setText(popup::nextBlockedCaption(m_fpStopper.text()));
    // The panel keeps its width until the count no longer fits beside the picture.
    const int needed = StopperImageWidth + m_fpStopper.fontMetrics().horizontalAdvance(m_fpStopper.text())
                       + 2 * m_fpStopper.frameWidth() + m_fpStopper.margin();
    // Widens only, so the panel never shrinks here.
    if (needed > m_fpStopper.width())
        m_fpStopper.setFixedWidth(needed);
}

void PopupBlocker::actStopPopupExecute()
{
    // The check mark is what decides; the preference takes effect for the next request, and the
    // stored setting is what created() reads.
    const bool mark = m_actions.action(QStringLiteral("actStopPopup"))->isChecked();
    m_preferences.set(&settings::Preferences::StopAutoPopup, mark);
    settings::WriteSetting(settings::keys::StopAutoPopup, mark);
}

void PopupBlocker::actStopPopupUpdate()
{
    commands::StripToolBarAccelerators(m_actions.MainToolBar());
}

void PopupBlocker::actPopupForegroundExecute()
{
    const bool mark = m_actions.action(QStringLiteral("actPopupForeground"))->isChecked();
    m_preferences.set(&settings::Preferences::PopupForeground, mark);
    settings::WriteSetting(settings::keys::PopupForeground, mark);
}

void PopupBlocker::created()
{
    // Read straight from the store, without waiting for preferencesLoaded; the other switch is set
    // only there.
    const bool stop = settings::ReadSetting(settings::keys::StopAutoPopup);
    m_preferences.set(&settings::Preferences::StopAutoPopup, stop);
    if (QAction *action = m_actions.action(QStringLiteral("actStopPopup")))
        action->setChecked(stop);
}

void PopupBlocker::preferencesLoaded(const settings::Preferences &preferences)
{
    for (const auto &[name, checked] : {std::pair{"actStopPopup", preferences.StopAutoPopup},
                                        std::pair{"actPopupForeground", preferences.PopupForeground}}) {
        // A command that does not exist is passed over.
        if (QAction *action = m_actions.action(QLatin1String(name)))
            action->setChecked(checked);
    }
}
