#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

// A file with exactly these bytes, its folder made first when missing.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The same, with a modification time of its own an hour and more in the past, as a file written
// by another program at another moment has: code that tells versions of a file apart by such
// marks sees each file written here as a new version.
inline void writeFileStamped(const QString &path, const QByteArray &bytes)
{
    static int written = 0;
    writeFile(path, bytes);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 - ++written),
                             QFileDevice::FileModificationTime));
}

// What a test may ask readFile for in place of a file that cannot be read, as when there is
// none, so that a comparison tells an empty file from no file.
inline const QByteArray NoFile = QByteArrayLiteral("<no file>");

// The file's bytes; `unreadable` (nothing unless asked) when it cannot be read.
inline QByteArray readFile(const QString &path, const QByteArray &unreadable = QByteArray())
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : unreadable;
}
