#include "WorkOffline.h"

#include <QAction>
#include <QEvent>
#include <QLabel>

#include "pages/browser/EngineServices.h"
#include "platform/RegistryStore.h"
#include "core/commands/ActionManager.h"

namespace document {

namespace {

const QString InternetSettingsKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
const QString OfflineValue = QStringLiteral("GlobalUserOffline");

} // namespace

bool offlineFromValue(const std::optional<QString> &value)
{
    bool isNumber = false;
    const qlonglong state = value.value_or(QString()).trimmed().toLongLong(&isNumber);
    return isNumber && state != 0;
}

WorkOffline::WorkOffline(commands::ActionManager &actions, QLabel &imgOnline, QLabel &imgOffline, QWidget &window,
                         EngineServices &engine, QObject *parent)
    : QObject(parent), m_actions(actions), m_imgOnline(imgOnline), m_imgOffline(imgOffline), m_engine(engine)
{
    m_actions.attach(QStringLiteral("actOffline"), [this] { actOfflineExecute(); },
                     [this](QAction *) { actOfflineUpdate(); });
    window.installEventFilter(this);
}

bool WorkOffline::IsWorkOffline()
{
    return offlineFromValue(platform::RegistryStore(platform::Hive::CurrentUser).readValue(InternetSettingsKey, OfflineValue));
}

void WorkOffline::SetWorkOffline(bool offline)
{
    platform::RegistryStore(platform::Hive::CurrentUser)
        .writeValue(InternetSettingsKey, OfflineValue, offline ? QStringLiteral("1") : QStringLiteral("0"));
}

void WorkOffline::actOfflineExecute()
{
    SetWorkOffline(!IsWorkOffline());
    actOfflineUpdate();
}

void WorkOffline::actOfflineUpdate()
{
    const bool offline = IsWorkOffline();
    if (QAction *action = m_actions.action(QStringLiteral("actOffline")))
        action->setChecked(offline);
    m_imgOnline.setVisible(!offline);
    m_imgOffline.setVisible(offline);
    m_engine.setOffline(offline);
}

bool WorkOffline::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        actOfflineUpdate();
    return QObject::eventFilter(watched, event);
}

} // namespace document
