#pragma once

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/TfrmPomeloMain.h"
#include "core/settings/Settings.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "tests/support/TestFiles.h"

// A program folder of its own and the main window's start in it, as the program runs it: the
// settings file first, then the window, shown, then the deferred start to its end.
struct MainWindowStart
{
    QTemporaryDir folder;

    MainWindowStart()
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
    QByteArray readFile(const QString &name) const { return ::readFile(folder.filePath(name)); }

    // Settings of a start that asks nothing, shows no tips and opens no home page.
    inline static const QStringList QuietStart{QStringLiteral("CheckDefault=否"), QStringLiteral("ShowTips=否"),
                                               QStringLiteral("StartsWithHomePage=否")};

    // The main window over the controls `createBrowser` makes, shown; its start has not run.
    static std::unique_ptr<TfrmPomeloMain> showWindow(PageWindows::BrowserFactory createBrowser,
                                                      EngineServices &engine)
    {
        auto window = std::make_unique<TfrmPomeloMain>(std::move(createBrowser), engine);
        window->show();
        return window;
    }
    // Runs the deferred start of a shown window to its end.
    static void finishStart(TfrmPomeloMain &window)
    {
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy finished(&window, &TfrmPomeloMain::startFinished);
        window.startDeferred();
        QVERIFY(finished.wait(10000));
    }
    // A shown window after a quiet start; the settings file also holds `ini`.
    std::unique_ptr<TfrmPomeloMain> startWindow(PageWindows::BrowserFactory createBrowser, EngineServices &engine,
                                                const QStringList &ini) const
    {
        writeIni(QuietStart + ini);
        auto window = showWindow(std::move(createBrowser), engine);
        finishStart(*window);
        return window;
    }
};

// The main of a test program that starts main windows over fake pages. A started window opens
// the program's command line as an address, so the application gets the program's name only;
// the test's own arguments (the functions to run) go to QTest alone.
#define POMELO_WINDOW_TEST_MAIN(TestClass)              \
    int main(int argc, char **argv)                     \
    {                                                   \
        int programNameOnly = 1;                        \
        QApplication app(programNameOnly, argv);        \
        app.setAttribute(Qt::AA_Use96Dpi, true);        \
        TestClass test;                                 \
        return QTest::qExec(&test, argc, argv);         \
    }
