// The metrics table model over a fake source: the column sets per table type, headers, the
// bindable column maps, cells taken from the source's column role, resets on new figures, no
// edits; under the fatal model tester directly and through the common proxy.
#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <memory>

#include "ui/diagnostics/FakeMetricsSource.h"
#include "ui/diagnostics/MetricsModel.h"
#include "ui/models/BaseSortFilterProxyModel.h"

namespace {

using namespace TolVoder::Ui;
using Type = MetricsTableType;

int R(MetricsModelRole role) { return static_cast<int>(role); }

QList<int> ColumnRoles(const MetricsModel& model) {
  QList<int> roles;
  for (int c = 0; c < model.columnCount(); ++c)
    roles << model.headerData(c, Qt::Horizontal).toMap().value("value").toInt();
  return roles;
}

const QList<int> kStatistics{R(MetricsModelRole::ValidationField),
                             R(MetricsModelRole::Name),
                             R(MetricsModelRole::Avg),
                             R(MetricsModelRole::Min),
                             R(MetricsModelRole::Max),
                             R(MetricsModelRole::Steps)};
const QList<int> kCounters{R(MetricsModelRole::Name), R(MetricsModelRole::Value)};

class MetricsModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tester = std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  test::FakeMetricsSource source;
  MetricsModel model;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(MetricsModelTest, NewModelHasTheStatisticsColumnsAndNoRows) {
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(ColumnRoles(model), kStatistics);
  const QVariantMap first = model.headerData(0, Qt::Horizontal).toMap();
  EXPECT_EQ(first, (QVariantMap{{"text", ""}, {"value", 258}, {"shortText", ""}, {"index", 0}}));
  EXPECT_EQ(model.headerData(5, Qt::Horizontal).toMap().value("text"), "Steps");
  EXPECT_EQ(model.headerData(5, Qt::Horizontal).toMap().value("index"), 5);
  const QVariantList maps = model.allColumns();
  ASSERT_EQ(maps.size(), 6);
  EXPECT_EQ(maps[0].toMap(), (QVariantMap{{"name", ""}, {"role", 258}, {"title", ""}}));
  EXPECT_EQ(maps[1].toMap(), (QVariantMap{{"name", "Name"}, {"role", 259}, {"title", "Name"}}));
  // Without a source every cell is invalid, the headers complete.
  EXPECT_FALSE(model.data(model.index(0, 1)).isValid());
  EXPECT_EQ(model.roleNames().value(R(MetricsModelRole::VisualType)), "visualType");
  EXPECT_FALSE(model.roleNames().contains(R(MetricsModelRole::EntryPtr)));
}

TEST_F(MetricsModelTest, TableTypeSelectsTheColumnSetOnceAndFollowsTheMaps) {
  QSignalSpy typeChanged(&model, &MetricsModel::tableTypeChanged);
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  int mapChanges = 0;
  const QPropertyNotifier notifier = model.bindableAllColumns().addNotifier([&] { ++mapChanges; });

  model.setTableType(Type::CountersLifecycle);
  model.setTableType(Type::CountersLifecycle);
  EXPECT_EQ(typeChanged.count(), 1);
  EXPECT_EQ(ColumnRoles(model), kCounters);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toMap().value("shortText"), "Value");
  EXPECT_EQ(model.allColumns().size(), 2);
  EXPECT_EQ(mapChanges, 1);

  // The other counters type keeps the same columns: the maps do not change.
  model.setTableType(Type::CountersPeriod);
  EXPECT_EQ(mapChanges, 1);
  model.setTableType(Type::StatisticsLifecycle);
  EXPECT_EQ(ColumnRoles(model), kStatistics);
  EXPECT_EQ(model.allColumns().size(), 6);
  EXPECT_EQ(typeChanged.count(), 3);
  EXPECT_EQ(mapChanges, 2);
  EXPECT_EQ(resets.count(), 3);
}

TEST_F(MetricsModelTest, CellsComeFromTheColumnsRoleWhateverNamedRoleIsAsked) {
  model.setMetricsSource(&source);
  model.setMetricsSide(MetricsSide::ServerB);
  emit source.metricsReceived();
  ASSERT_EQ(model.rowCount(), 3);
  // display, edit and the named role of a cell all give the content of its column.
  for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), R(MetricsModelRole::Max), R(MetricsModelRole::Name)})
    EXPECT_EQ(model.data(model.index(2, 4), role), "262:2:0:3") << role;
  EXPECT_EQ(model.data(model.index(1, 0)), static_cast<int>(MetricsValidationType::Warning));
  // Roles without a name (font, size, tool tip) are not cells: a view must not get a text for them.
  for (int role : {int(Qt::FontRole), int(Qt::SizeHintRole), int(Qt::ToolTipRole)})
    EXPECT_FALSE(model.data(model.index(2, 4), role).isValid()) << role;

  struct Case {
    Type type;
    int column;
    int visualType;
  };
  for (const Case& c :
       {Case{Type::StatisticsPeriod, 0, 1}, Case{Type::StatisticsPeriod, 1, 0}, Case{Type::StatisticsPeriod, 5, 0},
        Case{Type::CountersPeriod, 0, 0}, Case{Type::CountersPeriod, 1, 0}}) {
    model.setTableType(c.type);
    EXPECT_EQ(model.data(model.index(0, c.column), R(MetricsModelRole::VisualType)), c.visualType)
        << static_cast<int>(c.type) << " " << c.column;
  }
  EXPECT_EQ(model.data(model.index(1, 1)), "264:1:2:3");

  // Never data: the entry role, a vertical header, another role's header, a header beyond the set,
  // an index of another model.
  EXPECT_FALSE(model.data(model.index(0, 1), R(MetricsModelRole::EntryPtr)).isValid());
  EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
  EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
  EXPECT_FALSE(model.headerData(2, Qt::Horizontal).isValid());
  MetricsModel other;
  other.setMetricsSource(&source);
  EXPECT_FALSE(model.data(other.index(0, 1)).isValid());
}

TEST_F(MetricsModelTest, OneAnnouncementResetsEveryAttachedTableAndTheSideWaitsForIt) {
  MetricsModel counters;
  QAbstractItemModelTester countersTester(&counters, QAbstractItemModelTester::FailureReportingMode::Fatal);
  counters.setTableType(Type::CountersPeriod);
  QSignalSpy sourceChanged(&model, &MetricsModel::metricsSourceChanged);
  model.setMetricsSource(&source);
  counters.setMetricsSource(&source);
  EXPECT_EQ(sourceChanged.count(), 1);
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy counterResets(&counters, &QAbstractItemModel::modelReset);

  source.announce(static_cast<int>(Type::StatisticsPeriod), 5);
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(counterResets.count(), 1);
  EXPECT_EQ(model.rowCount(), 5);
  EXPECT_EQ(counters.rowCount(), 2);

  // A side change emits its signal, no reset and no data change.
  QSignalSpy sideChanged(&model, &MetricsModel::metricsSideChanged);
  QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
  model.setMetricsSide(MetricsSide::Server);
  model.setMetricsSide(MetricsSide::Server);
  EXPECT_EQ(sideChanged.count(), 1);
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(dataChanged.count(), 0);

  // A source replaced is no longer followed.
  test::FakeMetricsSource second;
  model.setMetricsSource(&second);
  source.announce(static_cast<int>(Type::StatisticsPeriod), 1);
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(counterResets.count(), 2);
  second.announce(static_cast<int>(Type::StatisticsPeriod), 4);
  EXPECT_EQ(model.rowCount(), 4);
}

TEST_F(MetricsModelTest, EditsAreRefusedAndCellsAreReadOnly) {
  model.setMetricsSource(&source);
  emit source.metricsReceived();
  const QModelIndex cell = model.index(0, 1);
  EXPECT_FALSE(model.setData(cell, "changed"));
  EXPECT_FALSE(model.flags(cell).testFlag(Qt::ItemIsEditable));
  EXPECT_TRUE(model.flags(cell).testFlag(Qt::ItemIsSelectable));
  EXPECT_EQ(model.data(cell), "259:0:0:0");
}

TEST_F(MetricsModelTest, ShownThroughTheCommonProxy) {
  model.setMetricsSource(&source);
  BaseSortFilterProxyModel proxy;
  QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
  proxy.setSourceBaseItemModel(&model);
  source.announce(static_cast<int>(Type::StatisticsPeriod), 2);
  ASSERT_EQ(proxy.rowCount(), 2);
  ASSERT_EQ(proxy.columnCount(), 6);
  EXPECT_EQ(proxy.getColumnRole(2), R(MetricsModelRole::Avg));
  EXPECT_EQ(proxy.data(proxy.index(1, 2)), "260:1:0:0");
  EXPECT_EQ(proxy.data(proxy.index(0, 0), R(MetricsModelRole::VisualType)), 1);

  // The table type's new columns reach the proxy through the bindable maps.
  model.setTableType(Type::CountersPeriod);
  ASSERT_EQ(proxy.columnCount(), 2);
  EXPECT_EQ(proxy.getColumnRole(1), R(MetricsModelRole::Value));
  source.announce(static_cast<int>(Type::CountersPeriod), 4);
  EXPECT_EQ(proxy.rowCount(), 4);
  EXPECT_EQ(proxy.data(proxy.index(3, 1)), "264:3:2:0");
}

}  // namespace
