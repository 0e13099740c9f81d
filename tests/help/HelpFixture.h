#pragma once

#include <QMdiArea>
#include <QTemporaryDir>
#include <QWidget>

#include "core/commands/ActionManager.h"
#include "core/settings/Preferences.h"
#include "core/settings/Settings.h"
#include "pages/tabs/TabStrip.h"
#include "pages/window/NewWindowGate.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"
#include "tests/support/browser/FakeWebBrowser.h"

class RefusingGate final : public NewWindowGate
{
public:
    void WBNewWindow2(TfrmPage *, WebBrowser **, bool *cancel) override { *cancel = true; }
    void EndGestureWindow() override {}
    void setContextMenuShown() override {}
};

// A page list of fake controls in a program folder of its own: what the help commands open
// shows in the addresses the pages were sent to.
struct PagesFixture
{
    QTemporaryDir dir;
    QMdiArea area;
    settings::Preferences preferences;
    PageWindows pages{area, preferences, PageHost{[] { return false; }, [] { return 0; }},
                      [] { return new FakeWebBrowser; }};
    TabStrip tabs;
    RefusingGate gate;

    PagesFixture()
    {
        pages.attach(tabs, gate);
        settings::setAppFolder(dir.path() + QLatin1Char('/'));
    }

    ~PagesFixture()
    {
        pages.ClosingAll = true;
        for (TfrmPage *page : pages.pages()) {
            page->IsClosing = true;
            delete page;
        }
    }

    // Every address each open page was sent to, front page first.
    QStringList navigated() const
    {
        QStringList addresses;
        for (TfrmPage *page : pages.pages())
            addresses += static_cast<FakeWebBrowser *>(page->WB())->calls.navigated;
        return addresses;
    }
};
