/*
 * Builds a scrolling column of download rows and puts each new transfer on top.
 */
#include "TfrmDownloads.h"

#include "DownloadRow.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace downloads {

TfrmDownloads::TfrmDownloads(QWidget *parent) : QDialog(parent), m_rows(new QVBoxLayout)
{
    setObjectName(QStringLiteral("frmDownloads"));
    setWindowTitle(QStringLiteral("下载"));
    // Without this, show() would take the keyboard from the page.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(480, 320);

    auto *list = new QWidget;
    m_rows->setContentsMargins(4, 4, 4, 4);
    // Rows are inserted at 0, so the stretch stays last and keeps a few rows packed at the top.
    m_rows->addStretch(1);
    list->setLayout(m_rows);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void TfrmDownloads::addTransfer(DownloadTransfer &transfer)
{
    m_rows->insertWidget(0, new DownloadRow(transfer));
    show();
    raise();
}

} // namespace downloads
