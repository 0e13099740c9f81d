#include "platform/history/UrlHistoryStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestHistoryStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void visitIsRecorded_data();
    void visitIsRecorded();
    void repeatVisitUpdatesTheRow_data();
    void repeatVisitUpdatesTheRow();
    void retitlingKeepsTheVisitTime();
    void enumeratesATimeRangeNewestFirst();
    void deleteAndClear();
    void clearedHistoryLeavesNoTrace_data();
    void clearedHistoryLeavesNoTrace();
    void storesOnOneFileShareIt();
    void expiredEntriesGoWhenOpened();
    void unusableFileGivesAnInertStore();

private:
    QString path() const { return m_dir->filePath(QStringLiteral("data/history.sqlite")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    const QDateTime m_now = QDateTime::currentDateTime();
};

void TestHistoryStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestHistoryStore::visitIsRecorded_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "http://example.com/" << "Example";
    QTest::newRow("untitled") << "http://example.com/a" << "";
    QTest::newRow("quotes stay text") << "http://x/?q=');DELETE FROM urls;--" << "it's \"quoted\"";
    QTest::newRow("chinese title") << "http://example.cn/" << "柚子浏览器";
}

void TestHistoryStore::visitIsRecorded()
{
    QFETCH(QString, url);
    QFETCH(QString, title);
    {
        UrlHistoryStore store(path());
        QVERIFY(store.isOpen());
        QVERIFY(store.addVisit(QStringLiteral("http://other/"), QStringLiteral("Other"), m_now.addSecs(-60)));
        QVERIFY(store.addVisit(url, title, m_now));
    }
    // Read back through a fresh connection: the row reached the file.
    UrlHistoryStore store(path());
    const QList<UrlHistoryEntry> entries = store.enumerate();
    QCOMPARE(entries.size(), 2);
    const UrlHistoryEntry &entry = entries.first();
    QCOMPARE(entry.url, url);
    QCOMPARE(entry.title, title);
    QCOMPARE(entry.lastVisited, m_now);
    QCOMPARE(entry.lastUpdated, m_now);
    QCOMPARE(entry.expires, m_now.addDays(20));
}

void TestHistoryStore::repeatVisitUpdatesTheRow_data()
{
    QTest::addColumn<QString>("secondTitle");
    QTest::addColumn<QString>("expectedTitle");
    QTest::newRow("new title") << "Renamed" << "Renamed";
    QTest::newRow("title not known yet") << "" << "First";
}

void TestHistoryStore::repeatVisitUpdatesTheRow()
{
    QFETCH(QString, secondTitle);
    QFETCH(QString, expectedTitle);
    UrlHistoryStore store(path());
    const QString url = QStringLiteral("http://example.com/");
    const QDateTime first = m_now.addDays(-3);
    QVERIFY(store.addVisit(url, QStringLiteral("First"), first));
    QVERIFY(store.addVisit(url, secondTitle, m_now));

    const QList<UrlHistoryEntry> entries = store.enumerate();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().title, expectedTitle);
    QCOMPARE(entries.first().lastVisited, m_now);
    QCOMPARE(entries.first().expires, m_now.addDays(20));
}

void TestHistoryStore::retitlingKeepsTheVisitTime()
{
    UrlHistoryStore store(path());
    const QString url = QStringLiteral("http://example.com/");
    const QDateTime visited = m_now.addSecs(-30);
    QVERIFY(store.addVisit(url, QStringLiteral("Loading"), visited));
    QVERIFY(store.setTitle(url, QStringLiteral("Loaded"), m_now));
    QVERIFY(store.setTitle(QStringLiteral("http://never.visited/"), QStringLiteral("X"), m_now));

    const QList<UrlHistoryEntry> entries = store.enumerate();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().title, QStringLiteral("Loaded"));
    QCOMPARE(entries.first().lastVisited, visited);
    QCOMPARE(entries.first().lastUpdated, m_now);
}

void TestHistoryStore::enumeratesATimeRangeNewestFirst()
{
    UrlHistoryStore store(path());
    for (int day = 0; day < 4; ++day)
        QVERIFY(store.addVisit(QStringLiteral("http://day%1/").arg(day), QString(), m_now.addDays(-day)));

    // From inclusive, to exclusive.
    const QList<UrlHistoryEntry> range = store.enumerate(m_now.addDays(-2), m_now);
    QCOMPARE(range.size(), 2);
    QCOMPARE(range.at(0).url, QStringLiteral("http://day1/"));
    QCOMPARE(range.at(1).url, QStringLiteral("http://day2/"));

    const QList<UrlHistoryEntry> all = store.enumerate();
    QCOMPARE(all.size(), 4);
    QCOMPARE(all.first().url, QStringLiteral("http://day0/"));
    QCOMPARE(all.last().url, QStringLiteral("http://day3/"));
}

void TestHistoryStore::deleteAndClear()
{
    UrlHistoryStore store(path());
    QVERIFY(store.addVisit(QStringLiteral("http://a/"), QStringLiteral("A"), m_now));
    QVERIFY(store.addVisit(QStringLiteral("http://b/"), QStringLiteral("B"), m_now));

    QVERIFY(store.deleteUrl(QStringLiteral("http://a/")));
    QCOMPARE(store.enumerate().size(), 1);
    QCOMPARE(store.enumerate().first().url, QStringLiteral("http://b/"));

    QVERIFY(store.clear());
    QVERIFY(store.enumerate().isEmpty());
    QVERIFY(UrlHistoryStore(path()).enumerate().isEmpty());
    // Still usable after clearing.
    QVERIFY(store.addVisit(QStringLiteral("http://c/"), QStringLiteral("C"), m_now));
    QCOMPARE(store.enumerate().size(), 1);
}

void TestHistoryStore::clearedHistoryLeavesNoTrace_data()
{
    QTest::addColumn<bool>("otherStoreOpen");
    QTest::newRow("alone") << false;
    QTest::newRow("beside another store") << true;
}

void TestHistoryStore::clearedHistoryLeavesNoTrace()
{
    QFETCH(bool, otherStoreOpen);
    const QByteArray secret = "secret-site.example";
    std::unique_ptr<UrlHistoryStore> other;
    if (otherStoreOpen)
        other = std::make_unique<UrlHistoryStore>(path());
    UrlHistoryStore store(path());
    for (int i = 0; i < 50; ++i)
        QVERIFY(store.addVisit(QStringLiteral("http://%1/%2").arg(QLatin1String(secret)).arg(i),
                               QStringLiteral("Secret page"), m_now));
    QVERIFY(store.clear());

    for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
        QFile file(path() + suffix);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QVERIFY2(!file.readAll().contains(secret), qPrintable(file.fileName()));
    }
}

void TestHistoryStore::storesOnOneFileShareIt()
{
    auto writer = std::make_unique<UrlHistoryStore>(path());
    UrlHistoryStore reader(path());
    QVERIFY(writer->addVisit(QStringLiteral("http://a/"), QStringLiteral("A"), m_now));
    QVERIFY(reader.addVisit(QStringLiteral("http://b/"), QStringLiteral("B"), m_now.addSecs(-1)));
    QCOMPARE(reader.enumerate().size(), 2);
    QCOMPARE(writer->enumerate().size(), 2);

    // Closing one store leaves the other's connection working.
    writer.reset();
    QVERIFY(reader.addVisit(QStringLiteral("http://c/"), QStringLiteral("C"), m_now));
    QCOMPARE(reader.enumerate().size(), 3);
}

void TestHistoryStore::expiredEntriesGoWhenOpened()
{
    {
        UrlHistoryStore store(path());
        QVERIFY(store.addVisit(QStringLiteral("http://old/"), QString(), m_now.addDays(-21)));
        QVERIFY(store.addVisit(QStringLiteral("http://recent/"), QString(), m_now.addDays(-19)));
    }
    UrlHistoryStore store(path());
    const QList<UrlHistoryEntry> entries = store.enumerate();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().url, QStringLiteral("http://recent/"));
}

void TestHistoryStore::unusableFileGivesAnInertStore()
{
    // The file's place is taken by a folder.
    QVERIFY(QDir().mkpath(path()));
    UrlHistoryStore store(path());
    QVERIFY(!store.isOpen());
    QVERIFY(!store.addVisit(QStringLiteral("http://a/"), QStringLiteral("A"), m_now));
    QVERIFY(!store.clear());
    QVERIFY(store.enumerate().isEmpty());
}

QTEST_GUILESS_MAIN(TestHistoryStore)
#include "tst_historystore.moc"
