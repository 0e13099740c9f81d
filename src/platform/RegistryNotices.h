#pragma once

#include <QString>

namespace platform {

// What the user hears of the registry store's files: a file set aside or left alone, a change
// that could not be written. In a message box where one can be shown (setup's uninstall runs
// without windows), on standard error otherwise.

enum class StoreProblem { Damaged, OverLimit, Unreadable };
enum class WriteOutcome { Unchanged, Written, Failed };

// The notice for a store file that could not be used and was moved aside to `keptAs`.
QString setAsideText(const QString &path, StoreProblem problem, const QString &keptAs);
// The notice for one that could be neither used nor moved, and is left where it is.
QString keptInPlaceText(const QString &path);

// Tells the notice; an empty one is nothing to tell.
void tellNotice(const QString &notice);
// Tells the notice and what became of a change of the file: a failure once for the file
// until a write to it succeeds again.
void tellOutcome(const QString &path, WriteOutcome outcome, const QString &notice);
// The same for a change nobody waits for, told on the application's thread once its event
// loop comes round; past the end of the application, on standard error at once.
void tellOutcomeLater(const QString &path, WriteOutcome outcome, const QString &notice);

} // namespace platform
