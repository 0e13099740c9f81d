#pragma once

#include <QObject>
#include <QPointer>

class EngineServices;
class PageWindows;
class QWidget;
class TfrmInternetOptions;
namespace commands { class ActionManager; }

namespace document {

// The start page every page's home command opens, in the registry store.
QString StartPage();
void SetStartPage(const QString &address);

// actInternetOptions: the "Internet 选项" dialog, whether a page is open or not. Accepting it
// stores the home page and switches each content switch whose box changed through its own
// command, so that the setting, the check mark and the pages follow as they would from the menu.
class InternetOptions : public QObject
{
    Q_OBJECT
public:
    InternetOptions(PageWindows &pages, commands::ActionManager &actions, QWidget &window, EngineServices &engine,
                    QObject *parent = nullptr);

    // The dialog while it is open.
    TfrmInternetOptions *dialog() const;

private:
    void actInternetOptionsExecute();
    void apply();

    PageWindows &m_pages;
    commands::ActionManager &m_actions;
    QWidget &m_window;
    EngineServices &m_engine;
    QPointer<TfrmInternetOptions> m_dialog;
};

} // namespace document
