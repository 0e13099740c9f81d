#pragma once

#include <QString>

#include <functional>

class WebBrowser;

namespace help {

// The address under which the control shows the source of `address` as the server sent it:
// a parsed document would show a number wrapped in markup as the bare number.
QString sourceAddress(const QString &address);

// The source text the control shows, its lines joined by line feeds, handed to `answer` once
// the engine gives it; empty when the control shows no source. `answer` is not called once
// the control is gone.
void querySourceText(WebBrowser &browser, std::function<void(const QString &)> answer);

} // namespace help
