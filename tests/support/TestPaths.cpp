/*
 * Appends `rest` unchanged to a compiled-in folder, so it must bring its own leading slash.
 */
#include "TestPaths.h"

QString inSourceTree(QStringView rest)
{
    return QStringLiteral(POMELO_SOURCE_DIR).append(rest);
}

QString inBuildTree(QStringView rest)
{
    return QStringLiteral(POMELO_BINARY_DIR).append(rest);
}

QString inTestData(QStringView rest)
{
    return inSourceTree(u"/tests/data").append(rest);
}
