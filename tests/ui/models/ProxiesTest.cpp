// The identity proxy and the root-index proxy over a small QStandardItemModel: mapping, what
// each announces of its source's changes, roots that are changed or removed, source resets and
// replacement, and the forwarding of edits.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <memory>

#include "ModelTestSupport.h"
#include "ui/models/TolBaseIdentityProxyModel.h"
#include "ui/models/TolRootIndexProxyModel.h"

namespace {

using namespace TolVoder::Ui;

// A(a0 a1 a2(a20)) B(b0) C; each item's text is its name.
std::unique_ptr<QStandardItemModel> SmallTree() {
  auto model = std::make_unique<QStandardItemModel>();
  // Returns the new item so that calls nest: add(add(a, "a2"), "a20") builds two levels. The
  // parent takes ownership of the item.
  auto add = [](QStandardItem* parent, const QString& name) {
    auto* item = new QStandardItem(name);
    parent->appendRow(item);
    return item;
  };
  QStandardItem* root = model->invisibleRootItem();
  QStandardItem* a = add(root, "A");
  add(a, "a0");
  add(a, "a1");
  add(add(a, "a2"), "a20");
  add(add(root, "B"), "b0");
  add(root, "C");
  return model;
}

// Searches all levels and gives the first exact hit, or an invalid index. The result is a plain
// index, good only until the model changes, so tests look names up again after each edit.
QModelIndex Find(const QStandardItemModel& model, const QString& name) {
  const auto hits = model.match(model.index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
  return hits.isEmpty() ? QModelIndex() : hits.front();
}

// A source whose moves are recorded, for the forwarding of moveRows and moveColumns.
class MoveRecorder : public QStandardItemModel {
 public:
  // Nothing is moved; the call is written down with the texts of both parents, which shows the
  // source item each proxy index was mapped to. An invalid parent would leave its place empty.
  bool moveRows(const QModelIndex& from, int row, int count, const QModelIndex& to, int child) override {
    moves << QString("rows %1 %2 %3 %4 %5")
                 .arg(from.data().toString())
                 .arg(row)
                 .arg(count)
                 .arg(to.data().toString())
                 .arg(child);
    return true;
  }
  bool moveColumns(const QModelIndex& from, int column, int count, const QModelIndex& to, int child) override {
    moves << QString("columns %1 %2 %3 %4 %5")
                 .arg(from.data().toString())
                 .arg(column)
                 .arg(count)
                 .arg(to.data().toString())
                 .arg(child);
    return true;
  }
  QStringList moves;
};

TEST(IdentityProxy, FollowsResetsAndHeadersOnly) {
  test::App();
  auto source = SmallTree();
  TolBaseIdentityProxyModel proxy;
  // Attached before the first setSourceModel so that its reset is counted too.
  test::SignalLog log(proxy);
  QSignalSpy sourceChanged(&proxy, &QAbstractProxyModel::sourceModelChanged);
  proxy.setSourceModel(source.get());
  proxy.setSourceModel(source.get());  // again: a reset pair, the same three connections
  EXPECT_EQ(log.Take(), (QStringList{"reset", "reset"}));
  // The second call passed the same source, so the source counts as changed once although the
  // reset came twice.
  EXPECT_EQ(sourceChanged.count(), 1);
  EXPECT_EQ(proxy.SourceConnectionCount(), 3);
  QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);

  // Same rows, columns and internal pointers.
  const QModelIndex a2 = Find(*source, "a2");
  const QModelIndex mapped = proxy.mapFromSource(a2);
  EXPECT_EQ(mapped.row(), a2.row());
  EXPECT_EQ(mapped.internalPointer(), a2.internalPointer());
  EXPECT_EQ(proxy.mapToSource(mapped), a2);
  EXPECT_EQ(proxy.parent(mapped), proxy.mapFromSource(a2.parent()));
  EXPECT_EQ(proxy.data(proxy.index(0, 0, mapped)).toString(), "a20");
  // The limit -1 asks for all hits. Case sensitivity keeps "A" out, leaving a0, a1, a2 and a20; a
  // child comes right after its parent, so a20 is last.
  const auto hits = proxy.match(proxy.index(0, 0), Qt::DisplayRole, "a", -1,
                                Qt::MatchStartsWith | Qt::MatchRecursive | Qt::MatchCaseSensitive);
  ASSERT_EQ(hits.size(), 4);
  EXPECT_EQ(proxy.mapToSource(hits[3]).data().toString(), "a20");

  // Resets and header changes are followed; rows and data are seen, not announced.
  QSignalSpy headers(&proxy, &QAbstractItemModel::headerDataChanged);
  // Emitted by hand, so the header signal is tested apart from any reset.
  emit source->headerDataChanged(Qt::Horizontal, 0, 0);
  ASSERT_EQ(headers.count(), 1);
  EXPECT_EQ(headers.front().at(0).value<Qt::Orientation>(), Qt::Horizontal);
  QSignalSpy aboutToReset(&proxy, &QAbstractItemModel::modelAboutToBeReset);
  source->clear();
  EXPECT_EQ(aboutToReset.count(), 1);
  EXPECT_EQ(log.Take(), QStringList{"reset"});
  source->appendRow(new QStandardItem("D"));
  // Row counts are read from the source on demand, so the new row is there although no insertion
  // was announced.
  EXPECT_EQ(proxy.rowCount(), 1);
  EXPECT_TRUE(log.Take().isEmpty());

  // Detaching is one reset that also drops the three connections; from then on the proxy is empty
  // and refuses edits.
  proxy.setSourceModel(nullptr);
  EXPECT_EQ(log.Take(), QStringList{"reset"});
  EXPECT_EQ(proxy.SourceConnectionCount(), 0);
  EXPECT_EQ(proxy.rowCount(), 0);
  EXPECT_FALSE(proxy.insertRows(0, 1));
}

// The root-index proxy over the small tree. The source is declared before the proxy and so
// outlives it, and is set before the log exists, which keeps that reset out of the log.
class RootProxy : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    source = SmallTree();
    proxy.setSourceModel(source.get());
    tester = std::make_unique<QAbstractItemModelTester>(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    log = std::make_unique<test::SignalLog>(proxy);
  }
  // Discards the reset caused by the new root, so a test sees only the signals of its own changes.
  // An unknown name would give an invalid index, which means no root.
  void SetRoot(const QString& name) {
    proxy.setRootIndex(Find(*source, name));
    log->Take();
  }
  QString Text(int row, const QModelIndex& parent = {}) { return proxy.index(row, 0, parent).data().toString(); }

  std::unique_ptr<QStandardItemModel> source;
  TolRootIndexProxyModel proxy;
  std::unique_ptr<QAbstractItemModelTester> tester;
  std::unique_ptr<test::SignalLog> log;
};

TEST_F(RootProxy, ShowsTheRootsChildrenAsItsTopLevel) {
  EXPECT_EQ(proxy.rowCount(), 3);  // no root: the whole source
  QSignalSpy rootChanged(&proxy, &TolRootIndexProxyModel::rootIndexChanged);
  proxy.setRootIndex(Find(*source, "A"));
  EXPECT_EQ(rootChanged.count(), 1);
  EXPECT_EQ(log->Take(), QStringList{"reset"});
  ASSERT_EQ(proxy.rowCount(), 3);
  // In the source their parent is A; here A is hidden, so they must report none.
  for (int row = 0; row < 3; ++row) EXPECT_FALSE(proxy.parent(proxy.index(row, 0)).isValid());
  EXPECT_EQ(Text(0), "a0");
  EXPECT_EQ(Text(0, proxy.index(2, 0)), "a20");
  // Neither the root itself nor anything beside it has a place in the proxy.
  EXPECT_FALSE(proxy.mapFromSource(Find(*source, "A")).isValid());
  EXPECT_FALSE(proxy.mapFromSource(Find(*source, "b0")).isValid());
  EXPECT_EQ(proxy.mapToSource(proxy.index(1, 0)), Find(*source, "a1"));
  // The root is given and returned as an index of the source, not of the proxy.
  EXPECT_EQ(proxy.rootIndex(), Find(*source, "A"));
  EXPECT_EQ(proxy.property("rootIndex").toModelIndex(), Find(*source, "A"));
  // The same root again changes nothing.
  proxy.setRootIndex(Find(*source, "A"));
  EXPECT_EQ(rootChanged.count(), 1);
  EXPECT_TRUE(log->Take().isEmpty());
}

TEST_F(RootProxy, AnnouncesOnlyChangesInsideTheSubtree) {
  SetRoot("A");
  QStandardItem* a = source->itemFromIndex(Find(*source, "A"));
  a->removeRow(1);                                                                  // inside
  source->itemFromIndex(Find(*source, "a2"))->appendRow(new QStandardItem("a21"));  // deeper inside
  a->appendRow(new QStandardItem("a3"));
  // Paths are counted from A. Removing a1 moves a2 up to row 1, so a21 lands under "/1" as its
  // second child, and a3 follows a0 and a2 as row 2.
  EXPECT_EQ(log->Take(), (QStringList{"-rows / 1 1", "+rows /1 1 1", "+rows / 2 2"}));
  source->itemFromIndex(Find(*source, "B"))->appendRow(new QStandardItem("b1"));  // beside
  source->removeRow(2);                                                           // the top level: C
  source->appendRow(new QStandardItem("E"));
  source->itemFromIndex(Find(*source, "b0"))->setText("b0!");  // data beside: nothing either
  a->setText("A!");                                            // the root's own row: nothing
  EXPECT_TRUE(log->Take().isEmpty());
  source->itemFromIndex(Find(*source, "a21"))->setText("a21!");
  // a21 is row 1 under a2 in row 1. Roles 0 and 2 are Qt's display and edit roles, which setText
  // announces together.
  EXPECT_EQ(log->Take(), (QStringList{"data /1/1:0-0 0,2"}));
}

TEST_F(RootProxy, RootRemovedWithItsRowOrAnAncestorsRow) {
  // Removing row A hits the root directly in the first pass and takes it along as a child, a2, in
  // the second; both must look the same from outside.
  for (const QString& root : {QString("A"), QString("a2")}) {
    SetRoot(root);
    QStringList order;
    // Context object for the lambdas. Declared after order, it is destroyed first at the end of
    // each pass, so no connection is left holding a reference to a dead list.
    QObject scope;
    QObject::connect(&proxy, &QAbstractItemModel::modelAboutToBeReset, &scope, [&] { order << "about"; });
    QObject::connect(&proxy, &QAbstractItemModel::modelReset, &scope, [&] { order << "reset"; });
    QObject::connect(&proxy, &TolRootIndexProxyModel::rootIndexChanged, &scope, [&] { order << "root"; });
    QObject::connect(source.get(), &QAbstractItemModel::rowsAboutToBeRemoved, &scope, [&] { order << "source about"; });
    QObject::connect(source.get(), &QAbstractItemModel::rowsRemoved, &scope, [&] { order << "source removed"; });
    source->removeRow(Find(*source, "A").row());  // the root, or its ancestor
    // The proxy's handlers run first inside each of the source's emissions.
    EXPECT_EQ(order, (QStringList{"about", "source about", "reset", "root", "source removed"})) << root.toStdString();
    EXPECT_EQ(log->Take(), QStringList{"reset"});  // and no row removal
    EXPECT_FALSE(proxy.rootIndex().isValid());
    // Without a root the proxy shows the whole source again, here the two rows B and C.
    EXPECT_EQ(proxy.rowCount(), source->rowCount());
    auto fresh = SmallTree();
    // The proxy moves to the new tree before the assignment below destroys the old one.
    proxy.setSourceModel(fresh.get());
    source = std::move(fresh);
    log->Take();
  }
}

TEST_F(RootProxy, SourceResetLayoutChangeAndReplacementClearTheRoot) {
  QSignalSpy rootChanged(&proxy, &TolRootIndexProxyModel::rootIndexChanged);
  SetRoot("A");
  rootChanged.clear();
  // The sort reaches the children as well, so A's rows become a2, a1, a0. The root follows A to
  // its new row, which is why there are still three rows and a2 is first.
  source->sort(0, Qt::DescendingOrder);  // a layout change: followed by a reset
  EXPECT_EQ(log->Take(), QStringList{"reset"});
  EXPECT_EQ(proxy.rowCount(), 3);
  EXPECT_EQ(Text(0), "a2");
  source->clear();  // a source reset takes the root
  EXPECT_FALSE(proxy.rootIndex().isValid());
  // Neither the layout change nor the source's reset emits rootIndexChanged.
  EXPECT_EQ(rootChanged.count(), 0);

  auto fresh = SmallTree();
  proxy.setSourceModel(fresh.get());
  source = std::move(fresh);
  proxy.setRootIndex(Find(*source, "B"));
  rootChanged.clear();
  auto other = SmallTree();
  proxy.setSourceModel(other.get());  // another source: the root goes without a signal
  EXPECT_FALSE(proxy.rootIndex().isValid());
  EXPECT_EQ(rootChanged.count(), 0);
  // The three rows are now A, B and C of the new tree, not the children of a root.
  EXPECT_EQ(proxy.rowCount(), 3);
  // The proxy belongs to the fixture and outlives the local tree, so it is detached before that
  // tree is destroyed.
  proxy.setSourceModel(nullptr);
}

TEST_F(RootProxy, EditsReachTheSourceUnderTheRoot) {
  SetRoot("A");
  EXPECT_TRUE(proxy.insertRows(0, 1));
  EXPECT_EQ(log->Take(), QStringList{"+rows / 0 0"});
  // The proxy's top level stands for A, so the row went from three to four there and not at the
  // top of the source.
  EXPECT_EQ(source->itemFromIndex(Find(*source, "A"))->rowCount(), 4);
  EXPECT_TRUE(proxy.removeRows(0, 1));
  EXPECT_EQ(log->Take(), QStringList{"-rows / 0 0"});
  // With the inserted row gone again, row 0 is a0, which is renamed.
  EXPECT_TRUE(proxy.setData(proxy.index(0, 0), "x0"));
  EXPECT_EQ(Find(*source, "x0").parent(), Find(*source, "A"));

  MoveRecorder recorder;
  recorder.appendRow(new QStandardItem("R"));
  TolRootIndexProxyModel moving;
  moving.setSourceModel(&recorder);
  moving.setRootIndex(recorder.index(0, 0));
  EXPECT_TRUE(moving.moveRows({}, 0, 1, {}, 2));
  EXPECT_TRUE(moving.moveColumns({}, 1, 1, {}, 0));
  // Both invalid parents became R, while rows, columns and counts passed through unchanged.
  EXPECT_EQ(recorder.moves, (QStringList{"rows R 0 1 R 2", "columns R 1 1 R 0"}));

  // With no source at all, queries answer empty and edits are refused.
  TolRootIndexProxyModel empty;
  EXPECT_EQ(empty.rowCount(), 0);
  EXPECT_FALSE(empty.index(0, 0).isValid());
  EXPECT_FALSE(empty.insertRows(0, 1));
  EXPECT_FALSE(empty.moveRows({}, 0, 1, {}, 1));
}

}  // namespace
