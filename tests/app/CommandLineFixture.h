#pragma once

#include <QCoreApplication>
#include <QStringList>

#include "app/startup/CommandLineTail.h"

// The program's command line as a start with one target sees it, for as long as this lives;
// afterwards the program's name alone.
class CommandLine
{
public:
    explicit CommandLine(const QString &target)
    {
        keep(QStringList{QCoreApplication::arguments().constFirst(), target});
    }
    ~CommandLine() { keep(QStringList{QCoreApplication::arguments().constFirst()}); }

private:
    static void keep(const QStringList &arguments)
    {
        QList<QByteArray> bytes;
        QList<const char *> pointers;
        for (const QString &argument : arguments)
            bytes.append(argument.toLocal8Bit());
        for (const QByteArray &each : std::as_const(bytes))
            pointers.append(each.constData());
        KeepCommandLine(int(pointers.size()), pointers.constData());
    }
};
