// Two consoles against the demo intercom in-process: a device edit made in the first leaves as a
// change carrying only what changed, and the server's notification brings the new value into the
// rows of both; a refused edit reaches the error list and the object shows the server's value.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <set>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "ui/data/DeviceKindObjects.h"
#include "ui/data/DeviceObject.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder;

// The requests of one method and path, in order.
std::vector<sim::RequestRecord> RequestsTo(sim::Intercom& demo, const std::string& method, const std::string& path) {
  std::vector<sim::RequestRecord> out;
  for (const sim::RequestRecord& request : demo.Rest().Requests())
    if (request.method == method && request.path == path) out.push_back(request);
  return out;
}

// The keys of a JSON object body that carry a value (empty lists and maps left out).
std::set<std::string> KeysWithValues(const std::string& body) {
  std::set<std::string> keys;
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it->isArray() && it->toArray().isEmpty()) continue;
    if (it->isObject() && it->toObject().isEmpty()) continue;
    keys.insert(it.key().toStdString());
  }
  return keys;
}

QString RowTitle(Ui::IntercomDataManager& manager, const QString& deviceId) {
  const Ui::DeviceEntry* device = manager.GetDeviceEntryById(deviceId);
  if (device == nullptr) return {};
  auto& tree = manager.DevAboSlotTree();
  // The title column of a panel's row may show its abonent; the device's own title is a role.
  return tree.index(static_cast<int>(device->index), 0).data(static_cast<int>(Ui::Role::DeviceTitle)).toString();
}

TEST(DemoEndToEnd, ADeviceEditReachesTheServerAndComesBackIntoBothConsoles) {
  test::TwoConsolesOnDemo consoles;
  ASSERT_TRUE(consoles.Start());
  sim::Intercom& demo = consoles.demo;
  test::GuiHarness& first = *consoles.first;
  test::GuiHarness& second = *consoles.second;
  Ui::IntercomDataManager& one = first.Gui().DataManager();
  Ui::IntercomDataManager& two = second.Gui().DataManager();
  ASSERT_TRUE(test::PumpUntil([&] { return !one.GetDevicesList().empty() && !two.GetDevicesList().empty(); }));

  // A title edit: the change carries the id and the title only; both rows follow the notification.
  Ui::DeviceEntry& device = one.GetDevicesList().front();
  const QString id = device.device.deviceId;
  Ui::DeviceObject* object = device.GetObject(one);
  // The second console holds the same title typed but not applied: the server's value ends it.
  Ui::DeviceObject* other = two.GetDeviceEntryById(id)->GetObject(two);
  other->setTitle("Edited title");
  ASSERT_TRUE(other->modified());
  object->setTitle("Edited title");
  ASSERT_TRUE(object->modified());
  ASSERT_NE(object->applyChanges(true), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return RowTitle(two, id) == "Edited title"; })) << RowTitle(two, id).toStdString();
  ASSERT_TRUE(test::PumpUntil([&] { return RowTitle(one, id) == "Edited title"; }));
  EXPECT_FALSE(object->modified());
  EXPECT_TRUE(test::PumpUntil([&] { return !other->modified(); }));
  EXPECT_EQ(other->title(), "Edited title");
  std::vector<sim::RequestRecord> puts = RequestsTo(demo, "PUT", "/api/device");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(KeysWithValues(puts[0].body), (std::set<std::string>{"Id", "Title"})) << puts[0].body;
  EXPECT_EQ(puts[0].status, 200);

  // The same edit refused: the error list shows it and the object shows the server's title again.
  QSignalSpy errors(&first.Bridge(), &Ui::QmlBridge::newErrorAdded);
  test::RefuseOnce(demo, "PUT", "/api/device", "title taken", "Refused title");
  object->setTitle("Refused title");
  ASSERT_NE(object->applyChanges(true), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return test::ErrorsHolding(errors, "returned status code 400") >= 1; }))
      << test::ErrorTexts(errors);
  EXPECT_EQ(object->title(), "Edited title");
  EXPECT_EQ(device.device.title, "Edited title");

  // A one-abonent panel is switched off together with its abonent.
  bool panelSwitched = false;
  for (const Ui::DeviceEntry& panel : one.GetDevicesList()) {
    if (!panel.alwaysOneAbonent || panel.abonents.size() != 1 || !panel.device.enabled) continue;
    demo.Rest().ClearRequests();
    ASSERT_NE(one.DisableDevice(panel), -1);
    ASSERT_TRUE(test::PumpUntil([&] { return !two.GetDeviceEntryById(panel.device.deviceId)->device.enabled; }));
    puts = RequestsTo(demo, "PUT", "/api/device");
    ASSERT_EQ(puts.size(), 1u);
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(puts[0].body)).object();
    EXPECT_EQ(body.value("Enabled"), QJsonValue(false)) << puts[0].body;
    const QJsonArray abonents = body.value("Abonents").toArray();
    ASSERT_EQ(abonents.size(), 1);
    EXPECT_EQ(abonents[0].toObject().value("Enabled"), QJsonValue(false));
    EXPECT_TRUE(test::PumpUntil([&] { return !panel.abonents.front().abonent.config.enabled; }));
    panelSwitched = true;
    break;
  }
  EXPECT_TRUE(panelSwitched);

  // A PFL choice comes back as the session's data.
  ASSERT_FALSE(device.abonents.empty());
  const QString abonent = device.abonents.front().abonent.id;
  QSignalSpy pfl(&one, &Ui::IntercomDataManager::pflParamsChanged);
  one.setPflType(abonent, TolvaneCommon::Ui::PflType::Listen);
  ASSERT_TRUE(test::PumpUntil([&] { return pfl.count() >= 1 && one.pflParams()->abonentId() == abonent; }));
  EXPECT_EQ(one.pflParams()->pflType(), TolvaneCommon::Ui::PflType::Listen);
  EXPECT_EQ(device.abonents.front().abonent.config.pflType, TolvaneCommon::Ui::PflType::Listen);
}

// The second console changes a key panel's screensaver and a gain range while the first holds an
// unsaved title edit of the same panel: the first shows the new values, keeps its title and is
// modified only through it, and its Apply sends the title alone, so the values stay on the server.
TEST(DemoEndToEnd, AColleaguesChangeReachesTheOpenPageAndTheOwnEditStays) {
  test::TwoConsolesOnDemo consoles;
  ASSERT_TRUE(consoles.Start());
  sim::Intercom& demo = consoles.demo;
  Ui::IntercomDataManager& one = consoles.first->Gui().DataManager();
  Ui::IntercomDataManager& two = consoles.second->Gui().DataManager();
  const QString id = "KP412-01";
  ASSERT_TRUE(test::PumpUntil([&] { return one.GetDeviceEntryById(id) && two.GetDeviceEntryById(id); }));
  auto* mine = qobject_cast<Ui::DeviceKp412Object*>(one.GetDeviceEntryById(id)->GetObject(one));
  auto* theirs = qobject_cast<Ui::DeviceKp412Object*>(two.GetDeviceEntryById(id)->GetObject(two));
  ASSERT_TRUE(mine && theirs);
  mine->setTitle("Edited here");
  const QString text = theirs->screensaverText() + " night";
  const int lower = theirs->lowerBoundDeviceSpeakerGainDb() + 1;
  theirs->setScreensaverText(text);
  theirs->setLowerBoundDeviceSpeakerGainDb(lower);
  ASSERT_NE(theirs->applyChanges(false), -1);
  ASSERT_TRUE(test::PumpUntil([&] {
    return mine->screensaverText() == text && mine->lowerBoundDeviceSpeakerGainDb() == lower;
  })) << mine->screensaverText().toStdString()
      << " " << mine->lowerBoundDeviceSpeakerGainDb();
  EXPECT_EQ(mine->title(), "Edited here");
  EXPECT_TRUE(mine->modified());

  demo.Rest().ClearRequests();
  ASSERT_NE(mine->applyChanges(false), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return two.GetDeviceEntryById(id)->device.title == "Edited here"; }));
  const std::vector<sim::RequestRecord> puts = RequestsTo(demo, "PUT", "/api/device");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(KeysWithValues(puts[0].body), (std::set<std::string>{"Id", "Title"})) << puts[0].body;
  EXPECT_EQ(theirs->screensaverText(), text);
  EXPECT_EQ(theirs->lowerBoundDeviceSpeakerGainDb(), lower);
  EXPECT_TRUE(test::PumpUntil([&] { return !mine->modified(); }));
}

// An apply whose answer breaks off (no usable answer, as a lost server gives): the edit stays,
// still modified, also under the drop-on-failure apply of the devices tab; one entry names the
// device, and the next Apply reaches the server.
TEST(DemoEndToEnd, AnApplyWithoutAnAnswerKeepsTheEditAndIsListedOnce) {
  test::LoggedInDemo console;
  ASSERT_TRUE(console.LogIn("voder", "voder-demo"));
  Ui::IntercomDataManager& manager = console.Gui().DataManager();
  ASSERT_TRUE(test::PumpUntil([&] { return !manager.GetDevicesList().empty(); }));
  Ui::DeviceEntry& device = manager.GetDevicesList().front();
  const QString id = device.device.deviceId;
  Ui::DeviceObject* object = device.GetObject(manager);
  QSignalSpy errors(&console.Gui().Bridge(), &Ui::QmlBridge::newErrorAdded);
  sim::Script cut;
  cut.kind = sim::Script::Cut;
  cut.method = "PUT";
  cut.path = "/api/device";
  cut.status = 200;
  cut.body = "{}";
  cut.times = 1;
  console.demo.Rest().AddScript(cut);
  object->setTitle("Kept title");
  ASSERT_NE(object->applyChanges(true), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return test::ErrorsHolding(errors, "They are kept") >= 1; }))
      << test::ErrorTexts(errors);
  EXPECT_EQ(test::ErrorsHolding(errors, id.toUtf8().constData()), 1) << test::ErrorTexts(errors);
  EXPECT_TRUE(object->modified());
  EXPECT_EQ(object->title(), "Kept title");

  ASSERT_NE(object->applyChanges(true), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return device.device.title == "Kept title" && !object->modified(); }));
}

// "METHOD path status" of every request a server had, for a failure message.
std::string RequestLines(sim::Intercom& server) {
  std::string lines;
  for (const sim::RequestRecord& request : server.Rest().Requests())
    lines += "\n" + request.address + " " + request.method + " " + request.path + " " + std::to_string(request.status);
  for (const sim::SessionLink& link : server.Sessions()->Links()) {
    lines += "\nlink " + link.address + (link.open ? " open:" : " closed:");
    for (const sim::SessionFrame& frame : link.frames)
      lines += (frame.incoming ? " <" : " >") + std::string(frame.name.begin(), frame.name.end());
  }
  return lines;
}

// Entries of an error-list spy whose text holds both parts.
int ErrorsHoldingBoth(const QSignalSpy& errors, const QString& one, const QString& other) {
  int n = 0;
  for (const QList<QVariant>& entry : errors) {
    const QString text = entry.value(1).toString();
    n += text.contains(one) && text.contains(other) ? 1 : 0;
  }
  return n;
}

// The demo pair as two simulators of their own: A on 127.0.0.1 and .3, B on .2 and .4, each on
// ports it took itself; B knows the sessions A opens, as the servers of a pair do.
struct DemoPair {
  static sim::Intercom::Options Serving(std::vector<std::string> addresses) {
    sim::Intercom::Options options = test::DemoOptions();
    options.addresses = std::move(addresses);
    return options;
  }
  ::testing::AssertionResult Start() {
    std::string error;
    if (!a.Start(&error) || !b.Start(&error))
      return ::testing::AssertionFailure() << "a server did not start: " << error;
    auto profile = test::DemoProfile(L"P1", a);
    profile->ServerRestPortB = static_cast<std::uint32_t>(b.Rest().Port());
    profile->ServerJsonTcpPortB = static_cast<std::uint32_t>(b.Sessions()->Port());
    console = std::make_unique<test::GuiHarness>(
        std::vector<Storage::SetValuesArgItem>{{L"P1", profile}, {VoderConfigKey, test::ConfigChoosing(L"P1")}});
    if (!console->brain.Start()) return ::testing::AssertionFailure() << "brain did not start";
    Ui::QmlBridge& bridge = console->Bridge();
    if (!test::PumpUntil([&] { return bridge.logIn("voder", "voder-demo") != -1; }))
      return ::testing::AssertionFailure() << "login was not taken";
    if (!test::PumpUntil([&] { return bridge.dataLoaded(); }))
      return ::testing::AssertionFailure() << "data did not load";
    for (const std::string& session : a.Rest().Sessions())
      b.Rest().AdoptSession(session, a.Rest().LoginOfSession(session));
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<QGuiApplication> app = test::MakeApp();
  sim::Intercom a{Serving({"127.0.0.1", "127.0.0.3"})};
  sim::Intercom b{Serving({"127.0.0.2", "127.0.0.4"})};
  std::unique_ptr<test::GuiHarness> console;
};

// The active server stops answering while an apply from the devices tab is under way: the
// request's own time-out ends it, the edit stays, still modified, one entry names the device and
// the reason, the console turns to server B, and the next Apply reaches B.
TEST(PairEndToEnd, AnApplyThatServerALeavesUnansweredIsKeptAndReachesServerBNext) {
  DemoPair pair;
  ASSERT_TRUE(pair.Start());
  Ui::QmlBridge& bridge = pair.console->Bridge();
  Ui::IntercomDataManager& manager = pair.console->Gui().DataManager();
  ASSERT_TRUE(test::PumpUntil([&] { return !manager.GetDevicesList().empty(); }));
  ASSERT_EQ(bridge.currentServer(), static_cast<int>(TolvaneCommon::Ui::ServerRedundancyRole::A));
  Ui::DeviceEntry& device = manager.GetDevicesList().front();
  const QString id = device.device.deviceId;
  Ui::DeviceObject* object = device.GetObject(manager);
  QSignalSpy errors(&bridge, &Ui::QmlBridge::newErrorAdded);

  // A holds every request from now on, its polls included; B takes over.
  sim::Script silent;
  silent.kind = sim::Script::Silence;
  pair.a.Rest().AddScript(silent);
  pair.a.Sessions()->SetQuiet(true);
  object->setTitle("Kept title");
  ASSERT_NE(object->applyChanges(true), -1);
  ASSERT_TRUE(pair.a.Rest().WaitForCount("PUT", "/api/device", 1));
  // B's session links come up only after its answer to the next Apply: what B signalled while
  // no link was up must still reach the page.
  pair.b.Sessions()->SetRefusing(true);
  for (const char* address : {"127.0.0.2", "127.0.0.4"}) pair.b.Rest().SetServerState(address, "Active");

  const QString reason = "No answer from the server";
  ASSERT_TRUE(test::PumpUntil([&] { return ErrorsHoldingBoth(errors, id, reason) >= 1; })) << test::ErrorTexts(errors);
  ASSERT_TRUE(test::PumpUntil(
      [&] { return bridge.currentServer() == static_cast<int>(TolvaneCommon::Ui::ServerRedundancyRole::B); }));
  EXPECT_TRUE(object->modified());
  EXPECT_EQ(object->title(), "Kept title");
  EXPECT_EQ(test::ErrorsHolding(errors, id.toUtf8().constData()), 1) << test::ErrorTexts(errors);
  EXPECT_EQ(pair.b.Rest().Count("PUT", "/api/device"), 0u);

  ASSERT_NE(object->applyChanges(true), -1);
  ASSERT_TRUE(pair.b.Rest().WaitForCount("PUT", "/api/device", 1));
  pair.b.Sessions()->SetRefusing(false);
  ASSERT_TRUE(test::PumpUntil([&] { return device.device.title == "Kept title" && !object->modified(); }))
      << test::ErrorTexts(errors) << RequestLines(pair.b);
  const std::vector<sim::RequestRecord> puts = RequestsTo(pair.b, "PUT", "/api/device");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].status, 200);
  EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(puts[0].body)).object().value("Title"),
            QJsonValue("Kept title"))
      << puts[0].body;
  EXPECT_EQ(test::ErrorsHolding(errors, id.toUtf8().constData()), 1) << test::ErrorTexts(errors);
}

TEST(DemoEndToEnd, TheSimulatorsLevelFramesMoveTheAbonentsLevelRoles) {
  test::LoggedInDemo demo;
  ASSERT_TRUE(demo.LogIn("voder", "voder-demo"));
  Ui::IntercomDataManager& manager = demo.Gui().DataManager();
  ASSERT_TRUE(test::PumpUntil([&] { return !manager.GetDevicesList().empty(); }));
  // An abonent row of its own (a panel's single abonent shares its device's row).
  const Ui::DeviceEntry* device = nullptr;
  for (const Ui::DeviceEntry& each : manager.GetDevicesList())
    if (!each.alwaysOneAbonent && !each.abonents.empty()) {
      device = &each;
      break;
    }
  ASSERT_NE(device, nullptr);
  auto& tree = manager.DevAboSlotTree();
  const auto row = [&] { return tree.index(0, 0, tree.index(static_cast<int>(device->index), 0)); };
  const auto text = [&] { return row().data(static_cast<int>(Ui::Role::VuText)).toString(); };
  // The stream's levels swing between -50 and -10 dB: the meter leaves its idle form and its text
  // keeps moving.
  ASSERT_TRUE(test::PumpUntil([&] { return device->abonents.front().abonent.inLevel > -100.0f; }));
  const QString first = text();
  EXPECT_TRUE(test::PumpUntil([&] { return text() != first; })) << first.toStdString();
  EXPECT_NE(row().data(static_cast<int>(Ui::Role::VuIndicator)),
            QVariant::fromValue(TolvaneCommon::Ui::VuIconValue::ListeningTalkingIdle));
}

}  // namespace
