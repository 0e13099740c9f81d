#pragma once

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/TfrmPomeloMain.h"
#include "core/settings/Settings.h"
#include "tests/support/browser/FakeEngineServices.h"
#include "tests/support/browser/FakeWebBrowser.h"
#include "pages/window/TfrmPage.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"

// A main window over fake controls, in a program folder of its own.
struct MainWindowFixture
{
    QTemporaryDir folder;
    QList<FakeWebBrowser *> browsers;
    FakeEngineServices engine;

    MainWindowFixture()
    {
        settings::setAppFolder(folder.path() + QLatin1Char('/'));
        platform::MessageBoxScript::reset();
    }

    // Settings the start should find, as pomelo.ini lines (UTF-8 here, code page 936 on disk).
    void writeIni(const QStringList &lines) const
    {
        writeFile(QStringLiteral("pomelo.ini"),
                  (QStringList{QStringLiteral("[Pomelo Settings]")} + lines).join(QLatin1String("\r\n")) + "\r\n");
    }
    void writeFile(const QString &name, const QString &text) const
    {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(platform::toCp936(text));
    }
    QByteArray readFile(const QString &name) const
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Settings of a start that shows no tips and opens no home page.
    inline static const QStringList QuietStart{QStringLiteral("ShowTips=否"), QStringLiteral("StartsWithHomePage=否")};

    // Runs the deferred start of a shown window to its end.
    static void finishStart(TfrmPomeloMain &window)
    {
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy finished(&window, &TfrmPomeloMain::startFinished);
        window.startDeferred();
        QVERIFY(finished.wait(5000));
    }
    // A shown window after a quiet start; the settings file also holds `ini`.
    std::unique_ptr<TfrmPomeloMain> startedWindow(const QStringList &ini = {})
    {
        writeIni(QuietStart + ini);
        auto window = makeWindow();
        finishStart(*window);
        return window;
    }
    std::unique_ptr<TfrmPomeloMain> makeWindow()
    {
        auto window = std::make_unique<TfrmPomeloMain>([this] {
            auto *browser = new FakeWebBrowser;
            browsers.append(browser);
            return browser;
        }, engine);
        window->show();
        return window;
    }

    static FakeWebBrowser *fake(TfrmPage *page) { return static_cast<FakeWebBrowser *>(page->WB()); }
};
