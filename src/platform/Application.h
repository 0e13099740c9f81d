#pragma once

#include <QApplication>

namespace platform {

// The application object. An error that escapes an event handler (a settings write the file
// system refused, a data file that cannot be written) ends that handler only: it is shown in
// a message box titled with the application's display name and the program goes on.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace platform
