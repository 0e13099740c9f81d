#pragma once

#include <QString>
#include <QStringView>

// Paths into this checkout's source tree, its build tree and the tests' data, each followed by
// `rest` ("/src/Pomelo"). The folders are compiled into the support library alone, so that no
// test object holds an absolute path and a checkout elsewhere reuses the compiler cache's objects.
QString inSourceTree(QStringView rest);
QString inBuildTree(QStringView rest);
QString inTestData(QStringView rest);
