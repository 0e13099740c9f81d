#pragma once

#include "tests/support/browser/FakeWebBrowser.h"
#include "core/settings/PreferenceStore.h"
#include "pages/tabs/TabStrip.h"
#include "pages/window/NewWindowGate.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"

#include <QList>
#include <QMdiArea>

// A gate that refuses every window a page asks for.
class RefusingGate final : public NewWindowGate
{
public:
    void WBNewWindow2(TfrmPage *, WebBrowser **, bool *cancel) override { *cancel = true; }
    void EndGestureWindow() override {}
    void setContextMenuShown() override {}
};

// A page list whose pages have fake controls, with its tab strip, for the parts that open and
// look at pages. The controls are kept in the order they were made.
struct FakePages
{
    QMdiArea area;
    settings::PreferenceStore preferences;
    QList<FakeWebBrowser *> browsers;
    PageWindows pages{area, preferences, PageHost{[] { return false; }, [] { return 800; }}, [this] {
                          auto browser = std::make_unique<FakeWebBrowser>();
                          browsers.append(browser.get());
                          return browser;
                      }};
    TabStrip tabs;
    RefusingGate gate;

    FakePages() { pages.attach(tabs, gate); }
    // The pages go before what they report to.
    ~FakePages()
    {
        pages.ClosingAll = true;
        for (TfrmPage *page : pages.pages()) {
            page->markClosing();
            delete page;
        }
    }
};
