#pragma once

#include <QString>
#include <QUrl>

class QMessageBox;
class QWidget;

// Links to other programs ("thunder:", "tencent:", "magnet:"): addresses of a scheme the engine
// does not open itself. "mailto:" is not one of them: the engine hands it to the desktop's mail
// program as it always has.
bool isExternalLink(const QUrl &url);

// Asks whether the page may open another program for the address, naming the scheme and the
// program the desktop would use, and hands the address to the desktop when the user allows it.
// Without such a program it says so instead. Returns the box on screen.
QMessageBox *askToOpenExternally(QWidget *view, const QUrl &url);
