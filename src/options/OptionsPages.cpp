#include "OptionsPages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

namespace options {

namespace {

constexpr int kButtonHeight = 24;
constexpr int kEditHeight = 22;

// Places the controls of one page at fixed positions, as the dialog's fixed size expects.
class PageBuilder
{
public:
    PageBuilder(QStackedWidget &stack, int category)
        : m_page(new QWidget(&stack))
    {
        m_page->setObjectName(QString::fromUtf8(OptionsCategories[category].pageCaption));
        m_page->setWindowTitle(m_page->objectName());
        stack.addWidget(m_page);
    }

    QLabel *label(const char *name, const char *text, int left, int top)
    {
        return sized(new QLabel(QString::fromUtf8(text), m_page), name, left, top);
    }

    QCheckBox *box(const char *name, const char *text, int left, int top)
    {
        return sized(new QCheckBox(QString::fromUtf8(text), m_page), name, left, top);
    }

    QRadioButton *radio(const char *name, const char *text, int left, int top)
    {
        // Each radio joins the group it is put in; the group, not the page, makes it exclusive.
        return sized(new QRadioButton(QString::fromUtf8(text), m_page), name, left, top);
    }

    QPushButton *button(const char *name, const char *text, int left, int top, int width)
    {
        auto *button = placed(new QPushButton(QString::fromUtf8(text), m_page), name);
        button->setGeometry(left, top, width, kButtonHeight);
        button->setAutoDefault(false);
        return button;
    }

    // An address edit with a drop-down of the typed addresses and completion from them.
    QComboBox *addressEdit(const char *name, int left, int top, int width)
    {
        auto *edit = placed(new QComboBox(m_page), name);
        edit->setEditable(true);
        edit->setInsertPolicy(QComboBox::NoInsert);
        edit->setGeometry(left, top, width, kEditHeight);
        return edit;
    }

    QButtonGroup *group(std::initializer_list<QRadioButton *> radios)
    {
        auto *group = new QButtonGroup(m_page);
        int id = 0;
        for (QRadioButton *radio : radios)
            group->addButton(radio, id++);
        return group;
    }

    QWidget *page() const { return m_page; }

private:
    template <typename Widget> Widget *placed(Widget *widget, const char *name)
    {
        widget->setObjectName(QLatin1String(name));
        return widget;
    }

    template <typename Widget> Widget *sized(Widget *widget, const char *name, int left, int top)
    {
        placed(widget, name);
        widget->adjustSize();
        widget->move(left, top);
        return widget;
    }

    QWidget *m_page;
};

} // namespace

OptionsControls buildOptionsPages(QStackedWidget &stack)
{
    OptionsControls c{};

    PageBuilder home(stack, 0);
    home.label("Label1", "请输入主页网址:", 16, 16);
    c.edtHomePage = home.addressEdit("edtHomePage", 16, 38, 353);
    c.btnUseCurrent = home.button("btnUseCurrent", "使用当前的", 16, 72, 105);
    c.btnUseBlank = home.button("btnUseBlank", "使用空白页", 129, 72, 105);
    c.chbStartsWithHomePage = home.box("chbStartsWithHomePage", "启动 Pomelo 时打开主页.", 16, 116);

    PageBuilder browsing(stack, 1);
    c.chbStopAutoPopup = browsing.box("chbStopAutoPopup", "过滤想要弹出的页面.", 16, 16);
    c.chbShowPictures = browsing.box("chbShowPictures", "显示图片.", 16, 40);
    c.chbPlayVideos = browsing.box("chbPlayVideos", "播放视频.", 16, 64);
    c.chbPlaySounds = browsing.box("chbPlaySounds", "播放声音", 16, 88);
    c.chbEnableActiveX = browsing.box("chbEnableActiveX", "打开ActiveX.", 16, 112);
    c.chbEnableScripts = browsing.box("chbEnableScripts", "打开Scripts.", 16, 136);
    c.chbEnableJavaApplets = browsing.box("chbEnableJavaApplets", "打开Java Applets.", 16, 160);
    c.btnBDefault = browsing.button("btnBDefault", "恢复默认值", 16, 196, 145);

    PageBuilder newPage(stack, 2);
    QLabel *newPageLabel = newPage.label("Label3", "请设定按下[CTRL+N]后新建页面的类型:", 16, 16);
    newPageLabel->setWordWrap(true);
    newPageLabel->setGeometry(16, 16, 365, 32);
    c.chbNBlank = newPage.radio("chbNBlank", "在新窗口打开一个空白页.", 32, 48);
    c.chbNCurrent = newPage.radio("chbNCurrent", "在新窗口打开当前页面.", 32, 72);
    c.chbNHomePage = newPage.radio("chbNHomePage", "在新窗口打开主页.", 32, 96);
    c.newPageGroup = newPage.group({c.chbNBlank, c.chbNCurrent, c.chbNHomePage});
    newPage.label("Label5", "总是创建新窗口给:", 16, 132);
    c.chbNewFavorite = newPage.box("chbNewFavorite", "收藏", 32, 154);
    c.chbNewHistory = newPage.box("chbNewHistory", "历史", 32, 178);
    c.chbNewAddress = newPage.box("chbNewAddress", "地址栏", 32, 202);
    newPage.label("Label6", "总是给弹出页打开新窗口在:", 16, 238);
    c.chbPopupForegound = newPage.radio("chbPopupForegound", "前景 ", 32, 260);
    c.chbPopupBackgound = newPage.radio("chbPopupBackgound", "背景", 140, 260);
    newPage.group({c.chbPopupForegound, c.chbPopupBackgound});

    PageBuilder closing(stack, 3);
    closing.label("Label8", "请设定关闭窗口的动作:", 16, 16);
    c.chbMClickClose = closing.box("chbMClickClose", "用中键点击窗口栏关闭窗口", 32, 40);
    c.chbLDbClickClose = closing.box("chbLDbClickClose", "用左键双击窗口栏关闭窗口", 32, 64);

    PageBuilder recent(stack, 4);
    c.chbEnableRecentPages = recent.box("chbEnableRecentPages", "起用最近打开页面列表.", 16, 12);
    c.lvRecentPages = new QTreeWidget(recent.page());
    c.lvRecentPages->setObjectName(QStringLiteral("lvRecentPages"));
    c.lvRecentPages->setGeometry(16, 38, 365, 265);
    c.lvRecentPages->setColumnCount(1);
    c.lvRecentPages->setColumnWidth(0, 345);
    c.lvRecentPages->setHeaderHidden(true);
    c.lvRecentPages->setRootIsDecorated(false);
    c.lvRecentPages->setIndentation(0);
    c.lvRecentPages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.lvRecentPages->setSelectionMode(QAbstractItemView::ExtendedSelection);
    c.lvRecentPages->setSelectionBehavior(QAbstractItemView::SelectRows);
    c.btnRPDelete = recent.button("btnRPDelete", "删除", 226, 314, 75);
    c.btnRPDeleteAll = recent.button("btnRPDeleteAll", "全部删除", 306, 314, 75);

    PageBuilder completion(stack, 5);
    completion.label("Label7", "自动完成列表将与你之前的输入相对应.", 16, 16);
    c.chbWebPageAutoComplete = completion.box("chbWebPageAutoComplete", "起用网页的自动完成功能.", 16, 44);
    c.btnClearPassword = completion.button("btnClearPassword", "清除网页的自动完成口令.", 16, 80, 281);

    PageBuilder tray(stack, TrayIconCategory);
    c.chbEnableTrayIcon = tray.box("chbEnableTrayIcon", "起用托盘图标.", 16, 16);
    c.chbMinimizeToTray = tray.box("chbMinimizeToTray", "点击[最小化]时,缩小到系统托盘.", 36, 40);
    c.chbCloseToTray = tray.box("chbCloseToTray", "点击[关闭]时,缩小到系统托盘.", 36, 64);

    PageBuilder files(stack, 7);
    files.label("Label9", "使用 Pomelo 打开下列文件类型:", 16, 16);
    c.chbOpenHTM = files.box("chbOpenHTM", "*.htm; *.html", 32, 38);
    c.chbOpenURL = files.box("chbOpenURL", "*.url", 32, 62);
    files.label("Label10", "让 Pomelo 使用下列协议:", 16, 94);
    c.chbOpenFTP = files.box("chbOpenFTP", "ftp://", 32, 116);
    c.chbOpenHTTP = files.box("chbOpenHTTP", "http://", 32, 140);
    c.chbOpenHTTPS = files.box("chbOpenHTTPS", "https://", 32, 164);
    c.chbCheckDefault = files.box("chbCheckDefault", "Pomelo 将检测它是否为默认浏览器.", 16, 200);
    c.btnSetDefaultBrowser = files.button("btnSetDefaultBrowser", "设定 Pomelo 为默认浏览器", 16, 232, 265);

    PageBuilder mail(stack, 8);
    mail.label("Label11", "请设定邮件系统:", 16, 16);
    c.chbOExpress = mail.radio("chbOExpress", "Outlook Express", 32, 42);
    c.chbEMailProgram = mail.radio("chbEMailProgram", "其他程序:", 32, 72);
    c.edtEmailProgram = new QLineEdit(mail.page());
    c.edtEmailProgram->setObjectName(QStringLiteral("edtEmailProgram"));
    c.edtEmailProgram->setGeometry(48, 96, 247, kEditHeight);
    c.btnEMailProgram = mail.button("btnEMailProgram", "浏览", 303, 95, 75);
    c.chbWebMail = mail.radio("chbWebMail", "网页邮件:", 32, 132);
    c.edtWebMail = mail.addressEdit("edtWebMail", 48, 156, 329);
    mail.group({c.chbOExpress, c.chbEMailProgram, c.chbWebMail});

    PageBuilder clearing(stack, 9);
    clearing.label("Label12", "请选择你要删除键入的网址:", 16, 16);
    c.cbTypedAddress = new QComboBox(clearing.page());
    c.cbTypedAddress->setObjectName(QStringLiteral("cbTypedAddress"));
    c.cbTypedAddress->setGeometry(16, 38, 353, kEditHeight);
    c.btnAddressDelete = clearing.button("btnAddressDelete", "删除(&D)", 294, 66, 75);
    c.chbClearAddress = clearing.box("chbClearAddress", "键入地址", 32, 104);
    c.chbClearRecent = clearing.box("chbClearRecent", "最近的页面", 32, 128);
    c.chbClearPasswords = clearing.box("chbClearPasswords", "自动完成的口令", 32, 152);
    c.chbClearCookies = clearing.box("chbClearCookies", "Cookies", 200, 104);
    c.chbClearHistory = clearing.box("chbClearHistory", "网页的历史记录", 200, 128);
    c.chbClearTemp = clearing.box("chbClearTemp", "Internet临时文件", 200, 152);
    c.btnClearChecked = clearing.button("btnClearChecked", "清除选中项目", 32, 186, 120);
    c.chbAlwaysClearWhenExit =
        clearing.box("chbAlwaysClearWhenExit", "每次退出Pomelo时自动清除选中的项目.", 16, 228);

    PageBuilder leaving(stack, 10);
    leaving.label("Label13", "请指定退出Pomelo的指令:", 16, 16);
    c.chbPromptExit = leaving.radio("chbPromptExit", "退出Pomelo时提示保存所有打开页面 .", 32, 42);
    c.chbSaveExit = leaving.radio("chbSaveExit", "退出Pomelo时自动保存所有打开页面.", 32, 66);
    c.chbExitDirectly = leaving.radio("chbExitDirectly", "总是直接推出Pomelo.", 32, 90);
    c.exitGroup = leaving.group({c.chbPromptExit, c.chbSaveExit, c.chbExitDirectly});

    return c;
}

} // namespace options
