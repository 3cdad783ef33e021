// The statistics and action-log tables: durations, totals, row heights, filter choices, slot
// texts, described values and the service lists they keep.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "LogTestSupport.h"
#include "intercom/DeviceTypeRules.h"
#include "ui/logs/AuditModel.h"
#include "ui/logs/LogsModel.h"
#include "ui/logs/StatisticsModel.h"
#include "ui/models/BaseSortFilterProxyModel.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"

namespace {

using namespace TolVoder::Ui;
using TolvaneCommon::Ui::DeviceType;
using TolvaneCommon::Ui::EFreeChannelSlotType;

// Flattens a choice list to "text=number" entries, so that a single comparison covers texts,
// numbers and order.
QStringList Strings(const QVariantList& list) {
  QStringList texts;
  for (const QVariant& v : list)
    texts << v.toMap().value("string").toString() + "=" + v.toMap().value("number").toString();
  return texts;
}

TEST(StatisticsModelTest, DurationTexts) {
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Hours are padded to two digits and never
  // folded into days: 360000 gives 100. At 3600000000 seconds the hours reach 1000000 and are
  // written in the shortened floating form 1e+06.
  const std::pair<std::uint64_t, const char*> cases[] = {{0, "00:00:00"},       {3725, "01:02:05"},
                                                         {35999, "09:59:59"},   {36000, "10:00:00"},
                                                         {360000, "100:00:00"}, {3600000000ull, "1e+06:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(StatisticsModel::getFmtDuration(seconds), text) << seconds;
}

TEST(StatisticsModelTest, FixtureTotalsCellsHeightsAndChoices) {
  // Cells show local time, so the expected texts below hold only with the zone fixed at UTC+2.
  LogTests::FixTimeZone();
  StatisticsModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy totals(&model, &StatisticsModel::totalConnectionsChanged);
  ASSERT_EQ(model.setJsonData(LogTests::Fixture("statistics.json")), 3);
  // The totals are signalled once for the whole load, not once per row.
  EXPECT_EQ(totals.count(), 1);
  EXPECT_EQ(model.columnCount(), 12);
  EXPECT_EQ(model.totalConnections(), 3);
  EXPECT_EQ(model.totalConnectionsCreated(), 2);
  EXPECT_EQ(model.totalConnectionsDeleted(), 1);
  EXPECT_EQ(model.totalActiveTime(), "01:02:05");
  // A cell with several values is joined with "; " when taken as text.
  EXPECT_EQ(model.getCell(0, 0).toString(), "One; Two");
  EXPECT_EQ(model.getCell(0, 1).toString(), "Intercom");
  EXPECT_EQ(model.getCell(1, 1).toString(), "Voder");
  EXPECT_EQ(model.getCell(1, 2).toString(), "m1; M2; M3");
  EXPECT_EQ(model.getCell(0, 3).toString(), "2024-03-05 16:07:09");
  EXPECT_EQ(model.getCell(0, 7).toString(), "1464:00:00");
  EXPECT_EQ(model.getCell(0, 10).toString(), "Yes");
  // No time: an empty display text, no value to copy.
  EXPECT_EQ(model.data(model.index(2, 3), Qt::DisplayRole), QVariant(QString()));
  EXPECT_FALSE(model.getCell(2, 3).isValid());
  // Twelve columns need eleven tabs, and empty cells keep theirs, so a copied row stays aligned.
  EXPECT_EQ(model.getRecord(2).toString().count('\t'), 11);
  const int visual = static_cast<int>(StatisticsModelRole::VisualType);
  for (int column = 0; column < 12; ++column)
    EXPECT_EQ(model.data(model.index(0, column), visual).toInt(), column == 0 || column == 2 ? 1 : 0) << column;
  EXPECT_EQ(model.getRowHeight(0), 36);  // two abonents
  EXPECT_EQ(model.getRowHeight(1), 36);  // three masters
  // -1 means that the row asks for no height of its own.
  EXPECT_EQ(model.getRowHeight(2), -1);
  // "All" is always 0, and the names follow in alphabetical order, numbered from 1.
  EXPECT_EQ(Strings(model.creationUsers()), (QStringList{"All=0", "bob=1", "root=2"}));
  EXPECT_EQ(Strings(model.deletionUsers()), (QStringList{"All=0", "ann=1"}));
  // A second answer adds to the choices.
  ASSERT_EQ(model.setJsonData(R"({"ConnectionStatistics":[{"CreationAuthor":"carl"}]})"), 1);
  // The choices gather over loads although the rows are replaced. Since carl sorts between bob and
  // root, root moves from 2 to 3: a number is valid only for the list it came with and must not be
  // kept across loads.
  EXPECT_EQ(Strings(model.creationUsers()), (QStringList{"All=0", "bob=1", "carl=2", "root=3"}));
  EXPECT_EQ(Strings(model.abonentsTitles()), (QStringList{"All=0", "One=1", "Two=2"}));
}

TEST(StatisticsModelTest, RowHeightByLongestList) {
  // The height does not grow evenly with the count: 2 and 3 entries share 36, and 5 and 6 share
  // 84.
  const std::pair<int, int> cases[] = {{1, 24}, {2, 36}, {3, 36}, {4, 60}, {5, 84}, {6, 84}, {7, 108}};
  for (const auto& [n, height] : cases) {
    QString abonents;
    // Puts a comma before every entry but the first; n = 2 gives {"Id":"a0"},{"Id":"a1"}. The
    // entries have an id and no title and still count for the height.
    for (int i = 0; i < n; ++i) abonents += QStringLiteral("%1{\"Id\":\"a%2\"}").arg(i ? "," : "").arg(i);
    StatisticsModel model;
    ASSERT_EQ(model.setJsonData(QStringLiteral("{\"ConnectionStatistics\":[{\"Abonents\":[%1]}]}").arg(abonents)), 1);
    EXPECT_EQ(model.getRowHeight(0), height) << n;
  }
}

TEST(LogsModelTest, SlotTextsByPanelType) {
  // Pages of B channel screens: slot s is on page s / B + 1, button s % B + 1.
  const std::uint32_t b =
      TolvaneCommon::ChannelScreensPerPage(TolvaneCommon::Ui::DeviceTypeConv.Backward(DeviceType::KP408));
  // With one screen per page slot b + 1 could not be button 2 of page 2, and the expected texts
  // would not apply.
  ASSERT_GT(b, 1u);
  IntercomAbonentSlotLayout numbered;
  // The slots are deliberately out of order, with b + 1 before b: the texts must follow the list
  // and not be sorted. Slot 2 * b gives 2 * b / b + 1 = page 3 and button 1.
  numbered.slotList = {0, b - 1, b + 1, b, 2 * b};
  const QString last = QString::number(b);
  EXPECT_EQ(LogsModel::getConnectionButton(DeviceType::KP408, numbered).toStringList(),
            (QStringList{"Page 1, button 1", "Page 1, button " + last, "Page 2, button 2", "Page 2, button 1",
                         "Page 3, button 1"}));
  // A type without channel screens: every slot on page 1, button 1.
  ASSERT_EQ(TolvaneCommon::ChannelScreensPerPage(TolvaneCommon::Ui::DeviceTypeConv.Backward(DeviceType::None)), 0u);
  EXPECT_EQ(LogsModel::getConnectionButton(DeviceType::None, numbered).toStringList(),
            QStringList(5, "Page 1, button 1"));
  IntercomAbonentSlotLayout temporary;
  temporary.freeChannelSlotType = EFreeChannelSlotType::Temporary;
  const QStringList free = LogsModel::getConnectionButton(DeviceType::KP408, temporary).toStringList();
  // A free slot yields one text even though slotList is empty. Only its fixed parts are compared,
  // not the page and button.
  ASSERT_EQ(free.size(), 1);
  EXPECT_TRUE(free[0].startsWith("Page ")) << free[0].toStdString();
  EXPECT_TRUE(free[0].contains(", free slot type ")) << free[0].toStdString();
  IntercomAbonentSlotLayout invisible;
  invisible.freeChannelSlotType = EFreeChannelSlotType::Invisible;
  EXPECT_TRUE(LogsModel::getConnectionButton(DeviceType::KP408, invisible).toStringList().isEmpty());
}

TEST(LogsModelTest, SlotsReadFromTheAnswerGiveTheButtonCellAndRowHeight) {
  LogsModel model;
  // A device type given as unknown text keeps its row, so all three are loaded; the bad-answer
  // test shows that one given as a number is left out.
  ASSERT_EQ(
      model.setJsonData(R"({"Logs":[{"ActualAbonentDeviceType":"KP408",)"
                        R"("ConnectionSlot":{"SlotType":"Slot","Slots":[0,1,2]}},)"
                        R"({"ActualAbonentDeviceType":"KP408","ConnectionSlot":{"SlotType":"Temporary"}},)"
                        R"({"ActualAbonentDeviceType":"NoSuchPanel","ConnectionSlot":{"SlotType":"Invisible"}}]})"),
      3);
  // Three buttons give 69 and one gives 23, so each text adds 23. A row without any button falls
  // back to -1.
  EXPECT_EQ(model.getRowHeight(0), 69);
  EXPECT_EQ(model.getCell(0, 3).toString(), "Page 1, button 1; Page 1, button 2; Page 1, button 3");
  // The free-channel kind crosses through its conversion table: the core's Temporary is ours.
  EXPECT_EQ(model.getRowHeight(1), 23);
  // Only the end is compared, because the page and button stand before it.
  EXPECT_TRUE(model.getCell(1, 3).toString().endsWith(
      TolvaneCommon::Ui::EnumConvert::toString(EFreeChannelSlotType::Temporary)))
      << model.getCell(1, 3).toString().toStdString();
  EXPECT_EQ(model.getRowHeight(2), -1);
  EXPECT_EQ(model.getCell(2, 3).toString(), "");
}

TEST(LogsModelTest, VariableTypesAndValues) {
  // The number after GPI is shown one higher: GPI3 becomes "GPI 4" and GPI-1 becomes "GPI 0".
  // Reading stops at the first character that is not a digit, so GPI12a counts as 12. The prefix
  // is case-sensitive: gpi1 gets no type text and its value is shown as it came, as is "nope",
  // which matches no known state.
  const struct {
    const char* type;
    const char* value;
    const char* typeText;
    const char* valueText;
  } cases[] = {
      {"AbonentEnabled", "1", "Abonent enabled", "Abonent T is activated"},
      {"AbonentEnabled", "x", "Abonent enabled", "Abonent T is deactivated"},
      {"DeviceEnabled", "2", "Device enabled", "Device is activated"},
      {"GPI3", "1", "GPI 4", "On"},
      {"GPI-1", "0", "GPI 0", "Off"},
      {"GPI12a", "0", "GPI 13", "Off"},
      {"GPO", "0", "GPO", "Off"},
      {"gpi1", "v", "", "v"},
      {"AbonentTitle", "new", "Renaming", "new"},
      {"InConnectionAbonentConnectState", "nope", "InConnection abonent connect state", "nope"},
      {"DeviceLifetime", "0", "Device lifetime", "Device is deleted"},
  };
  // A new model for each case, so that nothing carries over from the one before.
  for (const auto& c : cases) {
    LogsModel model;
    ASSERT_EQ(model.setJsonData(
                  QStringLiteral(R"({"Logs":[{"Abonent":{"Title":"T"},"VariableType":"%1","VariableValue":"%2"}]})")
                      .arg(c.type, c.value)),
              1);
    EXPECT_EQ(model.getCell(0, 4).toString(), c.typeText) << c.type;
    EXPECT_EQ(model.getCell(0, 5).toString(), c.valueText) << c.type;
  }
}

TEST(LogsModelTest, FixtureTitlesHeadersAndServices) {
  LogTests::FixTimeZone();
  LogsModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ASSERT_EQ(model.setJsonData(LogTests::Fixture("logs.json")), 3);
  EXPECT_EQ(Strings(model.abonentsTitles()), (QStringList{"All=0", "A=1", "B=2"}));
  EXPECT_EQ(Strings(model.connectionsTitles()), (QStringList{"All=0", "Conf=1"}));
  EXPECT_EQ(model.getCell(1, 2).toString(), "c2");  // no title: the id
  // Seven tabs make eight columns: the event id is not part of a copied row.
  EXPECT_EQ(model.getRecord(0).toString().count('\t'), 7);
  EXPECT_FALSE(model.headerData(8, Qt::Horizontal, Qt::DisplayRole).isValid());
  // The ninth column (the event id) is set but lies beyond the described columns: no view reaches it.
  EXPECT_EQ(model.GetColumnHeaders().size(), 9u);
  EXPECT_FALSE(model.index(0, 8).isValid());
  const int visual = static_cast<int>(LogsModelRole::VisualType);
  for (int column = 0; column < 8; ++column)
    EXPECT_EQ(model.data(model.index(0, column), visual).toInt(), column == 3 ? 1 : 0) << column;
  EXPECT_EQ(model.getRowHeight(0), -1);
  ASSERT_EQ(model.setJsonData(R"({"Logs":[{"Connection":{"Title":"Other"}}]})"), 1);
  // The connection titles also gather over loads: Conf stays a choice after its rows are gone.
  EXPECT_EQ(Strings(model.connectionsTitles()), (QStringList{"All=0", "Conf=1", "Other=2"}));
  EXPECT_EQ(model.slotsPerPage().size(), 13);

  QSignalSpy services(&model, &LogsModel::evtLogStatisticsConfigChanged);
  auto list = std::make_shared<std::vector<RestApi::EventLogQueryServiceConfig>>();
  // The fields are the address, the login and the password, in that order.
  list->push_back({L"https://log/", L"u", L"secret"});
  model.requestLoggingServices(list);
  // Passing a ready list fills the services at once, with the signal raised inside the call.
  EXPECT_EQ(services.count(), 1);
  ASSERT_EQ(model.evtLogStatisticsConfig()->services().size(), 1);
  // Empties the service list without a signal, so a listener is not told. The loaded row is left
  // alone, as loadedCount shows.
  model.reset();
  EXPECT_EQ(services.count(), 1);
  EXPECT_TRUE(model.evtLogStatisticsConfig()->services().isEmpty());
  EXPECT_EQ(model.loadedCount(), 1);
}

TEST(EventLogQueryServicesTest, UrlsTextsAndLeftOutEntries) {
  EventLogQueryServiceUIObjects services;
  RestApi::EventLogQueryServiceInfo info;
  // Eight entries go in and five remain: the empty address and the bare "http:" and "https:" are
  // left out. "HTTP:" stays because the comparison is case-sensitive.
  info.EventLogQueryServices = {
      {L"http://a/", L"la", L"pa"}, {L"http://b//", L"", L""}, {L"http://c", L"", L""}, {L"", L"x", L"y"},
      {L"http:", L"", L""},         {L"https:", L"", L""},     {L"HTTP:", L"", L""},    {L"https://d", L"", L""}};
  services.initServices(info);
  const QVariantList list = services.services();
  ASSERT_EQ(list.size(), 5);
  const std::pair<const char*, const char*> expected[] = {{"http://a/", "http://a"},
                                                          {"http://b//", "http://b/"},
                                                          {"http://c", "http://c"},
                                                          {"HTTP:", "HTTP:"},
                                                          {"https://d", "https://d"}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list[i].toMap().value("url").toString(), expected[i].first);
    EXPECT_EQ(list[i].toMap().value("text").toString(), expected[i].second);
  }
  // The password stays native.
  EXPECT_EQ(list[0].toMap(), (QVariantMap{{"url", "http://a/"}, {"text", "http://a"}, {"login", "la"}}));
  // The password is to be had only from configs, for the native code that sends the query.
  EXPECT_EQ(services.configs()[0].password, "pa");
  RestApi::EventLogQueryServiceInfo second;
  second.EventLogQueryServices = {{L"http://z", L"", L""}};
  // A later call replaces the list and does not add to it: one service is left, not six.
  services.initServices(second);
  EXPECT_EQ(services.services().size(), 1);
  // A null list is accepted and counts as an empty one.
  services.initServices(std::shared_ptr<std::vector<RestApi::EventLogQueryServiceConfig>>());
  EXPECT_TRUE(services.services().isEmpty());
}

// Every column of the other tables, both orders, sorted on the model's worker: the rows, their
// copies and heights are those of the common proxy sorting a second model itself.
template <class Model>
void ExpectWorkerSortAsTheCommonProxy(const char* fixture) {
  // The using declaration makes SetLogModel callable from this test.
  struct Proxy : LogSortModel {
    using LogSortModel::SetLogModel;
  };
  Model model;
  // Each side needs its own model with the same rows, because the first is sorted by its worker
  // while the second stays in load order under the reference proxy.
  Model plain;
  // At least two rows are needed, or every order would look alike.
  ASSERT_GT(model.setJsonData(LogTests::Fixture(fixture)), 1);
  ASSERT_GT(plain.setJsonData(LogTests::Fixture(fixture)), 1);
  Proxy proxy;
  proxy.SetLogModel(&model);
  BaseSortFilterProxyModel reference;
  reference.setSourceBaseItemModel(&plain);
  // Turns a whole view into one text, cells split by "|" and rows by line feeds, so a mismatch
  // prints both orders in full.
  const auto rows = [](const QAbstractItemModel& p) {
    QStringList texts;
    for (int row = 0; row < p.rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < p.columnCount(); ++column) cells << p.index(row, column).data().toString();
      texts << cells.join('|');
    }
    return texts.join('\n').toStdString();
  };
  for (const ColumnHeader& column : model.getColumnDescriptions())
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
      proxy.setSortParams(column.role, order);
      reference.setSortParams(column.role, order);
      // The worker sorts in the background, so reading the proxy before this wait could still show
      // the previous order.
      ASSERT_TRUE(LogTests::WaitForSorted(model));
      EXPECT_EQ(rows(proxy), rows(reference)) << fixture << " " << column.role << " " << order;
      for (int row = 0; row < proxy.rowCount(); ++row) {
        // The proxy takes its own view row, but the plain model knows only load order, so the
        // reference row is mapped back to its source row first.
        const int plainRow = reference.mapToSourceDataModel(reference.index(row, 0)).row();
        EXPECT_EQ(proxy.getRecord(row), plain.getRecord(plainRow)) << fixture << " " << column.role << " " << row;
        EXPECT_EQ(proxy.getRowHeight(row), plain.getRowHeight(plainRow)) << fixture << " " << column.role << " " << row;
      }
    }
}

TEST(LogTablesTest, EveryColumnSortsOnTheWorkerAsTheCommonProxy) {
  // The worker hands its results over through the event queue, which needs an application to
  // exist.
  LogTests::App();
  LogTests::FixTimeZone();
  ExpectWorkerSortAsTheCommonProxy<StatisticsModel>("statistics.json");
  ExpectWorkerSortAsTheCommonProxy<LogsModel>("logs.json");
  ExpectWorkerSortAsTheCommonProxy<AuditModel>("audit.json");
}

}  // namespace
