#pragma once

#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QWidget;

// The two scrolling boxes of the search band with their controls, each control at its place
// and in its initial state. The band gives them their behaviour.
namespace sidebar {

struct SimpleSearchBox
{
    explicit SimpleSearchBox(QWidget *parent);

    QScrollArea *sbSimSearch;
    QLabel *lblSearchfor;
    QRadioButton *rbWeb;
    QRadioButton *rbImages;
    QLabel *Label1;
    QComboBox *cbSimSearch;
    QCheckBox *cbSimSearchNew;
    QPushButton *xpbSimSearch;
};

struct AdvancedSearchBox
{
    explicit AdvancedSearchBox(QWidget *parent);

    // The four word fields, in the order their texts go into the address.
    QList<QComboBox *> wordFields() const { return {cbSAll, cbSPhrase, cbSOne, cbSNo}; }
    // The box's contents reach down to the search button, wherever it stands.
    void fitContents();

    QScrollArea *sbAdvSearch;
    QLabel *lblAdvSearchfor;
    QRadioButton *rbAdvWeb;
    QRadioButton *rbAdvImages;
    QLabel *lblSAll;
    QComboBox *cbSAll;
    QLabel *lblSPhrase;
    QComboBox *cbSPhrase;
    QLabel *lblSOne;
    QComboBox *cbSOne;
    QLabel *lblSNo;
    QComboBox *cbSNo;
    QLabel *lblSOccur;
    QComboBox *cbSOccur;
    QLabel *lblSLanguage;
    QComboBox *cbSLanguage;
    QCheckBox *cbAdvSearchNew;
    QPushButton *xpbAdvSearch;
};

// Gives a word field these items as its list; the text typed in it stays.
void setWordFieldItems(QComboBox *field, const QStringList &items);

// Gives the label its text and the width the text needs.
void setLabelText(QLabel *label, const QString &text);

} // namespace sidebar
