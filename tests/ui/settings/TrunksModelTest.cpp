// The trunks: the records made from and written back to REST, the model's rows and cells, the
// server's notifications in order (rows, dataChanged roles, log lines), the requests at the REST
// boundary (create from a record and from an edited object, change through the data editor,
// delete), the editable objects' modified rules, handles from QML, and the whole object tree
// turning invalid once its entry goes. Under the fatal model tester throughout.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QJSEngine>
#include <QSignalSpy>
#include <memory>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "rest/TrunkState.h"
#include "support/TestEnvironment.h"
#include "ui/data/OtherEntries.h"
#include "ui/data/fakes/FakeUiData.h"
#include "ui/settings/TrunksModel.h"

namespace {

using namespace TolVoder::Ui;
using Mode = TolvaneCommon::Ui::TrunkOperationMode;
using Link = TolvaneCommon::Ui::DeviceConnectionState;

// The scoped enum does not convert by itself, while data, headerData and the role lists in
// dataChanged work with plain int.
int R(TrunksModelRole role) { return static_cast<int>(role); }

// Creates the application on the first call and returns the same one afterwards. Its arguments are
// static because QCoreApplication keeps referring to argc and argv for as long as it lives.
QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "test_ui_settings";
  static char* argv[] = {name, nullptr};
  static auto* app = new QCoreApplication(argc, argv);  // lives to the end of the program
  return *app;
}

// Delivers posted events. Several rounds are run because handling one event can post another.
void Pump() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// A parse failure is reported with its text but does not stop the test; the caller then gets
// whatever value is there.
JSON::Value Json(const std::string& text) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(text, value)) << text;
  return value;
}

// The same JSON in one spelling, whatever the key order.
std::string Normal(const std::string& text) { return Json(text).GetUtf8String(); }

RestApi::TrunkState Trunk(const std::string& json) {
  RestApi::TrunkState trunk;
  EXPECT_TRUE(trunk.FromJson(Json(json))) << json;
  return trunk;
}

// Builds a proxy trunk with 8 channels and the comment "c". The id and title are spliced in
// without escaping, so they must not hold quotes or backslashes. Keys left out, such as the B
// server addresses, fall back to empty text or zero, which is why "ob" with "OB" equals kFullOb.
RestApi::TrunkState Named(const std::string& id, const std::string& title, bool enabled = true) {
  return Trunk(
      R"({"Config":{"UniqueId":")" + id + R"(","Title":")" + title + R"(","Comment":"c","NumOfChannels":8,"Enabled":)" +
      (enabled ? "true" : "false") +
      R"(,"OperationMode":"Proxy","X":{"AServerIpAddr0":"10.0.0.1","AServerTcpPort":15351,"TrunkIpAddrA0":"10.1.0.1"},"Y":{"AServerIpAddr0":"172.16.0.1","AServerTcpPort":15352}},"Status":{"X":{"OverallLinkState":"Connected","LinkStateA1":"Connected"},"Y":{}}})");
}

// The whole configuration of a trunk as the REST record writes it.
const char* kFullOb = R"({"UniqueId":"ob","Title":"OB","Comment":"c","NumOfChannels":8,"Enabled":true,
  "OperationMode":"Proxy",
  "X":{"AServerIpAddr0":"10.0.0.1","AServerIpAddr1":"","AServerTcpPort":15351,"BServerIpAddr0":"","BServerIpAddr1":"",
       "BServerTcpPort":0,"ServerSecureTCP":false,"TrunkIpAddrA0":"10.1.0.1","TrunkIpAddrA1":"","TrunkIpAddrB0":"",
       "TrunkIpAddrB1":""},
  "Y":{"AServerIpAddr0":"172.16.0.1","AServerIpAddr1":"","AServerTcpPort":15352,"BServerIpAddr0":"","BServerIpAddr1":"",
       "BServerTcpPort":0,"ServerSecureTCP":false}})";

TEST(TrunkRecords, FromRestDefaultsCopyAssignAndCompare) {
  // Only the id and an unknown mode are given, so the checks that follow see the value taken for
  // each absent key.
  const TrunkState bare(Trunk(R"({"Config":{"UniqueId":"t1","OperationMode":"Sideways"}})"));
  const TrunkData& d = bare.config;
  EXPECT_EQ(d.uniqueId, "t1");
  EXPECT_TRUE(d.title.isEmpty() && d.comment.isEmpty() && d.sideX.aServerIpAddr0.isEmpty() &&
              d.sideX.trunkIpAddrB1.isEmpty() && d.sideY.bServerIpAddr1.isEmpty());
  EXPECT_EQ(d.numOfChannels, 0);
  EXPECT_EQ(d.sideX.aServerTcpPort, 0);
  EXPECT_EQ(d.sideY.bServerTcpPort, 0);
  EXPECT_FALSE(d.sideY.serverSecureTCP);
  EXPECT_FALSE(d.enabled);
  EXPECT_EQ(d.operationMode, Mode::Conference);  // an unknown mode as an absent one

  const TrunkState full(Named("ob", "OB"));
  EXPECT_EQ(full.config.operationMode, Mode::Proxy);
  EXPECT_EQ(full.status.x.overallLinkState, Link::Connected);
  // X is present in the status but has no LinkStateA2, and a missing link state reads as
  // disconnected.
  EXPECT_EQ(full.status.x.linkStateA2, Link::Disconnected);

  TrunkData assigned = d;  // copy construction takes the identifier
  EXPECT_EQ(assigned.uniqueId, "t1");
  assigned = full.config;  // assignment keeps it
  EXPECT_EQ(assigned.uniqueId, "t1");
  EXPECT_EQ(assigned.title, "OB");
  // After the assignment only the identifiers differ, "t1" against "ob". Setting the id makes the
  // records equal, so the comparison includes it.
  EXPECT_NE(assigned, full.config);
  assigned.uniqueId = "ob";
  EXPECT_EQ(assigned, full.config);
  assigned.sideY.aServerIpAddr0 = "172.16.0.1";
  TrunkData cased = assigned;
  cased.sideX.trunkIpAddrA0 = "10.1.0.1 ";
  // A trailing blank is enough to make two addresses differ: texts are compared as they stand,
  // without trimming.
  EXPECT_NE(cased, assigned);
  cased = assigned;
  cased.sideY.aServerIpAddr0 = "172.16.0.1";
  EXPECT_EQ(cased, assigned);
  TrunkData upper = full.config;
  upper.title = "ob";
  EXPECT_NE(upper, full.config);  // letter case counts

  // Written back whole: every key present, empty texts included.
  RestApi::TrunkData rest;
  full.config.CopyTo(rest);
  JSON::Value out;
  rest.ToJson(out);
  // The expected text goes through the same parser and writer, so its line breaks and key order do
  // not matter, while a missing or extra key does.
  EXPECT_EQ(out.GetUtf8String(), Normal(kFullOb));
}

// Fixture with the model over a fake editor and its REST side. The editor is declared before the
// model that refers to it. The engine also comes first, so it is destroyed after the model, and
// objects it holds can outlive their entries.
class Trunks : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnvironmentLog().SetLogLevel(4);  // warnings too
    // The log is shared between tests, so each one starts from an empty one.
    test::ClearLog();
    for (QAbstractItemModel* m : {static_cast<QAbstractItemModel*>(&model)})
      testers.push_back(std::make_unique<QAbstractItemModelTester>(m, Fatal));
  }
  // Runs before the fixture's members are destroyed, so notices a test left posted are delivered
  // while the model and the engine still exist.
  void TearDown() override { Pump(); }

  // Replaces all rows at once, as a full list from the server does; the model gets the list as a
  // shared constant vector.
  void Load(std::vector<RestApi::TrunkState> trunks) {
    model.reset(std::make_shared<const std::vector<RestApi::TrunkState>>(std::move(trunks)));
  }
  QString Cell(int row, int column) const { return model.data(model.index(row, column)).toString(); }
  // Reads column 1, which shows the identifier, from the top row down.
  QStringList Ids() const {
    QStringList ids;
    for (int r = 0; r < model.rowCount(); ++r) ids << Cell(r, 1);
    return ids;
  }
  // Takes the object as QML would: from now on the entry hands out the same one.
  TrunkStateObject* Held(TrunkStateObject* object) {
    // newQObject puts the object under JavaScript ownership, so the tests do not delete it
    // themselves.
    engine.newQObject(object);
    return object;
  }
  // The normalised body of the latest request of that name, or an empty string when none was sent,
  // so a missing request fails the comparison instead of dereferencing null.
  std::string LastBody(const std::string& call) const {
    const auto* sent = editor.rest.Last(call);
    return sent ? Normal(sent->json) : std::string();
  }

  static constexpr auto Fatal = QAbstractItemModelTester::FailureReportingMode::Fatal;
  QCoreApplication& app = App();  // before the engine
  std::vector<std::pair<QString, ErrorType>> reported;
  test::FakeUiDataEditor editor;
  QJSEngine engine;
  // Create and delete requests go out through the REST fake, changes through the editor; messages
  // meant for the user end up in reported.
  TrunksModel model{editor.rest, editor,
                    [this](const QString& text, ErrorType type) { reported.emplace_back(text, type); }};
  std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

TEST_F(Trunks, CellsHeadersAndColumns) {
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.columnCount(), 6);
  // With no rows there is no entry to switch to, and zero is the handle for none.
  EXPECT_EQ(model.getSwitchToCreatedIdPtr(), 0u);
  Load({Named("ob", "OB"), Named("spare", "Spare", false)});
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(Ids(), QStringList({"ob", "spare"}));
  EXPECT_EQ(Cell(0, 0), "Active");
  EXPECT_EQ(Cell(1, 0), "Not Active");
  EXPECT_EQ(Cell(0, 2), "OB");
  EXPECT_EQ(model.data(model.index(0, 4)).toInt(), 8);
  EXPECT_EQ(Cell(0, 5), "Proxy");
  // Whole variants are compared, which also pins the type: an invalid QVariant would not equal one
  // holding a string.
  EXPECT_EQ(model.data(model.index(0, 0), R(TrunksModelRole::Id)), QVariant(QString()));
  EXPECT_EQ(model.data(model.index(0, 0), R(TrunksModelRole::EntryPtr)).toULongLong(),
            model.getTrunkObjectPtrById("ob"));
  EXPECT_EQ(model.data(model.index(1, 3), R(TrunksModelRole::Comment)).toString(), "c");
  // After the load this is the handle of "spare", the last trunk added.
  EXPECT_EQ(model.getSwitchToCreatedIdPtr(), model.getTrunkObjectPtrById("spare"));
  EXPECT_EQ(model.getTrunkObjectPtrById(""), 0u);
  EXPECT_EQ(model.getTrunkObjectPtrById("nope"), 0u);

  // A header cell is a map rather than plain text: the caption, the role its column shows and an
  // index.
  const QVariantMap header = model.headerData(0, Qt::Horizontal).toMap();
  EXPECT_EQ(header.value("text").toString(), "Activity");
  EXPECT_EQ(header.value("value").toInt(), R(TrunksModelRole::Enabled));
  EXPECT_EQ(header.value("index").toULongLong(), 0u);
  // Three requests without an answer: a vertical header, a role other than display, and section 6,
  // one past the last of the six columns.
  for (const auto& [section, orientation, role] : {std::tuple{0, Qt::Vertical, int(Qt::DisplayRole)},
                                                   {0, Qt::Horizontal, int(Qt::EditRole)},
                                                   {6, Qt::Horizontal, int(Qt::DisplayRole)}})
    EXPECT_FALSE(model.headerData(section, orientation, role).isValid()) << section;
  EXPECT_EQ(model.getColumnRole(0), R(TrunksModelRole::Enabled));
  EXPECT_EQ(model.getColumnRole(6), -1);
  EXPECT_EQ(model.GetAllColumnsProperty()->value().size(), 6);
  EXPECT_EQ(model.roleNames().value(R(TrunksModelRole::NumOfChannels)), "numOfChannels");
  // data answers this role, as checked above, but it has no name, so a QML delegate cannot bind to
  // it by one.
  EXPECT_FALSE(model.roleNames().contains(R(TrunksModelRole::EntryPtr)));
}

// Each step against the rows after it, the roles announced and what went to the error list.
TEST_F(Trunks, NotificationsInOrder) {
  Load({Named("a", "A"), Named("b", "B"), Named("c", "C")});
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  // One notification and what must hold after it. The steps share one model, so each list of ids
  // builds on the step before; a null reported means nothing may reach the user.
  struct Step {
    const char* what;
    std::function<void()> apply;
    QStringList ids;
    QList<int> roles;  // of the last dataChanged, none when nothing was announced
    const char* reported;
  };
  const std::vector<Step> steps = {
      {"create", [&] { model.onTrunkCreated(Named("d", "D")); }, {"a", "b", "c", "d"}, {}, nullptr},
      {"create twice",
       [&] { model.onTrunkCreated(Named("d", "Other")); },
       {"a", "b", "c", "d"},
       {},
       "Created trunk already exists, ignoring: d"},
      {"change title and activity",
       [&] {
         // Comment, channels and mode match the loaded "b", so only title and activity may be
         // announced.
         auto t = Named("b", "B2", false);
         model.onTrunkChanged(t);
       },
       {"a", "b", "c", "d"},
       {R(TrunksModelRole::Title), R(TrunksModelRole::Enabled)},
       nullptr},
      {"change without title",
       [&] {
         // Comment, channels, activity and mode are those "c" already has. The title and both
         // sides are missing, and even so no dataChanged is expected.
         model.onTrunkChanged(Trunk(R"({"Config":{"UniqueId":"c","Comment":"c","NumOfChannels":8,
              "Enabled":true,"OperationMode":"Proxy"}})"));
       },
       {"a", "b", "c", "d"},
       {},
       nullptr},
      {"change unknown",
       [&] { model.onTrunkChanged(Named("x", "X")); },
       {"a", "b", "c", "d"},
       {},
       "Unknown trunk changed, ignoring: x"},
      {"delete first", [&] { model.onTrunkDeleted(L"a"); }, {"b", "c", "d"}, {}, nullptr},
      {"delete unknown",
       [&] { model.onTrunkDeleted(L"a"); },
       {"b", "c", "d"},
       {},
       "Unknown trunk deleted, ignoring: a"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The spy, the error list and the log are emptied before each step, so the counts below belong
    // to that step alone.
    changed.clear();
    reported.clear();
    test::ClearLog();
    step.apply();
    EXPECT_EQ(Ids(), step.ids);
    if (step.roles.isEmpty()) {
      EXPECT_EQ(changed.count(), 0);
    } else {
      // Asserted because the first and last signals are read next, which an empty spy could not
      // provide.
      ASSERT_FALSE(changed.isEmpty());
      // The closing signals carry every changed role together, title before activity.
      EXPECT_EQ(changed.last().at(2).value<QList<int>>(), step.roles);
      // One display-role change per column that shows a changed role, then the list on every column.
      EXPECT_EQ(changed.count(), step.roles.size() + model.columnCount());
      // The single-column changes come first. For title and activity that makes two display-role
      // signals, then six with the role list, eight in all.
      EXPECT_EQ(changed.first().at(2).value<QList<int>>(), QList<int>{Qt::DisplayRole});
    }
    if (step.reported == nullptr) {
      EXPECT_TRUE(reported.empty());
    } else {
      ASSERT_EQ(reported.size(), 1u);
      EXPECT_EQ(reported[0].first, step.reported);
      // A trunk created twice counts as an error, while a change or delete for an unknown trunk is
      // only a warning.
      const bool error = QString(step.reported).startsWith("Created");
      EXPECT_EQ(reported[0].second, error ? ErrorType::Error : ErrorType::Warning);
      // The log gets the same text as the user, with the model's name in front.
      EXPECT_FALSE(test::LogTextsWith(L"TrunksModel: " + QString(step.reported).toStdWString()).empty());
    }
  }
  // The title went empty without being announced; rows were renumbered after the removal.
  EXPECT_EQ(Cell(1, 2), "");
  // "c" was loaded as row 2 and moved up when "a" was deleted, so the row kept in the entry must
  // now be 1.
  const auto* third = EntryBase::FromHandleAs<TrunkStateEntry>(model.getTrunkObjectPtrById("c"));
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->row, 1u);
  EXPECT_EQ(model.GetPersistentModelIndex(*third).row(), 1);
  // An entry of another kind belongs to no row of this model and gets an invalid index.
  UserEntry foreign;
  EXPECT_FALSE(model.GetPersistentModelIndex(foreign).isValid());
}

TEST_F(Trunks, ResetKeepsFirstOfRepeatedIdAndSessionResetKeepsTemplate) {
  Load({Named("a", "First"), Named("a", "Second"), Named("b", "B")});
  // The second "a" is skipped rather than merged, and the rows after it close up: "b" is row 1.
  EXPECT_EQ(Ids(), QStringList({"a", "b"}));
  EXPECT_EQ(Cell(0, 2), "First");
  // A repeat within a full list is reported with the same text as a trunk created twice.
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].first, "Created trunk already exists, ignoring: a");

  // Held, so that the model hands out this very object again after the reset below.
  TrunkStateObject* empty = Held(model.getEmptyTrunk());
  // The template carries its own defaults: 16 channels, port 15351 on side X and 15352 on side Y,
  // with secure TCP on side Y only.
  EXPECT_EQ(empty->dataObj()->numOfChannels(), 16u);
  EXPECT_EQ(empty->dataObj()->sideX()->aServerTcpPort(), 15351u);
  EXPECT_EQ(empty->dataObj()->sideY()->bServerTcpPort(), 15352u);
  EXPECT_TRUE(empty->dataObj()->sideY()->serverSecureTCP());
  EXPECT_FALSE(empty->dataObj()->sideX()->serverSecureTCP());
  EXPECT_EQ(empty->statusObj()->xStatus()->overallLinkState(), Link::NotConfigured);
  empty->dataObj()->setTitle("new one");

  // A null list stands for the end of the session: the rows go, while the template and the unsaved
  // title typed into it stay.
  model.reset(nullptr);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.getEmptyTrunk(), empty);
  EXPECT_TRUE(empty->valid());
  EXPECT_EQ(empty->dataObj()->title(), "new one");
  EXPECT_TRUE(empty->modified());
  empty->resetChanges();
  // Resetting takes the title back to the template's own value, not to the last text typed.
  EXPECT_EQ(empty->dataObj()->title(), "");
  EXPECT_FALSE(empty->modified());
}

TEST_F(Trunks, HandlesFromQmlResolveOnlyAmongLiveEntries) {
  Load({Named("a", "A"), Named("b", "B")});
  // Kept as a plain number, as QML would keep it, to be tried again once the trunk is gone.
  const qulonglong a = model.getTrunkObjectPtrById("a");
  TrunkStateObject* object = Held(model.getObject(a));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->id(), "a");
  // The lookups by handle, by id and by row all lead to the one object held for the entry.
  EXPECT_EQ(model.getObject(QString("a")), object);
  EXPECT_EQ(model.getTrunkObject(0), object);
  EXPECT_EQ(model.getObject(QString("zz")), nullptr);
  EXPECT_EQ(model.getTrunkObject(2), nullptr);
  EXPECT_EQ(model.getTrunkObject(-1), nullptr);
  UserEntry other;  // alive, but no trunk
  test::FakeUiDataEditor otherEditor;
  // A second model with a trunk of the same id: its handle is live, yet it must not resolve in the
  // first model.
  TrunksModel otherModel(otherEditor.rest, otherEditor, {});
  otherModel.onTrunkCreated(Named("a", "elsewhere"));
  // No handle at all, a live entry of another kind, a trunk of another model and a number that was
  // never handed out. Each must give null, so a handle cannot simply be cast to a pointer and
  // used.
  for (const qulonglong handle :
       {qulonglong{0}, qulonglong{other.Handle()}, otherModel.getTrunkObjectPtrById("a"), qulonglong{12345}})
    EXPECT_EQ(model.getObject(handle), nullptr) << handle;
  model.onTrunkDeleted(L"a");
  EXPECT_EQ(model.getObject(a), nullptr);  // stale
  // Deleting one trunk leaves the handles of the others usable.
  EXPECT_NE(model.getObject(model.getTrunkObjectPtrById("b")), nullptr);
}

TEST_F(Trunks, ObjectTreeTurnsInvalidWithItsEntry) {
  Load({Named("a", "A")});
  // Asked twice before QML took the first: two objects, the first one invalid.
  TrunkStateObject* first = model.getTrunkObject(0);
  TrunkStateObject* object = Held(model.getTrunkObject(0));
  // The second request made a new object because nobody had taken the first. Once the second is
  // held, further requests return it.
  EXPECT_NE(first, object);
  EXPECT_FALSE(first->valid());
  EXPECT_EQ(model.getTrunkObject(0), object);

  TrunkDataObject* data = object->dataObj();
  QSignalSpy validChanged(object, &TolBaseObject::validChanged);
  // A nested object is watched as well, since each object of the tree announces its own loss of
  // validity.
  QSignalSpy sideValidChanged(data->sideX(), &TolBaseObject::validChanged);
  // An unsaved edit is left pending on purpose, so the entry goes while the tree still has
  // changes.
  data->sideY()->setAServerIpAddr0("1.2.3.4");
  model.onTrunkDeleted(L"a");
  EXPECT_FALSE(object->valid());
  EXPECT_FALSE(data->valid());
  EXPECT_FALSE(data->sideX()->valid());
  EXPECT_FALSE(data->sideY()->valid());
  // valid() is false at once, but the signal is only posted, so QML is not called back in the
  // middle of the removal. Pump delivers it further down.
  EXPECT_EQ(validChanged.count(), 0);
  // With the entry gone the getters fall back to empty text, a zero handle and the unconfigured
  // link state.
  EXPECT_EQ(object->getTitle(), "");
  EXPECT_EQ(object->entryPtr(), 0u);
  EXPECT_EQ(data->id(), "");
  EXPECT_EQ(object->statusObj()->xStatus()->overallLinkState(), Link::NotConfigured);
  // Nothing of the tree reads the entry any more: edits, resets and apply do nothing.
  data->setTitle("late");
  data->sideX()->setTrunkIpAddrA0("9.9.9.9");
  object->resetChanges();
  // -1 stands for no request sent, and the editor's list of changes confirms it.
  EXPECT_EQ(object->applyChanges(false), -1);
  EXPECT_TRUE(editor.changes.empty());
  Pump();  // the posted notices
  // Exactly one notice for each object, although edits, a reset and an apply were tried on the
  // tree in between.
  EXPECT_EQ(validChanged.count(), 1);
  EXPECT_EQ(sideValidChanged.count(), 1);
}

TEST_F(Trunks, EditsModifiedFlagsAndApply) {
  Load({Named("ob", "OB")});
  TrunkStateObject* object = Held(model.getTrunkObject(0));
  TrunkDataObject* data = object->dataObj();
  QSignalSpy titleChanged(data, &TrunkDataObject::titleChanged);

  data->setTitle("OB");  // its current value
  // Setting the value a field already has emits nothing and marks nothing as modified.
  EXPECT_EQ(titleChanged.count(), 0);
  EXPECT_FALSE(object->modified());

  // A side edit set back leaves the trunk modified; a common field set back cleans it.
  data->sideY()->setAServerIpAddr0("172.16.0.9");
  // An edit on one side marks that side, the configuration and the trunk object above them.
  EXPECT_TRUE(object->modified() && data->modified() && data->sideY()->modified());
  data->sideY()->setAServerIpAddr0("172.16.0.1");
  EXPECT_TRUE(object->modified());
  data->setTitle("Outside");
  data->setTitle("OB");
  EXPECT_FALSE(object->modified());
  // One signal for "Outside" and one for the way back; the earlier call with the unchanged title
  // is not among them.
  EXPECT_EQ(titleChanged.count(), 2);

  // Trunk addresses follow their own comparison both ways.
  data->sideX()->setTrunkIpAddrB1("10.1.0.9");
  EXPECT_TRUE(data->sideX()->modified() && object->modified());
  data->sideX()->setTrunkIpAddrB1("");
  EXPECT_FALSE(data->sideX()->modified());

  data->sideY()->setBServerTcpPort(70000);
  // Ports are kept in 16 bits, so 70000 wraps round: 70000 - 65536 = 4464. This edit stays pending
  // and turns up in the request further down.
  EXPECT_EQ(data->sideY()->bServerTcpPort(), 4464u);
  // A side cannot be sent by itself. Its edits go out with the apply of the whole trunk.
  EXPECT_EQ(data->sideY()->applyChanges(false), -1);
  EXPECT_TRUE(editor.changes.empty());

  // Apply carries the whole configuration with every side edit merged in.
  data->setComment("new comment");
  data->sideX()->setAServerIpAddr1("10.0.0.2");
  data->sideX()->setTrunkIpAddrA1("10.1.0.2");
  const int id = object->applyChanges(true);
  EXPECT_NE(id, -1);
  // The request id is kept on the data object too, so an answer can be matched to the apply it
  // belongs to.
  EXPECT_EQ(data->lastApplyChangesRequestId(), id);
  // Modified until the server accepts: an apply that got no answer can be sent again.
  EXPECT_TRUE(object->modified());
  // The failed request leaves the edits and the modified flags in place, ready for another
  // attempt.
  editor.Fail(id, false);
  EXPECT_TRUE(object->modified() && data->modified());
  EXPECT_EQ(data->comment(), "new comment");
  const int again = object->applyChanges(true);
  // Sending again makes a new request with an id of its own, and it is the answer to this one that
  // clears the flags.
  EXPECT_NE(again, id);
  editor.Answer(again);
  EXPECT_FALSE(object->modified() || data->modified());
  ASSERT_NE(editor.Last("ChangeTrunkData"), nullptr);
  // Starts from the untouched configuration and patches in each edit, including the wrapped port
  // set before the apply. The same value is carried on through the test as the state the server
  // should hold.
  JSON::Value expected = Json(kFullOb);
  expected[L"Comment"] = L"new comment";
  expected[L"X"][L"AServerIpAddr1"] = L"10.0.0.2";
  expected[L"X"][L"TrunkIpAddrA1"] = L"10.1.0.2";
  expected[L"Y"][L"BServerTcpPort"] = 4464;
  EXPECT_EQ(Normal(editor.Last("ChangeTrunkData")->json), expected.GetUtf8String());

  // The server's change notification, the echo of that apply with a colleague's channels and
  // side Y port: the fields it changed show its values, the unsaved edits of others stay.
  data->setTitle("unsaved");
  data->sideY()->setAServerIpAddr0("1.1.1.1");
  data->sideX()->setTrunkIpAddrB0("10.1.0.8");
  QSignalSpy linkChanged(object->statusObj()->yStatus(), &TrunkSideStatusObject::overallLinkStateChanged);
  model.onTrunkChanged(Trunk(R"({"Config":{"UniqueId":"ob","Title":"OB","Comment":"new comment","NumOfChannels":16,
      "Enabled":true,"OperationMode":"Proxy","X":{"AServerIpAddr0":"10.0.0.1","AServerIpAddr1":"10.0.0.2",
      "AServerTcpPort":15351,"TrunkIpAddrA0":"10.1.0.1","TrunkIpAddrA1":"10.1.0.2"},
      "Y":{"AServerIpAddr0":"172.16.0.1","AServerTcpPort":15999,"BServerTcpPort":4464}},"Status":{}})"));
  // The server's title is still "OB", the value it had before, so the local text stays.
  EXPECT_EQ(data->title(), "unsaved");
  EXPECT_EQ(data->sideY()->aServerIpAddr0(), "1.1.1.1");
  EXPECT_EQ(data->sideX()->trunkIpAddrB0(), "10.1.0.8");
  EXPECT_EQ(data->numOfChannels(), 16u);
  // The port changed on the server while the address beside it was edited here. Both are kept, so
  // the merge works field by field and not by whole side.
  EXPECT_EQ(data->sideY()->aServerTcpPort(), 15999u);
  EXPECT_EQ(data->comment(), "new comment");
  EXPECT_TRUE(object->modified() && data->modified());
  // The loaded status had an empty Y and this one has no Y at all, which counts as one change of
  // the link state.
  EXPECT_EQ(linkChanged.count(), 1);
  const int mine = object->applyChanges(false);
  ASSERT_NE(mine, -1);
  editor.Answer(mine);
  // The request joins the unsaved edits with the colleague's values. Sending the old 8 channels or
  // port 15352 would undo the colleague's change.
  expected[L"Title"] = L"unsaved";
  expected[L"NumOfChannels"] = 16;
  expected[L"X"][L"TrunkIpAddrB0"] = L"10.1.0.8";
  expected[L"Y"][L"AServerIpAddr0"] = L"1.1.1.1";
  expected[L"Y"][L"AServerTcpPort"] = 15999;
  // Copied out because the same text is fed back below as the server's echo.
  const std::string sent = editor.Last("ChangeTrunkData")->json;
  EXPECT_EQ(Normal(sent), expected.GetUtf8String());

  // Its echo, then a change back to the first values: the object shows them and is clean.
  model.onTrunkChanged(Trunk(R"({"Config":)" + sent + "}"));
  // The echo matches what the object shows, so no field counts as edited any longer.
  EXPECT_FALSE(object->modified());
  model.onTrunkChanged(Named("ob", "OB"));
  // With no edits left, every field follows the server again, including the second trunk address,
  // which this record leaves out and which therefore turns empty.
  EXPECT_EQ(data->title(), "OB");
  EXPECT_EQ(data->comment(), "c");
  EXPECT_EQ(data->sideY()->aServerIpAddr0(), "172.16.0.1");
  EXPECT_EQ(data->sideX()->trunkIpAddrA1(), "");
  EXPECT_FALSE(object->modified() || data->modified() || data->sideX()->modified() || data->sideY()->modified());

  // Nothing edited still sends the whole record; an editor that cannot send keeps the trunk modified.
  EXPECT_NE(object->applyChanges(false), -1);
  // The last notification brought the first configuration back, so the full record equals kFullOb
  // once more.
  EXPECT_EQ(Normal(editor.Last("ChangeTrunkData")->json), Normal(kFullOb));
  // From here the fake editor takes no trunk change: apply returns -1 and the edit stays marked as
  // unsaved.
  editor.refuseTrunks = true;
  data->setNumOfChannels(32);
  EXPECT_EQ(object->applyChanges(false), -1);
  EXPECT_TRUE(object->modified() && data->modified());
}

TEST_F(Trunks, CreateAndDeleteRequests) {
  Load({Named("ob", "OB")});
  // From a record: the whole record.
  model.createTrunk(TrunkState(Named("ob", "OB")).config);
  EXPECT_EQ(LastBody("CreateTrunk"), Normal(kFullOb));

  // From the template's object: every edit, applied or not, sides merged.
  TrunkStateObject* fresh = Held(model.getEmptyTrunk());
  TrunkDataObject* data = fresh->dataObj();
  // A new trunk gets its identifier through the template's object, along with its other fields.
  data->setUniqueId("new");
  data->setTitle("New");
  data->setOperationMode(Mode::Proxy);
  data->sideX()->setAServerIpAddr0("10.0.0.5");
  data->sideX()->setTrunkIpAddrB0("10.1.0.5");
  data->sideY()->setBServerIpAddr1("172.16.9.9");
  // No applyChanges comes first: the request is built from the object's pending edits.
  model.createTrunk(fresh);
  const JSON::Value body = Json(editor.rest.Last("CreateTrunk")->json);
  EXPECT_EQ(body.TryGet<std::wstring>(L"UniqueId", L""), L"new");
  EXPECT_EQ(body.TryGet<std::wstring>(L"OperationMode", L""), L"Proxy");
  // Not set above, so it comes from the template, as do port 15351 on side X and secure TCP on
  // side Y.
  EXPECT_EQ(body.TryGet<int>(L"NumOfChannels", 0), 16);
  const JSON::Value* x = body.Find(L"X");
  const JSON::Value* y = body.Find(L"Y");
  ASSERT_TRUE(x && y);
  EXPECT_EQ(x->TryGet<std::wstring>(L"AServerIpAddr0", L""), L"10.0.0.5");
  EXPECT_EQ(x->TryGet<std::wstring>(L"TrunkIpAddrB0", L""), L"10.1.0.5");
  EXPECT_EQ(x->TryGet<int>(L"BServerTcpPort", 0), 15351);
  EXPECT_EQ(y->TryGet<std::wstring>(L"BServerIpAddr1", L""), L"172.16.9.9");
  EXPECT_TRUE(y->TryGet<bool>(L"ServerSecureTCP", false));

  const std::size_t before = editor.rest.calls.size();
  // The cast selects the overload that takes an object; a null object sends no request.
  model.createTrunk(static_cast<TrunkStateObject*>(nullptr));
  EXPECT_EQ(editor.rest.calls.size(), before);

  model.deleteTrunk("ob");
  ASSERT_NE(editor.rest.Last("RemoveTrunk"), nullptr);
  // The delete request carries the bare identifier where the others carry a JSON record.
  EXPECT_EQ(editor.rest.Last("RemoveTrunk")->json, "ob");
  EXPECT_EQ(model.rowCount(), 1);  // rows change only with the server's notification
}

}  // namespace
