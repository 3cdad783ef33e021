// The interface records read from REST records: present fields, absent ones (defaults), texts no
// map knows; comparison on what the server owns only; the derived texts and states.
#include <gtest/gtest.h>

#include "rest/Group.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/UiAbonentRecords.h"
#include "ui/data/UiDeviceRecords.h"
#include "ui/data/UiMatrixRecords.h"

namespace {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;

TEST(DeviceRecords, ReadFromTheDeviceList) {
  const auto devices = test::FixtureDevices();
  const Device device(test::FixtureDevice(devices, L"KP408-7"));
  EXPECT_EQ(device.deviceId, "KP408-7");
  EXPECT_EQ(device.deviceType, U::DeviceType::KP408);
  EXPECT_EQ(device.title, "Studio panel");
  EXPECT_TRUE(device.enabled);
  EXPECT_TRUE(device.enableDBLoggingGpio);
  EXPECT_EQ(device.audioIoCount, 2u);
  EXPECT_EQ(device.deviceConnectionTime, 1710765611000u);
  // Connection details are read into a separate record from the same REST device.
  const DeviceState state(test::FixtureDevice(devices, L"KP408-7"));
  EXPECT_EQ(state.clientRtpAddr, "10.0.1.20:40000");
  EXPECT_EQ(state.connectionStateA1, U::DeviceConnectionState::Connected);
}

TEST(DeviceRecords, AbsentFieldsGiveDefaults) {
  RestApi::Device rest;
  // Type and protocol are present but unknown, while the other fields are missing; neither may
  // throw, and unknown texts fall back like absent ones.
  ASSERT_NO_THROW(
      rest.FromJson(test::Json(LR"({"Id":"X-1","Type":"NoSuchType","StreamingProtocol":"Carrier pigeon"})")));
  Device device;
  ASSERT_NO_THROW(device = Device(rest));
  EXPECT_EQ(device.deviceId, "X-1");
  EXPECT_EQ(device.deviceType, U::DeviceType::None);
  // `QString` compares null and empty as equal, so this accepts either.
  EXPECT_EQ(device.title, QString());
  EXPECT_FALSE(device.enabled);
  EXPECT_TRUE(device.syncEnabled);  // on unless the server says otherwise
  EXPECT_EQ(device.deviceConnectionTime, 0u);
  EXPECT_EQ(device.streamingProtocol, U::StreamingProtocol{});
}

TEST(DeviceRecords, DerivedValuesTakeNoPartInComparison) {
  const auto devices = test::FixtureDevices();
  const Device a(test::FixtureDevice(devices, L"KP408-7"));
  // The copy changes five values worked out on this side and must still equal the original;
  // otherwise each uptime tick would look like a change from the server.
  Device b = a;
  b.deviceUptime = "1d. ";
  b.hasErrors = true;
  b.errorsText = "broken";
  b.vuIndicatorState = 3;
  b.anyAbonentControlled = true;
  EXPECT_TRUE(a == b);
  b.title = "Other";
  EXPECT_FALSE(a == b);
  // A fresh copy, since `b` already differs by its title. The fixture's count is 2, so 7 is a real
  // difference.
  Device c = a;
  c.audioIoCount = 7;
  EXPECT_FALSE(a == c);
}

TEST(DeviceRecords, DurationAndDateTexts) {
  struct Case {
    std::uint64_t ms;
    const char* duration;
  };
  // Whole seconds only, so 999 ms gives "0". Parts that are zero are left out: 3600000 ms is just
  // "1h. ", and 61000 ms is one minute and one second. Each part keeps its trailing space.
  const Case cases[] = {
      {0, "0"},          {999, "0"},
      {1000, "1sec. "},  {61000, "1min. 1sec. "},
      {3600000, "1h. "}, {(86400ull + 7200 + 180 + 4) * 1000, "1d. 2h. 3min. 4sec. "},
  };
  for (const auto& c : cases) EXPECT_EQ(DeviceConfig::DurationText(c.ms), c.duration) << c.ms;

  EXPECT_EQ(DeviceConfig::ConvertTotalMillisecondsTimeToDateTimeStr(0), "---");
  // The expected text is in UTC, so the result must not depend on the time zone of the machine.
  // Zero means no time and gives dashes.
  EXPECT_EQ(DeviceConfig::ConvertTotalMillisecondsTimeToDateTimeStr(1710765611042), "2024/03/18 12:40:11.042");
  // This value does not fit a signed 64-bit count of milliseconds; the test asks only for some
  // text, not a particular one.
  EXPECT_FALSE(DeviceConfig::ConvertTotalMillisecondsTimeToDateTimeStr(UINT64_MAX).isEmpty());

  DeviceConfig config;
  config.deviceConnectionTime = 1000;
  // The argument is the current time: 62000 - 1000 leaves 61000 ms, the same duration as in the
  // table above.
  config.UpdateDeviceUptime(62000);
  EXPECT_EQ(config.deviceUptime, "1min. 1sec. ");
}

TEST(AbonentRecords, ReadFromTheDeviceList) {
  const auto devices = test::FixtureDevices();
  const RestApi::Device& rest = test::FixtureDevice(devices, L"KP408-7");
  // Stops the test here if the fixture changes, because both elements are indexed below.
  ASSERT_EQ(rest.Abonents.size(), 2u);
  const Abonent first(rest.Abonents[0], U::DeviceType::KP408);
  EXPECT_EQ(first.id, "KP408-7.01");
  EXPECT_EQ(first.deviceId, "KP408-7");
  EXPECT_EQ(first.config.title, "Director");
  EXPECT_EQ(first.config.alias, "DIR");
  EXPECT_EQ(first.config.groupId, "g-red");
  EXPECT_FLOAT_EQ(first.config.outGain, -3.5f);
  EXPECT_TRUE(first.config.enableEchoCanceller);
  // Source and destination are separate flags of one "IFB" entry; this abonent has only the first.
  EXPECT_TRUE(first.config.IsIfbSource());
  EXPECT_FALSE(first.config.IsIfbDestination());
  EXPECT_EQ(first.config.dynamicPartners.size(), 2);

  const Abonent second(rest.Abonents[1], U::DeviceType::KP408);
  EXPECT_TRUE(second.config.noiseGate.Enabled);
  EXPECT_FLOAT_EQ(second.config.noiseGate.ThresholdDb, -50.0f);
  EXPECT_TRUE(second.config.useOwnVoxThresholds);
  EXPECT_FLOAT_EQ(second.config.globalAutoMuteLevelDb, -30.0f);
  EXPECT_FALSE(second.config.IsIfbSource());  // no "IFB" entry
}

TEST(AbonentRecords, ComparisonAndIfbFlags) {
  const auto devices = test::FixtureDevices();
  const Abonent a(test::FixtureDevice(devices, L"KP408-7").Abonents[0], U::DeviceType::KP408);
  Abonent b = a;
  b.inLevel = -3.0f;
  b.hasErrors = true;
  b.controlled = true;
  // Ignored by the comparison even though it sits inside `config`, like the level, error and
  // control values above.
  b.config.pflType = U::PflType{1};
  EXPECT_TRUE(a == b);

  // The setters return whether anything changed, not whether the flag is now on.
  EXPECT_FALSE(b.config.SetIsIfbSource(true));  // already set
  EXPECT_TRUE(b.config.SetIsIfbDestination(true));
  // The bound matrices do take part in the comparison, so one changed flag is enough.
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(b.config.SetIsIfbSource(false));
  EXPECT_TRUE(b.config.SetIsIfbDestination(false));
  EXPECT_TRUE(b.config.matrices.IsEmpty());  // an entry with neither flag goes
}

// Input mute maps to the microphone and output mute to the speaker; the four rows cover each
// combination.
TEST(AbonentRecords, VolumeOffStateFromTheMuteFlags) {
  struct Case {
    bool muteIn, muteOut;
    U::Kp4xxVolumeOffState state;
  };
  const Case cases[] = {
      {false, false, U::Kp4xxVolumeOffState::None},
      {false, true, U::Kp4xxVolumeOffState::Speaker},
      {true, false, U::Kp4xxVolumeOffState::Mic},
      {true, true, U::Kp4xxVolumeOffState::SpeakerMic},
  };
  for (const auto& c : cases) {
    AbonentConfig config;
    config.muteIn = c.muteIn;
    config.muteOut = c.muteOut;
    EXPECT_EQ(config.GetVolumeOffState(), c.state) << c.muteIn << c.muteOut;
  }
}

TEST(MatrixRecords, ColoursKeepTheirStoredReading) {
  struct Case {
    const char* text;
    int value;
  };
  // After "#" the digits are hexadecimal. Otherwise the prefix picks the base, so "010" is octal 8
  // while "42" is decimal. Text that cannot be read gives 0, the same as black.
  const Case fromHex[] = {
      {"#ff0000", 0xff0000}, {"0x10", 16}, {"010", 8}, {"42", 42}, {"", 0}, {"red", 0}, {"#", 0},
  };
  for (const auto& c : fromHex) EXPECT_EQ(MatrixGroup::ColorFromHex(c.text), c.value) << c.text;
  EXPECT_EQ(MatrixGroup::ColorToHex(0xff0000), "#ff0000");
  // Padded to six digits, so small values keep the "#rrggbb" shape.
  EXPECT_EQ(MatrixGroup::ColorToHex(0x12), "#000012");
  EXPECT_EQ(MatrixGroup::ColorFromHex(MatrixGroup::ColorToHex(0x00abcdef)), 0x00abcdef);

  RestApi::Group group;
  group.SetFromJson(test::Json(LR"({"Id":"g-red","Name":"Red","Color":16711680})"));
  const MatrixGroup record(group);
  EXPECT_EQ(record.id, "g-red");
  EXPECT_EQ(record.name, "Red");
  // The server's decimal 16711680 is 0xff0000, kept in the record as text.
  EXPECT_EQ(record.color, "#ff0000");
}

TEST(MatrixRecords, MatrixFlags) {
  TolvaneCommon::BoundMatrices matrices;
  EXPECT_FALSE(GetMatrixFlag(matrices, L"IFB", true));
  // The third argument picks one of the entry's two flags, the last is the new value. The first
  // call creates the entry; repeating it changes nothing and returns false.
  EXPECT_TRUE(SetMatrixFlag(matrices, L"IFB", true, true));
  EXPECT_FALSE(SetMatrixFlag(matrices, L"IFB", true, true));
  EXPECT_TRUE(GetMatrixFlag(matrices, L"IFB", true));
  EXPECT_FALSE(GetMatrixFlag(matrices, L"IFB", false));
  // Clearing the only flag set removes the entry too, so no empty "IFB" entry is left to make two
  // records differ.
  EXPECT_TRUE(SetMatrixFlag(matrices, L"IFB", true, false));
  EXPECT_TRUE(matrices.IsEmpty());
}

}  // namespace
