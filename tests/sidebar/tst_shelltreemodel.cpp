#include "sidebar/ShellTreeModel.h"
#include "sidebar/ShellTreeView.h"

#include "core/commands/ImageList.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace sidebar;

namespace {

// A folder that orders its children by the number after the first character of their
// identity ("a2" before "b10"), as a folder's own comparison may disagree with the names.
class NumberedFolder final : public ShellFolder
{
public:
    QStringList Enumerate() const override { return {}; }
    QString DisplayName(const QString &relativeId) const override { return relativeId; }
    bool IsFolder(const QString &) const override { return true; }
    int Compare(const QString &a, const QString &b) const override
    {
        const int first = a.mid(1).toInt();
        const int second = b.mid(1).toInt();
        return first < second ? -1 : first > second ? 1 : 0;
    }
    QString InfoTip(const QString &) const override { return {}; }
};

// A folder whose sub-folders are the identities starting with "f".
class MixedFolder final : public ShellFolder
{
public:
    QStringList Enumerate() const override { return {}; }
    QString DisplayName(const QString &relativeId) const override { return relativeId; }
    bool IsFolder(const QString &relativeId) const override { return relativeId.startsWith(u'f'); }
    int Compare(const QString &a, const QString &b) const override { return QString::compare(a, b); }
    QString InfoTip(const QString &) const override { return {}; }
};

QList<ShellTreeNode> nodes(const std::shared_ptr<const ShellFolder> &folder, const QStringList &ids, int image)
{
    QList<ShellTreeNode> result;
    for (const QString &id : ids) {
        ShellTreeNode node;
        node.RelativeId = id;
        node.AbsoluteId = {id};
        node.Name = folder->DisplayName(id);
        node.ImageIndex = image;
        node.ParentFolder = folder;
        result.append(node);
    }
    return result;
}

QStringList names(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    QStringList result;
    for (int row = 0; row < model.rowCount(parent); ++row)
        result.append(model.index(row, 0, parent).data().toString());
    return result;
}

} // namespace

class TestShellTreeModel : public QObject
{
    Q_OBJECT

private slots:
    // Children go in the folder's order, equal ones in the order given; replacing a node's
    // children drops what lay below the old ones.
    void childrenSortedAndReplaced()
    {
        const commands::ImageList images = commands::ImageList::mainImages();
        ShellTreeModel model(images);
        const auto folder = std::make_shared<const NumberedFolder>();
        model.setChildren({}, nodes(folder, {QStringLiteral("b10"), QStringLiteral("c2"), QStringLiteral("a2"),
                                             QStringLiteral("d1")}, 33));
        QCOMPARE(names(model), (QStringList{QStringLiteral("d1"), QStringLiteral("c2"), QStringLiteral("a2"),
                                            QStringLiteral("b10")}));
        const QModelIndex second = model.index(1, 0);
        QCOMPARE(model.node(second)->Name, QStringLiteral("c2"));
        QVERIFY(!second.data(Qt::DecorationRole).value<QIcon>().isNull());

        model.setChildren(second, nodes(folder, {QStringLiteral("x3"), QStringLiteral("y1")}, 17));
        QCOMPARE(names(model, second), (QStringList{QStringLiteral("y1"), QStringLiteral("x3")}));
        const QModelIndex grandchild = model.index(1, 0, second);
        QCOMPARE(model.parent(grandchild), second);
        model.setChildren(grandchild, nodes(folder, {QStringLiteral("z1")}, 17));

        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        model.setChildren(second, nodes(folder, {QStringLiteral("w5")}, 17));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(names(model, second), QStringList{QStringLiteral("w5")});
        QCOMPARE(model.rowCount(model.index(0, 0, second)), 0);
        QCOMPARE(names(model).size(), 4);

        model.setChildren({}, {});
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.node({}), nullptr);
    }

    // A folder not read yet can be opened; opening it with its branch sign reads it once.
    void unreadFoldersOpenAndAreReadOnce()
    {
        const commands::ImageList images = commands::ImageList::mainImages();
        ShellTreeModel model(images);
        const auto folder = std::make_shared<const MixedFolder>();
        model.setChildren({}, nodes(folder, {QStringLiteral("fruit"), QStringLiteral("page"), QStringLiteral("fempty")}, 17));
        const QModelIndex empty = model.index(0, 0);
        const QModelIndex fruit = model.index(1, 0);
        const QModelIndex page = model.index(2, 0);
        // Without a reader nothing could fill it, so nothing promises children.
        QVERIFY(!model.hasChildren(fruit));

        QList<QString> read;
        model.setLevelReader([&](const QModelIndex &level) {
            ShellTreeNode *node = model.node(level);
            read.append(node->Name);
            node->Loaded = true;
            if (node->Name == u"fruit")
                model.setChildren(level, nodes(folder, {QStringLiteral("pomelo")}, 17));
        });
        QVERIFY(model.hasChildren(fruit));
        QVERIFY(model.hasChildren(empty));
        QVERIFY(!model.hasChildren(page));

        ShellTreeView view(ShellTreeView::Lines::Tree);
        view.setModel(&model);
        view.resize(195, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QRect row = view.visualRect(fruit);
        const QPoint branchSign(row.left() - view.indentation() / 2, row.center().y());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, branchSign);
        QTRY_VERIFY(view.isExpanded(fruit));
        QCOMPARE(names(model, fruit), QStringList{QStringLiteral("pomelo")});
        view.collapse(fruit);
        view.expand(fruit);
        view.expand(empty);
        QCOMPARE(read, (QList<QString>{QStringLiteral("fruit"), QStringLiteral("fempty")}));
        // Read and empty, it no longer shows a branch sign.
        QVERIFY(!model.hasChildren(empty));
    }

    // The one column stays one pixel narrower than the control, also once a scroll bar takes
    // room or a new model brings its column back; rows are 16 pixels high.
    void columnFollowsTheControl()
    {
        const commands::ImageList images = commands::ImageList::mainImages();
        ShellTreeModel model(images);
        const auto folder = std::make_shared<const NumberedFolder>();
        ShellTreeView view(ShellTreeView::Lines::Tree);
        view.setModel(&model);
        view.resize(195, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.columnWidth(0), view.viewport()->width() - 1);

        QStringList many;
        for (int i = 0; i < 60; ++i)
            many.append(QStringLiteral("n%1").arg(i));
        model.setChildren({}, nodes(folder, many, 17));
        QTRY_VERIFY(view.verticalScrollBar()->isVisible());
        QCOMPARE(view.columnWidth(0), view.viewport()->width() - 1);
        QCOMPARE(view.visualRect(model.index(0, 0)).height(), ShellTreeView::NodeHeight);

        view.resize(240, 300);
        QTRY_COMPARE(view.columnWidth(0), view.viewport()->width() - 1);
        QVERIFY(view.columnWidth(0) > 195);
        ShellTreeModel other(images);
        view.setModel(&other);
        QTRY_VERIFY(!view.verticalScrollBar()->isVisible());
        QTRY_COMPARE(view.columnWidth(0), view.viewport()->width() - 1);
    }
};

QTEST_MAIN(TestShellTreeModel)

#include "tst_shelltreemodel.moc"
