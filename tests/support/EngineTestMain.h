#pragma once

#include "pages/browser/engine/WebEngineEnvironment.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

// The main of a test program that drives the real web engine: the engine's environment is set
// before the application object exists, and the engine's profile stays out of the user's folders.
// A main window started in the test opens the program's command line as an address, so the
// application gets the program's name only; the test's own arguments go to QTest alone.
#define POMELO_ENGINE_TEST_MAIN(TestClass)            \
    int main(int argc, char **argv)                   \
    {                                                 \
        prepareWebEngineEnvironment();                \
        QStandardPaths::setTestModeEnabled(true);     \
        int programNameOnly = 1;                      \
        QApplication app(programNameOnly, argv);      \
        TestClass test;                               \
        return QTest::qExec(&test, argc, argv);       \
    }
