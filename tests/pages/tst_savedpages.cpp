#include "pages/saved/LineFile.h"
#include "pages/saved/RecentPages.h"
#include "pages/saved/SavedPages.h"
#include "platform/Codepage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace saved;

namespace {

QByteArray Gbk(const char *utf8)
{
    return platform::toCp936(QString::fromUtf8(utf8));
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// While it lives, no file of this process may grow past `bytes`: a write beyond that fails
// part-way, as on a full disk. The limit binds root too, unlike a read-only folder.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

} // namespace

class TestSavedPages : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void splitLines_data();
    void splitLines();

    void savesAddressesInCodePage936();
    void leavesOutBlankPages();
    void frozenWhileShuttingDown();
    void lineBreakInAddressStaysOneLine();
    void clearLeavesZeroBytes();

    void takeReopensLastLineFirst();
    void takeLeavesMissingAndEmptyFilesAlone_data();
    void takeLeavesMissingAndEmptyFilesAlone();
    void takeSurvivesBadFiles_data();
    void takeSurvivesBadFiles();

    void restoreDecision_data();
    void restoreDecision();

    void rewriteThatCannotCompleteKeepsOldFile_data();
    void rewriteThatCannotCompleteKeepsOldFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestSavedPages::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("pages.dat"));
}

void TestSavedPages::splitLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::newRow("empty file") << QByteArray() << QList<QByteArray>{};
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QList<QByteArray>{"a", "b"};
    QTest::newRow("lone LF") << QByteArray("a\nb\n") << QList<QByteArray>{"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QList<QByteArray>{"a", "b"};
    QTest::newRow("no end on last line") << QByteArray("a\r\nb") << QList<QByteArray>{"a", "b"};
    QTest::newRow("empty lines count") << QByteArray("\r\n\r\na\r\n") << QList<QByteArray>{"", "", "a"};
    QTest::newRow("LF then CR is two ends") << QByteArray("a\n\rb") << QList<QByteArray>{"a", "", "b"};
    QTest::newRow("blanks kept") << QByteArray(" a \t\r\n") << QList<QByteArray>{" a \t"};
    QTest::newRow("zero bytes kept") << QByteArray("a\0b\r\n", 5) << QList<QByteArray>{QByteArray("a\0b", 3)};
}

void TestSavedPages::splitLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, lines);
    QCOMPARE(SplitLines(bytes), lines);
}

void TestSavedPages::savesAddressesInCodePage936()
{
    const SavedPages pages(m_dir->path());
    QCOMPARE(pages.FilePath(), m_path);
    const QStringList front = {QStringLiteral("http://例子.中国/新闻?q=北京"),
                               QStringLiteral("https://example.com/"),
                               QStringLiteral("file:///home/用户/页.html")};
    QVERIFY(pages.SavePages(front, false));
    QCOMPARE(ReadBytes(m_path), Gbk("http://例子.中国/新闻?q=北京\r\nhttps://example.com/\r\n"
                                    "file:///home/用户/页.html\r\n"));
    // Saving again replaces the file.
    QVERIFY(pages.SavePages({QStringLiteral("http://a/")}, false));
    QCOMPARE(ReadBytes(m_path), QByteArray("http://a/\r\n"));
}

void TestSavedPages::leavesOutBlankPages()
{
    const SavedPages pages(m_dir->path());
    QVERIFY(pages.SavePages({QString(), QStringLiteral("about:blank"), QStringLiteral("http://a/"),
                             QStringLiteral("about:blank")},
                            false));
    QCOMPARE(ReadBytes(m_path), QByteArray("http://a/\r\n"));
    QVERIFY(pages.SavePages({QStringLiteral("about:blank")}, false));
    QCOMPARE(ReadBytes(m_path), QByteArray());
}

void TestSavedPages::frozenWhileShuttingDown()
{
    const SavedPages pages(m_dir->path());
    QVERIFY(pages.SavePages({QStringLiteral("http://kept/")}, false));
    QVERIFY(pages.SavePages({QStringLiteral("http://other/")}, true));
    QCOMPARE(ReadBytes(m_path), QByteArray("http://kept/\r\n"));
    QDir(m_dir->path()).remove(QStringLiteral("pages.dat"));
    QVERIFY(pages.SavePages({QStringLiteral("http://other/")}, true));
    QVERIFY(!QFile::exists(m_path));
}

void TestSavedPages::lineBreakInAddressStaysOneLine()
{
    const SavedPages pages(m_dir->path());
    QVERIFY(pages.SavePages({QStringLiteral("http://a/\r\nhttp://b/\n"), QStringLiteral("http://c/")},
                            false));
    QCOMPARE(ReadBytes(m_path), QByteArray("http://a/  http://b/ \r\nhttp://c/\r\n"));
}

void TestSavedPages::clearLeavesZeroBytes()
{
    WriteBytes(m_path, "http://a/\r\n");
    QVERIFY(SavedPages(m_dir->path()).ClearSavedPages());
    QVERIFY(QFile::exists(m_path));
    QCOMPARE(QFileInfo(m_path).size(), 0);
}

void TestSavedPages::takeReopensLastLineFirst()
{
    WriteBytes(m_path, Gbk("http://前/\r\nhttp://中/\nhttp://后/"));
    const TakenPages taken = SavedPages(m_dir->path()).TakeSavedPages();
    QVERIFY(taken.cleared);
    QCOMPARE(taken.reopenOrder, (QStringList{QStringLiteral("http://后/"), QStringLiteral("http://中/"),
                                             QStringLiteral("http://前/")}));
    QCOMPARE(ReadBytes(m_path), QByteArray());
}

void TestSavedPages::takeLeavesMissingAndEmptyFilesAlone_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing") << false;
    QTest::newRow("empty") << true;
}

void TestSavedPages::takeLeavesMissingAndEmptyFilesAlone()
{
    QFETCH(bool, exists);
    if (exists)
        WriteBytes(m_path, QByteArray());
    const TakenPages taken = SavedPages(m_dir->path()).TakeSavedPages();
    QVERIFY(taken.reopenOrder.isEmpty());
    QCOMPARE(QFile::exists(m_path), exists);
}

void TestSavedPages::takeSurvivesBadFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("first"); // the first address to reopen
    QByteArray binary;
    for (int i = 0; i < 256; ++i)
        binary.append(char(i == '\r' || i == '\n' ? 'x' : i));
    QTest::newRow("binary bytes") << binary + "\r\nhttp://a/" << 2 << "http://a/";
    QTest::newRow("invalid code page 936") << QByteArray("http://\x81\x20\xff\x80/\r\n\x81")
                                           << 2 << platform::fromCp936("\x81");
    QTest::newRow("1 MB line") << QByteArray(1 << 20, 'a') + "\r\nhttp://a/\r\n" << 2 << "http://a/";
    QByteArray many;
    for (int i = 0; i < 10000; ++i)
        many += "http://site" + QByteArray::number(i) + "/\r\n";
    QTest::newRow("10 000 lines") << many << 10000 << "http://site9999/";
}

void TestSavedPages::takeSurvivesBadFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);
    QFETCH(QString, first);
    WriteBytes(m_path, bytes);
    const TakenPages taken = SavedPages(m_dir->path()).TakeSavedPages();
    QVERIFY(taken.cleared);
    QCOMPARE(taken.reopenOrder.size(), lines);
    QCOMPARE(taken.reopenOrder.first(), first);
    QCOMPARE(ReadBytes(m_path), QByteArray());
}

void TestSavedPages::restoreDecision_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("properlyClosed");
    QTest::addColumn<RestoreAction>("action");
    const QStringList one{QStringLiteral("http://a/")};
    QTest::newRow("nothing saved, proper end") << QStringList() << "yes" << RestoreAction::Nothing;
    QTest::newRow("nothing saved, crash") << QStringList() << "否" << RestoreAction::Nothing;
    QTest::newRow("proper end") << one << "yes" << RestoreAction::RestoreSilently;
    QTest::newRow("crash asks") << one << "否" << RestoreAction::Ask;
    QTest::newRow("empty value is a proper end") << one << "" << RestoreAction::RestoreSilently;
    QTest::newRow("misspelt value is a proper end") << one << "no" << RestoreAction::RestoreSilently;
    QTest::newRow("否 with a blank is a proper end") << one << "否 " << RestoreAction::RestoreSilently;
}

void TestSavedPages::restoreDecision()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, properlyClosed);
    QFETCH(RestoreAction, action);
    QCOMPARE(DecideRestore(lines, properlyClosed), action);
}

void TestSavedPages::rewriteThatCannotCompleteKeepsOldFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("pages.dat") << "pages.dat";
    QTest::newRow("recents.dat") << "recents.dat";
}

void TestSavedPages::rewriteThatCannotCompleteKeepsOldFile()
{
    QFETCH(QString, file);
    const QString path = m_dir->filePath(file);
    const QByteArray old = Gbk("旧的\r\nhttp://old/\r\n");
    WriteBytes(path, old);
    const QString longAddress = QStringLiteral("http://new/") + QString(8000, u'n');

    WriteResult result;
    {
        FileSizeLimit limit(4096);
        QVERIFY(limit.active());
        if (file == QLatin1String("pages.dat")) {
            result = SavedPages(m_dir->path()).SavePages({longAddress}, false);
        } else {
            RecentPages recent(m_dir->path());
            QVERIFY(recent.AddRecentPage(QStringLiteral("新"), longAddress, true, false));
            result = recent.WriteRecentsFile();
        }
    }
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(ReadBytes(path), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{file});
}

QTEST_GUILESS_MAIN(TestSavedPages)
#include "tst_savedpages.moc"
