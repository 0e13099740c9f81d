#include "SourceText.h"

#include <QPointer>

#include "pages/browser/QtWebBrowser.h"

namespace help {

namespace {

// The engine's source view shows each line of the source in a cell of its own, beside cells
// for the line numbers and controls of the view itself.
const QString SourceLinesScript = QStringLiteral(
    "(function () {"
    "  var cells = document.querySelectorAll('td.line-content');"
    "  var lines = [];"
    "  for (var i = 0; i < cells.length; ++i) lines.push(cells[i].textContent);"
    "  return lines.join('\\n');"
    "})()");

} // namespace

QString sourceAddress(const QString &address)
{
    return QStringLiteral("view-source:") + address;
}

void querySourceText(WebBrowser &browser, std::function<void(const QString &)> answer)
{
    auto *engine = qobject_cast<QtWebBrowser *>(&browser);
    if (!engine || !browser.Document()) {
        answer(QString());
        return;
    }
    engine->page()->runJavaScript(SourceLinesScript,
                                  [alive = QPointer<WebBrowser>(&browser), answer = std::move(answer)](const QVariant &text) {
                                      if (alive)
                                          answer(text.toString());
                                  });
}

} // namespace help
