/*
 * Builds a fixed-layout dialog that lists the given pages, all checked at first, and on OK hands
 * those still checked to PageClosing. Rows and m_entryPages are filled in the same loop, and a
 * row's index is the only link to its page, so the list must stay unsorted. An event filter on the
 * list lets a click anywhere on a row toggle it, not just one on the check box. Pages are held
 * through guarded pointers, so one that is deleted meanwhile is skipped.
 */
#include "TfrmCloseChecked.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "PageClosing.h"
#include "pages/window/PageText.h"
#include "pages/window/TfrmPage.h"
#include "core/commands/FontSubstitutions.h"
#include "core/commands/ImageList.h"
#include "core/texts/SharedTexts.h"

namespace {

constexpr int kPageImage = 17;
// Clicks up to this far from the list's left edge fall on the check box, which toggles itself.
constexpr int kCheckBoxEdge = 16;

// A page that has loaded something shows its title; one that never did shows its address.
QString entryText(TfrmPage *page)
{
    // The location name only picks the case; the text shown is the window title or the address.
    const QString name = page->WB()->LocationName();
    return !name.isEmpty() && name != texts::BlankAddress ? page->windowTitle() : page->Url();
}

// Creates a button of the common size at a fixed place. The dialog is its parent and deletes it;
// the caller connects the click.
QPushButton *addButton(QWidget *dialog, const char *name, const QString &text, int left, int top)
{
    auto *button = new QPushButton(text, dialog);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, top, 89, 24);
    // None of the buttons answers Enter: choosing what to close takes a click.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The images are used only while the rows are built, but `closing` is kept by reference and must
// outlive the dialog. The pages must be valid pointers here, since each is read at once for its
// text.
TfrmCloseChecked::TfrmCloseChecked(const QList<TfrmPage *> &pages, const commands::ImageList &images,
                                   PageClosing &closing, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_closing(closing),
      m_lvPages(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("frmCloseChecked"));
    setWindowTitle(QStringLiteral("关闭选中项"));
    setFixedSize(448, 408);
    // The window font, kept to a size the fixed layout has room for, plain and black.
    setFont(commands::windowFont());
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    colours.setColor(QPalette::Text, Qt::black);
    colours.setColor(QPalette::ButtonText, Qt::black);
    setPalette(colours);

    auto *label = new QLabel(QStringLiteral("请选择你想要关闭的浏览器窗口:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->move(16, 16);

    m_lvPages->setObjectName(QStringLiteral("lvPages"));
    m_lvPages->setGeometry(16, 40, 313, 297);
    m_lvPages->setColumnCount(1);
    m_lvPages->setColumnWidth(0, 295);
    m_lvPages->setHeaderHidden(true);
    m_lvPages->setRootIsDecorated(false);
    m_lvPages->setIndentation(0);
    m_lvPages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvPages->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvPages->setIconSize(images.imageSize());
    // An item view receives its mouse events through the viewport, so the filter has to sit there
    // and not on the tree itself.
    m_lvPages->viewport()->installEventFilter(this);
    for (TfrmPage *page : pages) {
        auto *entry = new QTreeWidgetItem(m_lvPages, QStringList{entryText(page)});
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        entry->setCheckState(0, Qt::Checked);
        entry->setIcon(0, images.icon(kPageImage));
        entry->setToolTip(0, entry->text(0));
        // Appended in step with the rows: btnOKClick takes the page of row i from position i.
        m_entryPages.append(page);
    }

    connect(addButton(this, "btnSelectAll", QStringLiteral("全部选定"), 344, 40), &QPushButton::clicked,
            this, &TfrmCloseChecked::btnSelectAllClick);
    connect(addButton(this, "btnInvert", QStringLiteral("反向选定"), 344, 72), &QPushButton::clicked,
            this, &TfrmCloseChecked::btnInvertClick);

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bevel->setGeometry(8, 352, 433, 2);

    QPushButton *ok = addButton(this, "btnOK", QStringLiteral("确定"), 240, 368);
    connect(ok, &QPushButton::clicked, this, &TfrmCloseChecked::btnOKClick);
    connect(addButton(this, "btnCancel", QStringLiteral("取消"), 344, 368), &QPushButton::clicked,
            this, &QDialog::reject);
}

// Acts on the release of the left button and then passes the event on instead of consuming it, so
// the view still sees the click and can toggle the check box itself. A double click brings two
// releases and so toggles a row twice.
bool TfrmCloseChecked::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lvPages->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            lvPagesClick(mouse->position().toPoint());
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmCloseChecked::lvPagesClick(const QPoint &viewportPosition)
{
    QTreeWidgetItem *entry = m_lvPages->itemAt(viewportPosition);
    // The edge is measured from the list's own left side, frame included, hence the mapping. With
    // a frame one pixel wide, viewport x 15 becomes 16 and is left to the check box, while 16
    // becomes 17 and toggles here. Without this test a click on the box would toggle twice and
    // change nothing.
    if (!entry || m_lvPages->viewport()->mapTo(m_lvPages, viewportPosition).x() <= kCheckBoxEdge)
        return;
    entry->setCheckState(0, entry->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TfrmCloseChecked::btnSelectAllClick()
{
    for (int i = 0; i < m_lvPages->topLevelItemCount(); ++i)
        m_lvPages->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void TfrmCloseChecked::btnInvertClick()
{
    for (int i = 0; i < m_lvPages->topLevelItemCount(); ++i) {
        QTreeWidgetItem *entry = m_lvPages->topLevelItem(i);
        entry->setCheckState(0, entry->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void TfrmCloseChecked::btnOKClick()
{
    QList<TfrmPage *> checked;
    for (int i = 0; i < m_lvPages->topLevelItemCount(); ++i) {
        // A page that went while the dialog was open has nothing left to close.
        if (m_lvPages->topLevelItem(i)->checkState(0) == Qt::Checked && m_entryPages.at(i))
            checked.append(m_entryPages.at(i));
    }
    // Runs before accept(), so the dialog is still open while the pages are being closed. With
    // nothing checked the list is empty and the dialog closes all the same.
    m_closing.closeChosen(checked);
    accept();
}
