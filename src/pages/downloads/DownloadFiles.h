#pragma once

#include <QString>

// Where a finished download's file goes in the end.
namespace downloads {

struct Placement
{
    // Where the file is now; empty when it could not be moved.
    QString path;
    // Why it could not, as a sentence; the file stays under its temporary name then.
    QString error;
};

// Renames the whole file at `temporaryPath` to `finalPath`. A file already there is replaced
// only when `replace` says the user agreed to it; otherwise the new file takes the first free
// "name (2).ext", … beside it, and no existing file is ever written over.
Placement placeFinishedFile(const QString &temporaryPath, const QString &finalPath, bool replace);

} // namespace downloads
