// The connection profiles and their sorted view against an in-memory profile storage: what each
// operation shows and stores, the kept identifier on an edit, the title sort, the view's row
// mapping and a profile that cannot be made. Under the fatal model tester throughout.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/ConsoleSettings.h"
#include "ui/settings/ServerConnectionsModel.h"
#include "uicommon/QtConv.h"

namespace {

using namespace TolVoder::Ui;
using QtCommon::qToStdWString;
using TolVoder::ServerConnectionValue;

// Keeps the profiles as the console's storage does: a value is copied, an edit merged into a copy
// of the profile under its id.
class MemoryProfiles : public IServerConnectionsStorage {
 public:
  // A null record or one with an empty id still shows up in calls but leaves the map alone. The
  // clone keeps the stored record apart from the caller's, so later edits to the caller's record
  // do not reach it.
  void StoreServerConnection(const std::shared_ptr<const ServerConnectionValue>& profile) override {
    calls.push_back("store value");
    if (profile && !profile->Id.empty()) stored[profile->Id] = profile->Clone();
  }
  // Takes an edit object instead of a whole record. The id is the map key, so an edit without one
  // is noted in calls and then dropped.
  void StoreServerConnection(const std::shared_ptr<const ServerConnection>& edited) override {
    calls.push_back("store edit");
    if (!edited || edited->id.isEmpty()) return;
    const std::wstring key = qToStdWString(edited->id);
    // The edit goes into a clone, so a pointer to the old record taken earlier keeps its old
    // values. An id not stored yet starts from a newly made record instead.
    ServerConnectionValue::Ptr copy =
        stored.count(key) ? stored[key]->Clone() : ServerConnectionValue::CreateNewValue();
    edited->copyTo(*copy);
    stored[key] = copy;
  }
  // The call is noted before the erase, and erasing an unknown id does nothing, so calls can show
  // a remove that changed no record.
  void RemoveServerConnection(const QString& id) override {
    calls.push_back("remove " + id.toStdString());
    stored.erase(qToStdWString(id));
  }

  std::map<std::wstring, ServerConnectionValue::Ptr> stored;
  // What reached the storage, in call order. Tests compare the whole list or its last entry, so an
  // extra write is noticed too.
  std::vector<std::string> calls;
};

// Fixture with the list model over the storage and the sorted view over the list. The members are
// declared in that order because each takes the one before it by reference; the testers come later
// and so are destroyed before the models they watch.
class Profiles : public ::testing::Test {
 protected:
  void SetUp() override {
    model.setErrorReporter([this](const QString& text) { errors << text; });
    // Both testers are attached while the models are still empty, so they follow the row changes
    // from the first insert on.
    testers.push_back(std::make_unique<QAbstractItemModelTester>(&model, Fatal));
    testers.push_back(std::make_unique<QAbstractItemModelTester>(&sorted, Fatal));
  }

  // Goes through the map overload and returns the new profile's id, which is empty when no profile
  // could be made.
  QString Add(const QString& title) { return model.append(QVariantMap{{"title", title}}); }
  // Uses at() rather than the index operator: an id that was not stored throws here instead of
  // quietly adding a null record.
  const ServerConnectionValue& Stored(const QString& id) { return *storage.stored.at(qToStdWString(id)); }
  QStringList SortedTitles() const {
    QStringList titles;
    for (int row = 0; row < sorted.rowCount(); ++row) titles << sorted.get(row).value("serverTitle").toString();
    return titles;
  }

  static constexpr auto Fatal = QAbstractItemModelTester::FailureReportingMode::Fatal;
  MemoryProfiles storage;
  ServerConnectionsListModel model{storage};
  ServerConnectionsSortModel sorted{model};
  std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
  QStringList errors;
};

TEST_F(Profiles, RolesAreNumberedFrom256WithTheirNames) {
  const QHash<int, QByteArray> names = model.roleNames();
  // Thirteen roles from 256 up end at 268. A number used twice would leave this hash shorter than
  // the static list checked below.
  ASSERT_EQ(names.size(), 13);
  EXPECT_EQ(names.value(256), "id");
  EXPECT_EQ(names.value(257), "serverTitle");
  EXPECT_EQ(names.value(260), "serverRestPortA");
  EXPECT_EQ(names.value(265), "overriddenRecvDelay");
  EXPECT_EQ(names.value(268), "controllerModeDeviceId");
  EXPECT_EQ(ServerConnectionsListModel::_rolesList.size(), 13);
}

TEST_F(Profiles, AppendGivesANewIdAndStoresTheSessionPortsAndOneCell) {
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  const QVariantMap in{{"id", "MINE"},
                       {"title", "Main pair"},
                       {"serverIpAddrA1", "10.0.0.1"},
                       {"serverRestPortA", 9000},
                       {"serverIpAddrB1", "10.0.0.2"},
                       {"serverRestPortB", "9001"},
                       {"unknown", 1}};
  // Appended through the view, while the spy and the row check below look at the list behind it.
  const QString id = sorted.append(in);
  ASSERT_FALSE(id.isEmpty());
  // The id in the caller's map is ignored in favour of a new one.
  EXPECT_NE(id, "MINE");
  EXPECT_EQ(inserted.count(), 1);
  const QVariantMap row = model.get(0);
  EXPECT_EQ(row.value("id").toString(), id);
  EXPECT_EQ(row.value("serverTitle").toString(), "Main pair");
  EXPECT_FALSE(row.contains("title"));
  // The port came in as the text "9001" and is held as a number.
  EXPECT_EQ(row.value("serverRestPortB").toInt(), 9001);
  // The map left the delays out: the row's own defaults stand.
  EXPECT_EQ(row.value("overriddenRecvDelay").toUInt(), 5u);
  EXPECT_EQ(row.value("overriddenRecvDelayMax").toUInt(), 9u);
  // The type is checked apart from the value, because toUInt above would convert a signed number
  // just as well.
  EXPECT_EQ(row.value("overriddenRecvDelay").metaType(), QMetaType::fromType<unsigned>());
  EXPECT_EQ(row.value("serverRestPortA").metaType(), QMetaType::fromType<int>());

  const ServerConnectionValue& stored = Stored(id);
  EXPECT_EQ(stored.Title, L"Main pair");
  EXPECT_EQ(stored.ServerIpAddrA1, L"10.0.0.1");
  // Neither port was in the map; both sides are stored with 15352 all the same.
  EXPECT_EQ(stored.ServerJsonTcpPortA, 15352u);
  EXPECT_EQ(stored.ServerJsonTcpPortB, 15352u);
  EXPECT_EQ(stored.ControlAreaCells, std::vector<std::wstring>{L""});
  // Comparing the whole list proves a single write: a second store after the insert would fail
  // here.
  EXPECT_EQ(storage.calls, std::vector<std::string>{"store value"});
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Profiles, SetKeepsTheIdAndWhatTheMapLacks) {
  const QString id = Add("Main pair");
  // Written past the model, so the row knows nothing of it. It survives the edits below only if
  // set merges into the stored record instead of replacing it.
  storage.stored.at(qToStdWString(id))->Login = L"admin";
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

  struct Case {
    const char* name;
    QVariantMap map;
    const char* title;
  };
  // The cases run on one row in turn, each starting from what the last one left. That is why the
  // port case, whose map has no title, still expects "Renamed".
  const Case cases[] = {
      // A map read back from the row writes the title under "serverTitle", which set does not read.
      {"map from get", model.get(0), "Main pair"},
      {"id in the map", {{"id", "OTHER"}, {"title", "Renamed"}, {"controllerModeEnabled", true}}, "Renamed"},
      {"port as text", {{"serverRestPortA", "8443"}}, "Renamed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sorted.set(0, c.map);
    EXPECT_EQ(model.get(0).value("id").toString(), id);
    EXPECT_EQ(model.get(0).value("serverTitle").toString(), c.title);
    // Had the "OTHER" id been taken over, the storage would now hold a second record under that
    // key.
    EXPECT_EQ(storage.stored.size(), 1u);
    const ServerConnectionValue& stored = Stored(id);
    EXPECT_EQ(stored.Title, qToStdWString(c.title));
    EXPECT_EQ(stored.Login, L"admin");
    EXPECT_EQ(stored.ServerJsonTcpPortA, 15352u);
    EXPECT_EQ(stored.ControlAreaCells.size(), 1u);
  }
  // Set by the second case and untouched by the third, whose map does not mention it.
  EXPECT_TRUE(Stored(id).ControllerModeEnabled);
  EXPECT_EQ(Stored(id).ServerRestPortA, 8443);
  // One dataChanged for each set, even for the first case, which leaves the title as it was; each
  // one can carry all thirteen roles, as the last does.
  ASSERT_EQ(changed.count(), 3);
  EXPECT_EQ(changed.last().at(2).value<QList<int>>().size(), 13);
}

TEST_F(Profiles, RowsOutsideTheRangeChangeNothing) {
  Add("Only");
  // Add has just stored a profile; clearing the list lets the check after the loop expect no calls
  // at all.
  storage.calls.clear();
  // With a single row, -1 lies before the range, 1 is the first row past it and 7 is well beyond.
  for (int row : {-1, 1, 7}) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(model.get(row).isEmpty());
    EXPECT_TRUE(sorted.get(row).isEmpty());
    model.set(row, {{"title", "x"}});
    sorted.set(row, {{"title", "x"}});
    model.remove(row);
    sorted.remove(row);
    EXPECT_EQ(sorted.getSourceRow(row), -1);
    // Here the row is valid and the role is not: 255 and 269 sit just outside 256 to 268.
    EXPECT_FALSE(model.data(model.index(0), 255).isValid());
    EXPECT_FALSE(model.data(model.index(0), 269).isValid());
  }
  EXPECT_TRUE(storage.calls.empty());
  EXPECT_EQ(model.get(0).value("serverTitle").toString(), "Only");
  EXPECT_EQ(model.findRowById("nobody"), -1);
  EXPECT_EQ(sorted.findRowById("nobody"), -1);
}

TEST_F(Profiles, RemoveDropsTheStoredProfileFirst) {
  const QString id = Add("Only");
  sorted.remove(0);
  // The remove is the last call, so taking the row out does not write the profile back.
  EXPECT_EQ(storage.calls.back(), "remove " + id.toStdString());
  EXPECT_TRUE(storage.stored.empty());
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(sorted.rowCount(), 0);
  EXPECT_TRUE(sorted.get(0).isEmpty());
}

TEST_F(Profiles, DefaultProfileIsTheStoredRecordsDefault) {
  sorted.createDefaultConnection();
  ASSERT_EQ(model.rowCount(), 1);
  const QVariantMap row = model.get(0);
  // createDefaultConnection is used without a result here, so the id is read back from the row to
  // find the stored record.
  const QString id = row.value("id").toString();
  ASSERT_FALSE(id.isEmpty());
  EXPECT_EQ(row.value("serverIpAddrA1").toString(), "127.0.0.1");
  EXPECT_EQ(row.value("serverIpAddrB1").toString(), "127.0.0.2");
  EXPECT_EQ(row.value("serverRestPortA").toInt(), 9999);
  EXPECT_FALSE(row.value("controllerModeEnabled").toBool());
  // A fresh record supplies the expected values, so a changed default needs no edit in the checks
  // against it below.
  TolVoder::ServerConnection defaults;
  defaults.InitDefault();
  const ServerConnectionValue& stored = Stored(id);
  EXPECT_EQ(stored.Title, defaults.Title);
  EXPECT_EQ(stored.Login, defaults.Login);
  EXPECT_EQ(stored.ServerJsonTcpPortB, defaults.ServerJsonTcpPortB);
  EXPECT_EQ(stored.ControlAreaCells, defaults.ControlAreaCells);
}

TEST_F(Profiles, ViewSortsByTitleCaseSensitiveAndStable) {
  const QString first = Add("same");
  Add("beta");
  Add("Zulu");
  const QString second = Add("same");
  Add("Alpha");
  // Upper case sorts before lower case, which puts "Zulu" ahead of "beta"; a comparison that
  // ignored case would swap them.
  EXPECT_EQ(SortedTitles(), (QStringList{"Alpha", "Zulu", "beta", "same", "same"}));
  // Both rows are titled "same", so only the ids show that equal titles keep the order in which
  // they were added.
  EXPECT_EQ(sorted.get(3).value("id").toString(), first);
  EXPECT_EQ(sorted.get(4).value("id").toString(), second);

  // Rows of the view map to the list both ways, also after a title moves a row.
  sorted.set(0, {{"title", "omega"}});
  EXPECT_EQ(SortedTitles(), (QStringList{"Zulu", "beta", "omega", "same", "same"}));
  const int row = sorted.findRowById(first);
  EXPECT_EQ(row, 3);
  // View row 3 is list row 0: sorting and retitling leave the list's own order alone.
  EXPECT_EQ(sorted.getSourceRow(row), 0);
  EXPECT_EQ(sorted.idAt(row), first);
  EXPECT_EQ(sorted.rowOf(first), row);
  sorted.remove(row);
  // The title list cannot tell which "same" went. List row 3 holds the other one, so a view row
  // used unmapped would remove the wrong profile, and this id check would catch it.
  EXPECT_EQ(model.findRowById(first), -1);
  EXPECT_EQ(SortedTitles(), (QStringList{"Zulu", "beta", "omega", "same"}));
}

TEST_F(Profiles, StoredProfilesFillAndEchoWithoutDoubling) {
  auto value = ServerConnectionValue::CreateNewValue();
  value->Id = L"P1";
  value->Title = L"Stored";
  value->ServerJsonTcpPortA = 4000;
  model.append(ServerConnectionsListModel::Profile(value));
  // An empty pointer adds no row, so the count below stays at one.
  model.append(ServerConnectionsListModel::Profile());
  ASSERT_EQ(model.rowCount(), 1);
  // The storage's echo of a write replaces the row with the same id.
  auto renamed = value->Clone();
  // The clone keeps the id "P1", which is what makes the next append a replacement.
  renamed->Title = L"Renamed";
  model.append(ServerConnectionsListModel::Profile(renamed));
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.get(0).value("serverTitle").toString(), "Renamed");
  model.removeById("P1");
  // Removing the same id again finds no row and changes nothing.
  model.removeById("P1");
  EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(Profiles, AProfileThatCannotBeMadeIsReportedAndNotShown) {
  // Without its registered builder a profile value cannot be made, so both ways of adding one
  // below must fail. The registry is shared by the whole process.
  Storage::ValueBase::_UnregisterValueBuilder(TolVoder::ServerConnectionTypeId);
  EXPECT_TRUE(model.append(QVariantMap{{"title", "Lost pair"}}).isEmpty());
  model.createDefaultConnection();
  // Constructing this object registers the builder again, which the last Add here and the tests
  // that run later in the process depend on.
  static ServerConnectionValue::AutoRegister again;
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_TRUE(storage.calls.empty());
  // One report for the append and one for the default profile; the first names the title that was
  // lost.
  ASSERT_EQ(errors.size(), 2);
  EXPECT_TRUE(errors[0].contains("Lost pair")) << errors[0].toStdString();
  // The same model works again once the builder is back, so the failures left nothing behind that
  // blocks an append.
  EXPECT_FALSE(Add("Back").isEmpty());
}

}  // namespace
