/*
 * Turns each download request of the engine into a DownloadTransfer, which then reports to the
 * list window and the status bar. handleRequest asks for the path, picks a free temporary name,
 * makes the transfer and connects it. Transfers are direct children of this object, and that child
 * list is the only register of them: mayClose and writtenBySomeone both search it, so a transfer
 * given another parent would be missed by both.
 */
#include "Downloads.h"

#include "DownloadNames.h"
#include "DownloadTransfer.h"
#include "SaveDialog.h"
#include "TfrmDownloads.h"
#include "core/texts/SharedTexts.h"
#include "pages/browser/EngineServices.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <algorithm>

namespace downloads {

Downloads::Downloads(EngineServices &engine, QWidget &window, QObject *parent)
    : QObject(parent), m_engine(engine), m_window(window), m_list(std::make_unique<TfrmDownloads>(&window))
{
    m_engine.setDownloadHandler([this](std::unique_ptr<DownloadRequest> request) { handleRequest(std::move(request)); });
}

Downloads::~Downloads()
{
    // The handler holds a bare `this`, so it is taken back before anything here is destroyed.
    m_engine.setDownloadHandler({});
    // The rows go before the transfers they show.
    m_list.reset();
}

TfrmDownloads *Downloads::downloadsWindow() const
{
    return m_list.get();
}

void Downloads::handleRequest(std::unique_ptr<DownloadRequest> request)
{
    // Empty only until the first request; later ones start from the folder chosen last. The folder
    // is created because the system may name one that does not exist yet.
    if (m_folder.isEmpty()) {
        m_folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        QDir().mkpath(m_folder);
    }
    const QString proposed = QDir(m_folder).filePath(cleanFileName(request->suggestedFileName()));
    // The dialog runs the event loop: the window may go meanwhile.
    const QPointer<Downloads> alive(this);
    const QString chosen = askSavePath(&m_window, proposed);
    // `alive` is tested first, since no member may be touched once this object is gone. The
    // request is a local and can still be cancelled then.
    if (!alive || chosen.isEmpty()) {
        request->cancel();
        return;
    }
    const QFileInfo target(chosen);
    m_folder = target.absolutePath();
    const QDir folder(m_folder);
    const QString temporary = uniqueFileName(temporaryFileName(target.fileName()), [&](const QString &name) {
        return writtenBySomeone(folder.filePath(name));
    });
    // The dialog asked before it let an existing file be chosen.
    auto *transfer = new DownloadTransfer(std::move(request), target.absoluteFilePath(), temporary, target.exists(), this);
    // A file named "R&D.zip" is reported with "R&&D.zip", so that a display reading "&" as a
    // shortcut mark still shows one.
    const auto report = [this, transfer] {
        emit statusTextChanged(transfer->statusText().replace(QLatin1Char('&'), QLatin1String("&&")));
    };
    connect(transfer, &DownloadTransfer::changed, this, report);
    m_list->addTransfer(*transfer);
    // The signal was connected after the transfer was constructed, so its first state is reported
    // by hand.
    report();
}

bool Downloads::mayClose()
{
    // Ended transfers stay children too, hence the test of the outcome. Nothing is cancelled here:
    // a Yes only permits closing, and the destructors do the rest.
    const auto transfers = findChildren<DownloadTransfer *>(Qt::FindDirectChildrenOnly);
    const auto running = std::count_if(transfers.cbegin(), transfers.cend(), [](const DownloadTransfer *transfer) {
        return transfer->outcome() == DownloadTransfer::Outcome::Running;
    });
    if (running == 0)
        return true;
    return platform::messageBox(texts::ApplicationTitle,
                                QStringLiteral("有 %1 个下载正在进行。确实要退出并取消这些下载吗？").arg(running),
                                platform::MessageIcon::Question, platform::MessageButtons::YesNo, &m_window)
           == platform::MessageAnswer::Yes;
}

bool Downloads::writtenBySomeone(const QString &path) const
{
    if (QFileInfo::exists(path))
        return true;
    // A running transfer may have claimed a name that is not on the disk yet, so the disk alone
    // cannot tell that it is free.
    const auto transfers = findChildren<DownloadTransfer *>(Qt::FindDirectChildrenOnly);
    return std::any_of(transfers.cbegin(), transfers.cend(), [&path](const DownloadTransfer *transfer) {
        return transfer->outcome() == DownloadTransfer::Outcome::Running && transfer->temporaryPath() == path;
    });
}

} // namespace downloads
