/*
 * Shows one transfer as a framed panel and keeps it current. The constructor builds the widgets,
 * connects the buttons and the transfer's changed signal, and fills the row once. After that each
 * signal sets all the texts, the bar and the buttons anew from the transfer, so the row holds no
 * copy of its state. The transfer is kept by reference and must not be destroyed while the row can
 * still use it.
 */
#include "DownloadRow.h"

#include "DownloadTransfer.h"
#include "platform/ShellOpen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace downloads {

namespace {

// The bar's steps: a thousand, so that a large file still moves it.
constexpr int ProgressSteps = 1000;

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *result = new QPushButton(text, parent);
    result->setObjectName(QLatin1String(name));
    // In a dialog an auto-default button would answer Enter, which could cancel a transfer by
    // accident.
    result->setAutoDefault(false);
    return result;
}

} // namespace

DownloadRow::DownloadRow(DownloadTransfer &transfer, QWidget *parent)
    : QFrame(parent),
      m_transfer(transfer),
      m_name(new QLabel(this)),
      m_progress(new QProgressBar(this)),
      m_state(new QLabel(this)),
      m_cancel(button(this, "btnCancel", QStringLiteral("取消"))),
      m_open(button(this, "btnOpen", QStringLiteral("打开"))),
      m_openFolder(button(this, "btnOpenFolder", QStringLiteral("打开文件夹")))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    m_name->setObjectName(QStringLiteral("lblName"));
    // The name comes from outside; as plain text, any markup in it is shown and not interpreted.
    m_name->setTextFormat(Qt::PlainText);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_progress->setObjectName(QStringLiteral("pbProgress"));
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(12);
    m_state->setObjectName(QStringLiteral("lblState"));
    m_state->setTextFormat(Qt::PlainText);
    m_state->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_open);
    buttons->addWidget(m_openFolder);
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_name, 0, 0);
    layout->addWidget(m_progress, 1, 0);
    layout->addWidget(m_state, 2, 0);
    layout->addLayout(buttons, 3, 0);

    connect(m_cancel, &QPushButton::clicked, &m_transfer, &DownloadTransfer::cancel);
    // The path is asked for at click time, because a finished file may end up under another name
    // than the one planned.
    connect(m_open, &QPushButton::clicked, this, [this] { platform::shellOpen(m_transfer.filePath()); });
    connect(m_openFolder, &QPushButton::clicked, this, [this] { platform::shellOpen(m_transfer.folder()); });
    connect(&m_transfer, &DownloadTransfer::changed, this, &DownloadRow::showTransfer);
    // The transfer may have moved on before the connection was made, so the first state is fetched
    // here.
    showTransfer();
}

void DownloadRow::showTransfer()
{
    const DownloadTransfer::Outcome outcome = m_transfer.outcome();
    const bool running = outcome == DownloadTransfer::Outcome::Running;
    m_name->setText(m_transfer.fileName());
    m_name->setToolTip(m_transfer.filePath());
    m_state->setText(m_transfer.stateText());
    if (running && m_transfer.totalBytes() > 0) {
        m_progress->setRange(0, ProgressSteps);
        // Multiplied before dividing, or the integer quotient would be 0 until the end: 300 of
        // 1200 bytes gives 300000 / 1200 = 250 steps. The bounds hold the bar at its end if more
        // arrives than was announced.
        m_progress->setValue(int(qBound(qint64(0), m_transfer.receivedBytes() * ProgressSteps / m_transfer.totalBytes(), qint64(ProgressSteps))));
    } else if (running) {
        // A size not known: the bar only shows that something moves.
        m_progress->setRange(0, 0);
    } else {
        // The range must be set again, since 0 to 0 would leave the bar in its busy state.
        m_progress->setRange(0, ProgressSteps);
        m_progress->setValue(outcome == DownloadTransfer::Outcome::Finished ? ProgressSteps : 0);
    }
    m_cancel->setEnabled(running);
    m_open->setEnabled(outcome == DownloadTransfer::Outcome::Finished);
}

} // namespace downloads
