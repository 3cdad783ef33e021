/*
 * Supplies the screens with defaults, corrected values, selection lists and yes-or-no answers that
 * mostly depend on the device type. The receive delays are decided here from constants, with
 * SipProxy as the one exception. Codecs, slots, screens and channel counts come from native rules:
 * the arguments are converted to native enumerations, the rule is asked, and codecs are converted
 * back before EnumConvert turns them into list entries.
 */
#include "uicommon/UiValidator.h"

#include <QCoreApplication>

#include "intercom/DeviceTypeRules.h"
#include "rtp/RtpParamsRules.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"

namespace TolvaneCommon::Ui {

namespace {

constexpr std::uint32_t kSipDelay = 60;
constexpr std::uint32_t kSipDelayMax = 120;
constexpr std::uint32_t kDelay = 5;
constexpr std::uint32_t kDelayMax = 9;
// Works only while the PCM codecs hold the lowest numbers of AudioCodecType, up to 15.
constexpr unsigned kLastPcmCodec = static_cast<unsigned>(AudioCodecType::PCM32Float);

Tolvane::Core::DeviceType Native(DeviceType type) { return DeviceTypeConv.Backward(type); }

std::vector<AudioCodecType> Codecs(DeviceType type, RtpPayloadProtocolVersion version, Kp4xxDeviceClass device_class) {
  std::vector<AudioCodecType> codecs;
  // Keeps the order in which the native rule lists the codecs; an empty native list gives an empty
  // result.
  for (const media::AudioCodecType codec : TolvaneCommon::GetAvailableRtpCodecs(
           Native(type), RtpPayloadProtocolVersionConv.Backward(version), Kp4xxDeviceClassConv.Backward(device_class)))
    codecs.push_back(AudioCodecTypeConv.Forward(codec));
  return codecs;
}

QVariantList Entries(const std::vector<AudioCodecType>& codecs) { return EnumConvert::getEnumStrings(codecs); }

}  // namespace

Validator::Validator(QObject* parent) : QObject(parent) { FollowLanguage(this); }

// Undoes the constructor's FollowLanguage with the same pointer, so the two calls must stay
// paired.
Validator::~Validator() { UnfollowLanguage(this); }

std::uint32_t Validator::getDefRtpRecvDelayMax(DeviceType type) {
  return type == DeviceType::SipProxy ? kSipDelayMax : kDelayMax;
}

std::uint32_t Validator::getDefRtpRecvDelay(DeviceType type) {
  return type == DeviceType::SipProxy ? kSipDelay : kDelay;
}

std::uint32_t Validator::getValidRtpRecvDelayMax(DeviceType type, std::uint32_t delay) {
  // Raises a value that is too low, never lowers one: for SipProxy 100 becomes 120 and 150 stays.
  // Other types get their value back unchanged, even 0.
  return type == DeviceType::SipProxy && delay < kSipDelayMax ? kSipDelayMax : delay;
}

std::uint32_t Validator::getValidRtpRecvDelay(DeviceType type, std::uint32_t delay) {
  // The same rule with the lower limit of 60: for SipProxy 59 becomes 60.
  return type == DeviceType::SipProxy && delay < kSipDelay ? kSipDelay : delay;
}

// This and the next three members forward to the functions above, so callers of either form get
// the same numbers.
quint32 Validator::getRtpRecvDelayMax(DeviceType type) const { return getDefRtpRecvDelayMax(type); }
quint32 Validator::getRtpRecvDelay(DeviceType type) const { return getDefRtpRecvDelay(type); }
quint32 Validator::getValidRecvDelayMax(DeviceType type, quint32 delay) const {
  return getValidRtpRecvDelayMax(type, delay);
}
quint32 Validator::getValidRecvDelay(DeviceType type, quint32 delay) const { return getValidRtpRecvDelay(type, delay); }

QVariantList Validator::getAllComplexities() const {
  QVariantList list;
  // Both ends are included, so the list runs from 1 to 10 and does not offer 0. Each number is its
  // own text.
  for (int n = 1; n <= 10; ++n) list.append(EnumConvert::Entry(n, QString::number(n)));
  return list;
}

QVariantList Validator::getAllAudioCodecPresets() const {
  // The texts are translated at the moment of the call, so a list fetched earlier keeps its old
  // language.
  return {EnumConvert::Entry(0, tr("Default")), EnumConvert::Entry(1, tr("Custom"))};
}

QVariantList Validator::getAvailableRtpCodecs(DeviceType type, RtpPayloadProtocolVersion version,
                                              Kp4xxDeviceClass device_class) const {
  return Entries(Codecs(type, version, device_class));
}

QVariantList Validator::getAvailablePcmRtpCodecs(DeviceType type, RtpPayloadProtocolVersion version,
                                                 Kp4xxDeviceClass device_class) const {
  std::vector<AudioCodecType> codecs = Codecs(type, version, device_class);
  // Drops every codec numbered above 15, which means OPUS (27) and CompressedPCM (28). The order
  // of the rest is unchanged.
  std::erase_if(codecs, [](AudioCodecType codec) { return static_cast<unsigned>(codec) > kLastPcmCodec; });
  return Entries(codecs);
}

bool Validator::isRtpCodecEnabled(DeviceType type, RtpPayloadProtocolVersion version,
                                  Kp4xxDeviceClass device_class) const {
  // Needs only to know whether any codec exists, so the native list is tested without converting
  // it.
  return !TolvaneCommon::GetAvailableRtpCodecs(Native(type), RtpPayloadProtocolVersionConv.Backward(version),
                                               Kp4xxDeviceClassConv.Backward(device_class))
              .empty();
}

bool Validator::isDeviceTypeKp4xx(DeviceType type) const { return Tolvane::Core::IsDeviceTypeKp4xx(Native(type)); }
bool Validator::isDeviceTypeKp412Like(DeviceType type) const {
  return TolvaneCommon::IsDeviceTypeKp412Like(Native(type));
}
bool Validator::isGatewayDevice(DeviceType type) const { return Tolvane::Core::IsGatewayDevice(Native(type)); }
bool Validator::canSetChannelsCount(DeviceType type) const { return TolvaneCommon::CanSetChannelsCount(Native(type)); }

qint32 Validator::getServiceChannelSlot(DeviceType type, int screen_id) const {
  // A negative screen is no screen of any panel.
  if (screen_id < 0) return TolvaneCommon::GetServiceChannelSlot(Tolvane::Core::DeviceType::None, 0);
  // The cast relies on the check above: -1 would otherwise arrive as 4294967295.
  return TolvaneCommon::GetServiceChannelSlot(Native(type), static_cast<std::uint32_t>(screen_id));
}

quint32 Validator::getControlScreenIndexByType(DeviceType type) const {
  return TolvaneCommon::GetControlScreenIndexByType(Native(type));
}

QStringList Validator::getAvailableIoCount(DeviceType type) const {
  QStringList counts;
  // The counts become texts in the native order, ready for a list of strings; a caller that needs
  // the number has to convert it back.
  for (const std::int32_t count : TolvaneCommon::AvailableIoCount(Native(type))) counts.append(QString::number(count));
  return counts;
}

bool Validator::isServiceDevice(DeviceType type) const {
  return Tolvane::Core::IsServiceDevice(Native(type), Tolvane::Core::ServiceType::Undefined);
}

}  // namespace TolvaneCommon::Ui
