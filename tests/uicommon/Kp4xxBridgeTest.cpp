// The emulated panel's bridge object, driven as its owner drives it: setters, key lamps, DECT
// lamps and units, screen regions and the input and output counts.
#include <QSignalSpy>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "UiCommonTestSupport.h"
#include "intercom/DeviceTypeRules.h"
#include "uicommon/QmlKp4xxBridge.h"
#include "uicommon/UiEnumMaps.h"

using Kp4xx::QmlKp4xxBridge;
using TolvaneCommon::Ui::DeviceType;

namespace {

// Drives the bridge through its setters and operations, then reads the outcome from its getters
// and from the signals that a QSignalSpy records. The helpers build and unpack the nested lists,
// in which boards and controllers are indexed from 0, whereas screenDect406MSetLed counts
// controllers from 1. A spy sees only what is emitted after it is attached, so it is created just
// before the step under test. Where a test runs through a table of cases, each case gets a new
// bridge, so no state carries over.
QVariantList Row(std::initializer_list<QVariant> values) { return QVariantList(values); }

// A table of one board: braces around a single list would copy that list under some compilers.
QVariantList OneBoard(const QVariantList& row) {
  QVariantList table;
  // The QVariant wrapper makes the row one element of the table. Appending the bare list would
  // pick the overload that joins lists and would add the row's values one by one.
  table.append(QVariant(row));
  return table;
}

// Builds a full state table from a new bridge's defaults and marks the given units present:
// StatesWith(2, {1}) is true at [2][1] and false elsewhere. The row is a copy, so it has to be
// stored back after the change. Nothing checks the indexes; board and controllers must lie in 0 to
// 3.
QVariantList StatesWith(int board, std::initializer_list<int> controllers) {
  QmlKp4xxBridge fresh;
  QVariantList states = fresh.getDectCtrlState();
  QVariantList row = states[board].toList();
  for (const int c : controllers) row[c] = true;
  states[board] = row;
  return states;
}

// Takes the controller as a table index from 0, one less than the number passed to
// screenDect406MSetLed.
QVariantList Lamps(const QmlKp4xxBridge& bridge, int board, int controller) {
  return bridge.getDectButtonLeds()[board].toList()[controller].toList();
}

// One recorded lamp update. An invalid colour here stands for a lamp that is switched off, which
// is different from a valid black.
struct Lamp {
  int index;
  QColor color;
};

// Turns each recorded buttonLedUpdated signal into a Lamp: argument 0 is the index and argument 1
// the colour, in the order of emission.
std::vector<Lamp> Lamps(const QSignalSpy& spy) {
  std::vector<Lamp> out;
  for (const auto& args : spy) out.push_back({args[0].toInt(), args[1].value<QColor>()});
  return out;
}

}  // namespace

TEST(Kp4xxBridge, StartsWithItsInitialValues) {
  test::App();
  QmlKp4xxBridge bridge;
  EXPECT_EQ(bridge.parent(), nullptr);
  EXPECT_EQ(bridge.getId(), QStringLiteral("Test ID"));
  EXPECT_EQ(bridge.getDeviceId(), QStringLiteral("Test ID"));
  EXPECT_EQ(bridge.getDeviceType(), DeviceType::None);
  EXPECT_EQ(bridge.getKp404Boards(), Row({0, 0, 0, 0}));
  // The tables start as four boards of four controllers, and each controller has four lamps, so
  // all 64 lamps are checked for grey.
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(bridge.getDectCtrlState()[b].toList(), Row({false, false, false, false}));
    EXPECT_EQ(bridge.getDectCtrlId()[b].toList(), Row({QString(), QString(), QString(), QString()}));
    EXPECT_EQ(bridge.getDectCtrlType()[b].toList(), Row({0, 0, 0, 0}));
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Lamps(bridge, b, c), Row({"grey", "grey", "grey", "grey"}));
  }
  EXPECT_EQ(bridge.getDectCtrlState().size(), 4);
  EXPECT_FALSE(bridge.isConnected());
  EXPECT_FALSE(bridge.isDeviceStarted());
  EXPECT_FALSE(bridge.getDeviceStarted());
  EXPECT_EQ(bridge.getLed(), Row({0, 0, 0}));
  EXPECT_EQ(bridge.getDeviceFPIP(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(bridge.getDeviceFPPort(), 9070);
  EXPECT_TRUE(bridge.getLeds403bp().isEmpty());
  EXPECT_TRUE(bridge.getRtpStreamState());
  EXPECT_FALSE(bridge.isProductEmulator());
  EXPECT_EQ(bridge.startMonitorDevice(QStringLiteral("x")), 0);
}

// The counts come from the type the object starts with, and a later type leaves them alone.
TEST(Kp4xxBridge, InputAndOutputCountsAreFixedAtConstruction) {
  test::App();
  QmlKp4xxBridge bridge;
  // The amount rules take the native device type, so the UI value is converted back first.
  const auto none = TolvaneCommon::Ui::DeviceTypeConv.Backward(DeviceType::None);
  EXPECT_EQ(bridge.getGpi().size(), static_cast<qsizetype>(TolvaneCommon::GetGPIAmountForDevice(none)));
  EXPECT_EQ(bridge.getGpo().size(), static_cast<qsizetype>(TolvaneCommon::GetGPOAmountForDevice(none)));
  for (const QVariant& v : bridge.getGpi()) EXPECT_EQ(v, QVariant(false));
  // The same bridge goes through all three types, so a count that moved at any step would show up.
  for (const DeviceType type : {DeviceType::KP403, DeviceType::KP404, DeviceType::KP412}) {
    const auto before = bridge.getGpi().size();
    bridge.setDeviceType(type);
    EXPECT_EQ(bridge.getGpi().size(), before);
    // The expected number is still the one for None, although the bridge now has another type.
    EXPECT_EQ(bridge.getGpo().size(), static_cast<qsizetype>(TolvaneCommon::GetGPOAmountForDevice(none)));
  }
}

// Every setter emits its change signal once for a real change and never for the same value
// again, nested lists compared all the way down.
TEST(Kp4xxBridge, EachSetterEmitsOncePerRealChange) {
  test::App();
  QmlKp4xxBridge bridge;
  // Only the lamp at [3][2][1] is changed, at the deepest of three levels, so a comparison that
  // stopped at the outer lists would miss it. Each level is copied out, altered and stored back,
  // from the inside outwards.
  QVariantList nestedLeds = bridge.getDectButtonLeds();
  {
    QVariantList row = nestedLeds[3].toList();
    QVariantList lamps = row[2].toList();
    lamps[1] = QStringLiteral("white");
    row[2] = lamps;
    nestedLeds[3] = row;
  }
  QVariantList types = bridge.getDectCtrlType();
  types[1] = Row({0, 2, 0, 0});
  QVariantList ids = bridge.getDectCtrlId();
  ids[0] = Row({"1A", "", "", ""});
  // Pairs a change signal, held as a member pointer, with the call that should trigger it.
  // std::function lets lambdas that capture a prepared list sit beside those that capture nothing.
  struct Case {
    const char* name;
    void (QmlKp4xxBridge::*changed)();
    std::function<void(QmlKp4xxBridge&)> set;
  };
  // Every value must differ from the one the bridge starts with, or the first call would emit
  // nothing. The stream state starts true and is set to false; the port goes from 9070 to 9071. A
  // new setter needs a row here with such a value.
  const std::vector<Case> cases = {
      {"deviceId", &QmlKp4xxBridge::deviceIdChanged, [](auto& o) { o.setDeviceId(QStringLiteral("P1")); }},
      {"deviceType", &QmlKp4xxBridge::deviceTypeChanged, [](auto& o) { o.setDeviceType(DeviceType::KP404); }},
      {"kp404Boards", &QmlKp4xxBridge::kp404BoardsChanged,
       [](auto& o) {
         o.setKp404Boards(Row({5, 0, 1, 0}));
       }},
      {"dectCtrlState", &QmlKp4xxBridge::dectCtrlStateChanged, [](auto& o) { o.setDectCtrlState(StatesWith(2, {1})); }},
      {"dectCtrlId", &QmlKp4xxBridge::dectCtrlIdChanged, [ids](auto& o) { o.setDectCtrlId(ids); }},
      {"dectCtrlType", &QmlKp4xxBridge::dectCtrlTypeChanged, [types](auto& o) { o.setDectCtrlType(types); }},
      {"dectButtonLeds", &QmlKp4xxBridge::dectButtonLedsChanged,
       [nestedLeds](auto& o) { o.setDectButtonLeds(nestedLeds); }},
      {"connected", &QmlKp4xxBridge::connectedChanged, [](auto& o) { o.setConnected(true); }},
      {"deviceStarted", &QmlKp4xxBridge::deviceStartedChanged, [](auto& o) { o.setDeviceStarted(true); }},
      {"gpi", &QmlKp4xxBridge::gpiChanged,
       [](auto& o) {
         o.setGpi(Row({0, 0, 0, 0, 1}));
       }},
      {"gpo", &QmlKp4xxBridge::gpoChanged, [](auto& o) { o.setGpo(Row({true})); }},
      {"inputSelect", &QmlKp4xxBridge::inputSelectChanged, [](auto& o) { o.setInputSelect(2); }},
      {"deviceMode", &QmlKp4xxBridge::deviceModeChanged, [](auto& o) { o.setDeviceMode(1); }},
      {"nomLevel", &QmlKp4xxBridge::nomLevelChanged, [](auto& o) { o.setNomLevel(-10); }},
      {"led", &QmlKp4xxBridge::ledChanged,
       [](auto& o) {
         o.setLed(Row({0, 1, 0}));
       }},
      {"deviceFPIP", &QmlKp4xxBridge::deviceFPIPChanged, [](auto& o) { o.setDeviceFPIP(QStringLiteral("127.0.0.2")); }},
      {"deviceFPPort", &QmlKp4xxBridge::deviceFPPortChanged, [](auto& o) { o.setDeviceFPPort(9071); }},
      {"deviceTappedChannel", &QmlKp4xxBridge::deviceTappedChannelChanged,
       [](auto& o) { o.setDeviceTappedChannel(3); }},
      {"leds403bp", &QmlKp4xxBridge::leds403bpChanged, [](auto& o) { o.setLeds403bp(Row({1})); }},
      {"rtpStreamState", &QmlKp4xxBridge::rtpStreamStateChanged, [](auto& o) { o.setRtpStreamState(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QmlKp4xxBridge o;
    // The spy has to exist before the first set, or that emission would go uncounted.
    QSignalSpy spy(&o, c.changed);
    c.set(o);
    EXPECT_EQ(spy.count(), 1);
    c.set(o);
    // The count adds up over both calls, so 1 means that the second call, with an equal value,
    // stayed silent. StatesWith builds its table afresh on each call, so that case compares
    // content, not shared storage.
    EXPECT_EQ(spy.count(), 1);
  }
}

TEST(Kp4xxBridge, EqualListsAndAnEmptyIdChangeNothing) {
  test::App();
  QmlKp4xxBridge bridge;
  QSignalSpy gpi(&bridge, &QmlKp4xxBridge::gpiChanged);
  QSignalSpy leds(&bridge, &QmlKp4xxBridge::dectButtonLedsChanged);
  QSignalSpy id(&bridge, &QmlKp4xxBridge::deviceIdChanged);
  bridge.setGpi(QVariantList(bridge.getGpi()));
  bridge.setDectButtonLeds(QVariantList(bridge.getDectButtonLeds()));
  bridge.setDeviceId(QStringLiteral("P7"));
  // An empty id is ignored, not stored: the signal count stays at 1 and the id remains "P7".
  bridge.setDeviceId(QString());
  EXPECT_EQ(gpi.count(), 0);
  EXPECT_EQ(leds.count(), 0);
  EXPECT_EQ(id.count(), 1);
  EXPECT_EQ(bridge.getDeviceId(), QStringLiteral("P7"));
  // The constant id follows the stored one.
  EXPECT_EQ(bridge.getId(), QStringLiteral("P7"));
}

TEST(Kp4xxBridge, KeyLampsPerModel) {
  test::App();
  // A default-constructed QColor is invalid, and that is what the bridge sends when a colour
  // component is out of range.
  const QColor off;
  // One SelLed call with the updates it should cause. An empty expected list means no signal at
  // all, and resolved is what ResolveLedId returns for the same led, with -1 for no lamp.
  struct Case {
    DeviceType type;
    std::array<int, 4> led;  // led, red, green, blue
    std::vector<Lamp> expected;
    int resolved;
  };
  // The KP412 rows keep the led number as the index, while the KP410 rows turn 4 into 0 and 3 into
  // 1 and reject 0, 5 and -3. Components must lie in 0 to 255: {2, 256, 0, 0} still emits for
  // index 2, but with an invalid colour. {7, 0, 0, 0} is in range and gives a valid black.
  const std::vector<Case> cases = {
      {DeviceType::KP412, {2, 255, 0, 0}, {{2, QColor(255, 0, 0)}}, 2},
      {DeviceType::KP412, {2, 256, 0, 0}, {{2, off}}, 2},
      {DeviceType::KP412, {2, -1, 0, 0}, {{2, off}}, 2},
      {DeviceType::KP412, {2, 0, 0, 300}, {{2, off}}, 2},
      {DeviceType::KP412, {7, 0, 0, 0}, {{7, QColor(0, 0, 0)}}, 7},
      {DeviceType::KP412, {-1, 255, 255, 255}, {}, -1},
      {DeviceType::KP410, {4, 0, 255, 0}, {{0, QColor(0, 255, 0)}}, 0},
      {DeviceType::KP410, {3, 0, 0, 255}, {{1, QColor(0, 0, 255)}}, 1},
      {DeviceType::KP410, {3, 0, 999, 0}, {{1, off}}, 1},
      {DeviceType::KP410, {0, 255, 0, 0}, {}, -1},
      {DeviceType::KP410, {5, 255, 0, 0}, {}, -1},
      {DeviceType::KP410, {-3, 255, 0, 0}, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " led " << c.led[0] << " " << c.led[1]);
    QmlKp4xxBridge bridge;
    bridge.setDeviceType(c.type);
    QSignalSpy spy(&bridge, &QmlKp4xxBridge::buttonLedUpdated);
    bridge.SelLed(c.led[0], c.led[1], c.led[2], c.led[3]);
    const std::vector<Lamp> got = Lamps(spy);
    // Stops this test on a size mismatch, since the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].index, c.expected[i].index);
      // Validity is compared first; the colour and its full opacity are checked only where a real
      // colour is expected.
      EXPECT_EQ(got[i].color.isValid(), c.expected[i].color.isValid());
      if (c.expected[i].color.isValid()) {
        EXPECT_EQ(got[i].color, c.expected[i].color);
        EXPECT_EQ(got[i].color.alpha(), 255);
      }
    }
    EXPECT_EQ(bridge.ResolveLedId(c.led[0]), c.resolved);
  }
}

// The KP410's keys follow the common LED table, whichever way round it lists them.
TEST(Kp4xxBridge, Kp410LampsFollowTheLedTable) {
  test::App();
  QmlKp4xxBridge bridge;
  bridge.setDeviceType(DeviceType::KP410);
  const auto& conv = TolvaneCommon::Kp410ButtonLedConv();
  // The table is read from key to LED here, while the bridge goes from LED to key, so the round
  // trip has to return the key it began with.
  for (const auto key : {TolvaneCommon::Kp410Button::Button0, TolvaneCommon::Kp410Button::Button1})
    EXPECT_EQ(bridge.ResolveLedId(static_cast<int>(conv.Forward(key))), static_cast<int>(key));
}

TEST(Kp4xxBridge, DectLampMasks) {
  test::App();
  struct Case {
    int board, controller, mask;
    QVariantList lamps;  // of [board][controller - 1]
  };
  // Bit 0 of the mask is the first lamp. Mask 5 is binary 0101 and lights the first and third.
  // Mask 0x18 has bits 3 and 4 set: bit 3 lights the fourth lamp, and bit 4 has no lamp and is
  // ignored.
  const std::vector<Case> cases = {
      {2, 1, 5, Row({"white", "grey", "white", "grey"})},
      {0, 4, 15, Row({"white", "white", "white", "white"})},
      {3, 2, 0, Row({"grey", "grey", "grey", "grey"})},
      {1, 3, 0x18, Row({"grey", "grey", "grey", "white"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.board << "/" << c.controller << " mask " << c.mask);
    QmlKp4xxBridge bridge;
    QSignalSpy spy(&bridge, &QmlKp4xxBridge::dectButtonLedsChanged);
    bridge.screenDect406MSetLed(c.board, c.controller, c.mask);
    EXPECT_EQ(Lamps(bridge, c.board, c.controller - 1), c.lamps);
    EXPECT_EQ(spy.count(), c.mask == 0 ? 0 : 1);  // all dark already
  }
}

// Controller 0 (they count from 1) and places the object does not hold change nothing.
TEST(Kp4xxBridge, DectLampsOfAnUnknownControllerChangeNothing) {
  test::App();
  // The pairs sit around the limits: boards run from 0 to 3, so -1 and 4 are outside, and
  // controllers from 1 to 4, so 0, 5 and -2 are. Controller 0 would become index -1 once the 1 is
  // subtracted.
  for (const auto& [board, controller] : std::vector<std::pair<int, int>>{{0, 0}, {-1, 1}, {4, 1}, {0, 5}, {0, -2}}) {
    SCOPED_TRACE(testing::Message() << board << "/" << controller);
    QmlKp4xxBridge bridge;
    const QVariantList before = bridge.getDectButtonLeds();
    QSignalSpy spy(&bridge, &QmlKp4xxBridge::dectButtonLedsChanged);
    bridge.screenDect406MSetLed(board, controller, 15);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(bridge.getDectButtonLeds(), before);
  }
}

TEST(Kp4xxBridge, TurningOffTakesEveryPresentUnitAwayInOrder) {
  test::App();
  QmlKp4xxBridge bridge;
  // The units are named as 3 and then 0, yet the actions below are expected for 0 first: the order
  // comes from the position in the table.
  bridge.setDectCtrlState(StatesWith(1, {3, 0}));
  QVariantList ids = bridge.getDectCtrlId();
  ids[1] = Row({"A1", "", "", "B2"});
  bridge.setDectCtrlId(ids);
  bridge.screenDect406MSetLed(1, 1, 15);
  bridge.screenDect406MSetLed(1, 4, 3);
  bridge.screenDect406MSetLed(2, 1, 1);  // no unit there: its lamp stays
  // Attached after the setup, so the counts below hold only what turnOffAllDect emits.
  QSignalSpy actions(&bridge, &QmlKp4xxBridge::screenDect406MCtrlAction);
  QSignalSpy states(&bridge, &QmlKp4xxBridge::dectCtrlStateChanged);
  QSignalSpy leds(&bridge, &QmlKp4xxBridge::dectButtonLedsChanged);
  bridge.turnOffAllDect();
  ASSERT_EQ(actions.count(), 2);
  const int disappear = static_cast<int>(TolvaneCommon::Ui::DectClientStateParamId::DectUnitDisappear);
  // The action carries the board and the controller as table indexes from 0, and the unit's id as
  // it was before the call. The unit lit above as controller 4 therefore appears as 3.
  EXPECT_EQ(actions[0], (QVariantList{disappear, 1, 0, 0, QStringLiteral("A1")}));
  EXPECT_EQ(actions[1], (QVariantList{disappear, 1, 3, 0, QStringLiteral("B2")}));
  // Two units go, but the state table and the lamp table are each announced once, not once per
  // unit.
  EXPECT_EQ(states.count(), 1);
  EXPECT_EQ(leds.count(), 1);
  // Compared with a newly made bridge, so the whole table must be back at its starting values, not
  // just the two units.
  EXPECT_EQ(bridge.getDectCtrlState(), QmlKp4xxBridge().getDectCtrlState());
  EXPECT_EQ(Lamps(bridge, 1, 0), Row({"grey", "grey", "grey", "grey"}));
  EXPECT_EQ(Lamps(bridge, 1, 3), Row({"grey", "grey", "grey", "grey"}));
  // Lamps are darkened only for units that were present. This one, lit by mask 1 on board 2, keeps
  // its white first lamp.
  EXPECT_EQ(Lamps(bridge, 2, 0), Row({"white", "grey", "grey", "grey"}));

  // Nothing present: no action and no change signal.
  bridge.turnOffAllDect();
  // The spies keep their earlier records, so unchanged totals mean the second call emitted
  // nothing.
  EXPECT_EQ(actions.count(), 2);
  EXPECT_EQ(states.count(), 1);
  EXPECT_EQ(leds.count(), 1);
}

// Tables of another shape are stored as given; the operations on them keep to what is there.
TEST(Kp4xxBridge, TablesOfAnotherShapeAreKeptAndNeverReadPastTheirEnd) {
  test::App();
  QmlKp4xxBridge bridge;
  // Board 0 has a single controller and board 1 is a number instead of a list. With no lamps at
  // all and five ids on one board, the three tables disagree in shape, and turning off has to cope
  // with each of them.
  bridge.setDectCtrlState(QVariantList{Row({true}), QVariant(7)});
  bridge.setDectButtonLeds(QVariantList{});
  bridge.setDectCtrlId(OneBoard(Row({"C3", "D4", "E5", "F6", "07"})));
  QSignalSpy actions(&bridge, &QmlKp4xxBridge::screenDect406MCtrlAction);
  bridge.turnOffAllDect();
  ASSERT_EQ(actions.count(), 1);
  EXPECT_EQ(actions[0][4].toString(), QStringLiteral("C3"));
  // The unit is marked absent, but the row keeps its one entry and is not widened to four.
  EXPECT_EQ(bridge.getDectCtrlState()[0].toList(), Row({false}));
  // There is no lamp entry for this controller, so the call leaves the table empty and does not
  // create one.
  bridge.screenDect406MSetLed(0, 1, 1);
  EXPECT_TRUE(bridge.getDectButtonLeds().isEmpty());
  // The reset keeps the number of boards and gives each four empty ids.
  QSignalSpy ids(&bridge, &QmlKp4xxBridge::dectCtrlIdChanged);
  bridge.resetDectCtrId();
  EXPECT_EQ(ids.count(), 1);
  // The one board had five ids and now has four empty ones: the board count is kept, the row
  // length is not.
  EXPECT_EQ(bridge.getDectCtrlId(), OneBoard(Row({"", "", "", ""})));
}

TEST(Kp4xxBridge, ResetEmptiesEveryIdAndAnnouncesIt) {
  test::App();
  QmlKp4xxBridge bridge;
  QVariantList ids = bridge.getDectCtrlId();
  // Ids go into the first and the last board, so a reset that missed either end would be noticed.
  ids[0] = Row({"1", "2", "3", "4"});
  ids[3] = Row({"FF", "", "", ""});
  bridge.setDectCtrlId(ids);
  QSignalSpy spy(&bridge, &QmlKp4xxBridge::dectCtrlIdChanged);
  bridge.resetDectCtrId();
  // Five ids are emptied, yet the table is announced once as a whole.
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(bridge.getDectCtrlId(), QmlKp4xxBridge().getDectCtrlId());
}

TEST(Kp4xxBridge, ScreenRegionBytesAreSignedAndClearsPassThrough) {
  test::App();
  QmlKp4xxBridge bridge;
  QSignalSpy regions(&bridge, &QmlKp4xxBridge::screenRegionUpdated);
  QSignalSpy clears(&bridge, &QmlKp4xxBridge::screenCleared);
  // Bytes from 0x80 upwards arrive as negative numbers: 0x80 is 128 and reads as 128 - 256 = -128,
  // and 0xFF reads as -1. 0x7F is the largest that stays positive, at 127.
  const std::uint8_t bytes[] = {0x80, 0xFF, 0x00, 0x7F, 0x01};
  struct Case {
    std::size_t len;
    QVariantList data;
  };
  // The length decides how much is taken, not the array: with 2, only the first two of the five
  // bytes are sent. A length of 0 still sends the signal, with an empty list.
  const std::vector<Case> cases = {
      {2, Row({-128, -1})},
      {5, Row({-128, -1, 0, 127, 1})},
      {0, QVariantList{}},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that regions[0] below is the signal of this case.
    regions.clear();
    bridge.SetScreenRegionData(QStringLiteral("P1"), 1, 8, 16, 24, 8, bytes, c.len);
    ASSERT_EQ(regions.count(), 1);
    EXPECT_EQ(regions[0], (QVariantList{QStringLiteral("P1"), 1, 8, 16, 24, 8, c.data}));
  }
  regions.clear();
  // A null pointer counts as no data even with a length of 3: the signal still goes out and its
  // byte list is empty.
  bridge.SetScreenRegionData(QString(), 0, 0, 0, 1, 8, nullptr, 3);
  ASSERT_EQ(regions.count(), 1);
  EXPECT_TRUE(regions[0][6].toList().isEmpty());

  // Neither argument is checked or replaced: the -1 here and the empty id in the next call reach
  // the signal as given.
  bridge.ClearScreen(QStringLiteral("P1"), -1);
  bridge.ClearScreen(QString(), 2);
  ASSERT_EQ(clears.count(), 2);
  EXPECT_EQ(clears[0], (QVariantList{QStringLiteral("P1"), -1}));
  EXPECT_EQ(clears[1], (QVariantList{QString(), 2}));
}
