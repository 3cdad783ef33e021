// The custom-attribute store alone, over entries of the REST device fixture and a fake host: the
// numbering per kind, the titles QML shows, the values of the entries, and the server's change
// notification through the router it registered on, with what it asks of the host's trees.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rest/SettingsNotifications.h"
#include "ui/data/EntryBuilders.h"
#include "ui/data/NotificationRouter.h"
#include "ui/manager/AttributeStore.h"
#include "ui/manager/ConnectionJson.h"
#include "ui/manager/CustomAttributes.h"

namespace {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;
using Values = std::map<std::wstring, std::wstring>;
using test::Attribute;

// Stands in for the manager on the far side of the store. Calls about the trees go into told and
// log texts into lines, both in call order, so a test compares a whole list and catches a missing,
// extra or misplaced call at once.
class FakeAttributeHost final : public IAttributeStoreHost {
 public:
  U::UiLanguage Language() const override { return language; }
  const DeviceEntryList& GetDevicesList() const override { return devices; }
  const IcomConnectionEntryList& GetIcomConnsList() const override { return connections; }
  // The flag becomes part of the recorded text, so comparing told also checks the argument:
  // "begin" means the entries stay, "begin, entries dropped" that they go.
  void BeginAttributesReset(bool dropEntries) override { told << (dropEntries ? "begin, entries dropped" : "begin"); }
  void OnAttributeColumnsChanged() override { told << "columns"; }
  void EndAttributesReset(bool filtersStale) override { told << (filtersStale ? "end, filters stale" : "end"); }
  void LogError(const QString& text) const override { lines << "error " + text; }
  void LogWarning(const QString& text) const override { lines << "warning " + text; }

  // Read through Language() at each call, so a test switches the language by assigning this field
  // between two calls of the store.
  U::UiLanguage language = U::UiLanguage::en_US;
  DeviceEntryList devices;
  IcomConnectionEntryList connections;
  QStringList told;
  // Mutable because the two log methods are const in the interface and still have to record.
  mutable QStringList lines;
};

// Cuts items down to their ids and keeps their order, so a comparison checks the sorting as well
// as the membership.
QStringList Ids(const CustomAttributeItems& items) {
  QStringList out;
  for (const CustomAttributeItem& item : items) out << item.attribute.id;
  return out;
}

// One device, one group and one partner connection, reachable both directly and through the host's
// lists. The store is declared last: it is built on host, and being destroyed first it goes before
// the host and the router.
class AttributeStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    device = test::MakeDevice(test::FixtureDevice(test::FixtureDevices(), L"KP408-7"));
    // The second argument picks the kind: true gives a group connection, false a partner
    // connection. Neither needs members, since attribute values belong to the connection itself.
    group = test::MakeConnection(test::Make(L"grp", true, {}));
    partner = test::MakeConnection(test::Make(L"pair", false, {}));
    // The notification test hands the store no entries and then reads the results from device and
    // group, so these lists have to lead back to the fixture's own objects.
    host.devices.push_back(*device);
    host.connections = {*group, *partner};
    // Without this the router has no handler of the store to call, and the Dispatch calls below
    // would change nothing.
    store.RegisterNotificationHandlers(router);
  }
  AbonentEntry& FirstAbonent() { return device->abonents[0]; }

  std::unique_ptr<DeviceEntry> device;
  std::unique_ptr<IcomConnectionEntry> group;
  std::unique_ptr<IcomConnectionEntry> partner;
  FakeAttributeHost host;
  NotificationRouter router;
  AttributeStore store{host};
};

// Five definitions go in and three stay. Each kind numbers just the attributes enabled for it, so
// one attribute can have different positions in different lists.
TEST_F(AttributeStoreTest, ALoadNumbersEachKindAndLogsWhatItCannotTake) {
  QSignalSpy list(&store, &AttributeStore::customAttributesListChanged);
  QSignalSpy devAboFilters(&store, &AttributeStore::devAboFilterCustomAttributesDescriptionsChanged);
  QSignalSpy groupTitles(&store, &AttributeStore::groupCustomAttributesTitlesChanged);
  // Enabled for every kind and for filters, so if it were accepted it would show up in each list
  // checked below.
  TolvaneCommon::CustomAttribute untitled = Attribute(L"bare", true, true, true, true);
  untitled.Titles.clear();
  store.OnCustomAttributesListReceived(
      {Attribute(L"a", true, false, false, false), Attribute(L"b", true, false, false, true),
       Attribute(L"c", false, false, false, true), untitled, Attribute(L"a", false, true, true, false)});

  // A full load drops the entries, and the columns are announced between begin and end, while the
  // trees are being reset.
  EXPECT_EQ(host.told, (QStringList{"begin, entries dropped", "columns", "end"}));
  EXPECT_EQ(host.lines, (QStringList{"error Ignored custom attribute without ID or title: bare",
                                     "error Repeated custom attribute ID, the later definition kept: a"}));
  // c is listed, in no other list; the later a wins (for abonents and groups, not devices).
  ASSERT_EQ(store.CustomAttributesList().size(), 3);
  // The definitions are kept sorted by id (a, b, c), so index 2 is c.
  EXPECT_EQ(store.CustomAttributesList()[2].toMap().value("id"), "c");
  struct Kind {
    const char* name;
    const CustomAttributeItems& items;
    QStringList ids;
  };
  // b is enabled for devices and a, by its later definition, for abonents, so the shared
  // device-abonent model holds both. b is the only filter there, and a has no filter, which leaves
  // the group filter list empty.
  const Kind kinds[] = {{"device-abonent model", store.DevAboModelAttributes(), {"a", "b"}},
                        {"device-abonent filter", store.DevAboFilterAttributes(), {"b"}},
                        {"device", store.DeviceAttributes(), {"b"}},
                        {"abonent", store.AbonentAttributes(), {"a"}},
                        {"group", store.GroupAttributes(), {"a"}},
                        {"group filter", store.GroupFilterAttributes(), {}}};
  for (const Kind& kind : kinds) EXPECT_EQ(Ids(kind.items), kind.ids) << kind.name;
  // b is first among the device attributes but second in the shared device-abonent model, after a.
  // Its value and column index are therefore 1, while it is 0 among the filters.
  const CustomAttributeItem& b = store.DeviceAttributes()[0];
  EXPECT_EQ(b.valueIndex, 1);
  EXPECT_EQ(b.columnIndex, 1);
  EXPECT_EQ(b.filterIndex, 0);
  EXPECT_EQ(store.DevAboModelTitles(), (QStringList{"a title", "b title"}));
  EXPECT_EQ(store.GroupModelTitles(), QStringList{"a title"});
  // The role follows the column, not the filter position: b is filter 0 but column 1 and gets
  // 1377, where a first column gets 1376.
  EXPECT_EQ(store.DevAboFilterDescriptions(), (QVariantList{QVariantMap{{"role", 1377}, {"title", "b title"}}}));
  EXPECT_TRUE(store.GroupFilterDescriptions().isEmpty());
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(devAboFilters.count(), 1);
  EXPECT_EQ(groupTitles.count(), 1);

  // The same list again: nothing to tell, the columns stay.
  host.told.clear();
  host.lines.clear();
  store.OnCustomAttributesListReceived({Attribute(L"a", false, true, true, false),
                                        Attribute(L"b", true, false, false, true),
                                        Attribute(L"c", false, false, false, true)});
  // Equal definitions still reset the entries, but "columns" is left out because no column
  // changed.
  EXPECT_EQ(host.told, (QStringList{"begin, entries dropped", "end"}));
  EXPECT_TRUE(host.lines.isEmpty());
  // The list signal comes with each load, even an equal one, while the title and filter signals
  // wait for a real difference.
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(devAboFilters.count(), 1);
  EXPECT_EQ(groupTitles.count(), 1);
}

// The cases run in order on the same entries, so each starts from the values the one before it
// left. Reordering them changes the expected roles.
TEST_F(AttributeStoreTest, ValuesLandAtTheirKindsPositionAndReportTheirRoles) {
  store.InitCustomAttributes(
      {Attribute(L"rack", true, false, false, false), Attribute(L"seat", false, true, true, true)});
  struct Case {
    const char* name;
    Values values;
    QList<int> deviceRoles, abonentRoles, groupRoles;
  };
  // rack is column 0 and seat column 1 of the shared device-abonent model, hence 1376 and 1377.
  // Groups number their own columns, where seat is the first, so the same attribute reports 1376
  // there.
  const Case cases[] = {
      {"each kind takes its own", {{L"rack", L"R1"}, {L"seat", L"3"}}, {1376}, {1377}, {1376}},
      {"unchanged values give no role", {{L"rack", L"R1"}, {L"seat", L"3"}}, {}, {}, {}},
      {"an unknown attribute is passed over", {{L"ghost", L"x"}}, {}, {}, {}},
      {"a changed value gives its column", {{L"seat", L"4"}}, {}, {1377}, {1376}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store.UpdateDeviceCustomAttributes(*device, c.values), c.deviceRoles) << c.name;
    EXPECT_EQ(store.UpdateAbonentCustomAttributes(FirstAbonent(), c.values), c.abonentRoles) << c.name;
    EXPECT_EQ(store.UpdateGroupCustomAttributes(*group, c.values), c.groupRoles) << c.name;
  }
  // A value of a kind the attribute is not enabled for is not kept.
  EXPECT_EQ(device->customAttributeValues, (QStringList{"R1", ""}));
  // The list has one place per shared column, not per attribute of the kind: the abonent has an
  // empty place 0 for rack, and its seat went from "3" to "4".
  EXPECT_EQ(FirstAbonent().customAttributeValues, (QStringList{"", "4"}));
  EXPECT_EQ(group->customAttributeValues, QStringList{"4"});
  // The way back leaves out the empty places, so the map names just the attributes that have a
  // value.
  EXPECT_EQ(store.GetDeviceCustomAttributeValuesMap(*device), (Values{{L"rack", L"R1"}}));
  EXPECT_EQ(store.GetAbonentCustomAttributeValuesMap(FirstAbonent()), (Values{{L"seat", L"4"}}));
  EXPECT_EQ(store.GetGroupCustomAttributeValuesMap(*group), (Values{{L"seat", L"4"}}));
}

// Values are stored by position, so when new definitions shift the columns the store has to move
// each value to its attribute's new place.
TEST_F(AttributeStoreTest, AChangeNotificationKeepsEveryValueUnderTheNewNumbering) {
  store.InitCustomAttributes(
      {Attribute(L"rack", true, false, true, false), Attribute(L"seat", false, true, false, false)});
  store.UpdateDeviceCustomAttributes(*device, {{L"rack", L"R1"}});
  store.UpdateAbonentCustomAttributes(FirstAbonent(), {{L"seat", L"3"}});
  store.UpdateGroupCustomAttributes(*group, {{L"rack", L"G"}});
  QSignalSpy deviceTitles(&store, &AttributeStore::deviceCustomAttributesTitlesChanged);

  // "aisle" sorts first and moves both columns; "seat" now counts for groups only.
  router.Dispatch(RestApi::CustomAttributesConfigChangeNotify({Attribute(L"aisle", true, true, true, false),
                                                               Attribute(L"rack", true, false, true, false),
                                                               Attribute(L"seat", false, false, true, false)}));
  // No entries are dropped here, unlike on a load, but the filters are reported stale. told was
  // not cleared after the setup, so this also shows that InitCustomAttributes tells the host
  // nothing.
  EXPECT_EQ(host.told, (QStringList{"begin", "columns", "end, filters stale"}));
  EXPECT_EQ(deviceTitles.count(), 1);
  // R1 moves from place 0 to 1 behind aisle. The abonent's "3" is gone because seat no longer
  // counts for abonents, and the group gains places before and after G.
  EXPECT_EQ(device->customAttributeValues, (QStringList{"", "R1"}));
  EXPECT_EQ(FirstAbonent().customAttributeValues, (QStringList{"", ""}));
  EXPECT_EQ(group->customAttributeValues, (QStringList{"", "G", ""}));
  EXPECT_TRUE(partner->customAttributeValues.isEmpty());  // only a group keeps values
  EXPECT_TRUE(host.lines.isEmpty());

  // Every definition gone: no value left.
  host.told.clear();
  router.Dispatch(RestApi::CustomAttributesConfigChangeNotify(std::vector<TolvaneCommon::CustomAttribute>{}));
  EXPECT_EQ(host.told, (QStringList{"begin", "columns", "end, filters stale"}));
  // With no columns the lists have to be empty, not filled with empty strings.
  EXPECT_TRUE(device->customAttributeValues.isEmpty());
  EXPECT_TRUE(group->customAttributeValues.isEmpty());
}

// A language switch changes titles and filter descriptions only. The store signals them and leaves
// the trees to its caller, which learns from the returned bool whether there is anything to set.
TEST_F(AttributeStoreTest, TitlesFollowTheLanguageWithoutTouchingTheTrees) {
  store.InitCustomAttributes({Attribute(L"a", true, true, true, true)});
  host.told.clear();
  QSignalSpy abonentTitles(&store, &AttributeStore::abonentCustomAttributesTitlesChanged);
  QSignalSpy groupFilters(&store, &AttributeStore::groupFilterCustomAttributesDescriptionsChanged);
  QSignalSpy list(&store, &AttributeStore::customAttributesListChanged);

  host.language = U::UiLanguage::ru_RU;
  EXPECT_TRUE(store.RebuildCustomAttributesTitles());  // the trees' titles changed: the caller sets them
  EXPECT_EQ(store.DevAboModelTitles(), QStringList{"a заголовок"});
  EXPECT_EQ(store.AbonentTitles(), QStringList{"a заголовок"});
  EXPECT_EQ(store.GroupFilterDescriptions(), (QVariantList{QVariantMap{{"role", 1376}, {"title", "a заголовок"}}}));
  EXPECT_EQ(abonentTitles.count(), 1);
  EXPECT_EQ(groupFilters.count(), 1);

  // The second call finds the same language and so the same titles. It returns false, and the
  // signal counts stay at 1.
  EXPECT_FALSE(store.RebuildCustomAttributesTitles());  // nothing changed: nothing told
  EXPECT_EQ(abonentTitles.count(), 1);
  EXPECT_EQ(groupFilters.count(), 1);
  EXPECT_EQ(list.count(), 0);  // the definitions are the same
  EXPECT_TRUE(host.told.isEmpty());
}

}  // namespace
