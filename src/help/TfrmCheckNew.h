#pragma once

#include <QDialog>

#include <chrono>

#include "SiteAddresses.h"
#include "pages/window/PageWindows.h"

class QLabel;
class QPushButton;
class QTimer;
class WebBrowser;

// "检测新版本": fetches the version page with a hidden web browser control and offers the
// download page when the number on it is newer than this release.
//
// A version page that never completes, or a body too large to show in time, would leave the
// dialog checking for ever; after `bound` the check is stopped and counts as failed.
class TfrmCheckNew : public QDialog
{
    Q_OBJECT
public:
    using BrowserFactory = PageWindows::BrowserFactory;
    static constexpr std::chrono::milliseconds DefaultBound{15000};

    TfrmCheckNew(BrowserFactory createBrowser, PageWindows &pages, const QString &site = help::ProductSiteHost,
                 std::chrono::milliseconds bound = DefaultBound, QWidget *parent = nullptr);

    WebBrowser *CNWB() const { return m_browser; }
    QLabel *pnlCover() const { return m_cover; }
    QLabel *lblNew() const { return m_lblNew; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnCancel() const { return m_btnCancel; }

private:
    void CNWBDocumentComplete();
    void showVerdict(const QString &text);
    void showFailure();
    void btnOKClick();

    PageWindows &m_pages;
    QString m_site;
    WebBrowser *m_browser;
    QLabel *m_cover;
    QLabel *m_lblNew;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
    QTimer *m_bound;
    bool m_fetchedAnew = false;
    bool m_gaveUp = false;
};
