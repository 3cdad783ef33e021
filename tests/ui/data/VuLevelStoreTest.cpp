// The level-meter store on a fake clock: batches over time against the held levels (peak and
// decay, same millisecond, floor and removal, unreported channels, garbage levels, the fade
// rate); the abonent entries by audio I/O mode with their objects' signals and the icon changes
// passed on; the timer cycle; the fade rate set from another thread.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/ConsoleSettings.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/VuLevelStore.h"
#include "ui/data/fakes/FakeUiData.h"

namespace {

using namespace TolVoder::Ui;
using TolvaneCommon::RtpMixerChanVolumeInfo;
using TolvaneCommon::VolumeIndicator;
using TolvaneCommon::Ui::AudioIoMode;
using Levels = VuLevelStore::Levels;
using Channels = std::vector<VolumeIndicator>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sink final : IVuLevelSink {
  DeviceEntry* FindVuDevice(const std::wstring& id) override {
    const auto it = devices.find(id);
    return it == devices.end() ? nullptr : it->second;
  }
  void OnAbonentVuIndicatorChanged(AbonentEntry& abonent) override { abonentChanges.push_back(&abonent); }
  void OnDeviceVuIndicatorChanged(DeviceEntry& device) override { deviceChanges.push_back(&device); }
  std::map<std::wstring, DeviceEntry*> devices;
  std::vector<AbonentEntry*> abonentChanges;
  std::vector<DeviceEntry*> deviceChanges;
};

struct Fixture {
  QCoreApplication& app = test::App();  // before the store, whose timer needs it
  Sink sink;
  std::uint64_t now = 1000;
  VuLevelStore store{sink, [this] { return now; }};

  void Batch(std::uint64_t advance, const Levels& batch) {
    now += advance;
    store.OnRtpMixerVolumeInfoChanged(batch);
  }
  void Timer(std::uint64_t advance) {
    now += advance;
    store.UpdateVuIndicators();
  }
};

Levels One(const std::wstring& id, Channels channels) { return {RtpMixerChanVolumeInfo{id, std::move(channels)}}; }

// Exactly, with NaN equal to NaN, or within a float step for computed values.
void ExpectChannels(const Channels& actual, const Channels& expected, const std::string& where) {
  ASSERT_EQ(actual.size(), expected.size()) << where;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].Index, expected[i].Index) << where << " channel " << i;
    EXPECT_NEAR(actual[i].Level1, expected[i].Level1, 1e-4) << where << " channel " << i;
    EXPECT_NEAR(actual[i].Level2, expected[i].Level2, 1e-4) << where << " channel " << i;
  }
}

// One step of a scenario: after `advance` ms a batch arrives (or, with `timer`, the cycle
// fires); then device "D" holds `held` and the store holds `devices` records.
struct Step {
  std::uint64_t advance;
  bool timer;
  Levels batch;
  Channels held;
  std::size_t devices;
};
struct Scenario {
  const char* name;
  int fade;
  std::vector<Step> steps;
};

TEST(VuLevelStore, BatchesOverTimeGiveTheHeldLevels) {
  const Scenario scenarios[] = {
      {"louder at once, quieter falls by the step",
       20,
       {{10, false, One(L"D", {{-20, -20, 0}}), {{-20, -20, 0}}, 1},
        {130, false, One(L"D", {{0, -60, 0}}), {{0, -22.6f, 0}}, 1}}},
      {"a batch at the same millisecond is dropped",
       20,
       {{10, false, One(L"D", {{-20, -30, 0}}), {{-20, -30, 0}}, 1},
        {0, false, One(L"D", {{0, 0, 0}, {-5, -5, 1}}), {{-20, -30, 0}}, 1}}},
      {"an unreported channel decays, another reported holds",
       20,
       {{10, false, One(L"D", {{-20, -20, 0}, {-30, -30, 1}}), {{-20, -20, 0}, {-30, -30, 1}}, 1},
        {130, false, One(L"D", {{-20, -20, 0}}), {{-20, -20, 0}, {-32.6f, -32.6f, 1}}, 1},
        {130, false, One(L"D", {{-20, -20, 0}, {-40, -31, 1}}), {{-20, -20, 0}, {-35.2f, -31, 1}}, 1}}},
      {"a new channel of a stored device is appended",
       20,
       {{10, false, One(L"D", {{-20, -20, 5}}), {{-20, -20, 5}}, 1},
        {100, false, One(L"D", {{-10, -10, 2}, {-20, -20, 5}}), {{-20, -20, 5}, {-10, -10, 2}}, 1}}},
      {"decay to the floor, removal at the next computation, the device after",
       20,
       {{10, false, One(L"D", {{-90, -95, 0}}), {{-90, -95, 0}}, 1},
        {500, true, {}, {{-100, -100, 0}}, 1},
        {130, true, {}, {}, 1},
        {130, true, {}, {}, 0}}},
      {"a device named in the batch with no channels drops its floor channels and decays",
       20,
       {{10, false, One(L"D", {{-100, -100, 0}, {-50, -60, 1}}), {{-100, -100, 0}, {-50, -60, 1}}, 1},
        {500, false, One(L"D", {}), {{-60, -70, 1}}, 1}}},
      {"a level below the floor decays to the floor",
       20,
       {{10, false, One(L"D", {{-120, -20, 0}}), {{-120, -20, 0}}, 1}, {130, true, {}, {{-100, -22.6f, 0}}, 1}}},
      {"the timer computes only once 120 ms passed",
       20,
       {{10, false, One(L"D", {{-20, -20, 0}}), {{-20, -20, 0}}, 1},
        {119, true, {}, {{-20, -20, 0}}, 1},
        {1, true, {}, {{-22.4f, -22.4f, 0}}, 1}}},
      {"a rate of zero holds levels",
       0,
       {{10, false, One(L"D", {{-20, -20, 0}}), {{-20, -20, 0}}, 1}, {1000, true, {}, {{-20, -20, 0}}, 1}}},
      {"a negative rate holds levels instead of raising them",
       -20,
       {{10, false, One(L"D", {{-20, -20, 0}}), {{-20, -20, 0}}, 1},
        {1000, true, {}, {{-20, -20, 0}}, 1},
        {130, false, One(L"D", {{-30, -30, 0}}), {{-20, -20, 0}}, 1}}},
      {"a level that is not a number reads as no level",
       20,
       {{10, false, One(L"D", {{kNaN, -20, 0}}), {{-100, -20, 0}}, 1},
        {130, false, One(L"D", {{-10, kNaN, 0}}), {{-10, -22.6f, 0}}, 1}}},
      {"an infinite level reads as no level, so the channel still fades away",
       20,
       {{10, false, One(L"D", {{kInf, -kInf, 0}}), {{-100, -100, 0}}, 1},
        {130, false, One(L"D", {{-20, kInf, 0}}), {{-20, -100, 0}}, 1}}},
      {"other devices of the batch keep their order and decay when left out",
       20,
       {{10, false, {{L"A", {{-20, -20, 0}}}, {L"D", {{-30, -30, 0}}}}, {{-30, -30, 0}}, 2},
        {130, false, One(L"A", {{-20, -20, 0}}), {{-32.6f, -32.6f, 0}}, 2}}},
  };
  for (const Scenario& scenario : scenarios) {
    Fixture f;
    f.store.SetSignalLevelFadePerSecond(scenario.fade);
    int n = 0;
    for (const Step& step : scenario.steps) {
      const std::string where = std::string(scenario.name) + ", step " + std::to_string(++n);
      if (step.timer) f.Timer(step.advance);
      else f.Batch(step.advance, step.batch);
      ExpectChannels(f.store.GetVuIndicatorsByDeviceId(L"D"), step.held, where);
      EXPECT_EQ(f.store.GetStoredDeviceCount(), step.devices) << where;
    }
  }
  Fixture f;
  EXPECT_TRUE(f.store.GetVuIndicatorsByDeviceId(L"never").empty());
}

TEST(VuLevelStore, SameMillisecondLeavesTheLastComputationAlone) {
  Fixture f;
  EXPECT_EQ(f.store.GetLastComputationMs(), 1000u);
  f.Batch(5, One(L"D", {{-20, -20, 0}}));
  EXPECT_EQ(f.store.GetLastComputationMs(), 1005u);
  f.Batch(0, One(L"D", {{0, 0, 0}}));
  EXPECT_EQ(f.store.GetLastComputationMs(), 1005u);
  f.Timer(100);  // under 120 ms: no computation
  EXPECT_EQ(f.store.GetLastComputationMs(), 1005u);
}

TEST(VuLevelStore, TheCycleIsArmedAtConstructionAndReArmedByEachTick) {
  Fixture f;
  EXPECT_TRUE(f.store.GetTimer().isActive());
  EXPECT_TRUE(f.store.GetTimer().isSingleShot());
  EXPECT_EQ(f.store.GetTimer().interval(), VuLevelStore::kCycleMs);
  f.Timer(10);
  EXPECT_TRUE(f.store.GetTimer().isActive());
}

TEST(VuLevelStore, TheRateBeforeAnyIsSetIsTheStoredSettingsDefault) {
  Fixture f;
  const int rate = TolVoder::VoderConfig().SignalLevelFadePerSecond;
  EXPECT_EQ(f.store.GetSignalLevelFadePerSecond(), rate);
  f.Batch(10, One(L"D", {{-20, -20, 0}}));
  f.Timer(500);
  const float expected = -20.0f - static_cast<float>(rate) / 2.0f;
  ExpectChannels(f.store.GetVuIndicatorsByDeviceId(L"D"), {{expected, expected, 0}}, "default rate");
}

// The entries: device "KP408-7" (a key panel) with its two abonents, one of them configured
// per case; channel 3 carries -10/-20 and channel 4 carries -30/-40.
struct EntryFixture : Fixture {
  explicit EntryFixture(const wchar_t* id = L"KP408-7") {
    devices = test::FixtureDevices();
    device = std::make_unique<DeviceEntry>(test::FixtureDevice(devices, id), 0);
    std::uint64_t index = 0;
    for (const auto& rest : test::FixtureDevice(devices, id).Abonents)
      device->abonents.emplace_back(*device, rest, index++);
    sink.devices[device->device.deviceId.toStdWString()] = device.get();
    for (AbonentEntry& abonent : device->abonents) abonent.abonent.audioIoNum = 100;  // no channel of these
  }
  ~EntryFixture() {
    device.reset();
    test::ProcessUntil([] { return false; });
  }
  AbonentEntry& First() { return device->abonents.front(); }
  Levels Both() const { return One(device->device.deviceId.toStdWString(), {{-10, -20, 3}, {-30, -40, 4}}); }

  std::vector<RestApi::Device> devices;
  std::unique_ptr<DeviceEntry> device;
  test::FakeUiDataEditor editor;
};

struct Fields {
  float in, out, in2, out2;
};
constexpr float kUntouched = 5.0f;

TEST(VuLevelStore, EachAudioIoModeWritesItsOwnFields) {
  constexpr float U = kUntouched;
  const struct {
    AudioIoMode mode;
    Fields expected;
  } cases[] = {
      {AudioIoMode::Default, {-10, -20, U, U}},      {AudioIoMode::MonoIo, {-10, -20, U, U}},
      {AudioIoMode::MonoIn, {-10, U, U, U}},         {AudioIoMode::MonoOut, {U, -20, U, U}},
      {AudioIoMode::StereoIo, {-10, -20, -30, -40}}, {AudioIoMode::StereoIn, {-10, U, -30, U}},
      {AudioIoMode::StereoOut, {U, -20, U, -40}},    {static_cast<AudioIoMode>(99), {U, U, U, U}},
  };
  for (const auto& c : cases) {
    EntryFixture f;
    Abonent& a = f.First().abonent;
    a.audioIoMode = c.mode;
    a.audioIoNum = 3;
    a.inLevel = a.outLevel = a.inLevelStereoSecond = a.outLevelStereoSecond = kUntouched;
    f.Batch(10, f.Both());
    const std::string where = "mode " + std::to_string(static_cast<int>(c.mode));
    EXPECT_EQ(a.inLevel, c.expected.in) << where;
    EXPECT_EQ(a.outLevel, c.expected.out) << where;
    EXPECT_EQ(a.inLevelStereoSecond, c.expected.in2) << where;
    EXPECT_EQ(a.outLevelStereoSecond, c.expected.out2) << where;
  }
}

TEST(VuLevelStore, MissingChannelsShowTheFloorAndTheLastOfEqualNumbersCounts) {
  EntryFixture f;
  Abonent& a = f.First().abonent;
  a.audioIoMode = AudioIoMode::StereoIo;
  a.audioIoNum = 3;
  a.inLevelStereoSecond = kNaN;  // NaN always counts as a change
  f.Batch(10, One(L"KP408-7", {{-50, -50, 3}, {-10, -20, 3}}));
  EXPECT_EQ(a.inLevel, -10);
  EXPECT_EQ(a.outLevel, -20);
  EXPECT_EQ(a.inLevelStereoSecond, -100);
  EXPECT_EQ(a.outLevelStereoSecond, -100);
}

// The order of an abonent object's level signals, and the device object's.
struct Heard {
  explicit Heard(AbonentObject* abonent, DeviceObject* device) {
    for (const auto& [name, signal] : std::vector<std::pair<std::string, void (AbonentObject::*)()>>{
             {"vuText", &AbonentObject::vuTextChanged},
             {"inVu", &AbonentObject::inVuChanged},
             {"outVu", &AbonentObject::outVuChanged},
             {"inVuStereoSecond", &AbonentObject::inVuStereoSecondChanged},
             {"outVuStereoSecond", &AbonentObject::outVuStereoSecondChanged}})
      connections.push_back(QObject::connect(abonent, signal, [this, n = name] { names.push_back(n); }));
    connections.push_back(
        QObject::connect(device, &DeviceObject::vuTextChanged, [this] { names.push_back("device vuText"); }));
  }
  ~Heard() {
    for (const auto& connection : connections) QObject::disconnect(connection);
  }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;
  std::vector<std::string> Take() { return std::exchange(names, {}); }
  std::vector<std::string> names;
  std::vector<QMetaObject::Connection> connections;
};

TEST(VuLevelStore, ChangedLevelsSignalTheObjectsAndIconChangesReachTheModels) {
  EntryFixture f;
  ASSERT_TRUE(f.device->isKp4xx);
  AbonentEntry& entry = f.First();
  entry.abonent.audioIoMode = AudioIoMode::MonoIo;
  entry.abonent.audioIoNum = 3;
  f.store.SetSignalLevelFadePerSecond(0);
  AbonentObject* object = entry.GetObject(f.editor);
  DeviceObject* deviceObject = f.device->GetObject(f.editor);
  Heard heard(object, deviceObject);
  const std::vector<std::string> all{"device vuText", "vuText",           "inVu",
                                     "outVu",         "inVuStereoSecond", "outVuStereoSecond"};

  // From silence to a level: signals, the abonent's and the device's icon change.
  f.Batch(10, f.Both());
  EXPECT_EQ(heard.Take(), all);
  EXPECT_FLOAT_EQ(object->inVu(), -10);
  EXPECT_FLOAT_EQ(object->outVu(), -20);
  EXPECT_EQ(f.sink.abonentChanges, std::vector<AbonentEntry*>{&entry});
  EXPECT_EQ(f.sink.deviceChanges, std::vector<DeviceEntry*>{f.device.get()});
  EXPECT_EQ(entry.Data(Role::VuIndicator, 0, false).value<TolvaneCommon::Ui::VuIconValue>(),
            TolvaneCommon::Ui::VuIconValue::ListeningTalking);

  // The same levels again: no signal, no model update.
  f.sink.abonentChanges.clear();
  f.sink.deviceChanges.clear();
  f.Batch(130, f.Both());
  f.Timer(130);
  EXPECT_TRUE(heard.Take().empty());
  EXPECT_TRUE(f.sink.abonentChanges.empty());
  EXPECT_TRUE(f.sink.deviceChanges.empty());

  // Other levels with the same icon: signals only.
  f.Batch(130, One(L"KP408-7", {{-5, -20, 3}}));
  EXPECT_EQ(heard.Take(), all);
  EXPECT_TRUE(f.sink.abonentChanges.empty());
  EXPECT_TRUE(f.sink.deviceChanges.empty());

  // Gone quiet: the floor, the idle icons passed on.
  f.store.SetSignalLevelFadePerSecond(1000);
  f.Timer(130);
  f.Timer(130);
  EXPECT_FLOAT_EQ(object->inVu(), -100);
  EXPECT_EQ(f.sink.abonentChanges, std::vector<AbonentEntry*>{&entry});
  EXPECT_EQ(f.sink.deviceChanges, std::vector<DeviceEntry*>{f.device.get()});
  EXPECT_EQ(entry.Data(Role::VuIndicator, 0, false).value<TolvaneCommon::Ui::VuIconValue>(),
            TolvaneCommon::Ui::VuIconValue::ListeningTalkingIdle);
}

TEST(VuLevelStore, OnlyKeyPanelsSignalTheirDeviceObject) {
  EntryFixture f(L"SIP-1");
  ASSERT_FALSE(f.device->isKp4xx);
  AbonentEntry& entry = f.First();
  entry.abonent.audioIoMode = AudioIoMode::MonoIo;
  entry.abonent.audioIoNum = 3;
  QSignalSpy device(f.device->GetObject(f.editor), &DeviceObject::vuTextChanged);
  QSignalSpy abonent(entry.GetObject(f.editor), &AbonentObject::inVuChanged);
  f.Batch(10, f.Both());
  EXPECT_EQ(device.count(), 0);
  EXPECT_EQ(abonent.count(), 1);
}

TEST(VuLevelStore, UnknownDevicesAreHeldButTouchNoEntry) {
  EntryFixture f;
  f.First().abonent.audioIoNum = 3;
  f.Batch(10, One(L"elsewhere", {{-10, -20, 3}}));
  EXPECT_EQ(f.store.GetStoredDeviceCount(), 1u);
  EXPECT_EQ(f.First().abonent.inLevel, -100);
  EXPECT_TRUE(f.sink.abonentChanges.empty());
  EXPECT_TRUE(f.sink.deviceChanges.empty());
}

TEST(VuLevelStore, TheFadeRateMaySetFromAnotherThreadWhileLevelsAreComputed) {
  Fixture f;
  std::thread brain([&f] {
    for (int rate = 1; rate <= 1000; ++rate) f.store.SetSignalLevelFadePerSecond(rate % 50);
    f.store.SetSignalLevelFadePerSecond(40);
  });
  for (int i = 0; i < 200; ++i) f.Batch(1, One(L"D", {{0, 0, 0}}));
  brain.join();
  f.Timer(200);  // 40 dB/s over 200 ms
  ExpectChannels(f.store.GetVuIndicatorsByDeviceId(L"D"), {{-8, -8, 0}}, "after the brain's last rate");
}

}  // namespace
