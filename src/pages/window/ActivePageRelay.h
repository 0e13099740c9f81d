#pragma once

#include <QObject>
#include <QStringList>

class PageWindows;
class TfrmPage;

// The one object the bars and features connect to for what the pages report: the state of the
// page in front, and the events of any page. Reports of a page that is not in front are dropped
// here, so a page need not ask whether it is the active one.
class ActivePageRelay : public QObject
{
    Q_OBJECT
public:
    explicit ActivePageRelay(const PageWindows &pages, QObject *parent = nullptr);

    // The state of `page`, passed on only while it is in front.
    void caption(const TfrmPage *page, const QString &mainCaption);
    void address(const TfrmPage *page, const QString &address);
    void statusText(const TfrmPage *page, const QString &text);
    void progress(const TfrmPage *page, int maximum, int position);
    void security(const TfrmPage *page, int level);
    void backTitles(const TfrmPage *page, const QStringList &titles);
    void forwardTitles(const TfrmPage *page, const QStringList &titles);
    // The page in front has gone and none took its place yet: the bars show no page, and the
    // address bar takes the focus when asked.
    void showNoPage(bool focusAddressBar);

signals:
    void captionChanged(const QString &mainCaption);
    void addressChanged(const QString &address);
    void statusTextChanged(const QString &text);
    void progressChanged(int maximum, int position);
    void securityChanged(int level);
    void backTitlesChanged(const QStringList &titles);
    void forwardTitlesChanged(const QStringList &titles);

    // Events of any page.
    void pageListChanged();
    void pageClosed(const QString &caption, const QString &address, bool rebuildMenu);
    void navigationCompleted();
    // A page was maximized or restored: the caption buttons follow.
    void systemButtonsShown();
    void systemButtonsChanged();
    void focusTopPanelRequested();
    void focusAddressBarRequested();

private:
    bool inFront(const TfrmPage *page) const;

    const PageWindows &m_pages;
};
