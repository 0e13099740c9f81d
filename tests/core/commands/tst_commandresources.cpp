// The pictures and fonts the commands show.
#include "core/commands/FontSubstitutions.h"
#include "core/commands/ImageList.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

using namespace commands;

class TestCommandResources : public QObject
{
    Q_OBJECT
private slots:
    void mainImages();
    void applicationIcon();
    void songFontMapsOntoAnInstalledCjkFont();
};

void TestCommandResources::mainImages()
{
    // With 47 pictures the valid positions run from 0 to 46.
    const ImageList images = ImageList::mainImages();
    QCOMPARE(images.count(), 47);
    QCOMPARE(images.imageSize(), QSize(16, 16));
    for (int index = 0; index < images.count(); ++index) {
        // Drawing each picture is the real check: an icon object alone does not prove that its
        // image can be produced.
        const QPixmap picture = images.icon(index).pixmap(16, 16);
        QVERIFY2(!picture.isNull(), qPrintable(QString::number(index)));
        QCOMPARE(picture.size(), QSize(16, 16));
    }
    // Positions outside the list give a null icon instead of failing: below 0, and 47 as the first
    // one past the end.
    QVERIFY(images.icon(-1).isNull());
    QVERIFY(images.icon(-4).isNull());
    QVERIFY(images.icon(47).isNull());
    // Positions hold different pictures, not one repeated.
    QVERIFY(images.icon(1).pixmap(16, 16).toImage() != images.icon(2).pixmap(16, 16).toImage());
}

void TestCommandResources::applicationIcon()
{
    // The namespace is spelled out because the slot has the same name and would hide the function
    // here.
    const QIcon icon = commands::applicationIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
}

void TestCommandResources::songFontMapsOntoAnInstalledCjkFont()
{
    const QStringList wanted{QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")};
    // Fills Qt's application-wide substitution table, so it must come before the query.
    installFontSubstitutions();
    const QStringList substitutes = QFont::substitutes(QStringLiteral("宋体"));
    QCOMPARE(substitutes.size(), 2);
    // Order counts, as Qt tries the first substitute first. Letter case is ignored because Qt may
    // store the names in lower case.
    QCOMPARE(substitutes.at(0).compare(wanted.at(0), Qt::CaseInsensitive), 0);
    QCOMPARE(substitutes.at(1).compare(wanted.at(1), Qt::CaseInsensitive), 0);

    const QStringList installed = QFontDatabase::families();
    // The table is checked on every machine; which font is really used can be tested only where
    // one of the two is installed.
    if (!installed.contains(wanted.at(0)) && !installed.contains(wanted.at(1)))
        QSKIP("neither fonts-arphic-uming nor fonts-noto-cjk is installed");
    // QFontInfo names the font actually chosen, while QFont would only repeat the requested name.
    const QString family = QFontInfo(QFont(QStringLiteral("宋体"))).family();
    QVERIFY2(wanted.contains(family), qPrintable(family));
}

QTEST_MAIN(TestCommandResources)
#include "tst_commandresources.moc"
