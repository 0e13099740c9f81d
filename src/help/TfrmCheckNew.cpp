#include "TfrmCheckNew.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "SourceText.h"
#include "VersionText.h"
#include "pages/browser/WebBrowser.h"
#include "pages/window/PageWindows.h"
#include "core/commands/FontSubstitutions.h"

TfrmCheckNew::TfrmCheckNew(BrowserFactory createBrowser, PageWindows &pages, const QString &site,
                           std::chrono::milliseconds bound, QWidget *parent)
    : QDialog(parent),
      m_pages(pages),
      m_site(site),
      m_browser(createBrowser().release()),
      m_cover(new QLabel(this)),
      m_lblNew(new QLabel(m_cover)),
      m_btnOK(new QPushButton(QStringLiteral("确定"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("取消"), this)),
      m_bound(new QTimer(this))
{
    setObjectName(QStringLiteral("frmCheckNew"));
    setWindowTitle(QStringLiteral("检测新版本"));
    setFont(commands::dialogFont());
    setFixedSize(356, 116);

    // The dialog owns the control from here on.
    m_browser->setParent(this);
    m_browser->setObjectName(QStringLiteral("CNWB"));
    m_browser->setGeometry(124, 15, 100, 50);
    m_browser->setFocusPolicy(Qt::NoFocus);
    m_browser->setDownloadOptions(WebBrowser::DLCTL_DLIMAGES | WebBrowser::DLCTL_VIDEOS | WebBrowser::DLCTL_BGSOUNDS);

    // The panel lies over the control, so that the page is never seen.
    m_cover->setObjectName(QStringLiteral("pnlCover"));
    m_cover->setGeometry(0, 0, 356, 89);
    m_cover->setAutoFillBackground(true);
    m_cover->setAlignment(Qt::AlignCenter);
    m_cover->setText(QStringLiteral("正在检测新版本..."));
    m_cover->raise();

    m_lblNew->setObjectName(QStringLiteral("lblNew"));
    m_lblNew->setGeometry(13, 29, 329, 33);
    m_lblNew->setWordWrap(true);
    m_lblNew->setAutoFillBackground(true);
    m_lblNew->setText(QStringLiteral("   有新版本可用，是否下载新版本？"));
    m_lblNew->hide();

    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setGeometry(175, 82, 75, 24);
    m_btnOK->hide();
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setGeometry(262, 82, 75, 24);
    m_btnCancel->setFocus();

    // The panel reaches below the buttons' top: they lie over it.
    m_btnOK->raise();
    m_btnCancel->raise();

    connect(m_btnOK, &QPushButton::clicked, this, &TfrmCheckNew::btnOKClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_browser, &WebBrowser::OnDocumentComplete, this, &TfrmCheckNew::CNWBDocumentComplete);

    m_bound->setSingleShot(true);
    m_bound->setInterval(bound);
    connect(m_bound, &QTimer::timeout, this, [this] {
        m_gaveUp = true;
        m_browser->Stop();
        showFailure();
    });
    m_bound->start();
    m_browser->Navigate2(help::sourceAddress(help::versionPageAddress(m_site)));
}

void TfrmCheckNew::CNWBDocumentComplete()
{
    // Once the bound has passed, the failure stands.
    if (m_gaveUp)
        return;
    // The first load may have come from a cache; only a fetch past every cache counts.
    if (!m_fetchedAnew) {
        m_fetchedAnew = true;
        m_browser->Refresh2(WebBrowser::REFRESH_COMPLETELY);
        return;
    }
    // The control is this dialog's child: no answer comes once the dialog is gone.
    m_browser->QuerySourceText([this](const QString &text) {
        if (!m_gaveUp)
            showVerdict(text);
    });
}

void TfrmCheckNew::showVerdict(const QString &text)
{
    m_bound->stop();
    switch (help::judgeVersionText(text)) {
    case help::VersionVerdict::NotANumber:
        showFailure();
        return;
    case help::VersionVerdict::Newer:
        m_cover->setPalette(QPalette());
        m_lblNew->show();
        m_btnCancel->setText(QStringLiteral("否"));
        m_btnOK->show();
        m_btnOK->setFocus();
        return;
    case help::VersionVerdict::Current:
        m_cover->setPalette(QPalette());
        m_lblNew->hide();
        m_btnOK->hide();
        m_cover->setText(QStringLiteral("你使用的是 Pomelo 的最新版本。"));
        m_btnCancel->setText(QStringLiteral("确定"));
        return;
    }
}

void TfrmCheckNew::showFailure()
{
    QPalette red = m_cover->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_cover->setPalette(red);
    m_lblNew->hide();
    m_btnOK->hide();
    m_cover->setText(QStringLiteral("下载新版本信息失败。"));
    m_btnCancel->setText(QStringLiteral("关闭"));
}

void TfrmCheckNew::btnOKClick()
{
    m_pages.NavigatePage(m_pages.OpenPage(false, true), help::downloadPageAddress(m_site));
    accept();
}
