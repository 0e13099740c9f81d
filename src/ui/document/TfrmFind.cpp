/*
 * Searches one page's document for a text and reports each match. setTarget binds the dialog to a
 * browser; a click on the find button records the text and case setting and passes them on, and
 * the browser's answer arrives in showResult. That shows the match's position and asks for its
 * rectangle, so that the dialog can move off it. A change of target or a hide goes through
 * endSearch, which cuts the connections and empties m_searched, the sign that a search is open.
 */
#include "TfrmFind.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "FindPlacement.h"

#include "pages/browser/WebBrowser.h"

TfrmFind::TfrmFind(QWidget *parent)
    : QDialog(parent),
      m_edtFind(new QLineEdit(this)),
      m_chbMatchCase(new QCheckBox(QStringLiteral("区分大小写(&C)"), this)),
      m_rbUp(new QRadioButton(QStringLiteral("向上(&U)"))),
      m_rbDown(new QRadioButton(QStringLiteral("向下(&D)"))),
      m_lblResult(new QLabel(this)),
      m_btnFindNext(new QPushButton(QStringLiteral("查找下一个(&F)"), this))
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("查找"));
    m_edtFind->setObjectName(QStringLiteral("edtFind"));
    m_chbMatchCase->setObjectName(QStringLiteral("chbMatchCase"));
    m_rbUp->setObjectName(QStringLiteral("rbUp"));
    m_rbDown->setObjectName(QStringLiteral("rbDown"));
    m_rbDown->setChecked(true);
    m_lblResult->setObjectName(QStringLiteral("lblResult"));
    // The label quotes what the user typed, which must not be read as markup.
    m_lblResult->setTextFormat(Qt::PlainText);
    m_btnFindNext->setObjectName(QStringLiteral("btnFindNext"));
    m_btnFindNext->setDefault(true);
    m_btnFindNext->setEnabled(false);
    auto *btnCancel = new QPushButton(QStringLiteral("取消"), this);

    auto *label = new QLabel(QStringLiteral("查找内容(&N):"), this);
    label->setBuddy(m_edtFind);
    auto *direction = new QGroupBox(QStringLiteral("方向"), this);
    auto *directionLayout = new QHBoxLayout(direction);
    // Adding the buttons to this layout makes the group box their parent, and sharing a parent is
    // what makes them exclude each other.
    directionLayout->addWidget(m_rbUp);
    directionLayout->addWidget(m_rbDown);

    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_edtFind, 0, 1, 1, 2);
    layout->addWidget(m_btnFindNext, 0, 3);
    layout->addWidget(m_chbMatchCase, 1, 0, 1, 2);
    layout->addWidget(direction, 1, 2);
    layout->addWidget(btnCancel, 1, 3, Qt::AlignTop);
    layout->addWidget(m_lblResult, 2, 0, 1, 4);

    connect(m_edtFind, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_btnFindNext->setEnabled(!text.isEmpty()); });
    connect(m_btnFindNext, &QPushButton::clicked, this, &TfrmFind::btnFindNextClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmFind::setTarget(WebBrowser *browser)
{
    // Binding the same browser twice would connect showResult twice and end the search under way.
    if (browser == m_target)
        return;
    // This has to come before m_target changes, since it works on the old browser.
    endSearch();
    m_target = browser;
    m_lblResult->clear();
    if (browser) {
        connect(browser, &WebBrowser::OnFindTextFinished, this, &TfrmFind::showResult);
        // Nothing is left to search once the page is gone.
        connect(browser, &QObject::destroyed, this, &QDialog::reject);
    }
}

void TfrmFind::btnFindNextClick()
{
    if (!m_target || m_edtFind->text().isEmpty())
        return;
    // The answer comes back through a signal, and the field may have been edited by then, so
    // showResult works from these copies.
    m_searched = m_edtFind->text();
    m_matchCase = m_chbMatchCase->isChecked();
    m_target->FindText(m_searched, m_rbUp->isChecked(), m_matchCase);
}

void TfrmFind::showResult(int activeMatch, int matchCount)
{
    if (m_searched.isEmpty())
        return;
    if (matchCount == 0)
        m_lblResult->setText(QStringLiteral("找不到\u201c%1\u201d。").arg(m_searched));
    else
        m_lblResult->setText(QStringLiteral("第 %1 个，共 %2 个。").arg(activeMatch).arg(matchCount));
    if (m_target && activeMatch > 0)
        m_target->QueryMatchRect(m_searched, m_matchCase, activeMatch,
                                 [self = QPointer<TfrmFind>(this), browser = m_target](const QRect &match) {
                                     // By the time the rectangle arrives the dialog may be gone,
                                     // hidden or bound to another page. The rectangle is in the
                                     // browser's coordinates: (10, 20) in a browser whose corner
                                     // is at (300, 200) becomes (310, 220) on the screen.
                                     if (self && browser && self->m_target == browser && self->isVisible())
                                         self->moveAwayFrom(QRect(browser->mapToGlobal(match.topLeft()), match.size()));
                                 });
}

void TfrmFind::moveAwayFrom(const QRect &match)
{
    if (match.isEmpty())
        return;
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    // Both frameGeometry and move count the window frame, so the position fits without correction.
    move(document::placeAwayFromMatch(frameGeometry(), match, screen));
}

void TfrmFind::endSearch()
{
    if (m_target) {
        disconnect(m_target, nullptr, this, nullptr);
        if (!m_searched.isEmpty())
            m_target->FindText(QString(), false, false);
    }
    m_searched.clear();
}

void TfrmFind::hideEvent(QHideEvent *event)
{
    // Hidden along with a minimized main window, the dialog comes back with its search.
    if (!event->spontaneous()) {
        endSearch();
        // With the target cleared, setTarget connects afresh even when the dialog reopens on the
        // same page.
        m_target = nullptr;
    }
    QDialog::hideEvent(event);
}
