/*
 * Filters page reports by whether the page is in front and re-emits the accepted ones as signals.
 * The reporting methods ask inFront at the moment of the call and store nothing, so a dropped
 * report is not repeated from here; a page keeps its own state and sends it again when activated.
 * showNoPage bypasses the filter.
 */
#include "ActivePageRelay.h"

#include "PageWindows.h"
#include "core/texts/SharedTexts.h"

ActivePageRelay::ActivePageRelay(const PageWindows &pages, QObject *parent) : QObject(parent), m_pages(pages)
{
}

// A null page is never in front, even when no page is open and activePage is null as well.
bool ActivePageRelay::inFront(const TfrmPage *page) const
{
    return page && m_pages.activePage() == page;
}

void ActivePageRelay::caption(const TfrmPage *page, const QString &mainCaption)
{
    if (inFront(page))
        emit captionChanged(mainCaption);
}

void ActivePageRelay::address(const TfrmPage *page, const QString &address)
{
    if (inFront(page))
        emit addressChanged(address);
}

void ActivePageRelay::statusText(const TfrmPage *page, const QString &text)
{
    if (inFront(page))
        emit statusTextChanged(text);
}

void ActivePageRelay::progress(const TfrmPage *page, int maximum, int position)
{
    if (inFront(page))
        emit progressChanged(maximum, position);
}

void ActivePageRelay::security(const TfrmPage *page, int level)
{
    if (inFront(page))
        emit securityChanged(level);
}

void ActivePageRelay::backTitles(const TfrmPage *page, const QStringList &titles)
{
    if (inFront(page))
        emit backTitlesChanged(titles);
}

void ActivePageRelay::forwardTitles(const TfrmPage *page, const QStringList &titles)
{
    if (inFront(page))
        emit forwardTitlesChanged(titles);
}

void ActivePageRelay::showNoPage(bool focusAddressBar)
{
    if (focusAddressBar)
        emit focusAddressBarRequested();
    // The same -1 a new page starts with as its lock level, followed by empty texts and a gauge at
    // 0 of 100.
    emit securityChanged(-1);
    emit statusTextChanged(QString());
    emit progressChanged(100, 0);
    emit addressChanged(QString());
    emit captionChanged(texts::ApplicationTitle);
}
