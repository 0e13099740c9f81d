#pragma once

#include "options/OptionsServices.h"

#include <QObject>

class TfrmPomeloMain;
namespace privacy { class PrivacyCommands; }

// "Pomelo 选项..." and "自定义托盘图标...": the options dialog over the main window, with what
// it asks of the main window and of the parts that own the work (registration, erasing).
class OptionsCommands : public QObject
{
public:
    OptionsCommands(TfrmPomeloMain &window, privacy::PrivacyCommands &erasing);

private:
    void show(int category);
    // Tells the user once per dialog run when the desktop side of a registration failed.
    void tellDesktopUnwritten(const QString &path);

    TfrmPomeloMain &m_window;
    options::OptionsServices m_services;
    bool m_toldDesktopUnwritten = false;
};
