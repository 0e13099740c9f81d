#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include "tests/support/AnswerDialog.h"
#include "OptionsFixture.h"
#include "options/OptionsPages.h"
#include "options/TfrmOptions.h"
#include "ui/document/InternetOptions.h"

using platform::MessageAnswer;
using platform::MessageBoxScript;
using Settings = QMap<QString, QString>;

namespace {

const QString No = QStringLiteral("否");
const QString Yes = QStringLiteral("yes");

QAbstractButton *button(const options::TfrmOptions &dialog, const QString &name)
{
    return dialog.findChild<QAbstractButton *>(name);
}

QStringList rowTexts(const QTreeWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(0));
    return texts;
}

QStringList comboTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

QByteArray crlfLines(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return bytes;
}

QMap<QString, QString> typedValues()
{
    QMap<QString, QString> values;
    const platform::RegistryStore store(platform::Hive::CurrentUser);
    for (const QString &name : store.valueNames(navigation::TypedUrlsKey))
        values.insert(name, store.readValue(navigation::TypedUrlsKey, name).value_or(QString()));
    return values;
}

} // namespace

// The options dialog: what it shows of the settings, what Apply and OK write back and in which
// order, the rules that enable its controls, and the buttons that act at once.
class TestOptionsDialog : public QObject
{
    Q_OBJECT
private slots:
    void savesEveryKeyAsShown_data();
    void savesEveryKeyAsShown();
    void showsTheMainWindowsCopy();
    void saveKeepsTheFileAndWritesInOrder();
    void numberOutsideTheChoicesLeavesTheKey_data();
    void numberOutsideTheChoicesLeavesTheKey();
    void mail_data();
    void mail();
    void homePage();
    void useCurrentWithoutAPageDisablesItself();
    void applyRewritesEveryClassThenReloads();
    void setDefaultBrowser();
    void enableRules_data();
    void enableRules();
    void recentPagesFromAnOddFile();
    void deletingRecentRowsRewritesTheFile();
    void deletingAllRecentRowsAsksFirst_data();
    void deletingAllRecentRowsAsksFirst();
    void deletingATypedAddress_data();
    void deletingATypedAddress();
    void clearChecked_data();
    void clearChecked();
    void clearPasswords_data();
    void clearPasswords();
    void browseForTheMailProgram();
    void opensAtItsCategory_data();
    void opensAtItsCategory();
    void okSavesThenCloses();
    void fontFollowsTheHintFont_data();
    void fontFollowsTheHintFont();
};

void TestOptionsDialog::savesEveryKeyAsShown_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownBy");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("written");

    // A box shows the stored value that is not the key's default; a click turns it back, and
    // the key is written so.
    const std::pair<const char *, const char *> onByDefault[] = {
        {"StartsWithHomePage", "chbStartsWithHomePage"}, {"StopAutoPopup", "chbStopAutoPopup"},
        {"ShowPictures", "chbShowPictures"},           {"PlayVideos", "chbPlayVideos"},
        {"PlaySounds", "chbPlaySounds"},               {"EnableActiveX", "chbEnableActiveX"},
        {"EnableScripts", "chbEnableScripts"},         {"EnableJavaApplets", "chbEnableJavaApplets"},
        {"MClickClose", "chbMClickClose"},             {"LDbClickClose", "chbLDbClickClose"},
        {"EnableRecentPages", "chbEnableRecentPages"}, {"WebPageAutoComplete", "chbWebPageAutoComplete"},
        {"EnableTrayIcon", "chbEnableTrayIcon"},       {"CloseToTray", "chbCloseToTray"},
        {"CheckDefault", "chbCheckDefault"},
    };
    for (const auto &[key, box] : onByDefault)
        QTest::newRow(key) << key << No << "!" + QString::fromLatin1(box) << box << Yes;
    const std::pair<const char *, const char *> offByDefault[] = {
        {"NewFavorite", "chbNewFavorite"},     {"NewHistory", "chbNewHistory"},
        {"NewAddress", "chbNewAddress"},       {"MinimizeToTray", "chbMinimizeToTray"},
        {"AlwaysClearWhenExit", "chbAlwaysClearWhenExit"}, {"ClearAddress", "chbClearAddress"},
        {"ClearRecent", "chbClearRecent"},     {"ClearPasswords", "chbClearPasswords"},
        {"ClearCoockies", "chbClearCookies"},  {"ClearHistory", "chbClearHistory"},
        {"ClearTemp", "chbClearTemp"},
    };
    for (const auto &[key, box] : offByDefault)
        QTest::newRow(key) << key << Yes << QString::fromLatin1(box) << box << No;

    // Radios: the one of the stored value is set; clicking another writes its value.
    QTest::newRow("PopupForeground off") << "PopupForeground" << No << "chbPopupBackgound" << "chbPopupForegound" << Yes;
    QTest::newRow("PopupForeground on") << "PopupForeground" << Yes << "chbPopupForegound" << "chbPopupBackgound" << No;
    QTest::newRow("DefaultNewPage 0") << "DefaultNewPage" << "0" << "chbNBlank" << "chbNHomePage" << "2";
    QTest::newRow("DefaultNewPage 1") << "DefaultNewPage" << "1" << "chbNCurrent" << "chbNBlank" << "0";
    QTest::newRow("DefaultNewPage 2") << "DefaultNewPage" << "2" << "chbNHomePage" << "chbNCurrent" << "1";
    QTest::newRow("ActionWhenExit 0") << "ActionWhenExit" << "0" << "chbPromptExit" << "chbSaveExit" << "1";
    QTest::newRow("ActionWhenExit 1") << "ActionWhenExit" << "1" << "chbSaveExit" << "chbExitDirectly" << "2";
    QTest::newRow("ActionWhenExit 2") << "ActionWhenExit" << "2" << "chbExitDirectly" << "chbPromptExit" << "0";
}

void TestOptionsDialog::savesEveryKeyAsShown()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, shownBy);
    QFETCH(QString, clicked);
    QFETCH(QString, written);

    OptionsFixture f;
    f.storeSettings({{key, stored}});
    options::TfrmOptions dialog(f.services);
    // "!name": that box is shown unticked.
    const bool ticked = !shownBy.startsWith(QLatin1Char('!'));
    QAbstractButton *shown = button(dialog, ticked ? shownBy : shownBy.mid(1));
    QVERIFY(shown);
    QCOMPARE(shown->isChecked(), ticked);

    QAbstractButton *click = button(dialog, clicked);
    QVERIFY(click && click->isEnabled());
    click->click();
    dialog.Save();
    QCOMPARE(f.storedText(key), written);
    // Loaded again from what was saved.
    QCOMPARE(click->isChecked(), click == shown ? !ticked : true);
}

void TestOptionsDialog::showsTheMainWindowsCopy()
{
    OptionsFixture f;
    f.storeSettings({{QStringLiteral("StopAutoPopup"), No}, {QStringLiteral("CheckDefault"), No}});
    // Changed in the file behind the main window's back: the page shows the main window's copy,
    // except "CheckDefault", which the main window does not hold.
    settings::WriteSetting(QStringLiteral("StopAutoPopup"), Yes);
    settings::WriteSetting(QStringLiteral("CheckDefault"), Yes);
    options::TfrmOptions dialog(f.services);
    QVERIFY(!dialog.controls().chbStopAutoPopup->isChecked());
    QVERIFY(dialog.controls().chbCheckDefault->isChecked());
}

void TestOptionsDialog::saveKeepsTheFileAndWritesInOrder()
{
    OptionsFixture f;
    const QByteArray foreign = "[Other]\r\nName=\xD6\xD0\xCE\xC4\r\n";
    const QByteArray chineseValue = "EMailClient=http://\xD3\xCA\xBC\xFE.example/\r\n";
    f.writeFile(QStringLiteral("pomelo.ini"),
                foreign + "[Pomelo Settings]\r\nProgramEMailClient=\xB7\xF1\r\n" + chineseValue);
    // The main window's copy, as its last load left it; the keys Save writes are not in the file yet.
    f.preferences.ProgramEMailClient = false;
    f.preferences.EMailClient = QStringLiteral("http://邮件.example/");
    const QByteArray before = f.readFile(QStringLiteral("pomelo.ini"));

    options::TfrmOptions dialog(f.services);
    QCOMPARE(dialog.controls().edtWebMail->currentText(), QStringLiteral("http://邮件.example/"));
    dialog.Save();

    const QByteArray after = f.readFile(QStringLiteral("pomelo.ini"));
    QVERIFY(after.startsWith(foreign));
    QVERIFY2(after.contains(chineseValue), after.constData());
    QVERIFY(!after.contains("\n\n") && after.count('\n') == after.count("\r\n"));
    QVERIFY(after.size() > before.size());
    // "CheckDefault" came with the page's reading of it, the others in the order Save wrote them.
    const QStringList keys = f.storedKeys();
    const QStringList saved{
        "CheckDefault", "StartsWithHomePage", "StopAutoPopup", "ShowPictures", "PlayVideos", "PlaySounds",
        "EnableActiveX", "EnableScripts", "EnableJavaApplets", "DefaultNewPage", "NewFavorite", "NewHistory",
        "NewAddress", "PopupForeground", "MClickClose", "LDbClickClose", "EnableRecentPages",
        "WebPageAutoComplete", "EnableTrayIcon", "MinimizeToTray", "CloseToTray", "AlwaysClearWhenExit",
        "ClearAddress", "ClearRecent", "ClearPasswords", "ClearCoockies", "ClearHistory", "ClearTemp",
        "ActionWhenExit"};
    QStringList savedInFile;
    for (const QString &key : keys) {
        if (saved.contains(key))
            savedInFile.append(key);
    }
    QCOMPARE(savedInFile, saved);
}

void TestOptionsDialog::numberOutsideTheChoicesLeavesTheKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::newRow("new page 3") << "DefaultNewPage" << "3";
    QTest::newRow("new page -1") << "DefaultNewPage" << "-1";
    QTest::newRow("exit 7") << "ActionWhenExit" << "7";
}

void TestOptionsDialog::numberOutsideTheChoicesLeavesTheKey()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);

    OptionsFixture f;
    f.storeSettings({{key, stored}});
    options::TfrmOptions dialog(f.services);
    QButtonGroup *group = key == QLatin1String("DefaultNewPage") ? dialog.controls().newPageGroup
                                                                 : dialog.controls().exitGroup;
    QCOMPARE(group->checkedId(), -1);
    dialog.Save();
    QCOMPARE(f.storedText(key), stored);
    QCOMPARE(group->checkedId(), -1);
}

void TestOptionsDialog::mail_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("programText");
    QTest::addColumn<QString>("webMailText");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("writtenProgram");
    QTest::addColumn<QString>("writtenClient");

    QTest::newRow("Outlook Express") << Yes << "msimn.exe" << "chbOExpress" << "" << "" << "" << Yes << "msimn.exe";
    QTest::newRow("the name in capitals is another program")
        << Yes << "MSIMN.EXE" << "chbEMailProgram" << "MSIMN.EXE" << "" << "" << Yes << "MSIMN.EXE";
    QTest::newRow("a program path") << Yes << "/usr/bin/mail client" << "chbEMailProgram" << "/usr/bin/mail client"
                                    << "" << "" << Yes << "/usr/bin/mail client";
    QTest::newRow("web mail") << No << "http://mail.example/" << "chbWebMail" << "" << "http://mail.example/" << ""
                              << No << "http://mail.example/";
    QTest::newRow("web mail chosen with no address")
        << Yes << "msimn.exe" << "chbOExpress" << "" << "" << "chbWebMail" << No << "";
    QTest::newRow("Outlook Express chosen over a program")
        << Yes << "/usr/bin/mutt" << "chbEMailProgram" << "/usr/bin/mutt" << "" << "chbOExpress" << Yes << "msimn.exe";
    QTest::newRow("a program chosen over web mail: its edit starts empty")
        << No << "http://mail.example/" << "chbWebMail" << "" << "http://mail.example/" << "chbEMailProgram" << Yes << "";
}

void TestOptionsDialog::mail()
{
    QFETCH(QString, program);
    QFETCH(QString, client);
    QFETCH(QString, chosen);
    QFETCH(QString, programText);
    QFETCH(QString, webMailText);
    QFETCH(QString, clicked);
    QFETCH(QString, writtenProgram);
    QFETCH(QString, writtenClient);

    OptionsFixture f;
    f.storeSettings({{QStringLiteral("ProgramEMailClient"), program}, {QStringLiteral("EMailClient"), client}});
    options::TfrmOptions dialog(f.services);
    const options::OptionsControls &c = dialog.controls();
    QVERIFY(button(dialog, chosen)->isChecked());
    QCOMPARE(c.edtEmailProgram->text(), programText);
    QCOMPARE(c.edtWebMail->currentText(), webMailText);

    if (!clicked.isEmpty())
        button(dialog, clicked)->click();
    dialog.Save();
    QCOMPARE(f.storedText(QStringLiteral("ProgramEMailClient")), writtenProgram);
    QCOMPARE(f.storedText(QStringLiteral("EMailClient")), writtenClient);
}

void TestOptionsDialog::homePage()
{
    OptionsFixture f;
    document::SetStartPage(QStringLiteral("http://start.example/"));
    f.activePage = QStringLiteral("http://current.example/page");
    options::TfrmOptions dialog(f.services);
    const options::OptionsControls &c = dialog.controls();
    QCOMPARE(c.edtHomePage->currentText(), QStringLiteral("http://start.example/"));

    QVERIFY(c.btnUseCurrent->isEnabled());
    c.btnUseCurrent->click();
    QCOMPARE(c.edtHomePage->currentText(), QStringLiteral("http://current.example/page"));
    dialog.Save();
    QCOMPARE(document::StartPage(), QStringLiteral("http://current.example/page"));

    c.btnUseBlank->click();
    QCOMPARE(c.edtHomePage->currentText(), QStringLiteral("about:blank"));
    dialog.Save();
    QCOMPARE(document::StartPage(), QStringLiteral("about:blank"));
}

void TestOptionsDialog::useCurrentWithoutAPageDisablesItself()
{
    OptionsFixture f;
    {
        options::TfrmOptions dialog(f.services);
        QVERIFY(!dialog.controls().btnUseCurrent->isEnabled());
    }
    f.activePage = QStringLiteral("http://current.example/");
    options::TfrmOptions dialog(f.services);
    const options::OptionsControls &c = dialog.controls();
    c.edtHomePage->setEditText(QStringLiteral("http://typed.example/"));
    // The page went while the dialog was open.
    f.activePage.reset();
    c.btnUseCurrent->click();
    QVERIFY(!c.btnUseCurrent->isEnabled());
    QCOMPARE(c.edtHomePage->currentText(), QStringLiteral("http://typed.example/"));
}

void TestOptionsDialog::applyRewritesEveryClassThenReloads()
{
    OptionsFixture f;
    f.associated = {{association::HandledClass::WebFiles, true}, {association::HandledClass::Https, true}};
    options::TfrmOptions dialog(f.services);
    const options::OptionsControls &c = dialog.controls();
    QVERIFY(c.chbOpenHTM->isChecked() && c.chbOpenHTTPS->isChecked());
    QVERIFY(!c.chbOpenURL->isChecked() && !c.chbOpenHTTP->isChecked() && !c.chbOpenFTP->isChecked());

    // Nothing changed, and still every class is written, then the main window loads the
    // settings, then the page shows them again.
    f.associated.clear();
    dialog.findChild<QPushButton *>(QStringLiteral("btnApply"))->click();
    QCOMPARE(f.calls, (QStringList{"register WebFiles", "restore InternetShortcuts", "restore Http",
                                   "register Https", "restore Ftp", "loadPreferences"}));
    QVERIFY(!c.chbOpenHTM->isChecked() && !c.chbOpenHTTPS->isChecked());
}

void TestOptionsDialog::setDefaultBrowser()
{
    OptionsFixture f;
    options::TfrmOptions dialog(f.services);
    const options::OptionsControls &c = dialog.controls();
    QVERIFY(!c.chbOpenHTM->isChecked());
    MessageBoxScript::answerNext(MessageAnswer::Ok);
    c.btnSetDefaultBrowser->click();
    QCOMPARE(f.calls, QStringList{"registerDefaultBrowser"});
    QCOMPARE(MessageBoxScript::shown().size(), 1);
    QCOMPARE(MessageBoxScript::shown().constFirst().text, QStringLiteral("Pomelo 已被设定为你的默认浏览器"));
    QCOMPARE(MessageBoxScript::shown().constFirst().icon, platform::MessageIcon::Information);
    for (QCheckBox *box : {c.chbOpenHTM, c.chbOpenURL, c.chbOpenHTTP, c.chbOpenHTTPS, c.chbOpenFTP})
        QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
}

void TestOptionsDialog::enableRules_data()
{
    QTest::addColumn<Settings>("stored");
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");

    const QStringList tray{"chbMinimizeToTray", "chbCloseToTray"};
    QTest::newRow("tray icon on") << Settings{} << QStringList{} << tray << QStringList{};
    QTest::newRow("tray icon off") << Settings{{"EnableTrayIcon", No}} << QStringList{} << QStringList{} << tray;
    QTest::newRow("tray icon switched off") << Settings{} << QStringList{"chbEnableTrayIcon"} << QStringList{} << tray;
    QTest::newRow("tray icon switched on") << Settings{{"EnableTrayIcon", No}} << QStringList{"chbEnableTrayIcon"}
                                           << tray << QStringList{};

    const QStringList program{"edtEmailProgram", "btnEMailProgram"};
    QTest::newRow("Outlook Express") << Settings{} << QStringList{} << QStringList{}
                                     << program + QStringList{"edtWebMail"};
    QTest::newRow("another program") << Settings{} << QStringList{"chbEMailProgram"} << program
                                     << QStringList{"edtWebMail"};
    QTest::newRow("web mail") << Settings{} << QStringList{"chbWebMail"} << QStringList{"edtWebMail"} << program;

    QTest::newRow("no clear box ticked") << Settings{} << QStringList{} << QStringList{}
                                         << QStringList{"btnClearChecked"};
    QTest::newRow("one clear box ticked") << Settings{} << QStringList{"chbClearTemp"}
                                          << QStringList{"btnClearChecked"} << QStringList{};
    QTest::newRow("a stored clear box") << Settings{{"ClearHistory", Yes}} << QStringList{}
                                        << QStringList{"btnClearChecked"} << QStringList{};
    QTest::newRow("the last clear box unticked") << Settings{{"ClearHistory", Yes}} << QStringList{"chbClearHistory"}
                                                 << QStringList{} << QStringList{"btnClearChecked"};

    QTest::newRow("recent pages on") << Settings{} << QStringList{} << QStringList{"lvRecentPages", "btnRPDeleteAll"}
                                     << QStringList{"btnRPDelete"};
    QTest::newRow("recent pages off") << Settings{{"EnableRecentPages", No}} << QStringList{} << QStringList{}
                                      << QStringList{"lvRecentPages", "btnRPDeleteAll", "btnRPDelete"};
    QTest::newRow("recent pages switched off") << Settings{} << QStringList{"chbEnableRecentPages"} << QStringList{}
                                               << QStringList{"lvRecentPages", "btnRPDeleteAll", "btnRPDelete"};
}

void TestOptionsDialog::enableRules()
{
    QFETCH(Settings, stored);
    QFETCH(QStringList, clicked);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);

    OptionsFixture f;
    f.writeFile(QStringLiteral("recents.dat"), crlfLines({"t1", "http://a/"}));
    f.storeSettings(stored);
    options::TfrmOptions dialog(f.services);
    for (const QString &name : clicked)
        button(dialog, name)->click();
    for (const QString &name : enabled)
        QVERIFY2(dialog.findChild<QWidget *>(name)->isEnabled(), qPrintable(name));
    for (const QString &name : disabled)
        QVERIFY2(!dialog.findChild<QWidget *>(name)->isEnabled(), qPrintable(name));
}

void TestOptionsDialog::recentPagesFromAnOddFile()
{
    OptionsFixture f;
    f.writeFile(QStringLiteral("recents.dat"),
                crlfLines({"\xD6\xD0\xCE\xC4", "http://a/", "Second", "http://b/", "unpaired"}));
    options::TfrmOptions dialog(f.services);
    const options::OptionsControls &c = dialog.controls();
    QCOMPARE(rowTexts(c.lvRecentPages), (QStringList{"Second", "中文"}));
    QVERIFY(c.btnRPDeleteAll->isEnabled());
    QVERIFY(!c.btnRPDelete->isEnabled());

    // Saving reloads the rows from the file: they are not shown twice.
    dialog.Save();
    QCOMPARE(rowTexts(c.lvRecentPages), (QStringList{"Second", "中文"}));
}

void TestOptionsDialog::deletingRecentRowsRewritesTheFile()
{
    OptionsFixture f;
    f.writeFile(QStringLiteral("recents.dat"),
                crlfLines({"One", "http://1/", "\xD6\xD0\xCE\xC4", "http://2/", "Three", "http://3/", "Four",
                           "http://4/", "unpaired"}));
    options::TfrmOptions dialog(f.services);
    const options::OptionsControls &c = dialog.controls();
    QCOMPARE(rowTexts(c.lvRecentPages), (QStringList{"Four", "Three", "中文", "One"}));
    c.lvRecentPages->topLevelItem(0)->setSelected(true);
    c.lvRecentPages->topLevelItem(2)->setSelected(true);
    QVERIFY(c.btnRPDelete->isEnabled());
    c.btnRPDelete->click();

    QCOMPARE(rowTexts(c.lvRecentPages), (QStringList{"Three", "One"}));
    QCOMPARE(f.readFile(QStringLiteral("recents.dat")), crlfLines({"One", "http://1/", "Three", "http://3/"}));
    QVERIFY(!c.btnRPDelete->isEnabled());
}

void TestOptionsDialog::deletingAllRecentRowsAsksFirst_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("yes") << MessageAnswer::Yes << true;
    QTest::newRow("no") << MessageAnswer::No << false;
}

void TestOptionsDialog::deletingAllRecentRowsAsksFirst()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, deleted);

    OptionsFixture f;
    const QByteArray file = crlfLines({"One", "http://1/", "Two", "http://2/"});
    f.writeFile(QStringLiteral("recents.dat"), file);
    options::TfrmOptions dialog(f.services);
    const options::OptionsControls &c = dialog.controls();
    c.lvRecentPages->topLevelItem(0)->setSelected(true);
    MessageBoxScript::answerNext(answer);
    c.btnRPDeleteAll->click();

    QCOMPARE(MessageBoxScript::shown().size(), 1);
    QCOMPARE(MessageBoxScript::shown().constFirst().text, QStringLiteral("你确定要清除最近打开的页面的列表吗？"));
    QCOMPARE(MessageBoxScript::shown().constFirst().buttons, platform::MessageButtons::YesNo);
    QCOMPARE(c.lvRecentPages->topLevelItemCount(), deleted ? 0 : 2);
    QCOMPARE(f.readFile(QStringLiteral("recents.dat")), deleted ? QByteArray() : file);
    QVERIFY(QFile::exists(f.path(QStringLiteral("recents.dat"))));
    QCOMPARE(c.btnRPDeleteAll->isEnabled(), !deleted);
    QCOMPARE(c.btnRPDelete->isEnabled(), !deleted);
}

void TestOptionsDialog::deletingATypedAddress_data()
{
    QTest::addColumn<Settings>("values");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QStringList>("listAfter");
    QTest::addColumn<Settings>("valuesAfter");

    QTest::newRow("the middle one")
        << Settings{{"Url1", "http://a/"}, {"Url2", "http://b/"}, {"Url3", "http://c/"}} << 1
        << QStringList{"http://a/", "http://c/"} << Settings{{"Url1", "http://a/"}, {"Url2", "http://c/"}};
    // Read with its gap closed, the list is shorter than the values: the last value still
    // holds the deleted address and must not bring it back.
    QTest::newRow("the last one behind a gap")
        << Settings{{"Url1", "http://a/"}, {"Url2", "http://b/"}, {"Url4", "http://c/"}} << 2
        << QStringList{"http://a/", "http://b/"} << Settings{{"Url1", "http://a/"}, {"Url2", "http://b/"}};
    QTest::newRow("the only one") << Settings{{"Url1", "http://a/"}} << 0 << QStringList{} << Settings{};
    // Values past the 25 places are not the list's.
    Settings full, fullAfter;
    for (int i = 1; i <= 25; ++i) {
        full.insert(QStringLiteral("Url%1").arg(i), QStringLiteral("http://site%1/").arg(i));
        if (i > 1)
            fullAfter.insert(QStringLiteral("Url%1").arg(i - 1), QStringLiteral("http://site%1/").arg(i));
    }
    full.insert(QStringLiteral("Url26"), QStringLiteral("http://beyond/"));
    fullAfter.insert(QStringLiteral("Url26"), QStringLiteral("http://beyond/"));
    QStringList fullList;
    for (int i = 2; i <= 25; ++i)
        fullList.append(QStringLiteral("http://site%1/").arg(i));
    QTest::newRow("the first of a full list") << full << 0 << fullList << fullAfter;
}

void TestOptionsDialog::deletingATypedAddress()
{
    QFETCH(Settings, values);
    QFETCH(int, chosen);
    QFETCH(QStringList, listAfter);
    QFETCH(Settings, valuesAfter);

    OptionsFixture f;
    platform::RegistryStore store(platform::Hive::CurrentUser);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QVERIFY(store.writeValue(navigation::TypedUrlsKey, it.key(), it.value()));
    options::TfrmOptions dialog(f.services);
    const options::OptionsControls &c = dialog.controls();
    QCOMPARE(c.cbTypedAddress->currentIndex(), 0);
    c.cbTypedAddress->setCurrentIndex(chosen);
    c.btnAddressDelete->click();

    QCOMPARE(comboTexts(c.cbTypedAddress), listAfter);
    QCOMPARE(c.cbTypedAddress->currentIndex(), listAfter.isEmpty() ? -1 : 0);
    Settings stored;
    const Settings all = typedValues();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (!it.value().isEmpty())
            stored.insert(it.key(), it.value());
    }
    QCOMPARE(stored, valuesAfter);
    // The address box's list is the main window's: it is read again when the dialog closes.
    QVERIFY(f.calls.isEmpty());
}

void TestOptionsDialog::clearChecked_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("completes");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("notice");
    QTest::newRow("yes") << MessageAnswer::Yes << true << true << "所有选中的项目已被清除";
    QTest::newRow("yes, stopped by a failure") << MessageAnswer::Yes << false << true << "";
    QTest::newRow("no") << MessageAnswer::No << true << false << "";
}

void TestOptionsDialog::clearChecked()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, completes);
    QFETCH(bool, cleared);
    QFETCH(QString, notice);

    OptionsFixture f;
    f.clearCompletes = completes;
    f.writeFile(QStringLiteral("recents.dat"), crlfLines({"One", "http://1/"}));
    platform::RegistryStore(platform::Hive::CurrentUser).writeValue(navigation::TypedUrlsKey, QStringLiteral("Url1"),
                                                                    QStringLiteral("http://a/"));
    options::TfrmOptions dialog(f.services);
    const options::OptionsControls &c = dialog.controls();
    c.chbClearRecent->click();
    c.chbClearHistory->click();
    MessageBoxScript::answerNext(answer);
    if (cleared)
        MessageBoxScript::answerNext(MessageAnswer::Ok);
    c.btnClearChecked->click();

    QCOMPARE(MessageBoxScript::shown().constFirst().text, QStringLiteral("你确定要清除所有选中的项目吗？"));
    QCOMPARE(f.clearedItems.has_value(), cleared);
    if (cleared) {
        QVERIFY(!f.clearedItems->typedAddresses && f.clearedItems->recentPages && !f.clearedItems->savedPasswords
                && !f.clearedItems->cookies && f.clearedItems->history && !f.clearedItems->temporaryFiles);
    }
    // The recent pages the erasing emptied are gone from the page too.
    QCOMPARE(c.lvRecentPages->topLevelItemCount(), cleared ? 0 : 1);
    QCOMPARE(c.cbTypedAddress->count(), 1);
    QCOMPARE(MessageBoxScript::shown().size(), notice.isEmpty() ? 1 : 2);
    if (!notice.isEmpty()) {
        QCOMPARE(MessageBoxScript::shown().constLast().text, notice);
        QCOMPARE(MessageBoxScript::shown().constLast().icon, platform::MessageIcon::Information);
    }
    // Ticking the boxes is saved only by Apply or OK.
    QCOMPARE(f.storedText(QStringLiteral("ClearRecent")), std::nullopt);
}

void TestOptionsDialog::clearPasswords_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("yes") << MessageAnswer::Yes << QStringList{"eraseSavedPasswords"}
                         << QStringList{"你确定要清除自动完成口令吗？", "自动完成口令已经清除"};
    QTest::newRow("no") << MessageAnswer::No << QStringList{} << QStringList{"你确定要清除自动完成口令吗？"};
}

void TestOptionsDialog::clearPasswords()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, texts);

    OptionsFixture f;
    options::TfrmOptions dialog(f.services);
    MessageBoxScript::answerNext(answer);
    MessageBoxScript::answerNext(MessageAnswer::Ok);
    dialog.controls().btnClearPassword->click();
    QCOMPARE(f.calls, calls);
    QStringList shown;
    for (const MessageBoxScript::Shown &box : MessageBoxScript::shown())
        shown.append(box.text);
    QCOMPARE(shown, texts);
}

void TestOptionsDialog::browseForTheMailProgram()
{
    OptionsFixture f;
    const QString program = f.path(QStringLiteral("mail client"));
    f.writeFile(QStringLiteral("mail client"), "#!/bin/sh\n");
    options::TfrmOptions dialog(f.services);
    const options::OptionsControls &c = dialog.controls();
    c.chbEMailProgram->click();
    answerDialog<QFileDialog>([program](QFileDialog *fileDialog) {
        auto *name = fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(program);
        QMetaObject::invokeMethod(fileDialog, "accept");
    });
    c.btnEMailProgram->click();
    QCOMPARE(c.edtEmailProgram->text(), program);
    dialog.Save();
    QCOMPARE(f.storedText(QStringLiteral("EMailClient")), program);
}

void TestOptionsDialog::opensAtItsCategory_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("page");
    QTest::newRow("options") << 0 << "  主页" << "主页";
    QTest::newRow("customize tray icon") << int(options::TrayIconCategory) << "  托盘图标" << "托盘图标";
    QTest::newRow("new page") << 2 << "  新窗口" << "新建页面";
}

void TestOptionsDialog::opensAtItsCategory()
{
    QFETCH(int, category);
    QFETCH(QString, caption);
    QFETCH(QString, page);

    OptionsFixture f;
    QWidget owner;
    QString shownCaption, shownPage;
    answerDialog<options::TfrmOptions>([&](options::TfrmOptions *dialog) {
        shownCaption = dialog->pnlCaption()->text();
        shownPage = dialog->dxPageControl()->currentWidget()->objectName();
        QCOMPARE(dialog->parentWidget(), &owner);
        QCOMPARE(dialog->lvOptions()->currentRow(), category);
    });
    options::showOptions(&owner, f.services, category);
    QCOMPARE(shownCaption, caption);
    QCOMPARE(shownPage, page);
    // Closed by Cancel: nothing saved, and the address box reads its list again all the same.
    QCOMPARE(f.calls, QStringList{"reloadTypedAddresses"});
    QVERIFY(owner.findChildren<options::TfrmOptions *>().isEmpty());
}

void TestOptionsDialog::okSavesThenCloses()
{
    OptionsFixture f;
    QWidget owner;
    answerDialog<options::TfrmOptions>([](options::TfrmOptions *dialog) {
        dialog->controls().chbNewHistory->click();
        dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    options::showOptions(&owner, f.services, 0);
    QCOMPARE(f.storedText(QStringLiteral("NewHistory")), Yes);
    QCOMPARE(f.calls, (QStringList{"restore WebFiles", "restore InternetShortcuts", "restore Http", "restore Https",
                                   "restore Ftp", "loadPreferences", "reloadTypedAddresses"}));
    QVERIFY(f.preferences.NewHistory);
}

void TestOptionsDialog::fontFollowsTheHintFont_data()
{
    QTest::addColumn<int>("hintPoints");
    QTest::addColumn<int>("points");
    QTest::newRow("small") << 9 << 9;
    QTest::newRow("the largest kept") << 11 << 11;
    QTest::newRow("too large for the layout") << 12 << 8;
}

void TestOptionsDialog::fontFollowsTheHintFont()
{
    QFETCH(int, hintPoints);
    QFETCH(int, points);

    OptionsFixture f;
    const QFont hintBefore = QToolTip::font();
    QFont hint = hintBefore;
    hint.setPointSize(hintPoints);
    hint.setBold(true);
    hint.setItalic(true);
    hint.setUnderline(true);
    QToolTip::setFont(hint);
    options::TfrmOptions dialog(f.services);
    QToolTip::setFont(hintBefore);

    const QFont text = dialog.controls().chbShowPictures->font();
    QCOMPARE(text.pointSize(), points);
    QVERIFY(!text.bold() && !text.italic() && !text.underline() && !text.strikeOut());
    QCOMPARE(dialog.controls().chbShowPictures->palette().color(QPalette::WindowText), QColor(Qt::black));
    // A disabled control still looks disabled.
    const QPalette button = dialog.controls().btnClearChecked->palette();
    QVERIFY(!dialog.controls().btnClearChecked->isEnabled());
    QCOMPARE(button.color(QPalette::Disabled, QPalette::ButtonText),
             QApplication::palette(dialog.controls().btnClearChecked).color(QPalette::Disabled, QPalette::ButtonText));
    QVERIFY(dialog.lblCategory()->font().bold());
    QCOMPARE(dialog.lblCategory()->font().pointSize(), points);
    QCOMPARE(dialog.pnlCaption()->font().pointSize(), 14);
    QVERIFY(dialog.pnlCaption()->font().bold());
}

QTEST_MAIN(TestOptionsDialog)

#include "tst_optionsdialog.moc"
