#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;
class QPushButton;

namespace downloads {

class DownloadTransfer;

// One transfer in the downloads window: its name, its progress and what became of it, and the
// buttons to cancel it, open the file and open its folder.
class DownloadRow : public QFrame
{
    Q_OBJECT
public:
    explicit DownloadRow(DownloadTransfer &transfer, QWidget *parent = nullptr);

private:
    void showTransfer();

    DownloadTransfer &m_transfer;
    QLabel *m_name;
    QProgressBar *m_progress;
    QLabel *m_state;
    QPushButton *m_cancel;
    QPushButton *m_open;
    QPushButton *m_openFolder;
};

} // namespace downloads
