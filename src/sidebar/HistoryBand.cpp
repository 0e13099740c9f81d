#include "HistoryBand.h"

#include "ShellTreeModel.h"
#include "ShellTreeView.h"

#include "core/commands/ActionManager.h"
#include "core/commands/MenuHelpers.h"
#include "core/settings/Preferences.h"
#include "pages/window/PageWindows.h"
#include "pages/window/TfrmPage.h"
#include "platform/history/UrlHistoryStore.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace sidebar {

namespace {

constexpr int ToolBarHeight = 24;
// The search part above the result list.
constexpr int SearchPartHeight = 88;
const QColor SearchPanelColour(248, 246, 230);
constexpr int UrlRole = Qt::UserRole;

bool shiftHeld()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

} // namespace

HistoryBand::HistoryBand(const WindowServices &services, UrlHistoryStore &store, Clock now, QWidget *parent)
    : QWidget(parent),
      m_services(services),
      m_store(store),
      m_now(std::move(now)),
      m_toolBar(services.actions.ToolBarHistory()),
      m_notice(new QLabel(this)),
      m_front(new QStackedWidget(this)),
      m_treeModel(new ShellTreeModel(services.actions.ilMain(), this)),
      m_tree(new ShellTreeView(ShellTreeView::Lines::Tree, m_front)),
      m_searchPanel(new QWidget(m_front)),
      m_resultModel(new QStandardItemModel(this)),
      m_results(new ShellTreeView(ShellTreeView::Lines::None, m_searchPanel)),
      m_startRead(new AfterStartPages(services.pages, [this] { LoadHistory(); }, this))
{
    m_reads.setMaxThreadCount(1);

    m_toolBar->setParent(this);
    m_toolBar->setFixedHeight(ToolBarHeight);
    m_notice->setObjectName(QStringLiteral("lblHNotice"));
    m_notice->hide();
    m_tree->setObjectName(QStringLiteral("VTHistory"));
    m_tree->setModel(m_treeModel);
    m_treeModel->setLevelReader([this](const QModelIndex &folder) { readLevel(folder); });
    m_front->addWidget(m_tree);
    m_front->addWidget(m_searchPanel);
    buildSearchPanel();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_notice);
    layout->addWidget(m_front, 1);

    connect(m_tree, &QAbstractItemView::clicked, this, &HistoryBand::VTHistoryClick);
    connect(m_tree, &ShellTreeView::rightButtonReleased, this, &HistoryBand::VTHistoryMouseUp);
    connect(m_results, &QAbstractItemView::clicked, this, &HistoryBand::VTHSResultClick);
    attachCommands();
    watchHistoryFile();
}

HistoryBand::~HistoryBand()
{
    m_store.setFileStateListener({});
    m_reads.waitForDone();
}

void HistoryBand::watchHistoryFile()
{
    // The store tells of its file on its own thread; the notice changes on this one, and not
    // once the band has gone.
    const QPointer<HistoryBand> band(this);
    m_store.setFileStateListener([band](HistoryFileState) {
        QMetaObject::invokeMethod(qApp, [band] {
            if (band)
                band->showFileState();
        }, Qt::QueuedConnection);
    });
    showFileState();
}

void HistoryBand::showFileState()
{
    switch (m_store.fileState()) {
    case HistoryFileState::Ready:
        setNotice(QString());
        break;
    case HistoryFileState::Locked:
        setNotice(QStringLiteral("历史记录文件正被另一个程序使用，暂时无法读取。"));
        break;
    case HistoryFileState::MovedAside:
        setNotice(QStringLiteral("历史记录文件已损坏，已改名为“%1”保存，并新建了历史记录。")
                      .arg(QFileInfo(m_store.movedAsidePath()).fileName()));
        break;
    case HistoryFileState::Unavailable:
        setNotice(QStringLiteral("无法打开历史记录文件，访问过的网页暂存在内存中。"));
        break;
    }
}

void HistoryBand::buildSearchPanel()
{
    m_searchPanel->setObjectName(QStringLiteral("pnlHSearch"));
    m_searchPanel->setAutoFillBackground(true);
    QPalette colour = m_searchPanel->palette();
    colour.setColor(QPalette::Window, SearchPanelColour);
    m_searchPanel->setPalette(colour);

    auto *label = new QLabel(QStringLiteral("搜索目标:"), m_searchPanel);
    label->setObjectName(QStringLiteral("lblHSearchFor"));
    label->move(8, 8);
    label->adjustSize();
    m_searchText = new QLineEdit(m_searchPanel);
    m_searchText->setObjectName(QStringLiteral("edtHSearch"));
    m_searchText->setGeometry(8, 26, 172, m_searchText->sizeHint().height());
    m_searchButton = new QPushButton(QStringLiteral("搜索"), m_searchPanel);
    m_searchButton->setObjectName(QStringLiteral("xpbHSearch"));
    m_searchButton->setGeometry(113, 57, 63, 24);
    m_searchButton->setEnabled(false);

    // The result list takes what the search part leaves.
    m_results->setObjectName(QStringLiteral("VTHSResult"));
    m_results->setModel(m_resultModel);
    auto *layout = new QVBoxLayout(m_searchPanel);
    layout->setContentsMargins(0, SearchPartHeight, 0, 0);
    layout->addWidget(m_results);

    connect(m_searchText, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_searchButton->setEnabled(!text.isEmpty()); });
    connect(m_searchText, &QLineEdit::returnPressed, this, [this] {
        if (m_searchButton->isEnabled())
            SearchHistory();
    });
    connect(m_searchButton, &QPushButton::clicked, this, &HistoryBand::SearchHistory);
}

void HistoryBand::attachCommands()
{
    commands::ActionManager &actions = m_services.actions;
    actions.attach(QStringLiteral("actHSearch"), [this] { actHSearchExecute(); });
    actions.attach(QStringLiteral("actHistOpen"), [this] { VTHistoryClick(); });
    actions.attach(QStringLiteral("actHistOpenNew"), [this] { actHistOpenNewExecute(); });
    // The tree is in front at the start.
    actions.action(QStringLiteral("actHSearch"))->setChecked(false);
    m_front->setCurrentWidget(m_tree);
}

template <typename Result, typename Read, typename Show>
void HistoryBand::readOffThread(quint64 &latest, Read read, Show show)
{
    const quint64 request = ++latest;
    auto *watcher = new QFutureWatcher<Result>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [watcher, request, &latest, show] {
        watcher->deleteLater();
        // A later request has superseded this one.
        if (request == latest)
            show(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(&m_reads, std::move(read)));
}

void HistoryBand::startEnded()
{
    m_startRead->start();
}

void HistoryBand::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_startRead->runNow();
}

void HistoryBand::LoadHistory()
{
    m_folders.reset();
    m_treeModel->setChildren({}, {});
    UrlHistoryStore &store = m_store;
    const QDateTime now = m_now();
    readOffThread<std::shared_ptr<const HistoryFolders>>(
        m_latestLoad, [&store, now] { return std::make_shared<const HistoryFolders>(store.enumerate(), now); },
        [this](const std::shared_ptr<const HistoryFolders> &folders) {
            m_folders = folders;
            LoadHistoryLevel({}, {});
            emit historyLoaded();
        });
}

void HistoryBand::LoadHistoryLevel(const QModelIndex &parentNode, const ShellId &folderId)
{
    if (m_folders)
        m_treeModel->setChildren(parentNode, sidebar::LoadHistoryLevel(*m_folders, folderId));
}

ShellTreeNode *HistoryBand::focusedNode() const
{
    return m_treeModel->node(m_tree->currentIndex());
}

const ShellTreeNode *HistoryBand::selectedPage() const
{
    const QModelIndex index = m_tree->currentIndex();
    const ShellTreeNode *node = m_treeModel->node(index);
    if (!node || !m_tree->selectionModel()->isSelected(index) || node->ParentFolder->IsFolder(node->RelativeId))
        return nullptr;
    return node;
}

void HistoryBand::VTHistoryClick()
{
    const QModelIndex index = m_tree->currentIndex();
    ShellTreeNode *node = focusedNode();
    if (!node)
        return;
    if (node->ParentFolder->IsFolder(node->RelativeId)) {
        readLevel(index);
        if (m_treeModel->rowCount(index) > 0)
            m_tree->setExpanded(index, !m_tree->isExpanded(index));
        return;
    }
    const bool newPage = m_services.pages.count() == 0 || shiftHeld() || m_services.pages.preferences().NewHistory;
    openUrl(UrlFromInfoTip(node->ParentFolder->InfoTip(node->RelativeId)), newPage);
}

void HistoryBand::readLevel(const QModelIndex &folder)
{
    ShellTreeNode *node = m_treeModel->node(folder);
    if (!node->Loaded) {
        LoadHistoryLevel(folder, node->AbsoluteId);
        node->Loaded = true;
    }
}

void HistoryBand::actHistOpenNewExecute()
{
    if (const ShellTreeNode *page = selectedPage())
        openUrl(UrlFromInfoTip(page->ParentFolder->InfoTip(page->RelativeId)), true);
}

void HistoryBand::VTHistoryMouseUp(const QPoint &globalPosition)
{
    if (selectedPage())
        commands::ShowActionPopup(m_tree, m_services.actions.popupMenu(QStringLiteral("HistContext")), globalPosition);
}

void HistoryBand::openUrl(const QString &url, bool newPage)
{
    PageWindows &pages = m_services.pages;
    pages.NavigatePage(newPage ? pages.OpenPage(false, true) : pages.activePage(), url);
}

void HistoryBand::SearchHistory()
{
    m_resultModel->setRowCount(0);
    UrlHistoryStore &store = m_store;
    const QString text = m_searchText->text();
    readOffThread<QList<HistoryHit>>(
        m_latestSearch, [&store, text] { return sidebar::SearchHistory(store.search(text), text); },
        [this](const QList<HistoryHit> &hits) { showResults(hits); });
}

void HistoryBand::showResults(const QList<HistoryHit> &hits)
{
    const QIcon picture = m_services.actions.ilMain().icon(HistoryPageImage);
    QList<QStandardItem *> rows;
    rows.reserve(hits.size());
    for (const HistoryHit &hit : hits) {
        auto *item = new QStandardItem(picture, HistoryHitCaption(hit));
        item->setData(hit.Url, UrlRole);
        item->setEditable(false);
        rows.append(item);
    }
    m_resultModel->invisibleRootItem()->appendRows(rows);
    emit searchFinished();
}

void HistoryBand::VTHSResultClick(const QModelIndex &index)
{
    if (index.isValid())
        openUrl(index.data(UrlRole).toString(), m_services.pages.count() == 0 || shiftHeld());
}

void HistoryBand::actHSearchExecute()
{
    // The command has flipped its own check mark already.
    const bool searching = m_services.actions.action(QStringLiteral("actHSearch"))->isChecked();
    m_front->setCurrentWidget(searching ? m_searchPanel : static_cast<QWidget *>(m_tree));
    m_services.actions.action(QStringLiteral("actClearHistory"))->setVisible(!searching);
}

void HistoryBand::setNotice(const QString &text)
{
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
}

} // namespace sidebar
