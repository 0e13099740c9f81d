#include "TfrmOptions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include "RecentRows.h"
#include "TypedAddressDeletion.h"
#include "core/commands/FontSubstitutions.h"
#include "core/commands/ImageList.h"
#include "core/settings/Settings.h"
#include "core/texts/SharedTexts.h"
#include "navigation/TypedUrls.h"
#include "pages/saved/RecentPages.h"
#include "pages/saved/WriteReport.h"
#include "platform/MessageBox.h"
#include "platform/RegistryStore.h"
#include "ui/document/InternetOptions.h"

namespace options {

namespace {

namespace keys = settings::keys;

// The mail program that stands for Outlook Express; compared exactly, letter case included.
const QString OutlookExpress = QStringLiteral("msimn.exe");
constexpr int kRecentPageImage = 17;
constexpr int kTitleLineRole = Qt::UserRole;
constexpr int kAddressLineRole = Qt::UserRole + 1;
// The colour of an inactive caption's gradient, behind the page caption.
const QColor CaptionColour(215, 228, 242);

bool ask(QWidget *parent, const QString &question)
{
    return platform::messageBox(texts::ApplicationTitle, question, platform::MessageIcon::Question,
                                platform::MessageButtons::YesNo, parent)
           == platform::MessageAnswer::Yes;
}

void tell(QWidget *parent, const QString &notice)
{
    platform::messageBox(texts::ApplicationTitle, notice, platform::MessageIcon::Information,
                         platform::MessageButtons::Ok, parent);
}

// Checks the radio of the group whose id is `id`; any other number leaves none checked.
void checkOnly(QButtonGroup *group, int id)
{
    group->setExclusive(false);
    for (QAbstractButton *radio : group->buttons())
        radio->setChecked(group->id(radio) == id);
    group->setExclusive(true);
}

// A disabled edit shows the button face; an enabled one the colour of an edit.
void setEditEnabled(QWidget *edit, bool enabled)
{
    edit->setEnabled(enabled);
    const QPalette standard = QApplication::palette(edit);
    QPalette colours = edit->palette();
    colours.setColor(QPalette::Base, standard.color(enabled ? QPalette::Base : QPalette::Button));
    edit->setPalette(colours);
}

void fillAddressList(QComboBox *box, const QStringList &addresses)
{
    const QString text = box->currentText();
    box->clear();
    box->addItems(addresses);
    if (box->isEditable())
        box->setEditText(text);
}

} // namespace

TfrmOptions::TfrmOptions(OptionsServices &services, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_services(services)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Pomelo 选项"));
    setFixedSize(592, 465);
    // The window font, kept to a size the fixed layout has room for, plain and black.
    setFont(commands::windowFont());
    QPalette colours = palette();
    // Only where a control is enabled: a disabled one keeps the grey that tells it apart.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::WindowText, Qt::black);
        colours.setColor(group, QPalette::Text, Qt::black);
        colours.setColor(group, QPalette::ButtonText, Qt::black);
    }
    setPalette(colours);

    buildFrame();
    const OptionsControls &c = m_controls;
    m_firstBoxes = {
        {c.chbStartsWithHomePage, &keys::StartsWithHomePage, &settings::Preferences::StartsWithHomePage},
        {c.chbStopAutoPopup, &keys::StopAutoPopup, &settings::Preferences::StopAutoPopup},
        {c.chbShowPictures, &keys::ShowPictures, &settings::Preferences::ShowPictures},
        {c.chbPlayVideos, &keys::PlayVideos, &settings::Preferences::PlayVideos},
        {c.chbPlaySounds, &keys::PlaySounds, &settings::Preferences::PlaySounds},
        {c.chbEnableActiveX, &keys::EnableActiveX, &settings::Preferences::EnableActiveX},
        {c.chbEnableScripts, &keys::EnableScripts, &settings::Preferences::EnableScripts},
        {c.chbEnableJavaApplets, &keys::EnableJavaApplets, &settings::Preferences::EnableJavaApplets},
    };
    m_middleBoxes = {
        {c.chbNewFavorite, &keys::NewFavorite, &settings::Preferences::NewFavorite},
        {c.chbNewHistory, &keys::NewHistory, &settings::Preferences::NewHistory},
        {c.chbNewAddress, &keys::NewAddress, &settings::Preferences::NewAddress},
        {c.chbPopupForegound, &keys::PopupForeground, &settings::Preferences::PopupForeground},
        {c.chbMClickClose, &keys::MClickClose, &settings::Preferences::MClickClose},
        {c.chbLDbClickClose, &keys::LDbClickClose, &settings::Preferences::LDbClickClose},
        {c.chbEnableRecentPages, &keys::EnableRecentPages, &settings::Preferences::EnableRecentPages},
        {c.chbWebPageAutoComplete, &keys::WebPageAutoComplete, &settings::Preferences::WebPageAutoComplete},
        {c.chbEnableTrayIcon, &keys::EnableTrayIcon, &settings::Preferences::EnableTrayIcon},
        {c.chbMinimizeToTray, &keys::MinimizeToTray, &settings::Preferences::MinimizeToTray},
        {c.chbCloseToTray, &keys::CloseToTray, &settings::Preferences::CloseToTray},
        {c.chbCheckDefault, &keys::CheckDefault, nullptr},
    };
    m_clearBoxes = {
        {c.chbAlwaysClearWhenExit, &keys::AlwaysClearWhenExit, &settings::Preferences::AlwaysClearWhenExit},
        {c.chbClearAddress, &keys::ClearAddress, &settings::Preferences::ClearAddress},
        {c.chbClearRecent, &keys::ClearRecent, &settings::Preferences::ClearRecent},
        {c.chbClearPasswords, &keys::ClearPasswords, &settings::Preferences::ClearPasswords},
        {c.chbClearCookies, &keys::ClearCoockies, &settings::Preferences::ClearCoockies},
        {c.chbClearHistory, &keys::ClearHistory, &settings::Preferences::ClearHistory},
        {c.chbClearTemp, &keys::ClearTemp, &settings::Preferences::ClearTemp},
    };
    connectControls();
    Load();
    applyEnableRules();
}

void TfrmOptions::buildFrame()
{
    m_lblCategory = new QLabel(QStringLiteral("分类:"), this);
    m_lblCategory->setObjectName(QStringLiteral("lblCategory"));
    QFont bold = font();
    bold.setBold(true);
    m_lblCategory->setFont(bold);
    m_lblCategory->adjustSize();
    m_lblCategory->move(12, 20);

    m_lvOptions = new QListWidget(this);
    m_lvOptions->setObjectName(QStringLiteral("lvOptions"));
    m_lvOptions->setGeometry(11, 41, 158, 368);
    m_lvOptions->setIconSize(m_services.ilMain.imageSize());
    m_lvOptions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvOptions->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const OptionsCategory &category : OptionsCategories)
        new QListWidgetItem(m_services.ilMain.icon(category.image), QString::fromUtf8(category.listText), m_lvOptions);

    m_pnlCaption = new QLabel(this);
    m_pnlCaption->setObjectName(QStringLiteral("pnlCaption"));
    m_pnlCaption->setGeometry(184, 14, 398, 30);
    m_pnlCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pnlCaption->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pnlCaption->setAutoFillBackground(true);
    QPalette captionColours = m_pnlCaption->palette();
    captionColours.setColor(QPalette::Window, CaptionColour);
    m_pnlCaption->setPalette(captionColours);
    QFont captionFont = font();
    captionFont.setPointSize(14);
    captionFont.setBold(true);
    m_pnlCaption->setFont(captionFont);

    auto *pnlOptions = new QWidget(this);
    pnlOptions->setObjectName(QStringLiteral("pnlOptions"));
    pnlOptions->setGeometry(184, 56, 399, 351);
    m_dxPageControl = new QStackedWidget(pnlOptions);
    m_dxPageControl->setObjectName(QStringLiteral("dxPageControl"));
    m_dxPageControl->setGeometry(0, 0, 399, 351);
    m_controls = buildOptionsPages(*m_dxPageControl);

    auto *bvOptions = new QFrame(this);
    bvOptions->setObjectName(QStringLiteral("bvOptions"));
    bvOptions->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bvOptions->setGeometry(7, 418, 580, 2);

    struct ButtonSpec { const char *name; QString text; int left; };
    const ButtonSpec buttons[] = {
        {"btnOK", QStringLiteral("确定"), 325},
        {"btnCancel", QStringLiteral("取消"), 413},
        {"btnApply", QStringLiteral("应用"), 501},
    };
    for (const ButtonSpec &spec : buttons) {
        auto *button = new QPushButton(spec.text, this);
        button->setObjectName(QLatin1String(spec.name));
        button->setGeometry(spec.left, 432, 75, 24);
        button->setAutoDefault(false);
    }
    auto *btnOK = findChild<QPushButton *>(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        Save();
        accept();
    });
    connect(findChild<QPushButton *>(QStringLiteral("btnCancel")), &QPushButton::clicked, this, &QDialog::reject);
    connect(findChild<QPushButton *>(QStringLiteral("btnApply")), &QPushButton::clicked, this, &TfrmOptions::Save);
    connect(m_lvOptions, &QListWidget::currentRowChanged, this, &TfrmOptions::selectCategory);
}

void TfrmOptions::connectControls()
{
    const OptionsControls &c = m_controls;
    connect(c.btnUseCurrent, &QPushButton::clicked, this, &TfrmOptions::btnUseCurrentClick);
    connect(c.btnUseBlank, &QPushButton::clicked, this, [this] { m_controls.edtHomePage->setEditText(texts::BlankAddress); });
    connect(c.btnBDefault, &QPushButton::clicked, this, &TfrmOptions::btnBDefaultClick);
    connect(c.chbEnableRecentPages, &QCheckBox::clicked, this, [this] {
        m_controls.lvRecentPages->setEnabled(m_controls.chbEnableRecentPages->isChecked());
        m_controls.btnRPDelete->setEnabled(false);
        updateRecentButtons();
    });
    connect(c.lvRecentPages, &QTreeWidget::itemSelectionChanged, this, [this] {
        m_controls.btnRPDelete->setEnabled(!m_controls.lvRecentPages->selectedItems().isEmpty());
    });
    connect(c.lvRecentPages->model(), &QAbstractItemModel::rowsInserted, this, &TfrmOptions::updateRecentButtons);
    connect(c.lvRecentPages->model(), &QAbstractItemModel::rowsRemoved, this, &TfrmOptions::updateRecentButtons);
    connect(c.lvRecentPages->model(), &QAbstractItemModel::modelReset, this, &TfrmOptions::updateRecentButtons);
    connect(c.btnRPDelete, &QPushButton::clicked, this, &TfrmOptions::btnRPDeleteClick);
    connect(c.btnRPDeleteAll, &QPushButton::clicked, this, &TfrmOptions::btnRPDeleteAllClick);
    connect(c.btnClearPassword, &QPushButton::clicked, this, &TfrmOptions::btnClearPasswordClick);
    connect(c.chbEnableTrayIcon, &QCheckBox::clicked, this, &TfrmOptions::updateTrayBoxes);
    connect(c.btnSetDefaultBrowser, &QPushButton::clicked, this, &TfrmOptions::btnSetDefaultBrowserClick);
    for (QRadioButton *radio : {c.chbOExpress, c.chbEMailProgram, c.chbWebMail})
        connect(radio, &QRadioButton::clicked, this, &TfrmOptions::updateMailEdits);
    connect(c.btnEMailProgram, &QPushButton::clicked, this, &TfrmOptions::btnEMailProgramClick);
    connect(c.btnAddressDelete, &QPushButton::clicked, this, &TfrmOptions::btnAddressDeleteClick);
    for (QCheckBox *box : {c.chbClearAddress, c.chbClearRecent, c.chbClearPasswords, c.chbClearCookies,
                           c.chbClearHistory, c.chbClearTemp})
        connect(box, &QCheckBox::clicked, this, &TfrmOptions::updateClearChecked);
    connect(c.btnClearChecked, &QPushButton::clicked, this, &TfrmOptions::btnClearCheckedClick);
}

void TfrmOptions::setInitialCategory(int index)
{
    m_initialCategory = index;
}

void TfrmOptions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The category list has the focus when the dialog opens, on the first category to show.
    if (m_lvOptions->currentRow() < 0)
        m_lvOptions->setCurrentRow(m_initialCategory);
    m_lvOptions->setFocus();
}

void TfrmOptions::selectCategory(int index)
{
    if (index < 0)
        return;
    m_pnlCaption->setText(QStringLiteral("  ") + m_lvOptions->item(index)->text());
    m_dxPageControl->setCurrentIndex(index);
}

void TfrmOptions::Load()
{
    const OptionsControls &c = m_controls;
    const settings::Preferences &preferences = m_services.preferences;
    c.edtHomePage->setEditText(document::StartPage());
    loadRecentPages();
    loadTypedAddresses();

    for (const auto *boxes : {&m_firstBoxes, &m_middleBoxes, &m_clearBoxes}) {
        for (const BoxSetting &setting : *boxes)
            setting.box->setChecked(setting.field ? preferences.*setting.field : settings::ReadSetting(*setting.key));
    }
    // The foreground radio cannot uncheck itself within its group: its partner takes over.
    c.chbPopupBackgound->setChecked(!preferences.PopupForeground);
    checkOnly(c.newPageGroup, preferences.DefaultNewPage);
    checkOnly(c.exitGroup, preferences.ActionWhenExit);

    QRadioButton *mail = !preferences.ProgramEMailClient ? c.chbWebMail
                         : preferences.EMailClient == OutlookExpress ? c.chbOExpress
                                                                       : c.chbEMailProgram;
    mail->setChecked(true);
    if (mail == c.chbWebMail)
        c.edtWebMail->setEditText(preferences.EMailClient);
    else if (mail == c.chbEMailProgram)
        c.edtEmailProgram->setText(preferences.EMailClient);

    loadAssociations();
}

void TfrmOptions::loadTypedAddresses()
{
    const QStringList addresses = navigation::readTypedUrls(platform::RegistryStore(platform::Hive::CurrentUser));
    for (QComboBox *list : {m_controls.edtHomePage, m_controls.edtWebMail, m_controls.cbTypedAddress})
        fillAddressList(list, addresses);
    if (!addresses.isEmpty())
        m_controls.cbTypedAddress->setCurrentIndex(0);
}

void TfrmOptions::loadRecentPages()
{
    QTreeWidget *list = m_controls.lvRecentPages;
    // The rows are the file's: read again, they replace what was shown.
    list->clear();
    const std::optional<QList<QByteArray>> lines = saved::ReadLineFile(saved::RecentPages(settings::AppFolder()).FilePath());
    if (!lines)
        return;
    for (const saved::RecentEntry &entry : saved::RecentEntries(*lines)) {
        auto *row = new QTreeWidgetItem(QStringList{entry.title()});
        row->setIcon(0, m_services.ilMain.icon(kRecentPageImage));
        row->setData(0, kTitleLineRole, entry.titleLine);
        row->setData(0, kAddressLineRole, entry.addressLine);
        list->addTopLevelItem(row);
    }
}

std::array<std::pair<association::HandledClass, QCheckBox *>, 5> TfrmOptions::associationBoxes() const
{
    const OptionsControls &c = m_controls;
    return {{{association::HandledClass::WebFiles, c.chbOpenHTM},
             {association::HandledClass::InternetShortcuts, c.chbOpenURL},
             {association::HandledClass::Http, c.chbOpenHTTP},
             {association::HandledClass::Https, c.chbOpenHTTPS},
             {association::HandledClass::Ftp, c.chbOpenFTP}}};
}

void TfrmOptions::loadAssociations()
{
    for (const auto &[association, box] : associationBoxes())
        box->setChecked(m_services.isAssociated(association));
}

void TfrmOptions::Save()
{
    const OptionsControls &c = m_controls;
    document::SetStartPage(c.edtHomePage->currentText());
    for (const BoxSetting &setting : m_firstBoxes)
        settings::WriteSetting(*setting.key, setting.box->isChecked());
    if (const int newPage = c.newPageGroup->checkedId(); newPage >= 0)
        settings::WriteSetting(keys::DefaultNewPage, newPage);
    for (const BoxSetting &setting : m_middleBoxes)
        settings::WriteSetting(*setting.key, setting.box->isChecked());

    settings::WriteSetting(keys::ProgramEMailClient, c.chbOExpress->isChecked() || c.chbEMailProgram->isChecked());
    if (c.chbOExpress->isChecked())
        settings::WriteSetting(keys::EMailClient, OutlookExpress);
    else if (c.chbEMailProgram->isChecked())
        settings::WriteSetting(keys::EMailClient, c.edtEmailProgram->text());
    else if (c.chbWebMail->isChecked())
        settings::WriteSetting(keys::EMailClient, c.edtWebMail->currentText());

    for (const BoxSetting &setting : m_clearBoxes)
        settings::WriteSetting(*setting.key, setting.box->isChecked());
    if (const int exitAction = c.exitGroup->checkedId(); exitAction >= 0)
        settings::WriteSetting(keys::ActionWhenExit, exitAction);

    // Every class is registered or given back on every save, changed or not.
    for (const auto &[association, box] : associationBoxes()) {
        if (box->isChecked())
            m_services.registerAssociation(association);
        else
            m_services.restoreAssociation(association);
    }

    m_services.loadPreferences();
    Load();
    applyEnableRules();
}

void TfrmOptions::applyEnableRules()
{
    m_controls.btnUseCurrent->setEnabled(m_services.activePageAddress().has_value());
    m_controls.lvRecentPages->setEnabled(m_controls.chbEnableRecentPages->isChecked());
    m_controls.btnRPDelete->setEnabled(!m_controls.lvRecentPages->selectedItems().isEmpty());
    updateRecentButtons();
    updateMailEdits();
    updateClearChecked();
    updateTrayBoxes();
}

void TfrmOptions::updateRecentButtons()
{
    const QTreeWidget *list = m_controls.lvRecentPages;
    m_controls.btnRPDeleteAll->setEnabled(list->topLevelItemCount() > 0 && list->isEnabled());
}

void TfrmOptions::updateMailEdits()
{
    const bool program = m_controls.chbEMailProgram->isChecked();
    const bool webMail = m_controls.chbWebMail->isChecked();
    setEditEnabled(m_controls.edtEmailProgram, program);
    m_controls.btnEMailProgram->setEnabled(program);
    if (!program)
        m_controls.edtEmailProgram->clear();
    setEditEnabled(m_controls.edtWebMail, webMail);
    if (!webMail)
        m_controls.edtWebMail->setEditText(QString());
}

void TfrmOptions::updateClearChecked()
{
    const OptionsControls &c = m_controls;
    bool anyTicked = false;
    for (const QCheckBox *box : {c.chbClearAddress, c.chbClearRecent, c.chbClearPasswords, c.chbClearCookies,
                                 c.chbClearHistory, c.chbClearTemp})
        anyTicked = anyTicked || box->isChecked();
    c.btnClearChecked->setEnabled(anyTicked);
}

void TfrmOptions::updateTrayBoxes()
{
    const bool trayIcon = m_controls.chbEnableTrayIcon->isChecked();
    m_controls.chbMinimizeToTray->setEnabled(trayIcon);
    m_controls.chbCloseToTray->setEnabled(trayIcon);
}

void TfrmOptions::btnUseCurrentClick()
{
    if (const std::optional<QString> address = m_services.activePageAddress())
        m_controls.edtHomePage->setEditText(*address);
    else
        m_controls.btnUseCurrent->setEnabled(false);
}

void TfrmOptions::btnBDefaultClick()
{
    const OptionsControls &c = m_controls;
    for (QCheckBox *box : {c.chbStopAutoPopup, c.chbShowPictures, c.chbPlayVideos, c.chbPlaySounds,
                           c.chbEnableActiveX, c.chbEnableScripts, c.chbEnableJavaApplets})
        box->setChecked(true);
}

void TfrmOptions::writeRecentPages()
{
    QList<saved::RecentEntry> rows;
    const QTreeWidget *list = m_controls.lvRecentPages;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = list->topLevelItem(i);
        rows.append({row->data(0, kTitleLineRole).toByteArray(), row->data(0, kAddressLineRole).toByteArray()});
    }
    saved::reportWrite(saved::WriteLineFile(saved::RecentPages(settings::AppFolder()).FilePath(), RecentsFileLines(rows)));
}

void TfrmOptions::btnRPDeleteClick()
{
    const QList<QTreeWidgetItem *> selected = m_controls.lvRecentPages->selectedItems();
    if (selected.isEmpty())
        return;
    qDeleteAll(selected);
    writeRecentPages();
}

void TfrmOptions::btnRPDeleteAllClick()
{
    if (!ask(this, QString::fromUtf8(saved::ClearRecentsQuestion)))
        return;
    m_controls.btnRPDelete->setEnabled(false);
    m_controls.lvRecentPages->clear();
    writeRecentPages();
}

void TfrmOptions::btnClearPasswordClick()
{
    if (!ask(this, QStringLiteral("你确定要清除自动完成口令吗？")))
        return;
    m_services.eraseSavedPasswords();
    tell(this, QStringLiteral("自动完成口令已经清除"));
}

void TfrmOptions::btnSetDefaultBrowserClick()
{
    m_services.registerDefaultBrowser();
    tell(this, QStringLiteral("Pomelo 已被设定为你的默认浏览器"));
    loadAssociations();
}

void TfrmOptions::btnEMailProgramClick()
{
    // A program here carries no extension of its own: every file is offered.
    QFileDialog dialog(this, QStringLiteral("打开"), QString(), QStringLiteral("程序 (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Hidden files are offered too, which only the toolkit's own dialog can be asked for.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_controls.edtEmailProgram->setText(dialog.selectedFiles().constFirst());
}

void TfrmOptions::btnAddressDeleteClick()
{
    QComboBox *list = m_controls.cbTypedAddress;
    if (list->currentText().isEmpty())
        return;
    QStringList addresses;
    for (int i = 0; i < list->count(); ++i)
        addresses.append(list->itemText(i));
    platform::RegistryStore store(platform::Hive::CurrentUser);
    navigation::writeTypedUrls(store, TypedUrlsAfterDeleting(addresses, list->currentIndex()));
    loadTypedAddresses();
}

void TfrmOptions::btnClearCheckedClick()
{
    if (!ask(this, QStringLiteral("你确定要清除所有选中的项目吗？")))
        return;
    const OptionsControls &c = m_controls;
    const privacy::ClearItems items{c.chbClearAddress->isChecked(), c.chbClearRecent->isChecked(),
                           c.chbClearPasswords->isChecked(), c.chbClearCookies->isChecked(),
                           c.chbClearHistory->isChecked(), c.chbClearTemp->isChecked()};
    const bool completed = m_services.clearChecked(items);
    // What was erased before a failure stays erased: the page shows it either way.
    if (items.typedAddresses)
        loadTypedAddresses();
    if (items.recentPages)
        loadRecentPages();
    if (completed)
        tell(this, QStringLiteral("所有选中的项目已被清除"));
}

void showOptions(QWidget *owner, OptionsServices &services, int category)
{
    {
        TfrmOptions dialog(services, owner);
        dialog.setInitialCategory(category);
        dialog.exec();
    }
    services.reloadTypedAddresses();
}

} // namespace options
