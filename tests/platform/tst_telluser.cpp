/*
 * Checks when a message box counts as possible, judged from four environment variables, and that
 * tellUser reports false when only a plain application object exists. Before each test or data row
 * the variables are saved and unset, so the session running the tests has no influence; afterwards
 * they are put back.
 */
#include "platform/TellUser.h"

#include <QTest>

#include <optional>

namespace {

// The order matters: displayAvailable pairs these names by index with its platform, display,
// waylandDisplay and sessionType columns, and cleanup pairs them with m_saved.
constexpr const char *DisplayVariables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"};

} // namespace

class TestTellUser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void displayAvailable_data();
    void displayAvailable();
    void plainApplicationObjectWritesToStandardError();

private:
    // An empty optional means the variable was unset, which cleanup keeps apart from one set to an
    // empty string.
    QList<std::optional<QByteArray>> m_saved;
};

void TestTellUser::init()
{
    m_saved.clear();
    for (const char *name : DisplayVariables) {
        m_saved.append(qEnvironmentVariableIsSet(name) ? std::make_optional(qgetenv(name)) : std::nullopt);
        qunsetenv(name);
    }
}

void TestTellUser::cleanup()
{
    for (qsizetype i = 0; i < m_saved.size(); ++i) {
        if (m_saved.at(i))
            qputenv(DisplayVariables[i], *m_saved.at(i));
        else
            qunsetenv(DisplayVariables[i]);
    }
}

// A box asked for where none can appear would end the program (the toolkit aborts without its
// display) or wait for an answer nobody can give.
void TestTellUser::displayAvailable_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<bool>("available");

    QTest::newRow("nothing") << "" << "" << "" << "" << false;
    QTest::newRow("X display") << "" << ":0" << "" << "" << true;
    QTest::newRow("Wayland session") << "" << "" << "wayland-0" << "wayland" << true;
    // A Wayland display alone is not enough when neither the platform nor the session type names
    // Wayland.
    QTest::newRow("Wayland display, no session") << "" << "" << "wayland-0" << "" << false;
    // A named platform needs its own display: xcb looks for DISPLAY and does not fall back to the
    // Wayland session.
    QTest::newRow("xcb without display") << "xcb" << "" << "wayland-0" << "wayland" << false;
    QTest::newRow("xcb") << "xcb" << ":1" << "" << "" << true;
    QTest::newRow("wayland without display") << "wayland" << ":0" << "" << "" << false;
    // One usable entry in the list is enough: wayland has no display here, but xcb has :0.
    QTest::newRow("fallback list") << "wayland;xcb" << ":0" << "" << "" << true;
    QTest::newRow("offscreen") << "offscreen" << ":0" << "wayland-0" << "wayland" << false;
    QTest::newRow("minimal") << "minimal" << ":0" << "" << "" << false;
    QTest::newRow("framebuffer") << "linuxfb:fb=/dev/fb0" << "" << "" << "" << true;
}

void TestTellUser::displayAvailable()
{
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, sessionType);
    QFETCH(bool, available);

    const QString values[] = {platform, display, waylandDisplay, sessionType};
    for (int i = 0; i < 4; ++i) {
        // Empty cells are left alone, since init has already unset the variable.
        if (!values[i].isEmpty())
            qputenv(DisplayVariables[i], values[i].toLocal8Bit());
    }
    QCOMPARE(platform::displayAvailable(), available);
}

// A second copy holds the plain application object while it works: no box can be made then.
void TestTellUser::plainApplicationObjectWritesToStandardError()
{
    // With DISPLAY set a display counts as available, as the "X display" row shows, so a missing
    // display cannot explain the refusal.
    qputenv("DISPLAY", ":0");
    QVERIFY(!platform::tellUser(QStringLiteral("Pomelo 6.5"), QStringLiteral("text"),
                                platform::MessageIcon::Error));
}

QTEST_GUILESS_MAIN(TestTellUser)
#include "tst_telluser.moc"
