#include "SearchBoxes.h"

#include "SearchAddress.h"
#include "SearchBandLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStringListModel>

namespace sidebar {

namespace {

constexpr int LabelLeft = 8;
constexpr int ChoiceLeft = 16;
constexpr int FieldLeft = 8;
constexpr int FieldHeight = 22;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
// Room kept under the search button when the box scrolls.
constexpr int BottomMargin = 8;

QScrollArea *scrollingBox(QWidget *parent, const char *name)
{
    auto *box = new QScrollArea(parent);
    box->setObjectName(QLatin1String(name));
    box->setFrameShape(QFrame::NoFrame);
    box->setWidgetResizable(true);
    box->setWidget(new QWidget);
    return box;
}

template <typename Control>
Control *place(Control *control, const char *name, int left, int top)
{
    control->setObjectName(QLatin1String(name));
    control->adjustSize();
    control->move(left, top);
    return control;
}

QLabel *label(QScrollArea *box, const char *name, const QString &text, int top)
{
    return place(new QLabel(text, box->widget()), name, LabelLeft, top);
}

QRadioButton *choice(QScrollArea *box, const char *name, const QString &text, int top, bool checked)
{
    auto *button = new QRadioButton(text, box->widget());
    button->setChecked(checked);
    return place(button, name, ChoiceLeft, top);
}

// A field whose list is the keyword history. What the user types stays as typed: Enter adds
// nothing to the list and nothing completes the text from it.
QComboBox *wordField(QScrollArea *box, const char *name, int top)
{
    auto *field = new QComboBox(box->widget());
    field->setEditable(true);
    field->setInsertPolicy(QComboBox::NoInsert);
    field->setCompleter(nullptr);
    // The history has no limit: a string list takes thousands of keywords far faster than
    // items added one by one.
    field->setModel(new QStringListModel(field));
    field->setFixedHeight(FieldHeight);
    return place(field, name, FieldLeft, top);
}

template <std::size_t N>
QComboBox *choiceList(QScrollArea *box, const char *name, int top, const std::array<SearchChoice, N> &choices)
{
    auto *list = new QComboBox(box->widget());
    for (const SearchChoice &entry : choices)
        list->addItem(QString::fromUtf8(entry.item));
    list->setCurrentIndex(0);
    list->setFixedHeight(FieldHeight);
    return place(list, name, FieldLeft, top);
}

QCheckBox *newWindowBox(QScrollArea *box, const char *name, int top)
{
    auto *check = new QCheckBox(QStringLiteral("在新窗口显示结果"), box->widget());
    check->setChecked(true);
    return place(check, name, FieldLeft, top);
}

QPushButton *searchButton(QScrollArea *box, const char *name, int top)
{
    auto *button = new QPushButton(QStringLiteral("搜索"), box->widget());
    button->setEnabled(false);
    button->setAutoDefault(false);
    button->setFixedSize(ButtonWidth, ButtonHeight);
    button->move(FieldLeft, top);
    button->setObjectName(QLatin1String(name));
    return button;
}

void fitDownTo(QScrollArea *box, const QWidget *lowest)
{
    box->widget()->setMinimumHeight(lowest->geometry().bottom() + 1 + BottomMargin);
}

} // namespace

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

void setWordFieldItems(QComboBox *field, const QStringList &items)
{
    // A new list would put its first item into the field.
    const QString text = field->currentText();
    static_cast<QStringListModel *>(field->model())->setStringList(items);
    field->setCurrentIndex(-1);
    field->setEditText(text);
}

SimpleSearchBox::SimpleSearchBox(QWidget *parent)
    : sbSimSearch(scrollingBox(parent, "sbSimSearch")),
      lblSearchfor(label(sbSimSearch, "lblSearchfor", QStringLiteral("搜索目标:"), simpleTops::lblSearchfor)),
      rbWeb(choice(sbSimSearch, "rbWeb", QStringLiteral("网页"), simpleTops::rbWeb, true)),
      rbImages(choice(sbSimSearch, "rbImages", QStringLiteral("图象"), simpleTops::rbImages, false)),
      Label1(label(sbSimSearch, "Label1", QStringLiteral("包含的关键词:"), simpleTops::Label1)),
      cbSimSearch(wordField(sbSimSearch, "cbSimSearch", simpleTops::cbSimSearch)),
      cbSimSearchNew(newWindowBox(sbSimSearch, "cbSimSearchNew", simpleTops::cbSimSearchNew)),
      xpbSimSearch(searchButton(sbSimSearch, "xpbSimSearch", simpleTops::xpbSimSearch))
{
    fitDownTo(sbSimSearch, xpbSimSearch);
}

AdvancedSearchBox::AdvancedSearchBox(QWidget *parent)
    : sbAdvSearch(scrollingBox(parent, "sbAdvSearch")),
      lblAdvSearchfor(label(sbAdvSearch, "lblAdvSearchfor", QStringLiteral("搜索目标:"), advancedTops::lblAdvSearchfor)),
      rbAdvWeb(choice(sbAdvSearch, "rbAdvWeb", QStringLiteral("网页"), advancedTops::rbAdvWeb, true)),
      rbAdvImages(choice(sbAdvSearch, "rbAdvImages", QStringLiteral("图象"), advancedTops::rbAdvImages, false)),
      lblSAll(label(sbAdvSearch, "lblSAll", QStringLiteral("包含所有单词:"), advancedTops::lblSAll)),
      cbSAll(wordField(sbAdvSearch, "cbSAll", advancedTops::cbSAll)),
      lblSPhrase(label(sbAdvSearch, "lblSPhrase", QStringLiteral("完全对应:"), advancedTops::lblSPhrase)),
      cbSPhrase(wordField(sbAdvSearch, "cbSPhrase", advancedTops::cbSPhrase)),
      lblSOne(label(sbAdvSearch, "lblSOne", QStringLiteral("至少包含一个单词:"), advancedTops::lblSOne)),
      cbSOne(wordField(sbAdvSearch, "cbSOne", advancedTops::cbSOne)),
      lblSNo(label(sbAdvSearch, "lblSNo", QStringLiteral("不包括的单词:"), advancedTops::lblSNo)),
      cbSNo(wordField(sbAdvSearch, "cbSNo", advancedTops::cbSNo)),
      lblSOccur(label(sbAdvSearch, "lblSOccur", QStringLiteral("显示符合要求的结果:"), advancedTops::lblSOccur)),
      cbSOccur(choiceList(sbAdvSearch, "cbSOccur", advancedTops::cbSOccur, OccurrenceChoices)),
      lblSLanguage(label(sbAdvSearch, "lblSLanguage", QStringLiteral("返回到输入信息:"), advancedTops::lblSLanguage)),
      cbSLanguage(choiceList(sbAdvSearch, "cbSLanguage", advancedTops::cbSLanguage, LanguageChoices)),
      cbAdvSearchNew(newWindowBox(sbAdvSearch, "cbAdvSearchNew", advancedTops::cbAdvSearchNew)),
      xpbAdvSearch(searchButton(sbAdvSearch, "xpbAdvSearch", advancedTops::xpbAdvSearch))
{
    fitContents();
}

void AdvancedSearchBox::fitContents()
{
    fitDownTo(sbAdvSearch, xpbAdvSearch);
}

} // namespace sidebar
