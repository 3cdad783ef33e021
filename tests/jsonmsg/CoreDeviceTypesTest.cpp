/*
 * Pins down the lookup functions for device types, service types, test modes, system names and
 * connection states. A table walks the device numbers and checks each one's text and yes/no traits
 * together. The text cases contrast two families of parsers: the plain ones return a fallback for
 * unknown text, and the optional ones return no value. The remaining cases cover rules that join a
 * device type with a service type, and audio directions per service.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "jsonmsg/CoreDeviceTypes.h"

namespace {

using namespace Tolvane::Core;

// Lets the table use plain numbers, including 28 and -1, which lie outside the named range 0 to
// 27.
DeviceType Dev(int n) { return static_cast<DeviceType>(n); }

TEST(CoreDeviceTypes, EveryDeviceTypeAnswersThePredicatesOfItsRow) {
  struct Row {
    int value;
    const wchar_t* text;
    bool kp4xx, gateway, isVirtual, intercom, pageNames;
  };
  // Traits do not follow from the names. KP406 and its variants are not in the kp4xx group, KP432
  // is in it but is no intercom, and KP416S is an intercom that cannot set page names. The last
  // two rows show that unknown numbers read as "None" and have no trait. A new device type needs
  // its own row here.
  const Row rows[] = {
      {0, L"None", false, false, false, false, false},       {1, L"KP404", false, true, false, false, false},
      {2, L"KP407", false, true, false, false, false},       {3, L"Desktop", false, false, false, true, false},
      {4, L"KP401", true, false, false, true, false},        {5, L"KP402", true, false, false, true, false},
      {6, L"KP403", true, false, false, true, false},        {7, L"KP403BP", true, false, false, true, false},
      {8, L"KP405", true, false, false, true, false},        {9, L"KP406", false, false, false, false, false},
      {10, L"KP406M", false, false, false, false, false},    {11, L"KP406M2", false, false, false, false, false},
      {12, L"KP408", true, false, false, true, true},        {13, L"KP410", true, false, false, true, false},
      {14, L"KP412", true, false, false, true, true},        {15, L"KP416", true, false, false, true, true},
      {16, L"KP416S", true, false, false, true, false},      {17, L"KP420", true, false, false, true, true},
      {18, L"KP424", true, false, false, true, true},        {19, L"KP440", true, false, false, true, true},
      {20, L"KP440T", true, false, false, true, true},       {21, L"KP432", true, false, false, false, false},
      {22, L"SipProxy", false, false, false, true, false},   {23, L"Trunk", false, false, false, true, false},
      {24, L"Ingest", false, false, false, false, false},    {25, L"Virtual", false, false, true, false, false},
      {26, L"DECT", false, false, true, false, false},       {27, L"PANDOR", false, false, false, false, false},
      {28, L"None", false, false, false, false, false},      {-1, L"None", false, false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value);
    const DeviceType t = Dev(r.value);
    EXPECT_EQ(DeviceTypeToStr(t), r.text);
    // Numbers outside the range also print "None", which parses back to 0, so the reverse check
    // would fail for them.
    if (r.value >= 0 && r.value <= 27) {
      EXPECT_EQ(StrToDeviceType(r.text), t);
    }
    EXPECT_EQ(IsDeviceTypeKp4xx(t), r.kp4xx);
    EXPECT_EQ(IsGatewayDevice(t), r.gateway);
    EXPECT_EQ(IsVirtualDevice(t), r.isVirtual);
    EXPECT_EQ(IsIntercomDevice(t), r.intercom);
    EXPECT_EQ(CanSetPageNames(t), r.pageNames);
  }
}

TEST(CoreDeviceTypes, TextsCompareExactlyWithTheirFallbacks) {
  EXPECT_EQ(StrToDeviceType(L"kp401"), DeviceType::None);
  // The optional parser keeps "None" apart from unknown text: the first is a real value, the
  // second gives no value.
  EXPECT_EQ(StrToDeviceTypeOpt(L"None"), DeviceType::None);
  EXPECT_EQ(StrToDeviceTypeOpt(L""), std::nullopt);
  EXPECT_EQ(StrOptToDeviceTypeOpt(std::nullopt), std::nullopt);
  EXPECT_EQ(StrOptToDeviceTypeOpt(L"KP432"), DeviceType::KP432);
  EXPECT_EQ(StrOptToDeviceType(std::nullopt), DeviceType::None);
  EXPECT_EQ(StrOptToDeviceType(L"Trunk"), DeviceType::Trunk);

  EXPECT_EQ(ServiceTypeToStr(ServiceType::Meter), L"Meter");
  // A number without a text gives an empty string here, unlike device types, which fall back to
  // "None".
  EXPECT_EQ(ServiceTypeToStr(static_cast<ServiceType>(11)), L"");
  EXPECT_EQ(StrToServiceType(L"AES67"), ServiceType::Undefined);
  EXPECT_EQ(StrToServiceType(L"Aes67"), ServiceType::Aes67);
  EXPECT_EQ(StrOptToServiceTypeOpt(L"VoiceRecognition"), ServiceType::VoiceRecognition);
  EXPECT_EQ(StrOptToServiceTypeOpt(L"Voice"), std::nullopt);

  EXPECT_EQ(TestModeToStr(static_cast<ETestMode>(11)), L"");
  EXPECT_EQ(TestModeToStr(ETestMode::PlayAudioFile), L"PlayAudioFile");
  EXPECT_EQ(StrToTestMode(L"NotSet"), ETestMode::NotSet);
  // The numeric value matters because the setup message carries test modes as numbers, so NotSet
  // travels as 255.
  EXPECT_EQ(static_cast<int>(StrToTestMode(L"NotSet")), 255);
  // The same unknown text gives Off from the plain parser and no value from the optional one, so
  // callers that must notice bad input need the latter.
  EXPECT_EQ(StrToTestMode(L"tone"), ETestMode::Off);
  EXPECT_EQ(StrToTestModeOpt(L"tone"), std::nullopt);
  EXPECT_EQ(StrOptToTestModeOpt(L"Tone2All"), ETestMode::Tone2All);

  EXPECT_EQ(SystemNameToStr(SystemName::macOS), L"macOS");
  EXPECT_EQ(StrToSystemName(L"MacOS"), SystemName::Undefined);
  EXPECT_EQ(StrToSystemName(L"Android"), SystemName::Android);
  // Reflects the platform of the build, so this expectation holds for Linux builds.
  EXPECT_EQ(GetSystemName(), SystemName::Linux);
  EXPECT_FALSE(IsQuarvelDefined());
}

TEST(CoreDeviceTypes, ConnectionPathStateKnowsOnlyTwoLiveTexts) {
  EXPECT_EQ(StrToClientConnectionState(L"NotConfigured"), ClientConnectionState::NotConfigured);
  EXPECT_EQ(StrToClientConnectionState(L""), ClientConnectionState::NotConfigured);
  EXPECT_EQ(StrToClientConnectionState(L"Connected"), ClientConnectionState::Connected);
  // The optional parser accepts the two live states; even the exact text "NotConfigured" gives no
  // value, although the plain parser returns that state for it.
  EXPECT_EQ(StrOptToClientConnectionStateOpt(L"NotConfigured"), std::nullopt);
  EXPECT_EQ(StrOptToClientConnectionStateOpt(L""), std::nullopt);
  EXPECT_EQ(StrOptToClientConnectionStateOpt(std::nullopt), std::nullopt);
  EXPECT_EQ(StrOptToClientConnectionStateOpt(L"Disconnected"), ClientConnectionState::Disconnected);
  EXPECT_EQ(ClientConnectionStateToStr(static_cast<ClientConnectionState>(7)), L"NotConfigured");
  EXPECT_EQ(ClientConnectionStateToStr(ClientConnectionState::Connected), L"Connected");
  // The default differs from the parser's fallback. That is how ConnectionState can read a missing
  // key as Disconnected and an unknown text as NotConfigured.
  EXPECT_EQ(ClientConnectionStateString::Default, ClientConnectionState::Disconnected);
}

TEST(CoreDeviceTypes, ServiceDevicesAndTheirAudioDirections) {
  // Both parts count: a PANDOR running RtpProxy is not a service device, and a KP401 is not one
  // even with a Logging service.
  EXPECT_TRUE(IsServiceDevice(DeviceType::PANDOR, ServiceType::Generator));
  EXPECT_TRUE(IsServiceDevice(DeviceType::PANDOR, ServiceType::Undefined));
  EXPECT_FALSE(IsServiceDevice(DeviceType::PANDOR, ServiceType::RtpProxy));
  EXPECT_FALSE(IsServiceDevice(DeviceType::KP401, ServiceType::Logging));

  // The flag switches the point of view. For Logging, true means output without input, and false
  // brings the input back. Generator with true is the mirror image, while RtpProxy has both
  // directions whatever the flag.
  EXPECT_FALSE(IsAudioInputPresent(ServiceType::Logging, true));
  EXPECT_TRUE(IsAudioOutputPresent(ServiceType::Logging, true));
  EXPECT_TRUE(IsAudioInputPresent(ServiceType::Logging, false));
  EXPECT_TRUE(IsAudioInputPresent(ServiceType::Generator, true));
  EXPECT_FALSE(IsAudioOutputPresent(ServiceType::Generator, true));
  for (bool flag : {false, true}) {
    EXPECT_TRUE(IsAudioInputPresent(ServiceType::RtpProxy, flag));
    EXPECT_TRUE(IsAudioOutputPresent(ServiceType::RtpProxy, flag));
  }

  EXPECT_TRUE(IsTestModeLoop(ETestMode::LoopAndTone2));
  // LoopBack is not a loop mode for this predicate, whatever its name suggests.
  EXPECT_FALSE(IsTestModeLoop(ETestMode::LoopBack));
  EXPECT_FALSE(IsTestModeLoop(ETestMode::Tone));
}

}  // namespace
