#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace setup {

// The name of the one-instance lock every running copy of Pomelo holds.
inline constexpr char PomeloLockName[] = "Pomelo.OneInstance.CriticalSection";

// A program file's name on this platform: the stem with the platform's executable suffix.
QString programFile(const QString &stem);

// What probing Pomelo's one-instance lock found.
struct PomeloProbe
{
    enum State { NotRunning, Running, Unknown };
    State state = NotRunning;
    QString problem; // Unknown: why the lock could not be tried
};

// Probes the lock in the place Pomelo takes it, without keeping it.
PomeloProbe probePomelo();

// The warning shown while a copy of Pomelo runs; it has no way to cancel. False when no box
// could be shown: the warning went to standard error instead, and nobody can answer it.
bool showRunningWarning();

// Puts the new program file "upgrade" of the folder in place of "Pomelo". Nothing happens
// without an "upgrade" file. While probe() says a copy runs, warnRunning() is called and the
// probe repeated. Returns nothing when the new file is in place or there was none; otherwise
// the text telling the user why not: the probe could not tell, the warning could not be shown,
// or the old file could not be deleted or the new one not renamed (when the old file cannot be
// deleted both files stay as they were).
std::optional<QString> upgrade(const QString &folder, const std::function<PomeloProbe()> &probe,
                               const std::function<bool()> &warnRunning);

} // namespace setup
