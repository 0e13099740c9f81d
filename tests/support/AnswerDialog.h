#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

// Runs `answer` on the next modal dialog of type T once it shows. A dialog the answer did not
// close is cancelled, so that a wrong answer fails the test instead of hanging it. The poll
// belongs to the application: deleted later from inside the dialog's own loop, it may not get
// deleted before the test ends.
template <typename T> void answerDialog(std::function<void(T *)> answer)
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            answer(dialog);
            if (dialog->isVisible())
                QMetaObject::invokeMethod(dialog, "reject");
        }
    });
    poll->start();
}
