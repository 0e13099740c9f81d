#include "TellUser.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace platform {

namespace {

bool environmentSet(const char *name)
{
    return !qEnvironmentVariableIsEmpty(name);
}

bool drawsUnseen(const QString &platformName)
{
    return platformName == QLatin1String("offscreen") || platformName.startsWith(QLatin1String("minimal"));
}

// One entry of QT_QPA_PLATFORM ("xcb", "wayland-egl", "eglfs:/dev/fb0", ...).
bool platformHasDisplay(const QString &entry)
{
    const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
    if (name == QLatin1String("xcb"))
        return environmentSet("DISPLAY");
    if (name.startsWith(QLatin1String("wayland")))
        return environmentSet("WAYLAND_DISPLAY");
    if (drawsUnseen(name))
        return false;
    // A framebuffer, EGL or VNC platform draws without a display server.
    return !name.isEmpty();
}

void writeToStandardError(const QString &caption, const QString &text)
{
    std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

bool displayAvailable()
{
    const QString platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    // Unset, the toolkit takes X11, or Wayland in a session that says it is one.
    if (platforms.isEmpty()) {
        return environmentSet("DISPLAY")
               || (environmentSet("WAYLAND_DISPLAY") && qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"));
    }
    const QStringList entries = platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return std::any_of(entries.cbegin(), entries.cend(), platformHasDisplay);
}

bool tellUser(const QString &caption, const QString &text, MessageIcon icon)
{
    if (MessageBoxScript::active()) {
        messageBox(caption, text, icon, MessageButtons::Ok);
        return true;
    }
    const QCoreApplication *existing = QCoreApplication::instance();
    const bool canShow = existing ? qobject_cast<const QApplication *>(existing)
                                        && !drawsUnseen(QGuiApplication::platformName())
                                  : displayAvailable();
    if (!canShow) {
        writeToStandardError(caption, text);
        return false;
    }
    int argc = 1;
    char name[] = "pomelo";
    char *argv[] = {name, nullptr};
    std::optional<QApplication> application;
    if (!existing)
        application.emplace(argc, argv);
    messageBox(caption, text, icon, MessageButtons::Ok);
    return true;
}

} // namespace platform
