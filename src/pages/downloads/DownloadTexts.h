#pragma once

#include "pages/browser/DownloadRequest.h"

#include <QString>

// What the downloads list and the status bar say about a transfer.
namespace downloads {

// A size in bytes, kilobytes, megabytes or gigabytes (of 1024): "512 字节", "1.5 KB", "3.4 MB".
QString sizeText(qint64 bytes);

// "已下载 1.2 MB / 3.4 MB", or "已下载 1.2 MB" while the whole size is not known.
QString progressText(qint64 received, qint64 total);

// Why a transfer failed, as a sentence.
QString failureText(DownloadRequest::Failure failure);

} // namespace downloads
