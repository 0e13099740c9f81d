#pragma once

#include "pages/saved/RecentPages.h"

#include <QByteArray>
#include <QList>

namespace options {

// The lines of recents.dat for the rows the options page shows, newest first: the file keeps
// the oldest record first, so the rows go in from the last to the first, each as its title
// line followed by its address line, byte for byte as they were read.
QList<QByteArray> RecentsFileLines(const QList<saved::RecentEntry> &rows);

} // namespace options
