#pragma once

#include "platform/InstanceLock.h"

#include <QString>

#include <functional>
#include <optional>

// The name under which the first copy holds its lock and listens for hand-offs.
inline const QString OneInstanceName = QStringLiteral("Pomelo.OneInstance.CriticalSection");

// The exit code of a start that was refused and told the user why.
inline constexpr int RefusedStartExitCode = 1;

// What the one-instance check decided.
struct InstanceCheck
{
    enum Outcome {
        FirstCopy,   // go on starting
        AnotherCopy, // another copy runs and has had the text: end at once with exit code 0
        Refused,     // tell the user `refusal` and end with RefusedStartExitCode
    };
    Outcome outcome = FirstCopy;
    QString refusal;
};

// Takes the one-instance lock into `lock`; the caller keeps it for the whole life of the
// process. When another copy holds it, hands that copy the text (also when empty) and says
// AnotherCopy; when the first copy has no main window yet, nothing is sent and nothing shown.
// The text is asked for only then, so that a first copy pays nothing for what a second copy
// needs. Refused when the lock cannot be tried at all (its folder is not the user's private
// one, the file cannot be opened): nothing is handed over through a place another account may
// control. Refused as well when the text is too long to hand over; nothing is sent then.
InstanceCheck IsAnotherInstanceRunning(std::optional<platform::InstanceLock> &lock,
                                       const std::function<QString()> &handOffText,
                                       const QString &name = OneInstanceName);

inline InstanceCheck IsAnotherInstanceRunning(std::optional<platform::InstanceLock> &lock,
                                              const QString &handOffText,
                                              const QString &name = OneInstanceName)
{
    return IsAnotherInstanceRunning(lock, [&] { return handOffText; }, name);
}
