// The device-rule validator: its own receive-delay rules, and the native per-type rules it asks,
// checked for every interface device type, protocol version and panel class.
#include <QMetaEnum>

#include <gtest/gtest.h>

#include "UiCommonTestSupport.h"
#include "intercom/DeviceTypeRules.h"
#include "rtp/RtpParamsRules.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiValidator.h"

namespace Ui = TolvaneCommon::Ui;
using Ui::DeviceType;

namespace {

// Collects the types through Qt's enum reflection, so a newly added type enters the loops below by
// itself.
std::vector<DeviceType> AllTypes() {
  std::vector<DeviceType> all;
  const QMetaEnum meta = QMetaEnum::fromType<DeviceType>();
  for (int i = 0; i < meta.keyCount(); ++i) all.push_back(static_cast<DeviceType>(meta.value(i)));
  all.push_back(static_cast<DeviceType>(99));  // outside: answers as None
  return all;
}

// Reduces the list of maps handed to the interface to its "number" values, keeping their order. An
// entry without that key would show up as 0, not be skipped.
QList<int> Numbers(const QVariantList& list) {
  QList<int> out;
  for (const QVariant& entry : list) out.append(entry.toMap().value("number").toInt());
  return out;
}

}  // namespace

// The first four checks read a type's own delay and maximum, the table then checks how a requested
// value is corrected. For SipProxy the request is raised to at least 60, and the maximum to at
// least 120.
TEST(DeviceRules, ReceiveDelays) {
  const Ui::Validator v;
  EXPECT_EQ(v.getRtpRecvDelay(DeviceType::SipProxy), 60u);
  EXPECT_EQ(v.getRtpRecvDelay(DeviceType::KP412), 5u);
  EXPECT_EQ(v.getRtpRecvDelayMax(DeviceType::SipProxy), 120u);
  EXPECT_EQ(v.getRtpRecvDelayMax(DeviceType::KP412), 9u);
  struct Row {
    DeviceType type;
    // One input feeds both corrections, which work independently: SipProxy with 61 keeps 61 as its
    // delay but gets 120 as its maximum, and 500 exceeds both floors and passes unchanged.
    quint32 in, delay, max;
  };
  // Trunk has no floor, so 0 stays 0. The value 4000000000 does not fit a signed 32-bit integer
  // and would be damaged if the calculation left unsigned arithmetic.
  const Row rows[] = {{DeviceType::SipProxy, 0, 60, 120},
                      {DeviceType::SipProxy, 59, 60, 120},
                      {DeviceType::SipProxy, 61, 61, 120},
                      {DeviceType::SipProxy, 119, 119, 120},
                      {DeviceType::SipProxy, 500, 500, 500},
                      {DeviceType::Trunk, 0, 0, 0},
                      {DeviceType::KP404, 4000000000u, 4000000000u, 4000000000u}};
  for (const Row& row : rows) {
    EXPECT_EQ(v.getValidRecvDelay(row.type, row.in), row.delay) << row.in;
    EXPECT_EQ(v.getValidRecvDelayMax(row.type, row.in), row.max) << row.in;
    EXPECT_EQ(Ui::Validator::getValidRtpRecvDelay(row.type, row.in), row.delay);
  }
}

// Each answer is compared with the native rule for the converted type, so the validator may not
// add exceptions of its own. The out-of-range type goes through the same conversion on both sides.
TEST(DeviceRules, KindQuestionsAreTheNativeRulesOfTheMappedType) {
  const Ui::Validator v;
  for (const DeviceType type : AllTypes()) {
    const Tolvane::Core::DeviceType native = Ui::DeviceTypeConv.Backward(type);
    const int n = static_cast<int>(type);
    EXPECT_EQ(v.isDeviceTypeKp4xx(type), Tolvane::Core::IsDeviceTypeKp4xx(native)) << n;
    EXPECT_EQ(v.isDeviceTypeKp412Like(type), TolvaneCommon::IsDeviceTypeKp412Like(native)) << n;
    EXPECT_EQ(v.isGatewayDevice(type), Tolvane::Core::IsGatewayDevice(native)) << n;
    EXPECT_EQ(v.canSetChannelsCount(type), TolvaneCommon::CanSetChannelsCount(native)) << n;
    // The validator's question takes just a device type, so the native rule is asked with an
    // undefined service type.
    EXPECT_EQ(v.isServiceDevice(type), Tolvane::Core::IsServiceDevice(native, Tolvane::Core::ServiceType::Undefined))
        << n;
    EXPECT_EQ(v.getControlScreenIndexByType(type), TolvaneCommon::GetControlScreenIndexByType(native)) << n;
    for (const int screen : {0, 4, 5, 9})
      EXPECT_EQ(v.getServiceChannelSlot(type, screen),
                TolvaneCommon::GetServiceChannelSlot(native, static_cast<std::uint32_t>(screen)))
          << n;
    // The interface receives the counts as text, so the native numbers are converted before
    // comparing. Their order matters as well.
    QStringList counts;
    for (const auto c : TolvaneCommon::AvailableIoCount(native)) counts.append(QString::number(c));
    EXPECT_EQ(v.getAvailableIoCount(type), counts) << n;
  }
  // A few rows as the device screens rely on them.
  EXPECT_EQ(v.getServiceChannelSlot(DeviceType::KP432, 4), 12);
  // Literal answers are needed beside the loop, which would still pass if the native rule itself
  // changed. For KP432, screens 4 and 9 share slot 12 while screen 5 gives -2.
  EXPECT_EQ(v.getServiceChannelSlot(DeviceType::KP432, 9), 12);
  EXPECT_EQ(v.getServiceChannelSlot(DeviceType::KP432, 5), -2);
  // The loop casts its screens to unsigned and holds no negative one, so -1 is checked separately
  // and must give -2.
  EXPECT_EQ(v.getServiceChannelSlot(DeviceType::KP412, -1), -2);
  EXPECT_EQ(v.getAvailableIoCount(DeviceType::SipProxy), QStringList{"16"});
  EXPECT_TRUE(v.getAvailableIoCount(DeviceType::KP412).isEmpty());
  EXPECT_TRUE(v.isServiceDevice(DeviceType::Pandor));
  EXPECT_TRUE(v.isGatewayDevice(DeviceType::KP407));
  EXPECT_FALSE(v.isDeviceTypeKp4xx(static_cast<DeviceType>(99)));
}

// Runs through each combination of type, version 0 to 5 and panel class. The version and class are
// cast straight to the native enumerations, so the numeric values on both sides must stay equal.
TEST(DeviceRules, CodecsAreTheNativeListOfTheMappedArguments) {
  test::App();
  const Ui::Validator v;
  using V = Ui::RtpPayloadProtocolVersion;
  using K = Ui::Kp4xxDeviceClass;
  for (const DeviceType type : AllTypes())
    for (int version = 0; version <= 5; ++version)
      for (const K kind : {K::Hardware, K::Emulator}) {
        QList<int> native;
        // The PCM list is the same native list cut down to codec numbers up to 15, in unchanged
        // order: 3, 7, 11, 15, 27, 28 becomes 3, 7, 11, 15.
        QList<int> pcm;
        for (const media::AudioCodecType c : TolvaneCommon::GetAvailableRtpCodecs(
                 Ui::DeviceTypeConv.Backward(type), static_cast<Network::RtpPayloadProtocolVersion>(version),
                 static_cast<TolvaneCommon::Kp4xxDeviceClass>(kind))) {
          native.append(static_cast<int>(c));  // the interface codec numbers are the native ones
          if (static_cast<int>(c) <= 15) pcm.append(static_cast<int>(c));
        }
        const auto ver = static_cast<V>(version);
        EXPECT_EQ(Numbers(v.getAvailableRtpCodecs(type, ver, kind)), native)
            << static_cast<int>(type) << " " << version;
        EXPECT_EQ(Numbers(v.getAvailablePcmRtpCodecs(type, ver, kind)), pcm);
        // The answer must be true for each combination, including the type outside the
        // enumeration.
        EXPECT_TRUE(v.isRtpCodecEnabled(type, ver, kind));
      }
  // With the class left out, this device gets codec 3 alone. Naming the emulator in the next check
  // widens the list to six, so the default argument must not act as Emulator.
  EXPECT_EQ(Numbers(v.getAvailableRtpCodecs(DeviceType::KP412, V::CompressedLavx)), QList<int>{3});
  EXPECT_EQ(Numbers(v.getAvailableRtpCodecs(DeviceType::KP412, V::CompressedLavx, K::Emulator)),
            (QList<int>{3, 7, 11, 15, 27, 28}));
  EXPECT_EQ(Numbers(v.getAvailableRtpCodecs(DeviceType::SipProxy, V::Compressed)), (QList<int>{3, 27}));
  EXPECT_EQ(Numbers(v.getAvailableRtpCodecs(DeviceType::KP404, V::CompressedPcm)), (QList<int>{3, 7, 11, 15, 28}));
  // No catalogue is installed here, so the label is the source text. Reading front() relies on
  // this list not being empty.
  EXPECT_EQ(v.getAvailableRtpCodecs(DeviceType::Desktop, V::Legacy).front().toMap().value("string"),
            QStringLiteral("PCM Fixed 16-bit"));
}

TEST(DeviceRules, ComplexitiesAndPresets) {
  test::App();
  const Ui::Validator v;
  const QVariantList complexities = v.getAllComplexities();
  // ASSERT ends the test on a wrong size, so front() and back() below are not called on an empty
  // list.
  ASSERT_EQ(complexities.size(), 10);
  // Comparing whole maps also proves that an entry holds these two keys and nothing else.
  EXPECT_EQ(complexities.front().toMap(), (QVariantMap{{"number", 1}, {"string", QStringLiteral("1")}}));
  EXPECT_EQ(complexities.back().toMap().value("string"), QStringLiteral("10"));
  EXPECT_EQ(Numbers(v.getAllAudioCodecPresets()), (QList<int>{0, 1}));
  // The presets are requested again after the catalogue is installed, because labels are
  // translated when the list is built. The same validator object must then give the Russian text.
  test::CommonCatalogue russian;
  EXPECT_EQ(v.getAllAudioCodecPresets()[1].toMap().value("string"), QString::fromUtf8("Пользовательские"));
}
