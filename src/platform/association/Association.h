#pragma once

#include "HandledClass.h"

#include <QString>

namespace platform {
class RegistryStore;
}

// Pomelo as the handler of web files, Internet shortcuts and the http, https and ftp schemes:
// in the classes root of the registry store, and on the desktop ("pomelo.desktop" and the
// defaults of mimeapps.list). The checks read the registry store only.
namespace association {

// Where the registration is written.
struct Places
{
    platform::RegistryStore &classesRoot;
    QString programPath;        // the full path written into the command lines
    QString applicationsFolder; // where pomelo.desktop goes
    QString iconsFolder;        // the user's part of the desktop's icon theme, for Pomelo's icon
    QString mimeAppsList;       // the desktop's list of default applications
};

// The user's places: the store's classes root, the program file given, and the user's
// applications folder, icon theme folder and mimeapps.list.
Places currentPlaces(platform::RegistryStore &classesRoot, const QString &programPath);

// What became of a registration or a restore. The registry store tells the user itself of a
// file it could not write; a desktop file that could not be written is the caller's to tell.
struct Outcome
{
    bool storeWritten = true;   // every value and deletion of the store went through
    QString desktopUnwritten;   // the desktop file that could not be written; empty when none
};

// Pomelo's default verb, its menu text and command line on the class's keys, the extension
// keys pointing at the class key, the class's shell extension or DDE key deleted; then
// pomelo.desktop and Pomelo's icon written and pomelo.desktop made the desktop's default for
// the class's types. A step that cannot be written is skipped and the next still runs; an icon
// that cannot be written only leaves the desktop's own picture in its place.
Outcome RegisterAssociation(HandledClass handledClass);
Outcome RegisterAssociation(HandledClass handledClass, const Places &places);

// The class back to its "open" verb: the extension keys rewritten, the default verb "open".
// Pomelo's verb stays behind and nothing deleted comes back. On the desktop pomelo.desktop is
// taken out of the class's defaults; the entry itself stays.
Outcome RestoreAssociation(HandledClass handledClass);
Outcome RestoreAssociation(HandledClass handledClass, const Places &places);

// The class's default verb is Pomelo's, for every extension key of it. A key that cannot be
// opened does not count against Pomelo; one that is missing is created, empty. The command
// line is not compared, so a registration of a moved program still counts.
bool IsAssociated(HandledClass handledClass);
bool IsAssociated(HandledClass handledClass, platform::RegistryStore &classesRoot);

// All five classes in their order.
Outcome RegisterDefaultBrowser();
Outcome RegisterDefaultBrowser(const Places &places);
// The registration written again for the program as it is now (a moved or upgraded program
// stays registered), the store's side and pomelo.desktop, but the desktop's defaults left as
// the user last chose them: a default taken from Pomelo on the desktop stays taken.
Outcome RefreshDefaultBrowser(const Places &places);
Outcome RestoreDefaultBrowser(const Places &places);
// Takes pomelo.desktop and Pomelo's icon away, so that no desktop offers a program that is
// gone; what is not there is no error. False when the entry is there and stays.
bool RemoveDesktopEntry(const Places &places);
// Every class associated; the checks stop at the first that is not.
bool IsDefaultBrowser();
bool IsDefaultBrowser(platform::RegistryStore &classesRoot);

// What the user is told when the desktop side could not be written.
QString desktopUnwrittenText(const QString &path);

} // namespace association
