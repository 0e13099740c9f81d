#include "platform/RegistryCache.h"

#include "tests/support/TestFiles.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

using platform::CachedHive;
using platform::HiveCache;
using platform::pathState;
using platform::RegistryHive;

namespace {

const QString kRoot = QStringLiteral("HKEY_CURRENT_USER");

RegistryHive hiveWith(const QString &data)
{
    RegistryHive hive(kRoot);
    hive.setValue(QStringLiteral("S"), QStringLiteral("a"), data);
    return hive;
}

QString valueIn(const CachedHive *cached)
{
    const RegistryHive::Value *value = cached ? cached->hive.value(QStringLiteral("S"), QStringLiteral("a")) : nullptr;
    return value ? value->data : QStringLiteral("<none>");
}

} // namespace

class TestRegistryCache : public QObject
{
    Q_OBJECT

private slots:
    void servesWhatItKeptWhileTheFileStands_data();
    void servesWhatItKeptWhileTheFileStands();
    void countsTheChangesOfEachFile();
};

void TestRegistryCache::servesWhatItKeptWhileTheFileStands_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("served");
    QTest::newRow("file untouched") << "none" << "kept";
    QTest::newRow("file rewritten") << "rewritten" << "<none>";
    QTest::newRow("file removed") << "removed" << "<none>";
    QTest::newRow("another file's state") << "other" << "<none>";
}

// A read is answered with the hive kept, not with what the file holds, for as long as the file
// is the one it was kept for; afterwards the hive kept is still found, but not served.
void TestRegistryCache::servesWhatItKeptWhileTheFileStands()
{
    QFETCH(QString, event);
    QFETCH(QString, served);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("HKEY_CURRENT_USER.reg"));
    const QString other = dir.filePath(QStringLiteral("HKEY_CLASSES_ROOT.reg"));
    writeFile(path, "what the file holds");
    writeFile(other, "what the file holds");
    HiveCache cache;
    cache.keep(path, {pathState(path), hiveWith(QStringLiteral("kept"))});

    if (event == QLatin1String("rewritten")) {
        writeFile(path, "what the file holds now");
    } else if (event == QLatin1String("removed")) {
        QVERIFY(QFile::remove(path));
    }
    const platform::PathState now = pathState(event == QLatin1String("other") ? other : path);
    QCOMPARE(valueIn(cache.current(path, now)), served);
    QCOMPARE(valueIn(cache.find(path)), QStringLiteral("kept"));
    QCOMPARE(cache.find(other), nullptr);
    QCOMPARE(cache.current(other, pathState(other)), nullptr);
}

// Every version kept and every change made counts, for its own file only; looking counts
// nothing.
void TestRegistryCache::countsTheChangesOfEachFile()
{
    const QString user = QStringLiteral("/store/HKEY_CURRENT_USER.reg");
    const QString classes = QStringLiteral("/store/HKEY_CLASSES_ROOT.reg");
    HiveCache cache;
    QCOMPARE(cache.changesSeen(user), 0u);
    cache.keep(user, {{.error = ENOENT}, hiveWith(QStringLiteral("1"))});
    cache.countChange(user);
    cache.keep(user, {{.error = ENOENT}, hiveWith(QStringLiteral("2"))});
    cache.find(user);
    cache.current(user, {.error = ENOENT});
    QCOMPARE(cache.changesSeen(user), 3u);
    QCOMPARE(valueIn(cache.find(user)), QStringLiteral("2"));
    QCOMPARE(cache.changesSeen(classes), 0u);
    cache.countChange(classes);
    QCOMPARE(cache.changesSeen(classes), 1u);
    QCOMPARE(cache.find(classes), nullptr);
    QCOMPARE(cache.changesSeen(user), 3u);
}

QTEST_GUILESS_MAIN(TestRegistryCache)
#include "tst_registrycache.moc"
