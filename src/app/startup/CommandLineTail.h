#pragma once

#include <QString>
#include <QStringList>

// The text a command-line target is taken from. The raw command line is the argument vector
// joined back with single blanks; the tail is what follows the program's full path in it, after
// the first blank. When the program was started through a relative path or a PATH lookup, its
// name as given (the first argument) stands in for the full path. No quotes are removed and
// nothing is trimmed; without arguments besides the program the tail is empty.
QString CommandLineTail(const QStringList &arguments, const QString &programPath);

// The same for the running process; needs the application object.
QString CommandLineTail();
