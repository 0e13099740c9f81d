#pragma once

#include "AfterStartPages.h"
#include "HistoryTree.h"
#include "ShellTreeNode.h"

#include "core/parts/FeaturePart.h"
#include "pages/window/WindowServices.h"

#include <QDateTime>
#include <QThreadPool>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QToolBar;
class UrlHistoryStore;

namespace sidebar {

class ShellTreeModel;
class ShellTreeView;

// The history band's client area: its tool bar, and in one place either the tree of the
// History folder or the search part with its result list. The history is read off the
// user-interface thread: the tree and the list fill when their read arrives. The store must
// outlive the band.
class HistoryBand : public QWidget, public FeaturePart
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    HistoryBand(const WindowServices &services, UrlHistoryStore &store, Clock now = &QDateTime::currentDateTime,
                QWidget *parent = nullptr);
    // Waits for a read still running: it uses the store.
    ~HistoryBand() override;

    // Empties the tree and reads the top level of the History folder as the store holds it now.
    void LoadHistory();
    // Empties the result list and fills it with the entries that hold the search text.
    void SearchHistory();
    // A line above the tree about the state of the history; hidden while empty.
    void setNotice(const QString &text);

    // The tree is read once the start has ended and the start's pages have loaded (or have
    // taken long enough), as reading a long history beside them would slow their load; at
    // once when the band shows before that.
    void startEnded() override;

    QToolBar *ToolBarHistory() const { return m_toolBar; }
    ShellTreeView *VTHistory() const { return m_tree; }
    QWidget *pnlHSearch() const { return m_searchPanel; }
    QLineEdit *edtHSearch() const { return m_searchText; }
    QPushButton *xpbHSearch() const { return m_searchButton; }
    ShellTreeView *VTHSResult() const { return m_results; }
    QLabel *noticeLabel() const { return m_notice; }

signals:
    // The tree shows the top level of the last LoadHistory.
    void historyLoaded();
    // The result list shows the hits of the last search.
    void searchFinished();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void watchHistoryFile();
    void showFileState();
    void buildSearchPanel();
    void attachCommands();
    template <typename Result, typename Read, typename Show>
    void readOffThread(quint64 &latest, Read read, Show show);

    void LoadHistoryLevel(const QModelIndex &parentNode, const ShellId &folderId);
    // Reads a folder's level the first time it is opened.
    void readLevel(const QModelIndex &folder);
    void VTHistoryClick();
    void VTHistoryMouseUp(const QPoint &globalPosition);
    void VTHSResultClick(const QModelIndex &index);
    void actHSearchExecute();
    void actHistOpenNewExecute();
    void showResults(const QList<HistoryHit> &hits);

    // The selected page node of the tree, or nullptr when none or a folder is selected.
    const ShellTreeNode *selectedPage() const;
    // The focused node of the tree, or nullptr.
    ShellTreeNode *focusedNode() const;
    void openUrl(const QString &url, bool newPage);

    WindowServices m_services;
    UrlHistoryStore &m_store;
    Clock m_now;
    // One reader at a time: reads end in the order they were asked for.
    QThreadPool m_reads;
    quint64 m_latestLoad = 0;
    quint64 m_latestSearch = 0;
    std::shared_ptr<const HistoryFolders> m_folders;

    QToolBar *m_toolBar;
    QLabel *m_notice;
    QStackedWidget *m_front;
    ShellTreeModel *m_treeModel;
    ShellTreeView *m_tree;
    QWidget *m_searchPanel;
    QLineEdit *m_searchText = nullptr;
    QPushButton *m_searchButton = nullptr;
    QStandardItemModel *m_resultModel;
    ShellTreeView *m_results;
    // Waits for the start's pages before the tree is read.
    AfterStartPages *m_startRead;
};

} // namespace sidebar
