#include "CommandLineTail.h"

#include <QCoreApplication>

QString CommandLineTail(const QStringList &arguments, const QString &programPath)
{
    if (arguments.size() < 2)
        return {};
    const QString raw = arguments.join(u' ');
    const qsizetype programEnd = arguments.first().size();

    // The full path counts only where it lies within the program's own argument: a target
    // may well contain the program's path too (a file next to it) when the program was
    // started by a shorter name.
    qsizetype start = programEnd;
    const qsizetype found = programPath.isEmpty() ? -1 : raw.indexOf(programPath);
    if (found >= 0 && found + programPath.size() <= programEnd)
        start = found + programPath.size();

    const QString rest = raw.mid(start);
    const qsizetype blank = rest.indexOf(u' ');
    return blank < 0 ? rest : rest.mid(blank + 1);
}

namespace {

QStringList &keptArguments()
{
    static QStringList arguments;
    return arguments;
}

} // namespace

void KeepCommandLine(int argc, const char *const *argv)
{
    QStringList &kept = keptArguments();
    kept.clear();
    for (int i = 0; i < argc; ++i)
        kept.append(QString::fromLocal8Bit(argv[i]));
}

QStringList CommandLineArguments()
{
    return keptArguments().isEmpty() ? QCoreApplication::arguments() : keptArguments();
}

QString CommandLineTail()
{
    return CommandLineTail(CommandLineArguments(), QCoreApplication::applicationFilePath());
}
