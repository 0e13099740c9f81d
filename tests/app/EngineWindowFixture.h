#pragma once

#include <QSignalSpy>
#include <QTest>

#include "MainWindowStart.h"
#include "pages/browser/engine/QtEngineServices.h"
#include "pages/browser/engine/QtWebBrowser.h"
#include "pages/window/TfrmPage.h"

constexpr int LoadTimeout = 20000;

// The real program's main window over real engine pages, in a program folder of its own,
// started quietly (no tips, no home page) with the given further settings lines.
struct EngineWindow : MainWindowStart
{
    QtEngineServices engine;
    std::unique_ptr<TfrmPomeloMain> window;

    explicit EngineWindow(const QStringList &ini = {})
    {
        window = startWindow([this] { return engine.createBrowser(); }, engine, ini);
        window->resize(1000, 700);
    }

    // Input tests need the window active, as a user's window is.
    bool activate()
    {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    // As the program quits: the window goes, then the engine ends its work.
    void quit()
    {
        window.reset();
        bool ended = false;
        engine.shutDown([&ended] { ended = true; });
        QVERIFY(QTest::qWaitFor([&ended] { return ended; }, 2 * LoadTimeout));
    }

    // A new page in front, loaded with the address.
    TfrmPage *open(const QString &address)
    {
        TfrmPage *opened = window->services().pages.OpenPage(false, true);
        QSignalSpy done(opened->WB(), &WebBrowser::OnDocumentComplete);
        window->services().pages.NavigatePage(opened, address);
        return done.wait(LoadTimeout) ? opened : nullptr;
    }
};

// The widget that takes the page's input.
inline QWidget *inputOf(TfrmPage *page)
{
    return page->WB()->focusProxy()->focusProxy();
}
