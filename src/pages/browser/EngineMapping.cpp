#include "EngineMapping.h"

#include <algorithm>

ProgressReport loadingProgress(int percent)
{
    if (percent <= 0)
        return {1, 0};
    return {std::min(percent, 100), 100};
}

ProgressReport idleProgress()
{
    return {0, 100};
}

int secureLockLevel(const QUrl &url, bool certificateError)
{
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return 0;
    return certificateError ? 1 : 6;
}

ContentSettings contentSettingsFor(WebBrowser::DownloadOptions options)
{
    return {
        options.testFlag(WebBrowser::DLCTL_DLIMAGES),
        !options.testFlag(WebBrowser::DLCTL_NO_SCRIPTS),
        !options.testFlag(WebBrowser::DLCTL_NO_JAVA)
            && !options.testFlag(WebBrowser::DLCTL_NO_RUNACTIVEXCTLS),
        !options.testFlag(WebBrowser::DLCTL_BGSOUNDS),
        options.testFlag(WebBrowser::DLCTL_VIDEOS),
    };
}

bool recordsHistory(const QUrl &url)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("ftp"), QStringLiteral("file")};
    return url.isValid() && schemes.contains(url.scheme().toLower());
}

QString addressText(const QUrl &url)
{
    return url.toString(QUrl::FullyEncoded);
}
