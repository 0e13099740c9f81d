#pragma once

#include <QWidget>

#include <cstdlib>

// A feature part of the main window, found among the window's children as it was built.
template <typename Part> Part &windowPart(const QWidget &window)
{
    Part *found = window.findChild<Part *>();
    if (!found)
        qFatal("The window has no %s", Part::staticMetaObject.className());
    return *found;
}
