#pragma once

#include <QTemporaryDir>
#include <QWidget>

#include "core/commands/ActionManager.h"
#include "core/settings/Preferences.h"
#include "core/settings/Settings.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"
#include "tests/support/FakePages.h"

// A page list of fake controls in a program folder of its own: what the help commands open
// shows in the addresses the pages were sent to.
struct PagesFixture
{
    QTemporaryDir dir;
    FakePages fake;
    PageWindows &pages = fake.pages;

    PagesFixture() { settings::setAppFolder(dir.path() + QLatin1Char('/')); }

    // Every address each open page was sent to, front page first.
    QStringList navigated() const
    {
        QStringList addresses;
        for (TfrmPage *page : pages.pages())
            addresses += static_cast<FakeWebBrowser *>(page->WB())->calls.navigated;
        return addresses;
    }
};
