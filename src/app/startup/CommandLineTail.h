#pragma once

#include <QString>
#include <QStringList>

// The text a command-line target is taken from. The raw command line is the argument vector
// joined back with single blanks; the tail is what follows the program's full path in it, after
// the first blank. When the program was started through a relative path or a PATH lookup, its
// name as given (the first argument) stands in for the full path. No quotes are removed and
// nothing is trimmed; without arguments besides the program the tail is empty.
QString CommandLineTail(const QStringList &arguments, const QString &programPath);

// Keeps the arguments as the program was given them, before the application object takes out
// the options it knows (-reverse, -style x, …), so that the first copy and a second one, which
// makes do with a plain application object, take the same tail from the same command line.
void KeepCommandLine(int argc, const char *const *argv);
// The kept arguments; without them, the application object's.
QStringList CommandLineArguments();

// The tail of the kept command line; needs the application object for the program's path.
QString CommandLineTail();
