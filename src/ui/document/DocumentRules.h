#pragma once

#include <QString>
#include <QStringList>

#include "pages/browser/WebBrowser.h"

// Plain decisions of the document commands, kept apart from windows and the engine.
namespace document {

// The charset an encoding command (tag 1 to 15) asks for; empty for any other tag.
QString charsetForTag(int tag);

// The "协议" and "类型" lines of the properties dialog.
QString protocolName(const QString &address);
QString documentTypeName(const QString &mimeType);

// The save dialog's filters, in the order of WebBrowser::SaveFormat.
QStringList saveFilters();
WebBrowser::SaveFormat saveFormatOf(const QString &filter);
// The path the document is written to: the chosen one, with the format's extension added when
// it has none of its own.
QString savePath(const QString &chosenPath, WebBrowser::SaveFormat format);
// A file name offered for a document: its title with every character that would leave the
// folder or that other systems refuse in a name replaced, "网页" for a blank title.
QString suggestedFileName(const QString &title);

} // namespace document
