#pragma once

#include <QDialog>

class QVBoxLayout;

namespace downloads {

class DownloadTransfer;

// The downloads window: every transfer of the run, the newest first. It is shown over the main
// window without holding it up, and closing it only hides it.
class TfrmDownloads : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDownloads(QWidget *parent = nullptr);

    // Lists the transfer on top and shows the window, leaving the keyboard where it is.
    void addTransfer(DownloadTransfer &transfer);

private:
    QVBoxLayout *m_rows;
};

} // namespace downloads
