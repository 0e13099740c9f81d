#include "SingleInstance.h"

#include "platform/Codepage.h"
#include "platform/HandOffClient.h"

namespace {

QString lockRefusal(const QString &problem)
{
    return QStringLiteral("Pomelo 无法确定是否已有一份正在运行，所以没有启动。\n\n%1").arg(problem);
}

QString tooLongRefusal(const QString &text)
{
    return QStringLiteral("要打开的目标太长，无法交给正在运行的 Pomelo：它有 %1 字节，最多只能有 %2 字节。")
        .arg(platform::cp936Length(text))
        .arg(platform::handoff::MaxMessageBytes - 1);
}

} // namespace

InstanceCheck IsAnotherInstanceRunning(std::optional<platform::InstanceLock> &lock,
                                       const std::function<QString()> &handOffText, const QString &name)
{
    lock.emplace(name);
    switch (lock->state()) {
    case platform::InstanceLock::State::Acquired:
        return {InstanceCheck::FirstCopy, QString()};
    case platform::InstanceLock::State::Unavailable:
        return {InstanceCheck::Refused, lockRefusal(lock->problem())};
    case platform::InstanceLock::State::HeldElsewhere:
        break;
    }
    const QString text = handOffText();
    if (platform::sendHandOff(name, text) == platform::HandOffResult::TooLong)
        return {InstanceCheck::Refused, tooLongRefusal(text)};
    return {InstanceCheck::AnotherCopy, QString()};
}
