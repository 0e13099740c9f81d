#pragma once

#include "core/parts/FeaturePart.h"
#include "options/OptionsServices.h"
#include "pages/window/WindowServices.h"

#include <QObject>

#include <functional>

namespace privacy { class PrivacyCommands; }

// "Pomelo 选项..." and "自定义托盘图标...": the options dialog over the main window, with what
// it asks of the window's services and of the parts that own the work (registration, erasing).
class OptionsCommands : public QObject, public FeaturePart
{
public:
    // reloadTypedAddresses makes the address box read the typed addresses again.
    OptionsCommands(const WindowServices &services, privacy::PrivacyCommands &erasing,
                    std::function<void()> reloadTypedAddresses);

private:
    void show(int category);
    // Tells the user once per dialog run when the desktop side of a registration failed.
    void tellDesktopUnwritten(const QString &path);

    QWidget &m_window;
    options::OptionsServices m_services;
    bool m_toldDesktopUnwritten = false;
};
