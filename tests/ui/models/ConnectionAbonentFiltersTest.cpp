// The connections tree filter and the abonents table filter over the real models fed by the
// shared fakes, under the fatal model tester.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <string>

#include "ModelTestSupport.h"
#include "ui/models/AbonentsSortFilterModel.h"
#include "ui/models/DevAboSlotTreeModel.h"
#include "ui/models/DeviceAbonentsTableModel.h"
#include "ui/models/IcomConnectionsSortFilterModel.h"

namespace test {
namespace {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;
using Filter = IcomConnectionsSortFilterModel;

// Feeds fixed connections and devices through the real source models into the two filters and
// compares which rows come through, written as short strings. Each fixture builds its chain from
// the bottom: fake source, then tree (and table for the abonents), then filter, with the model
// tester put on the filter last. Shown maps each filter row back to the entry behind it and sorts
// the result, so the checks do not depend on the filter's own row order.
int R(Role role) { return static_cast<int>(role); }
// The first custom role, which goes with the first attribute and so with the first of
// customAttributeValues; the role below it is not a custom one.
const int kRoom = static_cast<int>(Role::FirstCustom);

template <class E>
QList<int> Ints(std::initializer_list<E> values) {
  QList<int> ints;
  for (E value : values) ints << static_cast<int>(value);
  return ints;
}

// Rows: partner, plain group (red), automatic group (blue), administrative group (no value),
// proxy group (red).
class ConnectionsFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    const auto records = FixtureConnections();
    using T = U::IntercomConnectionType;
    using S = U::IntercomConnectionSubtype;
    using C = U::IntercomCommutationType;
    // Four of the five rows reuse records[1], so what sets them apart is the fields overwritten
    // below. rest is a reference, hence records has to outlive this table.
    const struct {
      const RestApi::TolIntercomConnection& rest;
      T type;
      S subtype;
      C commutation;
      QStringList values;
    } rows[] = {{records[0], T::PartnerConnection, S::None, C::Intercom, {"red"}},
                {records[1], T::GroupConnection, S::None, C::Intercom, {"red"}},
                {records[1], T::GroupConnection, S::MultiabonentReferenced, C::Intercom, {"blue"}},
                {records[1], T::GroupConnection, S::None, C::Voder, {}},
                {records[1], T::GroupConnection, S::Proxy, C::Intercom, {"red"}}};
    for (const auto& row : rows) {
      IcomConnectionEntry& entry = source.AppendConnection(FakeIcomConnSource::MakeConnection(row.rest));
      entry.record.connectionType = row.type;
      entry.record.subtype = row.subtype;
      entry.record.commutationType = row.commutation;
      entry.customAttributeValues = row.values;
    }
    source.attributes.Add("colour", 0, false, false, true, true);
    tree = std::make_unique<IcomConnectionsTreeModel>(source);
    tree->SetRoles({Role::TreeTitleOrId, Role::EntryPtr});
    tree->SetColumnHeaders({{R(Role::TreeTitleOrId), "Name", "N"}, {kRoom, "Colour", "C"}});
    filter = std::make_unique<Filter>();
    filter->setSourceIcomConnectionsTreeModel(tree.get());
    tester =
        std::make_unique<QAbstractItemModelTester>(filter.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }

  // The shown connections by their row in the source, in source order; each with all members.
  std::string Shown() const {
    std::vector<std::uint64_t> rows;
    for (int row = 0; row < filter->rowCount(); ++row) {
      const QModelIndex index = filter->index(row, 0);
      const auto* entry =
          static_cast<const IcomConnectionEntry*>(filter->mapToSourceDataModel(index).internalPointer());
      EXPECT_EQ(filter->rowCount(index), static_cast<int>(entry->members.size()));
      rows.push_back(entry->row);
    }
    std::sort(rows.begin(), rows.end());
    std::string text;
    // One digit per row, which is unambiguous only while the fixture has at most ten rows: "014"
    // means rows 0, 1 and 4.
    for (auto row : rows) text += std::to_string(row);
    return text;
  }

  // Declared in order of dependence, so destruction runs from the tester over the filter and the
  // tree to the source, and no model outlives what it reads.
  FakeIcomConnSource source;
  std::unique_ptr<IcomConnectionsTreeModel> tree;
  std::unique_ptr<Filter> filter;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(ConnectionsFilter, TypeSubtypeCommutationConditionAndAttributes) {
  using T = U::IntercomConnectionType;
  using S = U::IntercomConnectionSubtype;
  using C = U::IntercomCommutationType;
  struct Case {
    const char* name;
    std::function<void(Filter&)> set;
    std::string shown;
  };
  const std::vector<Case> cases{
      {"nothing set", [](Filter&) {}, "01234"},
      {"groups only", [](Filter& f) { f.setConnectionTypeFilter(Ints({T::GroupConnection})); }, "1234"},
      {"plain intercom groups",
       [](Filter& f) {
         // The subtypes drop row 2, the automatic group, and the commutation type drops row 3, the
         // administrative one. The partner in row 0 passes as well, since its own subtype is None
         // and its commutation Intercom.
         f.setSubtypeFilter(Ints({S::None, S::Multiabonent, S::Proxy}));
         f.setCommutationTypeFilter(Ints({C::Intercom}));
       },
       "014"},
      {"automatic or administrative",
       [](Filter& f) { f.setConditionFilter(Filter::IncludeOnlyAutoGroupsOrVoderGroups); }, "23"},
      // Partners skip the attribute test; a group without a value fails it.
      {"red", [](Filter& f) { f.setCustomAttributeIncludedValues(kRoom, {"red"}); }, "014"},
      {"red, automatic or administrative",
       [](Filter& f) {
         // Red alone leaves 0, 1 and 4, and the condition alone leaves 2 and 3. A row must pass
         // both, so nothing remains.
         f.setCustomAttributeIncludedValues(kRoom, {"red"});
         f.setConditionFilter(Filter::IncludeOnlyAutoGroupsOrVoderGroups);
       },
       ""},
      {"empty set", [](Filter& f) { f.setCustomAttributeIncludedValues(kRoom, {}); }, "01234"},
      {"not a custom role", [](Filter& f) { f.setCustomAttributeIncludedValues(kRoom - 1, {"red"}); }, "01234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tester goes before the filter it watches is replaced; the new filter starts without
    // settings, so no case inherits from the one before.
    tester.reset();
    filter = std::make_unique<Filter>();
    filter->setSourceIcomConnectionsTreeModel(tree.get());
    tester =
        std::make_unique<QAbstractItemModelTester>(filter.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    c.set(*filter);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(ConnectionsFilter, EndsFollowTheirConnectionAndResetDropsAttributes) {
  // With recursive filtering a connection's ends come and go with it (Shown() counts them).
  filter->setRecursiveFilteringEnabled(true);
  filter->setConnectionTypeFilter(Ints({U::IntercomConnectionType::PartnerConnection}));
  EXPECT_EQ(Shown(), "0");
  filter->setConnectionTypeFilter({});

  // The partner in row 0 stays because the attribute test does not apply to it; of the groups only
  // row 2 has blue.
  filter->setCustomAttributeIncludedValues(kRoom, {"blue"});
  EXPECT_EQ(Shown(), "02");
  // The five rows hold two distinct values, red three times and blue once. Both are still counted
  // although the filter now lets only blue through.
  EXPECT_EQ(filter->getCustomAttributeFilterValuesByIdx(0).size(), 2);
  // Raised by hand in place of a real attribute change: the filter must drop its included values,
  // and all five rows return.
  emit tree->customAttributesReset();
  EXPECT_EQ(Shown(), "01234");
}

TEST_F(ConnectionsFilter, ReachabilityAndUnchangedValues) {
  EXPECT_FALSE(filter->checkIndexReachable({}));
  const QModelIndex groupRow = filter->mapFromSourceDataModel(tree->GetIndex(source.connections[1].get()));
  EXPECT_TRUE(filter->checkIndexReachable(QPersistentModelIndex(groupRow)));
  EXPECT_TRUE(filter->checkIndexReachable(QPersistentModelIndex(filter->index(0, 0, groupRow))));

  QSignalSpy layout(filter.get(), &QAbstractItemModel::layoutChanged);
  QSignalSpy types(filter.get(), &Filter::connectionTypeFilterChanged);
  QSignalSpy condition(filter.get(), &Filter::conditionFilterChanged);
  // Each setter gets the value the filter already holds by default, so neither a change signal nor
  // a new layout may follow.
  filter->setConnectionTypeFilter({});
  filter->setSubtypeFilter({});
  filter->setCommutationTypeFilter({});
  filter->setConditionFilter(Filter::None);
  EXPECT_EQ(layout.count() + types.count() + condition.count(), 0);
  filter->setConditionFilter(Filter::IncludeOnlyAutoGroupsOrVoderGroups);
  EXPECT_EQ(condition.count(), 1);
}

// The tree feeds the table, the table shows the abonents of the one device chosen by Show, and the
// filter sits on the table. Choosing another device works on the live chain, without a new filter.
class AbonentsFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    for (const auto& rest : Devices()) {
      auto device = FakeDeviceSource::MakeDevice(rest);
      if (device->device.deviceType == U::DeviceType::DECT) test::AddDectRouter(*device, rest.Abonents.front());
      source.AppendDevice(std::move(device));
    }
    tree = std::make_unique<DevAboSlotTreeModel>(source);
    tree->SetRoles({Role::TreeTitleOrId, Role::AbonentTitle, Role::EntryPtr});
    tree->SetColumnHeaders({{R(Role::TreeTitleOrId), "Name", "N"}, {R(Role::AbonentTitle), "Abonent", "A"}});
    table = std::make_unique<DeviceAbonentsTableModel>();
    table->setSourceDevAboSlotTreeModel(tree.get());
    filter = std::make_unique<AbonentsSortFilterModel>();
    filter->setSourceBaseItemModel(table.get());
    tester =
        std::make_unique<QAbstractItemModelTester>(filter.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  void Show(const QString& deviceId) { table->setRootIndex(tree->GetIndex(*source.GetDeviceEntryById(deviceId))); }
  std::string Shown() const {
    QStringList ids;
    for (int row = 0; row < filter->rowCount(); ++row)
      ids << static_cast<const AbonentEntry*>(filter->mapToSourceDataModel(filter->index(row, 0)).internalPointer())
                 ->abonent.id;
    ids.sort();
    return ids.join(',').toStdString();
  }

  FakeDeviceSource source;
  std::unique_ptr<DevAboSlotTreeModel> tree;
  std::unique_ptr<DeviceAbonentsTableModel> table;
  std::unique_ptr<AbonentsSortFilterModel> filter;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(AbonentsFilter, DectRoutersAndUnavailableAbonents) {
  Show("DECT-1");
  // Routers are left out by default, so DECT-1.02 appears only after the exclusion is switched
  // off.
  EXPECT_EQ(Shown(), "DECT-1.01");
  filter->setExcludeDectRouterAbonents(false);
  EXPECT_EQ(Shown(), "DECT-1.01,DECT-1.02");

  Show("SIP-1");
  filter->setExcludeDectRouterAbonents(true);
  EXPECT_EQ(Shown(), "SIP-1.01,SIP-1.02");
  AbonentEntry& sip = *source.GetAbonentEntryById("SIP-1.02");
  // Written straight into the entry without a notice; turning the exclusion on next tests the rows
  // again and sees it.
  sip.abonent.available = true;
  filter->setExcludeUnavailableAbonents(true);
  EXPECT_EQ(Shown(), "SIP-1.02");
  // The abonent becomes unavailable: gone once the table reports the change of its row.
  sip.abonent.available = false;
  // The direct write alone tells no model. This notice goes from the tree through the table to the
  // filter, and it gets there although AbonentAvailable is not among the roles set on the tree.
  tree->OnAbonentChanged(sip, {R(Role::AbonentAvailable)});
  EXPECT_EQ(Shown(), "");

  QSignalSpy layout(filter.get(), &QAbstractItemModel::layoutChanged);
  QSignalSpy changed(filter.get(), &AbonentsSortFilterModel::excludeUnavailableAbonentsChanged);
  filter->setExcludeUnavailableAbonents(true);
  filter->setExcludeDectRouterAbonents(true);
  EXPECT_EQ(layout.count() + changed.count(), 0);
}

}  // namespace
}  // namespace test
