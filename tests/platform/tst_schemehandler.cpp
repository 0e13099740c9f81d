/*
 * Checks which name is read out of a desktop entry's text for a given locale, and that a malformed
 * scheme yields an empty name.
 */
#include "platform/SchemeHandler.h"

#include <QTest>

// The name of the program a link to another program would open, as its desktop entry gives it.
class TestSchemeHandler : public QObject
{
    Q_OBJECT

private slots:
    void entryNameInTheUsersLanguage_data();
    void entryNameInTheUsersLanguage();
    void malformedSchemeIsNotLookedUp();
};

void TestSchemeHandler::entryNameInTheUsersLanguage_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");
    // The action group repeats Name[zh_CN] with another value after the main group, so a reader
    // that ignored groups and let the last match win would return the wrong name.
    const QByteArray all = "[Desktop Entry]\nName=Downloader\nName[zh]=下载器\nName[zh_CN]=下载工具\n"
                           "[Desktop Action New]\nName[zh_CN]=新建\n";
    QTest::newRow("the locale's own") << all << "zh_CN" << "下载工具";
    // There is no zh_TW name, so the lookup drops the territory and takes Name[zh].
    QTest::newRow("the language's") << all << "zh_TW" << "下载器";
    QTest::newRow("plain name") << all << "de_DE" << "Downloader";
    QTest::newRow("other groups do not count")
        << QByteArray("[Desktop Action New]\nName=New\n[Desktop Entry]\nName = Tool \n") << "zh_CN" << "Tool";
    QTest::newRow("no name") << QByteArray("[Desktop Entry]\nExec=true\n") << "zh_CN" << "";
    // The length is passed because the data begins with a zero byte; without it the array would
    // end there and be empty.
    QTest::newRow("not an entry") << QByteArray("\x00\xff garbage", 10) << "zh_CN" << "";
}

void TestSchemeHandler::entryNameInTheUsersLanguage()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, locale);
    QFETCH(QString, name);
    QCOMPARE(platform::desktopEntryName(entry, locale), name);
}

void TestSchemeHandler::malformedSchemeIsNotLookedUp()
{
    // Nothing but a scheme's own letters reaches the desktop's query.
    for (const QString &scheme : {QStringLiteral("-x"), QStringLiteral("a b"), QStringLiteral("x/../y"), QString()})
        QCOMPARE(platform::schemeHandlerName(scheme), QString());
}

QTEST_GUILESS_MAIN(TestSchemeHandler)
#include "tst_schemehandler.moc"
