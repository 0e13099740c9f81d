#include "app/startup/DefaultBrowserCheck.h"
#include "app/startup/TfrmSetDefault.h"
#include "core/settings/Settings.h"
#include "platform/MessageBox.h"
#include "platform/RegistryStore.h"
#include "platform/association/Association.h"

#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using association::HandledClass;
using platform::MessageBoxScript;

namespace {

const QString kAbsent = QStringLiteral("<absent>");

// The prompt as it showed, and what was done with it: "btnYes" or "btnNo" pressed, or "close"
// from the title bar; the box ticked or not first.
class PromptWatch : public QObject
{
public:
    PromptWatch(const QString &action, bool ticked)
    {
        QTimer::singleShot(0, this, [this, action, ticked] {
            auto *prompt = qobject_cast<TfrmSetDefault *>(QApplication::activeModalWidget());
            if (!prompt)
                return;
            shown = true;
            caption = prompt->windowTitle();
            question = prompt->findChild<QLabel *>(QStringLiteral("lblQuestion"))->text();
            boxText = prompt->chbCheckDefault()->text();
            boxTicked = prompt->chbCheckDefault()->isChecked();
            auto *yes = prompt->findChild<QPushButton *>(QStringLiteral("btnYes"));
            yesIsDefault = yes->isDefault() && prompt->focusWidget() == yes;
            prompt->chbCheckDefault()->setChecked(ticked);
            if (action == QLatin1String("close"))
                prompt->close();
            else
                prompt->findChild<QPushButton *>(action)->click();
            if (prompt->isVisible())
                prompt->reject();
        });
    }

    bool shown = false;
    QString caption, question, boxText;
    bool boxTicked = false;
    bool yesIsDefault = false;
};

QStringList commandLines(platform::RegistryStore &store)
{
    QStringList result;
    for (const char *cls : {"htmlfile", "InternetShortcut", "http", "https", "ftp"}) {
        result.append(store.readValue(QLatin1String(cls) + QStringLiteral("\\shell\\POMELO\\command"), QString())
                          .value_or(kAbsent));
    }
    return result;
}

} // namespace

class TestDefaultBrowserCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void alreadyDefaultRegistersAgainSilently();
    void promptOnlyForExactlyYes_data();
    void promptOnlyForExactlyYes();
    void promptAnswers_data();
    void promptAnswers();
    void desktopSideUnwritableIsTold();

private:
    association::Places places(const QString &program = QStringLiteral("/opt/pomelo/Pomelo"));

    std::unique_ptr<QTemporaryDir> m_folder;
    platform::RegistryStore m_store{platform::Hive::ClassesRoot};
};

void TestDefaultBrowserCheck::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestDefaultBrowserCheck::init()
{
    MessageBoxScript::reset();
    QDir(QFileInfo(m_store.filePath()).absolutePath()).removeRecursively();
    m_folder = std::make_unique<QTemporaryDir>();
    settings::setAppFolder(m_folder->path() + QLatin1Char('/'));
}

association::Places TestDefaultBrowserCheck::places(const QString &program)
{
    return {m_store, program, m_folder->filePath(QStringLiteral("applications")),
            m_folder->filePath(QStringLiteral("icons")), m_folder->filePath(QStringLiteral("config/mimeapps.list"))};
}

// The program was moved: the check still passes, and every command line and the desktop entry
// name the new path before the start goes on. Nobody is asked, whatever "CheckDefault" says.
// The user has since given the web to another browser on the desktop: that choice stays.
void TestDefaultBrowserCheck::alreadyDefaultRegistersAgainSilently()
{
    QVERIFY(association::RegisterDefaultBrowser(places(QStringLiteral("/old/Pomelo"))).storeWritten);
    settings::WriteSetting(QStringLiteral("CheckDefault"), QStringLiteral("yes"));
    const QByteArray usersChoice = "[Default Applications]\nx-scheme-handler/http=other.desktop\n"
                                   "x-scheme-handler/https=other.desktop\ntext/html=other.desktop\n";
    writeFile(places().mimeAppsList, usersChoice);
    PromptWatch watch(QStringLiteral("btnNo"), false);

    CheckDefaultBrowserAtStart(places(QStringLiteral("/new/Pomelo")));

    QVERIFY(!watch.shown);
    QCOMPARE(commandLines(m_store), QStringList(5, QStringLiteral("\"/new/Pomelo\" %1")));
    QCOMPARE(readFile(places().mimeAppsList, NoFile), usersChoice);
    QVERIFY(readFile(places().applicationsFolder + QStringLiteral("/pomelo.desktop")).contains("Exec=/new/Pomelo %u"));
    QVERIFY(association::IsDefaultBrowser(m_store));
    QCOMPARE(settings::ReadSetting(QStringLiteral("CheckDefault"), kAbsent), QStringLiteral("yes"));
}

void TestDefaultBrowserCheck::promptOnlyForExactlyYes_data()
{
    QTest::addColumn<QString>("checkDefault"); // kAbsent: not in pomelo.ini
    QTest::addColumn<bool>("asked");
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("absent") << kAbsent << true;
    QTest::newRow("capital letter") << "Yes" << false;
    QTest::newRow("no") << QStringLiteral("否") << false;
    QTest::newRow("empty") << "" << false;
}

// Only another program holds one class (".html"), so Pomelo is not the default.
void TestDefaultBrowserCheck::promptOnlyForExactlyYes()
{
    QFETCH(QString, checkDefault);
    QFETCH(bool, asked);
    QVERIFY(association::RegisterDefaultBrowser(places()).storeWritten);
    QVERIFY(m_store.writeValue(QStringLiteral(".html"), QString(), QStringLiteral("Other.html")));
    if (checkDefault != kAbsent)
        settings::WriteSetting(QStringLiteral("CheckDefault"), checkDefault);
    PromptWatch watch(QStringLiteral("close"), true);

    CheckDefaultBrowserAtStart(places());

    QCOMPARE(watch.shown, asked);
    QVERIFY(!association::IsAssociated(HandledClass::WebFiles, m_store));
}

void TestDefaultBrowserCheck::promptAnswers_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("checkDefault");

    QTest::newRow("yes, ask again") << "btnYes" << true << true << "yes";
    QTest::newRow("yes, ask no more") << "btnYes" << false << true << QStringLiteral("否");
    QTest::newRow("no, ask again") << "btnNo" << true << false << "yes";
    QTest::newRow("no, ask no more") << "btnNo" << false << false << QStringLiteral("否");
    // The box unticked, then the title bar's close: nothing is kept of it.
    QTest::newRow("title bar close") << "close" << false << false << "yes";
}

void TestDefaultBrowserCheck::promptAnswers()
{
    QFETCH(QString, action);
    QFETCH(bool, ticked);
    QFETCH(bool, registered);
    QFETCH(QString, checkDefault);
    PromptWatch watch(action, ticked);

    CheckDefaultBrowserAtStart(places());

    QVERIFY(watch.shown);
    QCOMPARE(watch.caption, QStringLiteral("Pomelo"));
    QCOMPARE(watch.question, QStringLiteral("Pomelo 现在不是默认浏览器. 你是否想现在把它设为默认浏览器?"));
    QCOMPARE(watch.boxText, QStringLiteral("Pomelo 将检测它是否为默认浏览器."));
    QVERIFY(watch.boxTicked);
    QVERIFY(watch.yesIsDefault);
    QCOMPARE(association::IsDefaultBrowser(m_store), registered);
    QCOMPARE(QFileInfo::exists(places().mimeAppsList), registered);
    QCOMPARE(settings::ReadSetting(QStringLiteral("CheckDefault"), kAbsent), checkDefault);
    QCOMPARE(MessageBoxScript::shown().size(), 0);
}

// Yes registers in the store even where the desktop's list cannot be written, and the user
// learns that the desktop kept its default.
void TestDefaultBrowserCheck::desktopSideUnwritableIsTold()
{
    QVERIFY(QDir().mkpath(places().mimeAppsList));
    PromptWatch watch(QStringLiteral("btnYes"), true);

    CheckDefaultBrowserAtStart(places());

    QVERIFY(watch.shown);
    QVERIFY(association::IsDefaultBrowser(m_store));
    const QList<MessageBoxScript::Shown> shown = MessageBoxScript::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().caption, QStringLiteral("Pomelo 6.5"));
    QCOMPARE(shown.first().text, association::desktopUnwrittenText(places().mimeAppsList));
    QCOMPARE(shown.first().icon, platform::MessageIcon::Warning);
    QCOMPARE(settings::ReadSetting(QStringLiteral("CheckDefault"), kAbsent), QStringLiteral("yes"));
}

QTEST_MAIN(TestDefaultBrowserCheck)
#include "tst_defaultbrowsercheck.moc"
