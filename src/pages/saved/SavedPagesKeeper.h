#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace saved {

class SavedPages;

// The main window's open pages, seen from here.
struct OpenPages
{
    // The addresses of the open pages, front-most first; none while they are all closing.
    std::function<QStringList()> addresses;
    // Opens a saved line as a new page, as a command-line target is opened.
    std::function<void(const QString &line)> reopen;
};

// pages.dat as the start and the close see it: the start offers the saved pages back (asking
// first after a crash), every change of the open pages rewrites the list, and the close saves
// or clears it as the user chose.
class SavedPagesKeeper : public QObject
{
    Q_OBJECT
public:
    SavedPagesKeeper(const QString &appFolder, QWidget &window, OpenPages pages, QObject *parent = nullptr);
    ~SavedPagesKeeper() override;

    void RestoreSavedPages();
    void SavePages();
    void ClearSavedPages();

    // While the program closes, the list is frozen: the closing pages would empty it.
    bool ShuttingDown = false;

private:
    QWidget &m_window;
    OpenPages m_pages;
    std::unique_ptr<SavedPages> m_saved;
};

} // namespace saved
