#pragma once

#include <QObject>

#include <memory>

#include "core/parts/FeaturePart.h"

class DownloadRequest;
class EngineServices;
class QWidget;

namespace downloads {

class TfrmDownloads;

// The downloads of one main window. Every file the engine is asked to download is proposed
// under its cleaned name in the folder chosen last (the user's download folder at first); the
// transfers are listed in the downloads window and the latest news of one goes to the status
// bar.
class Downloads : public QObject, public FeaturePart
{
    Q_OBJECT
public:
    // Takes the engine's downloads until it is destroyed; `window` is the save dialog's parent
    // and the downloads window's, and outlives this object.
    Downloads(EngineServices &engine, QWidget &window, QObject *parent = nullptr);
    // Transfers still running are cancelled.
    ~Downloads() override;

    TfrmDownloads *downloadsWindow() const;

    // With transfers running, asks whether to close and cancel them.
    bool mayClose() override;

signals:
    // For the status bar, with every "&" doubled.
    void statusTextChanged(const QString &text);

private:
    void handleRequest(std::unique_ptr<DownloadRequest> request);
    bool writtenBySomeone(const QString &path) const;

    EngineServices &m_engine;
    QWidget &m_window;
    QString m_folder;
    // A child window of `window`, which outlives this object: so the list goes here, always
    // before the transfers (children of this object) whose rows it shows.
    std::unique_ptr<TfrmDownloads> m_list;
};

} // namespace downloads
