#pragma once

#include "ImageList.h"

#include <QList>
#include <QObject>

#include <functional>

class QAction;

namespace commands {

// A container of actions created at run time (back and forward lists, recent pages,
// favorites and links); it owns them, and their images come from its image list.
class ActionList : public QObject
{
    Q_OBJECT
public:
    explicit ActionList(const ImageList &images, QObject *parent = nullptr);

    // A new enabled action whose Execute is execute; hint is its tool tip and status text.
    QAction *add(const QString &caption, int image, const QString &hint, std::function<void()> execute);
    // Frees one action (once control returns to the event loop, so that an action may
    // free itself from its own handler); items that showed it become plain entries.
    void free(QAction *action);
    void clear();

    QList<QAction *> actions() const { return m_actions; }

private:
    ImageList m_images;
    QList<QAction *> m_actions;
};

} // namespace commands
