#pragma once

#include <QWidget>

class PageWindows;
class TfrmPage;

namespace chrome {

// `pnlSystem`: the caption buttons that stand in for a maximized page's own, in the top right
// corner of the main window, hidden at first. Each acts on the front-most maximized page on
// screen (a minimized one is passed over), after its click has been handled; with no such
// page they do nothing.
class CaptionButtons : public QWidget
{
    Q_OBJECT
public:
    CaptionButtons(PageWindows &pages, QWidget *parent);

    // Shown while some page is maximized and still on screen.
    void UpdateSystemButtons();

private:
    enum class Request { Minimize, Restore, Close };
    void post(Request request);
    TfrmPage *maximizedPage() const;

    PageWindows &m_pages;
};

} // namespace chrome
