/*
 * Words the messages about store files and picks the way they reach the user. tellOutcome is for a
 * thread that may show a box itself, and tellOutcomeLater hands the same work to the application's
 * thread. Both treat the notice and the write outcome as separate matters, so one change can lead
 * to two messages.
 */
#include "RegistryNotices.h"

#include "Application.h"
#include "MessageBox.h"
#include "RegistryHive.h"
#include "WriteFailure.h"

#include <QApplication>
#include <QDir>
#include <QSet>

#include <cstdio>

namespace platform {

namespace {

// Message boxes need an application with windows.
bool boxesCanShow()
{
    // The cast gives null both without an application and with a plain QCoreApplication, which has
    // no widgets.
    return MessageBoxScript::active() || qobject_cast<QApplication *>(QCoreApplication::instance());
}

void printLine(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void tellWriteFailure(const QString &path)
{
    if (boxesCanShow()) {
        reportWriteFailure(path);
        return;
    }
    // Without a display each file is named once, as the box would be shown once.
    static QSet<QString> told;
    if (!told.contains(path)) {
        told.insert(path);
        printLine(writeFailureText(path));
    }
}

QString problemText(StoreProblem problem)
{
    switch (problem) {
    case StoreProblem::Damaged:
        return QStringLiteral("已损坏");
    case StoreProblem::OverLimit:
        // The size is a whole-number division, so a limit of 8388608 bytes would read as 8 and a
        // fraction of a MB is dropped.
        return QStringLiteral("超出限制（键最多 %1 层、%2 个字符，值最多 %3 个字符，文件最多 %4 MB）")
            .arg(RegistryHive::MaxDepth)
            .arg(RegistryHive::MaxKeyLength)
            .arg(RegistryHive::MaxValueLength)
            .arg(RegistryHive::MaxSize / (1024 * 1024));
    case StoreProblem::Unreadable:
        // Shares the text after the switch, which also serves as the return for a value outside
        // the enumerators.
        break;
    }
    return QStringLiteral("无法读取");
}

} // namespace

QString setAsideText(const QString &path, StoreProblem problem, const QString &keptAs)
{
    // One arg call with three texts fills the places in a single pass; chained calls would take a
    // "%2" inside a path for a place of their own.
    return QStringLiteral("注册表文件“%1”%2，其中的设置不再生效。原文件已保留为“%3”。")
        .arg(QDir::toNativeSeparators(path), problemText(problem), QDir::toNativeSeparators(keptAs));
}

QString keptInPlaceText(const QString &path)
{
    return QStringLiteral("注册表文件“%1”无法读取，其中的设置不再生效。该文件保留在原处，不会被改写。")
        .arg(QDir::toNativeSeparators(path));
}

void tellNotice(const QString &notice)
{
    if (notice.isEmpty())
        return;
    if (!boxesCanShow()) {
        printLine(notice);
        return;
    }
    messageBox(applicationTitle(), notice, MessageIcon::Warning, MessageButtons::Ok);
}

void tellOutcome(const QString &path, WriteOutcome outcome, const QString &notice)
{
    tellNotice(notice);
    if (outcome == WriteOutcome::Failed)
        tellWriteFailure(path);
    else if (outcome == WriteOutcome::Written)
        reportWriteSuccess(path);
}

void tellOutcomeLater(const QString &path, WriteOutcome outcome, const QString &notice)
{
    // The writer's thread comes here with the store's mutex held, so the telling is queued, not
    // run. The lambda holds copies, as the caller's arguments are gone by the time it runs.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            application, [path, outcome, notice] { tellOutcome(path, outcome, notice); }, Qt::QueuedConnection);
        return;
    }
    if (!notice.isEmpty())
        printLine(notice);
    if (outcome == WriteOutcome::Failed)
        printLine(writeFailureText(path));
}

} // namespace platform
