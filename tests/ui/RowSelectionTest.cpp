// Rows selected as ranges: what merges into one range and what starts another.
#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <utility>
#include <vector>

#include "ui/RowSelection.h"

namespace {

using TolVoder::Ui::RowSelection;

// Four top rows in two columns, the second row with three children.
struct Fixture {
  QStandardItemModel model{4, 2};
  Fixture() {
    auto* parent = new QStandardItem;
    model.setItem(1, 0, parent);
    for (int i = 0; i < 3; ++i) parent->appendRow(new QStandardItem);
  }
  QModelIndex top(int row, int column = 0) const { return model.index(row, column); }
  QModelIndex child(int row) const { return model.index(row, 0, top(1)); }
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
    ASSERT_EQ(got.size(), static_cast<qsizetype>(c.ranges.size())) << c.what;
    for (std::size_t i = 0; i < c.ranges.size(); ++i) {
      EXPECT_EQ(got[static_cast<qsizetype>(i)].topLeft(), c.ranges[i].first) << c.what << " range " << i;
      EXPECT_EQ(got[static_cast<qsizetype>(i)].bottomRight(), c.ranges[i].second) << c.what << " range " << i;
    }
    // The same indexes are selected, in the same order, as one select() each would give.
    QModelIndexList valid;
    for (const QModelIndex& index : c.indexes)
      if (index.isValid()) valid.append(index);
    EXPECT_EQ(got.indexes(), valid) << c.what;
  }
}

}  // namespace
