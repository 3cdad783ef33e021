// Rows selected as ranges: what merges into one range and what starts another; the data of a
// selection read in one call; the rows a collapse hides taken out in one change.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardItemModel>
#include <utility>
#include <vector>

#include "ui/RowSelection.h"

namespace {

using TolVoder::Ui::RowSelection;

// Four top rows in two columns, the second row with three children, its first child with two
// of its own. Each first-column item's text names it.
struct Fixture {
  // The 4 by 2 size makes second-column indexes valid although no item is set there; their text is
  // empty.
  QStandardItemModel model{4, 2};
  Fixture() {
    for (int row = 0; row < 4; ++row) model.setItem(row, 0, new QStandardItem(QStringLiteral("t%1").arg(row)));
    // This is the row "t1". The model owns it and everything appended below it, so nothing here is
    // deleted by hand.
    QStandardItem* parent = model.item(1);
    for (int i = 0; i < 3; ++i) parent->appendRow(new QStandardItem(QStringLiteral("c%1").arg(i)));
    // Has to follow the loop above, as child(0) is the "c0" which that loop appends.
    for (int i = 0; i < 2; ++i) parent->child(0)->appendRow(new QStandardItem(QStringLiteral("g%1").arg(i)));
  }
  // These indexes are plain, not persistent: they hold only while this fixture lives and its model
  // keeps its rows.
  QModelIndex top(int row, int column = 0) const { return model.index(row, column); }
  QModelIndex child(int row) const { return model.index(row, 0, top(1)); }
  QModelIndex grandchild(int row) const { return model.index(row, 0, child(0)); }
  // Texts come in the order of selectedIndexes(), range after range, so comparing the list checks
  // order as well as content.
  QStringList selectedTexts(const QItemSelectionModel& selection) const {
    QStringList texts;
    for (const QModelIndex& index : selection.selectedIndexes()) texts.append(index.data().toString());
    return texts;
  }
};

TEST(RowSelection, ConsecutiveRowsOfOneParentAndColumnMakeOneRange) {
  Fixture f;
  using Span = std::pair<QModelIndex, QModelIndex>;
  struct Case {
    const char* what;
    QModelIndexList indexes;
    std::vector<Span> ranges;
  };
  const std::vector<Case> cases = {
      {"all top rows", {f.top(0), f.top(1), f.top(2), f.top(3)}, {{f.top(0), f.top(3)}}},
      {"a gap splits", {f.top(0), f.top(2), f.top(3)}, {{f.top(0), f.top(0)}, {f.top(2), f.top(3)}}},
      {"an expanded row's children between its siblings",
       {f.top(0), f.top(1), f.child(0), f.child(1), f.child(2), f.top(2), f.top(3)},
       {{f.top(0), f.top(1)}, {f.child(0), f.child(2)}, {f.top(2), f.top(3)}}},
      {"rows upwards stay single, in their order", {f.top(2), f.top(1)}, {{f.top(2), f.top(2)}, {f.top(1), f.top(1)}}},
      {"another column starts a range", {f.top(0), f.top(1, 1)}, {{f.top(0), f.top(0)}, {f.top(1, 1), f.top(1, 1)}}},
      {"invalid indexes are left out", {QModelIndex(), f.top(0), QModelIndex(), f.top(1)}, {{f.top(0), f.top(1)}}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    const QItemSelection got = RowSelection::AsRanges(c.indexes);
    // Stops the test on a wrong count, because the loop below indexes `got` by the expected
    // ranges.
    ASSERT_EQ(got.size(), static_cast<qsizetype>(c.ranges.size())) << c.what;
    for (std::size_t i = 0; i < c.ranges.size(); ++i) {
      EXPECT_EQ(got[static_cast<qsizetype>(i)].topLeft(), c.ranges[i].first) << c.what << " range " << i;
      EXPECT_EQ(got[static_cast<qsizetype>(i)].bottomRight(), c.ranges[i].second) << c.what << " range " << i;
    }
    // The same indexes are selected, in the same order, as one select() each would give.
    QModelIndexList valid;
    for (const QModelIndex& index : c.indexes)
      if (index.isValid()) valid.append(index);
    // A range lists its indexes from top to bottom. Rows 2 then 1 merged into one range would
    // therefore come back as 1, 2 and fail here, which is why upward rows stay single.
    EXPECT_EQ(got.indexes(), valid) << c.what;
  }
}

TEST(RowSelection, SelectedDataFollowsTheSelectionOrElseTheCurrentIndex) {
  Fixture f;
  QItemSelectionModel selection(&f.model);
  EXPECT_TRUE(RowSelection::selectedData(&selection, Qt::DisplayRole).isEmpty()) << "nothing selected, no current";
  // NoUpdate moves the current index without selecting it, so the selection is still empty and the
  // fallback to the current row is what gets read.
  selection.setCurrentIndex(f.child(1), QItemSelectionModel::NoUpdate);
  EXPECT_EQ(RowSelection::selectedData(&selection, Qt::DisplayRole), QVariantList{QStringLiteral("c1")})
      << "nothing selected: the current row";
  QItemSelection rows(f.top(2), f.top(3));
  // Adds a second range under another parent. It covers "c1", which is still current, so the five
  // expected values show that "c1" is read once.
  rows.select(f.child(0), f.child(2));
  selection.select(rows, QItemSelectionModel::Select);
  EXPECT_EQ(RowSelection::selectedData(&selection, Qt::DisplayRole),
            (QVariantList{QStringLiteral("t2"), QStringLiteral("t3"), QStringLiteral("c0"), QStringLiteral("c1"),
                          QStringLiteral("c2")}))
      << "the selection, in the order of selectedIndexes, and not the current row twice";
  EXPECT_TRUE(RowSelection::selectedData(nullptr, Qt::DisplayRole).isEmpty());
}

TEST(RowSelection, DeselectDescendantsTakesTheHiddenRowsInOneChange) {
  struct Case {
    const char* what;
    // A function and not an index: each case builds its own Fixture, and an index belongs to the
    // model it came from.
    QModelIndex (*ancestor)(const Fixture&);
    QStringList left;
    // Expected selectionChanged signals. Collapsing "t1" drops two ranges, c0 to c2 and g0 to g1,
    // yet has to signal once.
    int changes;
  };
  const std::vector<Case> cases = {
      {"a top row's children and grandchildren", [](const Fixture& f) { return f.top(1); }, {"t0", "t1", "t2"}, 1},
      {"a child's children only", [](const Fixture& f) { return f.child(0); }, {"t0", "t1", "c0", "c1", "c2", "t2"}, 1},
      {"another column of the row stands for the row",
       [](const Fixture& f) { return f.top(1, 1); },
       {"t0", "t1", "t2"},
       1},
      {"a row with nothing selected below it changes nothing",
       [](const Fixture& f) { return f.top(2); },
       {"t0", "t1", "c0", "c1", "c2", "g0", "g1", "t2"},
       0},
      {"an invalid row changes nothing",
       [](const Fixture&) { return QModelIndex(); },
       {"t0", "t1", "c0", "c1", "c2", "g0", "g1", "t2"},
       0},
  };
  for (const Case& c : cases) {
    Fixture f;
    QItemSelectionModel selection(&f.model);
    // The order of these ranges sets the order of the expected texts: t0, t1, then c0 to c2, g0
    // and g1, with t2 last from the call below.
    QItemSelection rows(f.top(0), f.top(1));
    rows.select(f.child(0), f.child(2));
    rows.select(f.grandchild(0), f.grandchild(1));
    // The last row selected as the current one, as a Shift+click leaves it.
    selection.select(rows, QItemSelectionModel::Select);
    selection.setCurrentIndex(f.top(2), QItemSelectionModel::Select);
    // Created after the setup, so the signals of the two selecting calls above are not counted.
    QSignalSpy changed(&selection, &QItemSelectionModel::selectionChanged);
    // True even where nothing is deselected, as for an invalid row; the null selection model at
    // the end gives false.
    EXPECT_TRUE(RowSelection::deselectDescendants(&selection, c.ancestor(f))) << c.what;
    EXPECT_EQ(f.selectedTexts(selection), c.left) << c.what;
    EXPECT_EQ(changed.count(), c.changes) << c.what;
    // The current row lies outside each collapsed subtree and must stay where it was.
    EXPECT_EQ(selection.currentIndex(), f.top(2)) << c.what;
  }
  EXPECT_FALSE(RowSelection::deselectDescendants(nullptr, QModelIndex()));
}

}  // namespace
