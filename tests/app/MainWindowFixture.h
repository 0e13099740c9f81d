#pragma once

#include "MainWindowStart.h"
#include "tests/support/browser/FakeEngineServices.h"
#include "tests/support/browser/FakeWebBrowser.h"
#include "pages/window/TfrmPage.h"

// A main window over fake controls, in a program folder of its own.
struct MainWindowFixture : MainWindowStart
{
    QList<FakeWebBrowser *> browsers;
    FakeEngineServices engine;

    // A shown window after a quiet start; the settings file also holds `ini`.
    std::unique_ptr<TfrmPomeloMain> startedWindow(const QStringList &ini = {})
    {
        return startWindow(fakeBrowsers(), engine, ini);
    }
    // A shown window whose start has not run yet.
    std::unique_ptr<TfrmPomeloMain> makeWindow() { return showWindow(fakeBrowsers(), engine); }

    static FakeWebBrowser *fake(TfrmPage *page) { return static_cast<FakeWebBrowser *>(page->WB()); }

private:
    PageWindows::BrowserFactory fakeBrowsers()
    {
        return [this] {
            auto browser = std::make_unique<FakeWebBrowser>();
            browsers.append(browser.get());
            return browser;
        };
    }
};
