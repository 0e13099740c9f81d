#pragma once

#include <QApplication>

namespace platform {

// The application object, with the toolkit's own texts in Simplified Chinese. Nothing the
// program does throws out of an event handler: a failed write is reported where it happens
// (WriteFailure.h) and the program goes on, so events are delivered as the toolkit does.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
};

// The program's title, the caption of the boxes the platform shows for it. It is not the
// toolkit's application display name: the window system would append that to every caption.
void setApplicationTitle(const QString &title);
QString applicationTitle();

} // namespace platform
