#include "SearchBand.h"

#include "KeywordHistory.h"
#include "SearchAddress.h"
#include "SearchBandLayout.h"
#include "core/commands/ActionManager.h"
#include "core/texts/SharedTexts.h"
#include "pages/window/PageWindows.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace sidebar {

namespace {

const QColor BandColour(248, 246, 230);

// The order of a sorted list box: by the user's collation, ignoring case.
QStringList sortedKeywords(QStringList keywords)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(keywords.begin(), keywords.end(), collator);
    return keywords;
}

QComboBox *searchOptionsList(QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("cbSearchOptions"));
    list->addItems({QStringLiteral("普通搜索"), QStringLiteral("高级搜索")});
    list->setCurrentIndex(0);
    QFont bold = list->font();
    bold.setBold(true);
    list->setFont(bold);
    // Shown by the side bar, over the band's title.
    list->hide();
    return list;
}

} // namespace

SearchBand::SearchBand(const WindowServices &services, const QString &appFolder, QWidget *parent)
    : QWidget(parent),
      m_window(services.window),
      m_pages(services.pages),
      m_keywordsPath(KeywordsFilePath(appFolder)),
      m_searchOptions(searchOptionsList(this)),
      m_boxes(new QStackedWidget(this)),
      m_simple(m_boxes),
      m_advanced(m_boxes)
{
    setObjectName(QStringLiteral("pnlSearchClient"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, BandColour);
    setPalette(colours);
    setAutoFillBackground(true);

    m_boxes->addWidget(m_simple.sbSimSearch);
    m_boxes->addWidget(m_advanced.sbAdvSearch);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(services.actions.ToolBarSearch());
    layout->addWidget(m_boxes, 1);

    services.actions.attach(QStringLiteral("actResetSearch"), [this] { actResetSearchExecute(); });
    services.actions.attach(QStringLiteral("actClearKeywords"), [this] { actClearKeywordsExecute(); });
    connectControls();
}

void SearchBand::connectControls()
{
    connect(m_searchOptions, &QComboBox::currentIndexChanged, this, &SearchBand::cbSearchOptionsChange);
    connect(m_simple.xpbSimSearch, &QPushButton::clicked, this, &SearchBand::xpbSimSearchClick);
    connect(m_advanced.xpbAdvSearch, &QPushButton::clicked, this, &SearchBand::xpbAdvSearchClick);
    connect(m_advanced.rbAdvWeb, &QRadioButton::clicked, this, &SearchBand::rbAdvWebClick);
    connect(m_advanced.rbAdvImages, &QRadioButton::clicked, this, &SearchBand::rbAdvWebClick);

    connect(m_simple.cbSimSearch, &QComboBox::editTextChanged, this, &SearchBand::updateSearchButtons);
    connect(m_simple.cbSimSearch->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (m_simple.xpbSimSearch->isEnabled())
            xpbSimSearchClick();
    });
    for (QComboBox *field : m_advanced.wordFields()) {
        connect(field, &QComboBox::editTextChanged, this, &SearchBand::updateSearchButtons);
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, [this] {
            if (m_advanced.xpbAdvSearch->isEnabled())
                xpbAdvSearchClick();
        });
    }

    // Without a page, a result can only open in a new one.
    for (QCheckBox *box : {m_simple.cbSimSearchNew, m_advanced.cbAdvSearchNew}) {
        connect(box, &QCheckBox::clicked, this, [this, box] {
            if (m_pages.count() == 0)
                box->setChecked(true);
        });
    }
}

void SearchBand::setTitleWidth(int width)
{
    m_titleWidth = width;
    fitSearchOptions();
}

void SearchBand::fitSearchOptions()
{
    if (m_titleWidth)
        m_searchOptions->resize(searchOptionsWidth(*m_titleWidth, m_searchOptions->x()), m_searchOptions->height());
}

void SearchBand::backgroundStart()
{
    LoadKeywords();
    pnlSearchClientResize();
    cbSearchOptionsChange();
}

void SearchBand::LoadKeywords()
{
    const QStringList keywords = sortedKeywords(sidebar::LoadKeywords(m_keywordsPath));
    for (QComboBox *field : m_advanced.wordFields())
        setWordFieldItems(field, keywords);
    setWordFieldItems(m_simple.cbSimSearch, keywords);
}

void SearchBand::AddKeyword(const QString &text)
{
    sidebar::AddKeyword(m_keywordsPath, text);
}

TfrmPage *SearchBand::resultPage(bool inNewPage) const
{
    if (inNewPage || m_pages.count() == 0)
        return m_pages.OpenPage(false, true);
    return m_pages.activePage();
}

void SearchBand::xpbSimSearchClick()
{
    TfrmPage *page = resultPage(m_simple.cbSimSearchNew->isChecked());
    const QString words = m_simple.cbSimSearch->currentText();
    const SearchTarget target = m_simple.rbWeb->isChecked() ? SearchTarget::Web : SearchTarget::Images;
    m_pages.NavigatePage(page, SimpleSearchAddress(SearchHostsFromSettings(), target, words));
    AddKeyword(words);
    LoadKeywords();
}

void SearchBand::xpbAdvSearchClick()
{
    TfrmPage *page = resultPage(m_advanced.cbAdvSearchNew->isChecked());
    const AdvancedSearchFields fields{m_advanced.cbSAll->currentText(),
                                      m_advanced.cbSPhrase->currentText(),
                                      m_advanced.cbSOne->currentText(),
                                      m_advanced.cbSNo->currentText(),
                                      m_advanced.cbSLanguage->currentIndex(),
                                      m_advanced.cbSOccur->currentIndex()};
    const SearchTarget target = m_advanced.rbAdvWeb->isChecked() ? SearchTarget::Web : SearchTarget::Images;
    m_pages.NavigatePage(page, AdvancedSearchAddress(SearchHostsFromSettings(), target, fields));
    for (const QString &words : {fields.all, fields.phrase, fields.one, fields.none})
        AddKeyword(words);
    LoadKeywords();
}

void SearchBand::rbAdvWebClick()
{
    AdvancedSearchBox &box = m_advanced;
    const AdvancedTargetLayout layout =
        advancedTargetLayout(box.rbAdvWeb->isChecked() ? SearchTarget::Web : SearchTarget::Images,
                             box.cbSLanguage->y(), box.cbSNo->y());
    const QList<QWidget *> webOnly{box.lblSOccur, box.cbSOccur, box.lblSLanguage, box.cbSLanguage};
    for (QWidget *control : webOnly)
        control->setVisible(layout.showWebOnlyFields);
    box.cbAdvSearchNew->move(box.cbAdvSearchNew->x(), layout.newWindowTop);
    box.xpbAdvSearch->move(box.xpbAdvSearch->x(), layout.searchButtonTop);
    box.fitContents();
    setLabelText(box.lblSAll, layout.allLabel);
    setLabelText(box.lblSPhrase, layout.phraseLabel);
    setLabelText(box.lblSOne, layout.oneLabel);
    setLabelText(box.lblSNo, layout.noneLabel);
}

void SearchBand::cbSearchOptionsChange()
{
    if (m_searchOptions->currentIndex() == 0) {
        m_boxes->setCurrentWidget(m_simple.sbSimSearch);
        return;
    }
    m_boxes->setCurrentWidget(m_advanced.sbAdvSearch);
    rbAdvWebClick();
}

void SearchBand::pnlSearchClientResize()
{
    QComboBox *simpleField = m_simple.cbSimSearch;
    const SearchFieldWidths widths =
        searchFieldWidths(m_simple.sbSimSearch->width(), simpleField->x(), m_simple.xpbSimSearch->width());
    simpleField->resize(widths.field, simpleField->height());
    m_simple.xpbSimSearch->move(widths.buttonLeft, m_simple.xpbSimSearch->y());
    m_advanced.xpbAdvSearch->move(widths.buttonLeft, m_advanced.xpbAdvSearch->y());
    for (QComboBox *field : m_advanced.wordFields() + QList<QComboBox *>{m_advanced.cbSOccur, m_advanced.cbSLanguage})
        field->resize(widths.field, field->height());
    fitSearchOptions();
}

void SearchBand::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    pnlSearchClientResize();
}

void SearchBand::updateSearchButtons()
{
    m_simple.xpbSimSearch->setEnabled(!m_simple.cbSimSearch->currentText().isEmpty());
    const QList<QComboBox *> fields = m_advanced.wordFields();
    m_advanced.xpbAdvSearch->setEnabled(
        std::any_of(fields.cbegin(), fields.cend(), [](const QComboBox *field) { return !field->currentText().isEmpty(); }));
}

void SearchBand::actResetSearchExecute()
{
    m_simple.rbWeb->setChecked(true);
    m_simple.cbSimSearch->clearEditText();
    m_simple.cbSimSearchNew->setChecked(true);
    m_advanced.cbAdvSearchNew->setChecked(true);
    m_advanced.rbAdvWeb->setChecked(true);
    for (QComboBox *field : m_advanced.wordFields())
        field->clearEditText();
    m_advanced.cbSOccur->setCurrentIndex(0);
    m_advanced.cbSLanguage->setCurrentIndex(0);
    rbAdvWebClick();
}

void SearchBand::actClearKeywordsExecute()
{
    const platform::MessageAnswer answer =
        platform::messageBox(texts::ApplicationTitle, QStringLiteral("你确定你要清除键入的关键字吗？"),
                             platform::MessageIcon::Question, platform::MessageButtons::YesNo, &m_window);
    if (answer == platform::MessageAnswer::No)
        return;
    ClearKeywords(m_keywordsPath);
    LoadKeywords();
    for (QComboBox *field : m_advanced.wordFields())
        field->clearEditText();
    m_simple.cbSimSearch->clearEditText();
}

} // namespace sidebar
