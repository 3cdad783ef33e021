// The bridge's server-wide settings (mixer, intercom, DECT) from read results and notifications,
// the notification dispatch, the panel actions, and the key helpers of the shortcut editor.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <limits>
#include <mutex>

#include "UiTestSupport.h"
#include "console/SessionEvents.h"
#include "rest/DectConfig.h"
#include "rest/MixerConfig.h"
#include "rest/RestClientEvents.h"
#include "rest/ServerIntercomConfig.h"
#include "rest/SettingsNotifications.h"
#include "rest/User.h"
#include "ui/UiSettingsObjects.h"
#include "uicommon/UiEnumMaps.h"

namespace {

using namespace TolVoder;
using TolvaneCommon::Ui::DectRegistrationMode;
using TolvaneCommon::Ui::EIncomingConnectionIndication;
using TolvaneCommon::Ui::IntercomOperationMode;
namespace Ev = TolvaneCommon::Event;
using K = RestApi::RestClientRequestType;

// Each mixer value as QML writes it: starts at 0 (false), one change signal per real change.
TEST(MixerConfigTest, PropertiesSignalOnlyRealChanges) {
  Ui::MixerConfig mixer;
  // A property is named by text and its value kept as a QVariant, so the one loop below covers
  // unsigned, signed and boolean properties alike.
  struct Case {
    const char* property;
    QVariant value;
  };
  // None of the values equals the starting 0 or false, so the first write of each is a real
  // change.
  const Case cases[] = {{"sine1Freq", 1000u},
                        {"sine2Freq", 425u},
                        {"sine1dBFS", -12},
                        {"sine2dBFS", -3},
                        {"channelsCycleStatisticsEnabled", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    // The lookup goes by the name QML uses. For a name the class lacks, indexOfProperty gives -1
    // and the property comes back invalid, so a renamed property fails the next assertion instead
    // of being read.
    const QMetaProperty property = mixer.metaObject()->property(mixer.metaObject()->indexOfProperty(c.property));
    ASSERT_TRUE(property.isValid() && property.hasNotifySignal());
    // A false boolean also converts to 0, so one check serves for the numbers and the flag.
    EXPECT_EQ(property.read(&mixer).toInt(), 0);
    // The spy takes the property's own notify signal from the meta object. It is made anew in each
    // round, so the count belongs to this property alone.
    QSignalSpy changed(&mixer, property.notifySignal());
    ASSERT_TRUE(property.write(&mixer, c.value));
    // The second write carries an equal value. It still has to succeed, but must not signal: after
    // two writes of 1000 to sine1Freq the count is 1, not 2.
    ASSERT_TRUE(property.write(&mixer, c.value));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(property.read(&mixer).toInt(), c.value.toInt());
  }
}

// Runs the bridge against a started brain. Deliver and Notify fire asynchronous events as the REST
// client would, so nothing has changed yet when they return: a test makes its spies first, fires,
// and then pumps until the expected signal count shows before it reads any value.
class ServerSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.brain.Start()); }
  // The request kind travels beside the result and tells the receiver what the result answers, so
  // the two must match for the settings to be taken.
  void Deliver(K kind, Ev::RestClientDataReceivedResult result) {
    h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientDataReceived>(kind, std::move(result), 1));
  }
  // The whole batch goes out as one event and keeps its order, which the tests below depend on.
  // The batch is moved from, so a test builds a new one for another call.
  void Notify(std::vector<std::unique_ptr<RestApi::Notify>> batch) {
    auto list = std::make_shared<Ev::NotifyList>(std::move(batch));
    h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientNotificationsReceived>(list));
  }
  Ui::QmlBridge& Bridge() { return h.Bridge(); }

  // Declared before the harness so that it is built first and destroyed last: the Qt objects in
  // the harness live entirely within the application's lifetime.
  std::unique_ptr<QGuiApplication> app = test::MakeApp();
  test::GuiHarness h;
};

TEST(UiEnumConversions, OperationModesPairByNameAndIndicationsAndDectModesFallBack) {
  using Native = TolvaneCommon::IntercomOperationMode;
  using TolvaneCommon::Ui::DectRegistrationModeConv;
  using TolvaneCommon::Ui::IncomingConnectionIndicationConv;
  using TolvaneCommon::Ui::IntercomOperationModeConv;
  // The two enumerations number their modes differently, so a cast between them would pick the
  // wrong mode: OffListenDialog is 5 on the native side and 7 on the interface side, while
  // OffTapDialog happens to be 6 on both.
  const std::pair<Native, IntercomOperationMode> pairs[] = {
      {Native::Any, IntercomOperationMode::Any},
      {Native::OffListenDialog, IntercomOperationMode::OffListenDialog},  // 5 -> 7
      {Native::OffTapDialog, IntercomOperationMode::OffTapDialog},        // 6 -> 6
      {Native::OffListen, IntercomOperationMode::OffListen},
      {Native::IndependentTapDialog, IntercomOperationMode::IndependentTapDialog}};
  // Both directions are checked for each pair, since a table could be right one way and wrong the
  // other.
  for (const auto& [native, ui] : pairs) {
    EXPECT_EQ(IntercomOperationModeConv.Forward(native), ui) << static_cast<int>(native);
    EXPECT_EQ(IntercomOperationModeConv.Backward(ui), native) << static_cast<int>(native);
  }
  // Native 0 to 17 must survive the way there and back. That also rules out two native modes
  // sharing one interface value, as one of them would then come back as the other.
  for (unsigned n = 0; n <= 17; ++n)
    EXPECT_EQ(IntercomOperationModeConv.Backward(IntercomOperationModeConv.Forward(static_cast<Native>(n))),
              static_cast<Native>(n));
  // 18 is the first number past the native modes. It reads as Undefined, and Undefined goes back
  // as Any, so an unknown mode does not come back as itself: 18 becomes Undefined and then Any.
  EXPECT_EQ(IntercomOperationModeConv.Forward(static_cast<Native>(18)), IntercomOperationMode::Undefined);
  EXPECT_EQ(IntercomOperationModeConv.Backward(IntercomOperationMode::Undefined), Native::Any);
  // The fallback differs from map to map: an indication of 7 reads as FlashingScreen, not as an
  // undefined value.
  EXPECT_EQ(IncomingConnectionIndicationConv.Forward(static_cast<TolvaneCommon::EIncomingConnectionIndication>(7)),
            EIncomingConnectionIndication::FlashingScreen);
  EXPECT_EQ(DectRegistrationModeConv.Forward(TolvaneCommon::DectRegistrationModeType::Roaming),
            DectRegistrationMode::Roaming);
  // Unknown on the native side has its counterpart in Undefined here, the same value a
  // notification without a mode leaves on the bridge.
  EXPECT_EQ(DectRegistrationModeConv.Forward(TolvaneCommon::DectRegistrationModeType::Unknown),
            DectRegistrationMode::Undefined);
}

TEST_F(ServerSettingsTest, IntercomSettingsWithoutFieldsTakeTheTableValues) {
  // The reference and the spy on this object are kept through the whole test, so the test relies
  // on receptions filling the same object rather than replacing it.
  Ui::ServerIntercomConfig& o = *Bridge().serverIntercomConfig();
  // Vox is what the object holds before any reception. The empty record below turns it into
  // Undefined, which tells the object's own starting value from the value a missing field gets.
  EXPECT_EQ(o.defaultIgsOperationMode(), IntercomOperationMode::Vox);  // a new object
  QSignalSpy bridgeChanged(&Bridge(), &Ui::QmlBridge::serverIntercomConfigChanged);
  QSignalSpy daysChanged(&o, &Ui::ServerIntercomConfig::statisticsRecordsMaxDaysAliveChanged);
  Deliver(K::GetServerIntercomConfigRequest, std::make_shared<RestApi::ServerIntercomConfig>());
  // The bridge's signal is the sign that the event was handled. Reading the values before it would
  // still see the starting ones.
  ASSERT_TRUE(test::PumpUntil([&] { return bridgeChanged.count() == 1; }));
  EXPECT_EQ(o.defaultAbonentOperationMode(), IntercomOperationMode::Undefined);
  EXPECT_EQ(o.defaultIgsOperationMode(), IntercomOperationMode::Undefined);
  // These are the values that stand in for fields the record leaves empty. The 30 days equal what
  // the object already held, which is why the days signal stays silent below.
  EXPECT_EQ(o.statisticsRecordsMaxDaysAlive(), 30u);
  EXPECT_EQ(o.auditRecordsMaxDaysAlive(), 30u);
  EXPECT_EQ(o.permissibleMixingTimeExceededAlarm(), 300u);
  EXPECT_EQ(o.criticalMixingTimeExceededAlarm(), 800u);
  EXPECT_EQ(o.dynamicConnectionAliveTimeMin(), 1u);
  EXPECT_EQ(daysChanged.count(), 0);  // equal values: no property signal

  // The change notification carries a full record; equal values again emit only the bridge's signal.
  RestApi::ServerIntercomConfig full;
  full.DefaultAbonentOperationMode = TolvaneCommon::IntercomOperationMode::OffListenDialog;
  full.IncomingConnectionIndication = TolvaneCommon::EIncomingConnectionIndication::Off;
  // The smallest unsigned value that no longer fits a signed 32-bit integer, used for the check at
  // the end of the test.
  full.DynamicConnectionAliveTimeMin = 0x80000000u;
  full.StatisticsRecordsMaxDaysAlive = 7;
  std::vector<std::unique_ptr<RestApi::Notify>> batch;
  // The same record goes in twice within one batch, so the second one changes no value.
  batch.push_back(std::make_unique<RestApi::ServerIntercomConfigChangeNotify>(full));
  batch.push_back(std::make_unique<RestApi::ServerIntercomConfigChangeNotify>(full));
  Notify(std::move(batch));
  // One signal from the read result and one from each of the two notifications make three,
  // although the last brought nothing new.
  ASSERT_TRUE(test::PumpUntil([&] { return bridgeChanged.count() == 3; }));
  // The days go from 30 to 7 with the first notification and stay at 7 with the second, so the
  // property signals once.
  EXPECT_EQ(daysChanged.count(), 1);
  EXPECT_EQ(o.defaultAbonentOperationMode(), IntercomOperationMode::OffListenDialog);
  EXPECT_EQ(o.incomingConnectionIndication(), EIncomingConnectionIndication::Off);
  // Read as a signed integer, the value keeps its 32 bits: 0x80000000 is 2147483648 unsigned and
  // comes out as -2147483648. QML code that reads it this way sees a negative number.
  EXPECT_EQ(o.property("dynamicConnectionAliveTimeMin").toInt(), std::numeric_limits<int>::min());
}

TEST_F(ServerSettingsTest, MixerAndDectSettingsFromResultsAndNotifications) {
  Ui::MixerConfig& mixer = *Bridge().mixerConfig();
  QSignalSpy mixerChanged(&Bridge(), &Ui::QmlBridge::mixerConfigChanged);
  QSignalSpy dectChanged(&Bridge(), &Ui::QmlBridge::dectRegistrationModeChanged);
  // The mode held before anything is received. It differs from both modes that arrive later, so
  // each arrival is a real change.
  EXPECT_EQ(Bridge().dectRegistrationMode(), static_cast<int>(DectRegistrationMode::Direct));

  // Three fields are filled and the others left empty, so the checks below cover received values
  // as well as the 0 that an empty field gives.
  auto record = std::make_shared<RestApi::MixerConfig>();
  record->Sine1Freq = 1000;
  record->Sine2dBFS = -12;
  record->ChannelsCycleStatisticsEnabled = true;
  // Sent ahead of the real record: had it signalled as well, the wait could have ended on it with
  // sine1Freq still 0.
  Deliver(K::GetMixerConfigRequest, std::shared_ptr<RestApi::MixerConfig>());  // empty: ignored
  Deliver(K::GetMixerConfigRequest, record);
  auto roaming = std::make_shared<RestApi::DectConfig>();
  roaming->RegistrationMode = TolvaneCommon::DectRegistrationModeType::Roaming;
  Deliver(K::GetDectConfigRequest, roaming);
  // Two independent results are awaited together, since the mixer and the DECT mode each have a
  // signal of their own.
  ASSERT_TRUE(test::PumpUntil([&] { return mixerChanged.count() == 1 && dectChanged.count() == 1; }));
  EXPECT_EQ(mixer.sine1Freq(), 1000u);
  EXPECT_EQ(mixer.sine2Freq(), 0u);
  EXPECT_EQ(mixer.sine2dBFS(), -12);
  EXPECT_TRUE(mixer.channelsCycleStatisticsEnabled());
  EXPECT_EQ(Bridge().dectRegistrationMode(), static_cast<int>(DectRegistrationMode::Roaming));

  // Notifications: a missing mixer field goes back to 0; a DECT notification without a mode is
  // Undefined; the same mode twice signals once.
  std::vector<std::unique_ptr<RestApi::Notify>> batch;
  // A notification replaces the whole record instead of merging into it, so sine1Freq falls from
  // 1000 to 0 although the notification does not mention it.
  batch.push_back(std::make_unique<RestApi::MixerConfigChangeNotify>(RestApi::MixerConfig{}));
  batch.push_back(std::make_unique<RestApi::DectConfigChangeNotify>());
  // The first of the pair takes the mode from Roaming to Undefined, the second finds Undefined
  // already there. With the one signal from the read result that makes two, not three.
  batch.push_back(std::make_unique<RestApi::DectConfigChangeNotify>());
  Notify(std::move(batch));
  ASSERT_TRUE(test::PumpUntil([&] { return mixerChanged.count() == 2 && dectChanged.count() == 2; }));
  EXPECT_EQ(mixer.sine1Freq(), 0u);
  EXPECT_FALSE(mixer.channelsCycleStatisticsEnabled());
  EXPECT_EQ(Bridge().dectRegistrationMode(), static_cast<int>(DectRegistrationMode::Undefined));
}

TEST_F(ServerSettingsTest, DispatchSkipsEmptyAndUnknownNotificationsAndShowsAutomationMessagesToTheirUser) {
  QSignalSpy messages(&Bridge(), &Ui::QmlBridge::showAutomationMessage);
  QSignalSpy mixerChanged(&Bridge(), &Ui::QmlBridge::mixerConfigChanged);
  // Logging in gives the bridge its current user id, against which the addressed messages below
  // are compared.
  h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientDataReceived>(
      K::Login, Ev::RestClientDataReceivedResult(std::make_shared<RestApi::User>([] {
        // The lambda builds the user in place, as the id is assigned to a field after
        // construction.
        RestApi::User u;
        u.Id = L"u-1";
        return u;
      }())),
      1));
  // The id must be known before the batch goes out. Otherwise the message meant for u-1 would find
  // no user to match.
  ASSERT_TRUE(test::PumpUntil([&] { return Bridge().currentUserId() == "u-1"; }));

  RestApi::MixerConfig tone;
  tone.Sine1Freq = 440;
  std::vector<std::unique_ptr<RestApi::Notify>> batch;
  // A message without a user id is shown to whoever is logged in.
  batch.push_back(std::make_unique<RestApi::ShowModalWindowNotify>(L"sm", L"to all"));
  // A null entry is skipped and must not end the batch: the entries behind it still have to take
  // effect.
  batch.push_back(nullptr);
  batch.push_back(std::make_unique<RestApi::ShowModalWindowNotify>(L"sm", L"to me", L"u-1"));
  // Differs from the logged-in id in letter case alone. Ids are compared exactly, so this message
  // belongs to someone else and is not shown.
  batch.push_back(std::make_unique<RestApi::ShowModalWindowNotify>(L"sm", L"to another", L"U-1"));
  batch.push_back(std::make_unique<RestApi::Notify>(L"mixerConfigChangeNotify"));  // letter case: unknown
  // Last in the batch, it doubles as a marker: once its signal is seen, the entries before it have
  // been handled and the message count is final.
  batch.push_back(std::make_unique<RestApi::MixerConfigChangeNotify>(tone));
  Notify(std::move(batch));
  ASSERT_TRUE(test::PumpUntil([&] { return mixerChanged.count() == 1; }));
  // Four entries that could have had an effect on messages or gone wrong leave two shown: the one
  // to everybody and the one to u-1.
  ASSERT_EQ(messages.count(), 2);
  // The text is the second argument of the signal, hence index 1.
  EXPECT_EQ(messages.at(0).at(1).toString(), "to all");
  EXPECT_EQ(messages.at(1).at(1).toString(), "to me");
  EXPECT_EQ(Bridge().mixerConfig()->sine1Freq(), 440u);
}

TEST_F(ServerSettingsTest, PanelActionsOfEveryKindBecomeTheSameKeyEvent) {
  // The handler may run on another thread than the test, so the handler and the wait below both
  // take the lock around the list.
  std::mutex mutex;
  std::vector<DeviceButtonData> sent;
  // The handler is registered for this one event id, which is what makes the cast to
  // DeviceButtonEvent valid. The data is copied out, since the event is only lent for the call.
  h.brain.brain->AddEventHandler(DeviceButtonEventId, [&](const Sync::Event& ev) {
    std::lock_guard lock(mutex);
    sent.push_back(static_cast<const DeviceButtonEvent&>(ev).data);
  });
  // The screen action carries one number more than the other three, the 3 after the panel id. The
  // rest is the same, so the four signals must end in equal button, direction and action.
  emit Bridge().screenJoystickAction("kp-1", 3, 7, 1, 2);
  emit Bridge().menuJoystickAction("kp-1", 7, 1, 2);
  emit Bridge().gainJoystickAction("kp-1", 7, 1, 2);
  emit Bridge().dialerButtonAction("kp-1", 7, 1, 2);
  ASSERT_TRUE(test::PumpUntil([&] {
    std::lock_guard lock(mutex);
    return sent.size() == 4;
  }));
  // The events are equal by design, so the loop can check them without knowing in which order they
  // came.
  for (const DeviceButtonData& d : sent) {
    EXPECT_EQ(d.deviceId, L"kp-1");
    EXPECT_EQ(d.button, 7u);
    EXPECT_EQ(d.direction, 1u);
    EXPECT_EQ(d.action, 2u);
  }
}

TEST_F(ServerSettingsTest, MonitoringIsRefusedUnlessActiveAndNoOperator) {
  QSignalSpy cleared(&Bridge(), &Ui::QmlBridge::screenCleared);
  EXPECT_EQ(Bridge().startMonitorDevice("kp-1"), 0);  // no server is Active, and an operator
  // With a role other than operator, the lack of an Active server is the one reason left for the
  // refusal, so each condition is seen to matter by itself.
  Bridge().setCurrentUserRole(TolvaneCommon::Ui::UserRole::Voder);
  EXPECT_EQ(Bridge().stopMonitorDevice("kp-1"), 0);  // still no Active server
  // Called directly on the bridge, so the signal is counted at once without pumping.
  Bridge().managementStopped("kp-1");
  ASSERT_EQ(cleared.count(), 1);
  EXPECT_EQ(cleared.at(0).at(1).toInt(), -1);  // every screen of the panel
}

TEST(BridgeKeys, RussianLayoutModifiersAndText) {
  using B = Ui::QmlBridge;
  // The conversion goes by the place on the keyboard, not by sound: the letter 0x042F sits on the
  // key that gives Z in the Latin layout, and 0x0425 on the one that gives the square bracket.
  EXPECT_EQ(B::convertFromRussianKey(0x042F), 0x5A);
  EXPECT_EQ(B::convertFromRussianKey(0x0425), '[');
  EXPECT_EQ(B::convertFromRussianKey(0x0430), 0x0430);  // lower case: not in the table
  // An upper case letter too, but it lies before the run that starts at 0x0410. What the table
  // does not hold comes back unchanged.
  EXPECT_EQ(B::convertFromRussianKey(0x0401), 0x0401);
  // A modifier pressed alone does not make a shortcut yet, so it counts as unknown just like a key
  // Qt cannot name. Caps Lock, checked below, counts as a real key.
  for (int key : {int(Qt::Key_Shift), int(Qt::Key_Control), int(Qt::Key_Meta), int(Qt::Key_Alt), int(Qt::Key_unknown)})
    EXPECT_TRUE(B::isKeyUnknown(key)) << key;
  EXPECT_FALSE(B::isKeyUnknown(Qt::Key_CapsLock));
  EXPECT_FALSE(B::isKeyUnknown(Qt::Key_A));
  struct Case {
    int key;
    int modifiers;
    const char* text;
  };
  // While nothing but modifiers is held, the text ends in dots, and the pressed modifier is not
  // named twice: Control with the Control modifier gives Ctrl+... and no second Ctrl. Ctrl comes
  // before Shift. Russian letters are converted first, so 0x0416 with Alt reads as Alt and a
  // semicolon.
  const Case cases[] = {
      {0x0410, 0, "F"},
      {Qt::Key_Control, Qt::ControlModifier, "Ctrl+..."},
      {Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+..."},
      {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
      {0x0416, Qt::AltModifier, "Alt+;"},
  };
  for (const Case& c : cases) EXPECT_EQ(B::keyToString(c.key, c.modifiers), c.text) << c.key;
}

TEST(BridgeTexts, DeviceTypesByTheirNativeNames) {
  using B = Ui::QmlBridge;
  using TolvaneCommon::Ui::DeviceType;
  // The number passed in is the interface's own. The name has to be found through the matching
  // native type, as using the number directly in the native enumeration would name another device.
  EXPECT_EQ(B::deviceTypeToStr(static_cast<int>(DeviceType::KP407)), "KP407");  // interface 23, native order differs
  EXPECT_EQ(B::strToDeviceType("KP407"), static_cast<int>(DeviceType::KP407));
  // Both directions fall back to None: an unknown name gives the None type, and a number outside
  // the enumeration gives its name.
  EXPECT_EQ(B::strToDeviceType("no such type"), static_cast<int>(DeviceType::None));
  EXPECT_EQ(B::deviceTypeToStr(999), "None");
}

TEST(BridgeTexts, RoleNamesBothWays) {
  // Role numbers start at 256, Qt's first user role. Custom attribute columns are counted from
  // 1376, so custom24 is 1376 + 24 = 1400. A number without a name gives an empty text, not an
  // error.
  const std::pair<int, const char*> names[] = {{257, "entryPtr"},
                                               {259, "id"},
                                               {277, "treeTitleOrId"},
                                               {295, "deviceFPVersion"},
                                               {307, "deviceLAN1"},
                                               {375, "deviceDiagTestState"},
                                               // Range markers and the roles without a name.
                                               {256, ""},
                                               {286, ""},
                                               {317, ""},
                                               {324, ""},
                                               {369, ""},
                                               {372, ""},
                                               {376, ""},
                                               // Outside the table; custom attribute columns.
                                               {255, ""},
                                               {1000, ""},
                                               {-1, ""},
                                               {1376, "custom0"},
                                               {1400, "custom24"}};
  for (const auto& [role, name] : names) {
    SCOPED_TRACE(role);
    EXPECT_EQ(Ui::QmlBridge::roleToStr(role), QString::fromLatin1(name));
  }
  // Several names may lead to one role: treeTitleOrId and treeViewTitle both give 277, while 277
  // reads back as treeTitleOrId. Names are case sensitive, and after custom nothing but digits is
  // accepted: a sign, a space, a hexadecimal form, no number at all or one too large for an int
  // gives -1.
  const std::pair<const char*, int> roles[] = {{"treeTitleOrId", 277},
                                               {"treeViewTitle", 277},
                                               {"matrixGroupName", 335},
                                               {"icomConnectionMultiabonentType", 347},
                                               {"treeViewAbonentTestMode", 283},
                                               {"deviceLAN1", 307},
                                               {"custom0", 1376},
                                               {"custom24", 1400},
                                               {"custom", -1},
                                               {"custom+1", -1},
                                               {"custom-1", -1},
                                               {"custom 1", -1},
                                               {"custom0x1", -1},
                                               {"custom99999999999", -1},
                                               {"TreeTitleOrId", -1},
                                               {"first", -1},
                                               {"deviceKp4xxForcedScreensaver", -1},
                                               {"", -1}};
  for (const auto& [name, role] : roles) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Ui::QmlBridge::strToRole(QString::fromLatin1(name)), role);
  }
  // Every named role reads back as itself.
  int named = 0;
  for (int role = 256; role <= 376; ++role) {
    const QString name = Ui::QmlBridge::roleToStr(role);
    // Nameless roles are left out because the empty text reads as -1 and could not lead back to
    // them.
    if (name.isEmpty()) continue;
    ++named;
    EXPECT_EQ(Ui::QmlBridge::strToRole(name), role) << name.toStdString();
  }
  // The loop passes silently over a role that has lost its name, so the total catches it: of the
  // 121 numbers from 256 to 376, 112 have a name and nine have none. Adding or removing a named
  // role means changing this number.
  EXPECT_EQ(named, 112);
}

TEST(BridgeKeys, CapsLockIsOffWithoutADisplay) {
  // The environment belongs to the whole process, so the old value is kept and put back for the
  // tests that run afterwards.
  const QByteArray before = qgetenv("DISPLAY");
  // Names a display that is not expected to exist, so the query cannot connect and has to answer
  // false.
  qputenv("DISPLAY", ":65000");
  // Repeated so that a failed attempt is also seen to leave the later ones working.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(Ui::QmlBridge::checkCapsLock());
  // qgetenv gives an empty array for a variable that is not set, so in that case the variable is
  // removed again rather than left behind empty.
  if (before.isEmpty()) qunsetenv("DISPLAY");
  else qputenv("DISPLAY", before);
}

}  // namespace
