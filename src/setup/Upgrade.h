#pragma once

#include <QString>

#include <functional>

namespace setup {

// The name of the one-instance lock every running copy of Pomelo holds.
inline constexpr char PomeloLockName[] = "Pomelo.OneInstance.CriticalSection";

// A program file's name on this platform: the stem with the platform's executable suffix.
QString programFile(const QString &stem);

// The warning shown while a copy of Pomelo runs; it has no way to cancel.
void showRunningWarning();

// Puts the new program file "upgrade" of the folder in place of "Pomelo". Nothing happens
// without an "upgrade" file. While pomeloRuns() says a copy runs, warnRunning() is called and
// the probe repeated. Failures to delete or rename are ignored: when the old file cannot be
// deleted both files stay as they were.
void upgrade(const QString &folder, const std::function<bool()> &pomeloRuns,
             const std::function<void()> &warnRunning);

} // namespace setup
