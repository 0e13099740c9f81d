#pragma once

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

namespace options {

// One category of the options dialog: its entry in the category list, that entry's image in
// the main window's image list, and the caption of its page.
struct OptionsCategory
{
    const char *listText; // UTF-8
    int image;
    const char *pageCaption; // UTF-8
};

inline constexpr OptionsCategory OptionsCategories[] = {
    {"主页", 5, "主页"},
    {"浏览选项", 21, "浏览选项"},
    {"新窗口", 0, "新建页面"},
    {"关闭窗口", 23, "关闭页面"},
    {"最近打开的页面", 27, "最近的页面"},
    {"自动完成", 25, "自动完成"},
    {"托盘图标", 22, "托盘图标"},
    {"文件和协议", 26, "文件和协议"},
    {"邮件系统", 11, "邮件系统"},
    {"清除记录", 24, "清除工具"},
    {"退出 Pomelo", 28, "关闭 Pomelo"},
};

// The category that "自定义托盘图标..." opens.
inline constexpr int TrayIconCategory = 6;

// Every control of the pages that the dialog loads, saves or acts on, page by page.
struct OptionsControls
{
    // 主页
    QComboBox *edtHomePage;
    QPushButton *btnUseCurrent;
    QPushButton *btnUseBlank;
    QCheckBox *chbStartsWithHomePage;
    // 浏览选项
    QCheckBox *chbStopAutoPopup;
    QCheckBox *chbShowPictures;
    QCheckBox *chbPlayVideos;
    QCheckBox *chbPlaySounds;
    QCheckBox *chbEnableActiveX;
    QCheckBox *chbEnableScripts;
    QCheckBox *chbEnableJavaApplets;
    QPushButton *btnBDefault;
    // 新建页面; the button ids of the first group are the stored numbers.
    QRadioButton *chbNBlank;
    QRadioButton *chbNCurrent;
    QRadioButton *chbNHomePage;
    QButtonGroup *newPageGroup;
    QCheckBox *chbNewFavorite;
    QCheckBox *chbNewHistory;
    QCheckBox *chbNewAddress;
    QRadioButton *chbPopupForegound;
    QRadioButton *chbPopupBackgound;
    // 关闭页面
    QCheckBox *chbMClickClose;
    QCheckBox *chbLDbClickClose;
    // 最近的页面
    QCheckBox *chbEnableRecentPages;
    QTreeWidget *lvRecentPages;
    QPushButton *btnRPDelete;
    QPushButton *btnRPDeleteAll;
    // 自动完成
    QCheckBox *chbWebPageAutoComplete;
    QPushButton *btnClearPassword;
    // 托盘图标
    QCheckBox *chbEnableTrayIcon;
    QCheckBox *chbMinimizeToTray;
    QCheckBox *chbCloseToTray;
    // 文件和协议
    QCheckBox *chbOpenHTM;
    QCheckBox *chbOpenURL;
    QCheckBox *chbOpenFTP;
    QCheckBox *chbOpenHTTP;
    QCheckBox *chbOpenHTTPS;
    QCheckBox *chbCheckDefault;
    QPushButton *btnSetDefaultBrowser;
    // 邮件系统
    QRadioButton *chbOExpress;
    QRadioButton *chbEMailProgram;
    QLineEdit *edtEmailProgram;
    QPushButton *btnEMailProgram;
    QRadioButton *chbWebMail;
    QComboBox *edtWebMail;
    // 清除工具
    QComboBox *cbTypedAddress;
    QPushButton *btnAddressDelete;
    QCheckBox *chbClearAddress;
    QCheckBox *chbClearRecent;
    QCheckBox *chbClearPasswords;
    QCheckBox *chbClearCookies;
    QCheckBox *chbClearHistory;
    QCheckBox *chbClearTemp;
    QPushButton *btnClearChecked;
    QCheckBox *chbAlwaysClearWhenExit;
    // 关闭 Pomelo; the button ids are the stored numbers.
    QRadioButton *chbPromptExit;
    QRadioButton *chbSaveExit;
    QRadioButton *chbExitDirectly;
    QButtonGroup *exitGroup;
};

// Builds the eleven pages, in category order, into the page stack, each control at its place
// with its text; nothing is loaded or connected yet.
OptionsControls buildOptionsPages(QStackedWidget &stack);

} // namespace options
