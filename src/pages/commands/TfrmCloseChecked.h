#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class PageClosing;
class QTreeWidget;
class TfrmPage;
namespace commands { class ImageList; }

// The dialog that closes a chosen set of pages: one checked entry per page, in window order;
// OK closes the checked pages, Cancel closes nothing.
class TfrmCloseChecked : public QDialog
{
    Q_OBJECT
public:
    TfrmCloseChecked(const QList<TfrmPage *> &pages, const commands::ImageList &images,
                     PageClosing &closing, QWidget *parent = nullptr);

    QTreeWidget *lvPages() const { return m_lvPages; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lvPagesClick(const QPoint &viewportPosition);
    void btnSelectAllClick();
    void btnInvertClick();
    void btnOKClick();

    PageClosing &m_closing;
    QTreeWidget *m_lvPages;
    // The page of each entry, by entry position.
    QList<QPointer<TfrmPage>> m_entryPages;
};
