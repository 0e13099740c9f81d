#include "PageWindowCommands.h"

#include <QTimer>

#include "pages/window/TfrmPage.h"

namespace pagecommands {

namespace {

template <typename Command>
void post(TfrmPage *page, Command command)
{
    // The page is the timer's context: a page freed before the timer fires cancels it.
    QTimer::singleShot(0, page, [page, command] {
        if (!page->IsClosing())
            command(page);
    });
}

} // namespace

void postMaximize(TfrmPage *page)
{
    post(page, [](TfrmPage *target) { target->systemCommandMaximize(); });
}

void postMinimize(TfrmPage *page)
{
    post(page, [](TfrmPage *target) { target->showMinimized(); });
}

void postRestore(TfrmPage *page)
{
    post(page, [](TfrmPage *target) { target->systemCommandRestore(); });
}

void postClose(TfrmPage *page)
{
    post(page, [](TfrmPage *target) { target->close(); });
}

} // namespace pagecommands
