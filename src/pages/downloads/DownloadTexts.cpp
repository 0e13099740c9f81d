/*
 * Words a transfer's sizes, progress and failures for display. The functions keep no state, and
 * progressText formats each number through sizeText by itself, so the two may carry different
 * units.
 */
#include "DownloadTexts.h"

#include <array>

namespace downloads {

QString sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 字节").arg(bytes);
    static const std::array<const char *, 3> units{"KB", "MB", "GB"};
    double size = double(bytes) / 1024;
    // 1536 bytes stay at 1.5 KB; 1048576 start as 1024.0 KB, pass the loop once and become 1.0 MB.
    // The last unit takes whatever is left, so 2048 GB is shown as such.
    std::size_t unit = 0;
    // 1023.96 KB would read "1024.0 KB": the next unit takes it.
    while (size >= 1023.95 && unit + 1 < units.size()) {
        size /= 1024;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(QString::number(size, 'f', 1), QLatin1String(units.at(unit)));
}

QString progressText(qint64 received, qint64 total)
{
    // Only a negative total counts as unknown; zero is a known size and is printed.
    if (total < 0)
        return QStringLiteral("已下载 %1").arg(sizeText(received));
    return QStringLiteral("已下载 %1 / %2").arg(sizeText(received), sizeText(total));
}

QString failureText(DownloadRequest::Failure failure)
{
    using Failure = DownloadRequest::Failure;
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a new failure is added. Unknown leaves the switch and gets the general sentence at the
    // end.
    switch (failure) {
    case Failure::None:
        return QString();
    case Failure::FileFailed:
        return QStringLiteral("无法写入文件。");
    case Failure::FileAccessDenied:
        return QStringLiteral("没有在这个文件夹中写入文件的权限。");
    case Failure::FileNoSpace:
        return QStringLiteral("磁盘空间不足。");
    case Failure::FileNameTooLong:
        return QStringLiteral("文件名或路径太长。");
    case Failure::FileTooLarge:
        return QStringLiteral("文件太大，这个磁盘存放不下。");
    case Failure::FileBlocked:
        return QStringLiteral("文件被安全检查阻止。");
    case Failure::NetworkFailed:
        return QStringLiteral("网络错误。");
    case Failure::NetworkTimeout:
        return QStringLiteral("网络连接超时。");
    case Failure::NetworkDisconnected:
        return QStringLiteral("网络连接已断开。");
    case Failure::ServerFailed:
        return QStringLiteral("服务器出错。");
    case Failure::ServerIncomplete:
        return QStringLiteral("服务器在文件传完之前断开了连接。");
    case Failure::ServerNoFile:
        return QStringLiteral("服务器上没有这个文件。");
    case Failure::ServerUnauthorized:
        return QStringLiteral("服务器要求验证身份。");
    case Failure::ServerCertificate:
        return QStringLiteral("服务器的安全证书有问题。");
    case Failure::ServerForbidden:
        return QStringLiteral("服务器拒绝了访问。");
    case Failure::ServerUnreachable:
        return QStringLiteral("无法连接到服务器。");
    case Failure::Unknown:
        break;
    }
    return QStringLiteral("下载失败。");
}

} // namespace downloads
