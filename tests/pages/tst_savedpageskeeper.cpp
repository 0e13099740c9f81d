#include "pages/saved/SavedPages.h"
#include "pages/saved/SavedPagesKeeper.h"
#include "platform/MessageBox.h"
#include "platform/WriteFailure.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

using namespace saved;

namespace {

QByteArray Lines(const QStringList &addresses)
{
    QByteArray bytes;
    for (const QString &address : addresses)
        bytes += address.toLatin1() + "\r\n";
    return bytes;
}

// Counts the times a file is put in place in its folder: every rewrite links or renames a
// complete new file to its name.
class Replacements
{
public:
    Replacements(const QString &folder, const QString &name)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(QFile::encodeName(name))
    {
        if (m_fd >= 0)
            ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~Replacements()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Replacements(const Replacements &) = delete;
    Replacements &operator=(const Replacements &) = delete;

    bool watching() const { return m_fd >= 0; }

    // The replacements since the last call.
    int take()
    {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
            if (length <= 0)
                return count;
            for (ssize_t at = 0; at < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && m_name == event->name)
                    ++count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd;
    QByteArray m_name;
};

} // namespace

class TestSavedPagesKeeper : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void burstOfChangesIsWrittenOnce_data();
    void burstOfChangesIsWrittenOnce();
    void endlessChangesAreWrittenWithinTheDelay();
    void closeWritesAtOnce_data();
    void closeWritesAtOnce();
    void waitingChangeIsWrittenWhenTheKeeperGoes();
    void rewriteThatFailsIsToldOnce();

private:
    QString path() const { return m_dir->filePath(QString::fromLatin1(PagesFileName)); }
    std::unique_ptr<SavedPagesKeeper> makeKeeper();
    QTimer *saveTimer(SavedPagesKeeper &keeper) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QWidget m_window;
    QStringList m_open; // the open pages the keeper sees, front-most first
};

void TestSavedPagesKeeper::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_open.clear();
    platform::MessageBoxScript::reset();
}

std::unique_ptr<SavedPagesKeeper> TestSavedPagesKeeper::makeKeeper()
{
    return std::make_unique<SavedPagesKeeper>(m_dir->path() + QLatin1Char('/'), m_window,
                                              OpenPages{[this] { return m_open; }, [](const QString &) {}});
}

QTimer *TestSavedPagesKeeper::saveTimer(SavedPagesKeeper &keeper) const
{
    return keeper.findChild<QTimer *>(QStringLiteral("savePagesTimer"), Qt::FindDirectChildrenOnly);
}

void TestSavedPagesKeeper::burstOfChangesIsWrittenOnce_data()
{
    QTest::addColumn<int>("changes");
    QTest::newRow("one change") << 1;
    QTest::newRow("a page loading and retitling") << 4;
    QTest::newRow("many pages opening") << 30;
}

// The changes come faster than the delay: the file is rewritten once, with the last pages.
void TestSavedPagesKeeper::burstOfChangesIsWrittenOnce()
{
    QFETCH(int, changes);
    const auto keeper = makeKeeper();
    Replacements replacements(m_dir->path(), QString::fromLatin1(PagesFileName));
    QVERIFY(replacements.watching());

    for (int n = 1; n <= changes; ++n) {
        m_open.prepend(QStringLiteral("http://site%1/").arg(n));
        keeper->PageListChanged();
    }
    QCOMPARE(readFile(path(), NoFile), NoFile);
    QTRY_COMPARE(readFile(path(), NoFile), Lines(m_open));
    QCOMPARE(replacements.take(), 1);
}

// A page that never keeps still (its title ticks faster than the delay) still has the list
// written, as it stood then, within about the delay of the first change.
void TestSavedPagesKeeper::endlessChangesAreWrittenWithinTheDelay()
{
    const auto keeper = makeKeeper();
    m_open = QStringList{QStringLiteral("http://ticking/")};
    QTimer ticking;
    connect(&ticking, &QTimer::timeout, keeper.get(), &SavedPagesKeeper::PageListChanged);
    ticking.start(SavedPagesKeeper::SaveDelay / 4);
    keeper->PageListChanged();
    QTRY_COMPARE_WITH_TIMEOUT(readFile(path(), NoFile), Lines(m_open), int(SavedPagesKeeper::SaveDelay.count() * 3));
    QVERIFY(ticking.isActive());
}

void TestSavedPagesKeeper::closeWritesAtOnce_data()
{
    QTest::addColumn<bool>("clear");
    QTest::newRow("pages saved") << false;
    QTest::newRow("pages cleared") << true;
}

// The close saves or clears the pages at once, and the change still waiting from before is not
// written over it afterwards.
void TestSavedPagesKeeper::closeWritesAtOnce()
{
    QFETCH(bool, clear);
    const auto keeper = makeKeeper();
    m_open = QStringList{QStringLiteral("http://earlier/")};
    keeper->PageListChanged();
    m_open = QStringList{QStringLiteral("http://a/"), QStringLiteral("http://b/")};
    if (clear)
        keeper->ClearSavedPages();
    else
        keeper->SavePages();
    keeper->closeDecided();
    const QByteArray expected = clear ? QByteArray() : Lines(m_open);
    QCOMPARE(readFile(path(), NoFile), expected);
    QTimer *timer = saveTimer(*keeper);
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
}

// A change made just before the close is still written: the pages as they were at the change,
// not the empty list of the closing pages.
void TestSavedPagesKeeper::waitingChangeIsWrittenWhenTheKeeperGoes()
{
    auto keeper = makeKeeper();
    m_open = QStringList{QStringLiteral("http://a/"), QStringLiteral("http://b/")};
    keeper->PageListChanged();
    const QByteArray expected = Lines(m_open);
    keeper->closeDecided();
    m_open.clear();
    keeper->PageListChanged();
    QCOMPARE(readFile(path(), NoFile), NoFile);
    keeper.reset();
    QCOMPARE(readFile(path(), NoFile), expected);
}

// A rewrite made away from the window that cannot be done is told as every failed write of the
// file is: once, by name, until a write of it succeeds.
void TestSavedPagesKeeper::rewriteThatFailsIsToldOnce()
{
    QVERIFY(QDir().mkpath(path()));
    const auto keeper = makeKeeper();
    for (int n = 1; n <= 3; ++n) {
        m_open = QStringList{QStringLiteral("http://site%1/").arg(n)};
        keeper->PageListChanged();
        QTRY_VERIFY(!saveTimer(*keeper)->isActive());
        if (n == 1)
            QTRY_COMPARE(platform::MessageBoxScript::shown().size(), 1);
    }
    // The close's save comes after the queued rewrites, whose outcomes are then on their way.
    keeper->SavePages();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(platform::MessageBoxScript::shown().size(), 1);
    QCOMPARE(platform::MessageBoxScript::shown().first().text, platform::writeFailureText(path()));
    QVERIFY(QDir().rmdir(path()));
    keeper->SavePages();
    QCOMPARE(readFile(path(), NoFile), Lines(m_open));
}

QTEST_MAIN(TestSavedPagesKeeper)
#include "tst_savedpageskeeper.moc"
