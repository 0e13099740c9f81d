#pragma once

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/TfrmPomeloMain.h"
#include "core/settings/Settings.h"
#include "pages/browser/QtEngineServices.h"
#include "pages/browser/QtWebBrowser.h"
#include "pages/window/TfrmPage.h"
#include "platform/Codepage.h"

constexpr int LoadTimeout = 20000;

// The real program's main window over real engine pages, in a program folder of its own,
// started quietly (no tips, no home page) with the given further settings lines.
struct EngineWindow
{
    QTemporaryDir folder;
    QtEngineServices engine;
    std::unique_ptr<TfrmPomeloMain> window;

    explicit EngineWindow(const QStringList &ini = {})
    {
        settings::setAppFolder(folder.path() + QLatin1Char('/'));
        QFile file(folder.filePath(QStringLiteral("pomelo.ini")));
        file.open(QIODevice::WriteOnly);
        const QStringList lines = QStringList{QStringLiteral("[Pomelo Settings]"), QStringLiteral("ShowTips=否"),
                                              QStringLiteral("StartsWithHomePage=否")}
            + ini;
        file.write(platform::toCp936(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")));
        file.close();
        window = std::make_unique<TfrmPomeloMain>([] { return createQtWebBrowser(nullptr); }, engine);
        window->resize(1000, 700);
        window->show();
        QSignalSpy finished(window.get(), &TfrmPomeloMain::startFinished);
        window->startDeferred();
        finished.wait(5000);
    }

    // Input tests need the window active, as a user's window is.
    bool activate()
    {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    // A new page in front, loaded with the address.
    TfrmPage *open(const QString &address)
    {
        TfrmPage *opened = window->pageWindows().OpenPage(false, true);
        QSignalSpy done(opened->WB(), &WebBrowser::OnDocumentComplete);
        window->pageWindows().NavigatePage(opened, address);
        return done.wait(LoadTimeout) ? opened : nullptr;
    }
};

// The widget that takes the page's input.
inline QWidget *inputOf(TfrmPage *page)
{
    return page->WB()->focusProxy()->focusProxy();
}
