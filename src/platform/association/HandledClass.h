#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What Pomelo can be made the handler of, in the fixed order every operation goes through.
namespace association {

enum class HandledClass { WebFiles, InternetShortcuts, Http, Https, Ftp };

// Where one class lives: in the classes root of the registry store, and on the desktop.
struct HandledClassLayout
{
    HandledClass handledClass;
    QStringList extensionKeys;  // in the order written; none for the URL schemes
    QStringList checkedKeys;    // the extension keys in the order checked
    QString contentType;        // the extension keys' "Content Type", when they have one
    QString classKey;
    QString deletedOnRegister;  // the key removed so that the default verb's command is used
    QStringList desktopTypes;   // the MIME types and scheme handlers in mimeapps.list
};

// The five classes in their order.
const QList<HandledClassLayout> &handledClasses();
const HandledClassLayout &layoutOf(HandledClass handledClass);

} // namespace association
