#pragma once

#include <QWebEngineUrlSchemeHandler>

namespace browser {

class OfflineRequestFilter;

// Serves the program's own scheme: the offline page, and its link to go online.
//
// The offline page shows while the program works offline; once online, it leads straight
// to the address it stands for, so a reload or a page reopened later finds the address. Its
// link switches the program online (the stored state and the request filter at once, so the
// address it then opens gets through) and opens the address; only the offline page itself
// may follow that link, never another page.
class OfflinePageHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    explicit OfflinePageHandler(OfflineRequestFilter &filter, QObject *parent = nullptr);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    OfflineRequestFilter &m_filter;
};

} // namespace browser
