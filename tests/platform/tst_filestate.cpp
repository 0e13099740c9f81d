/*
 * Checks how a change to a file is noticed from its state alone, and how reading a file with a
 * size limit treats whatever stands at the path. The first test takes a state, lets one event
 * happen to the file and takes the state again. The second sets up an entry, reads it and compares
 * bytes, flags and state with the row. Every row works in a temporary folder of its own.
 */
#include "platform/FileBytes.h"
#include "platform/PathState.h"

#include "tests/support/TestFiles.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>

using platform::FileBytes;
using platform::PathState;
using platform::pathState;
using platform::readFileBytes;

// Test table columns are stored as QVariant, so their types have to be known to the meta type
// system.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

// What another program does to the file after it was seen.
enum class Event { Nothing, RewrittenInPlace, ReplacedAlike, Grown, Removed };
// What stands at the path that is read.
enum class Entry { File, Missing, Directory, Pipe, BelowAFile };

} // namespace

// The macro specializes a template of the global namespace, so it has to stand outside the unnamed
// one.
Q_DECLARE_METATYPE(Event)
Q_DECLARE_METATYPE(Entry)

class TestFileState : public QObject
{
    Q_OBJECT

private slots:
    void tellsVersionsApart_data();
    void tellsVersionsApart();
    void readsWithinTheLimit_data();
    void readsWithinTheLimit();
};

void TestFileState::tellsVersionsApart_data()
{
    QTest::addColumn<Event>("event");
    QTest::addColumn<bool>("same");
    QTest::addColumn<bool>("noFile");

    QTest::newRow("untouched") << Event::Nothing << true << false;
    QTest::newRow("rewritten in place, same size") << Event::RewrittenInPlace << false << false;
    QTest::newRow("replaced by renaming, same bytes and time") << Event::ReplacedAlike << false << false;
    QTest::newRow("grown") << Event::Grown << false << false;
    QTest::newRow("removed") << Event::Removed << false << true;
}

// One version of a file is told from another without reading it, also when the new one holds
// the same bytes with the same modification time.
void TestFileState::tellsVersionsApart()
{
    QFETCH(Event, event);
    QFETCH(bool, same);
    QFETCH(bool, noFile);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.reg"));
    // An hour back and set by hand, so the same time can be given to a second file later and
    // differs from the time of an ordinary write during the test.
    const QDateTime written = QDateTime::currentDateTime().addSecs(-3600);
    writeFile(path, "version 1");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    const PathState before = pathState(path);
    // The state before has to be that of an existing file, or comparing with it later would prove
    // nothing.
    QCOMPARE(before.error, 0);

    switch (event) {
    case Event::Nothing:
        break;
    case Event::RewrittenInPlace:
        // Opening for reading and writing does not truncate, and nine bytes replace nine. Path and
        // size stay the same, leaving the modification time, one second later, to show the change.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write("version 2"), 9);
        QVERIFY(file.setFileTime(written.addSecs(1), QFileDevice::FileModificationTime));
        file.close();
        break;
    // Size, bytes and modification time all match the old file. Comparing only size and
    // modification time would miss this change; the state must also hold something that tells one
    // file from another.
    case Event::ReplacedAlike: {
        const QString aside = path + QStringLiteral(".new");
        writeFile(aside, "version 1");
        QFile replacement(aside);
        QVERIFY(replacement.open(QIODevice::ReadWrite));
        QVERIFY(replacement.setFileTime(written, QFileDevice::FileModificationTime));
        replacement.close();
        // The system call replaces an existing target, which QFile::rename refuses to do.
        QCOMPARE(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()), 0);
        break;
    }
    case Event::Grown:
        // One byte more takes the size from 9 to 10.
        QVERIFY(file.open(QIODevice::Append));
        QCOMPARE(file.write("!"), 1);
        file.close();
        break;
    case Event::Removed:
        QVERIFY(QFile::remove(path));
        break;
    }
    const PathState after = pathState(path);
    QCOMPARE(after == before, same);
    QCOMPARE(after.noFile(), noFile);
}

void TestFileState::readsWithinTheLimit_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<std::optional<QByteArray>>("bytes");
    QTest::addColumn<bool>("overLimit");
    QTest::addColumn<bool>("noFile");

    // The limit is 8 bytes.
    QTest::newRow("within the limit") << Entry::File << QByteArray("1234") << std::optional<QByteArray>("1234") << false << false;
    QTest::newRow("at the limit") << Entry::File << QByteArray("12345678") << std::optional<QByteArray>("12345678")
                                  << false << false;
    // Nine bytes against a limit of eight give no bytes at all, not the first eight, and the flag
    // tells this apart from a file that could not be read.
    QTest::newRow("past the limit") << Entry::File << QByteArray("123456789") << std::optional<QByteArray>() << true
                                    << false;
    // An empty file gives a value with no bytes in it, which is not the same as no value.
    QTest::newRow("empty") << Entry::File << QByteArray() << std::optional<QByteArray>(QByteArray()) << false << false;
    QTest::newRow("missing") << Entry::Missing << QByteArray() << std::optional<QByteArray>() << false << true;
    // A path that leads through a regular file counts as having no file, just like a missing one.
    QTest::newRow("below a file") << Entry::BelowAFile << QByteArray() << std::optional<QByteArray>() << false << true;
    // A directory or a pipe does exist, so "noFile" stays false although there are no bytes.
    QTest::newRow("directory") << Entry::Directory << QByteArray() << std::optional<QByteArray>() << false << false;
    QTest::newRow("pipe") << Entry::Pipe << QByteArray() << std::optional<QByteArray>() << false << false;
}

// Only a regular file within the limit gives bytes; a pipe does not hang the reader; the state
// read with the bytes is the one of the file they came from.
void TestFileState::readsWithinTheLimit()
{
    QFETCH(Entry, entry);
    QFETCH(QByteArray, content);
    QFETCH(std::optional<QByteArray>, bytes);
    QFETCH(bool, overLimit);
    QFETCH(bool, noFile);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("store.reg"));
    switch (entry) {
    case Entry::File:
        writeFile(path, content);
        break;
    case Entry::Missing:
        break;
    case Entry::BelowAFile:
        // The regular file takes the place of a directory in the longer path that is then read.
        writeFile(path, "a file");
        path += QStringLiteral("/store.reg");
        break;
    case Entry::Directory:
        QVERIFY(QDir().mkpath(path));
        break;
    case Entry::Pipe:
        // Nobody opens the other end for writing, so a plain blocking open for reading would wait
        // here forever.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    }

    // The same 8 the rows are built around; changing one means changing the other.
    const FileBytes file = readFileBytes(path, 8);
    QCOMPARE(file.bytes, bytes);
    QCOMPARE(file.overLimit, overLimit);
    QCOMPARE(file.state.noFile(), noFile);
    QVERIFY(!file.later);
    // Holds for every row, also where nothing was read. Nothing else touches the path in between,
    // so a difference would come from the reading itself or from a state taken of something else.
    QVERIFY(file.state == pathState(path));
}

QTEST_GUILESS_MAIN(TestFileState)
#include "tst_filestate.moc"
