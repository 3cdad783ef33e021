/*
 * Builds the interface-side view of one device from its REST record: configuration, identity,
 * run-time state and pins. The DeviceConfig constructor fills plain fields first, then its body
 * reads the parts that depend on them: kind-specific data, queue and voice thresholds, codec
 * parameters and finally the uptime text. Device adds identity and version on top of that, while
 * DeviceState and DeviceGPIOInfo are separate records taken from the same REST device. The uptime
 * text is a snapshot, so UpdateDeviceUptime has to be called again for it to advance.
 */
#include "ui/data/UiDeviceRecords.h"

#include <QDateTime>
#include <QTimeZone>

#include "mediatypes/CompressedPcmAudioCodecParameters.h"
#include "mediatypes/OpusAudioCodecParameters.h"
#include "rest/Device.h"
#include "ui/data/CachedText.h"
#include "ui/data/RecordReading.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using detail::Text;
using QtCommon::stdWToQString;
using namespace TolvaneCommon::Ui;

namespace {

// QT_TRANSLATE_NOOP marks the literal for extraction but leaves it untranslated. The text to show
// is asked for through Get() while a duration is being formatted.
const CachedText kDays("DeviceObject", QT_TRANSLATE_NOOP("DeviceObject", "d."));
const CachedText kHours("DeviceObject", QT_TRANSLATE_NOOP("DeviceObject", "h."));
const CachedText kMinutes("DeviceObject", QT_TRANSLATE_NOOP("DeviceObject", "min."));
const CachedText kSeconds("DeviceObject", QT_TRANSLATE_NOOP("DeviceObject", "sec."));

}  // namespace

// Absent fields mostly become false, 0 or empty, but syncEnabled becomes true. An absent resampler
// type is handed to its converter as -1, so the converter's answer for that value decides what is
// stored.
DeviceConfig::DeviceConfig(const RestApi::Device& device)
    : title(Text(device.Title)),
      comment(Text(device.Comment)),
      enabled(device.Enabled.value_or(false)),
      errorMsg(Text(device.ErrorMsg)),
      rtpAudioDataLength(device.RtpAudioDataLength.value_or(0)),
      useOwnRtpQueueParams(device.UseOwnRtpQueueParams.value_or(false)),
      streamingProtocol(device.StreamingProtocol ? StreamingProtocolConv.Forward(*device.StreamingProtocol)
                                                 : StreamingProtocol{}),
      protocolVersion(device.RtpProtocolVersion.value_or(0)),
      audioCodecType(device.RtpAudioCodec ? AudioCodecTypeConv.Forward(*device.RtpAudioCodec) : AudioCodecType{}),
      rtpSyncProtocolVersion(device.RtpSyncProtocolVersion.value_or(0)),
      deviceConnectionTime(device.DeviceConnectionTime.value_or(0)),
      deviceDisconnectTime(device.DeviceDisconnectTime.value_or(0)),
      syncEnabled(device.SyncEnabled.value_or(true)),
      syncPtpEnabled(device.SyncPtpEnabled.value_or(false)),
      syncResamplerType(
          AudioResamplerTypeConv.Forward(device.SyncResamplerType.value_or(static_cast<dsp::AudioResamplerType>(-1)))),
      enableDBLoggingGpio(device.EnableDBLoggingGpio.value_or(false)) {
  // Done in the body because `specific` is declared before kp4xxBoardRevision. In the initialiser
  // list this call would receive the revision before its own initialiser had run.
  specific = ReadDeviceSpecific(device.Type.value_or(Tolvane::Core::DeviceType::None), device.ModelSpecific,
                                kp4xxBoardRevision);
  // Without the block, the queue record keeps its own defaults; with it, a missing field becomes
  // 0. A block holding just RecvDelay 40 therefore gives 40 and a maximum of 0. The voice
  // thresholds below follow the same pattern.
  if (device.RtpQueueParams) {
    rtpQueueParams.RecvDelay = device.RtpQueueParams->RecvDelay.value_or(0);
    rtpQueueParams.RecvDelayMax = device.RtpQueueParams->RecvDelayMax.value_or(0);
  }
  // The stretch buffer type is a field of the device, not of the queue block, so it is applied
  // even when that block is absent.
  if (device.StretchBufferType) rtpQueueParams.StretchBufferParams.Type = *device.StretchBufferType;
  if (device.VoxThresholds) {
    voxThresholds.signalDeactivationCount = device.VoxThresholds->SignalDeactivationCount.value_or(0);
    voxThresholds.signalActivationLevel = device.VoxThresholds->SignalActivationLevel.value_or(0.0f);
    voxThresholds.signalDeactivationLevel = device.VoxThresholds->SignalDeactivationLevel.value_or(0.0f);
  }
  // Both calls use members set in the initialiser list: the codec type here, and the two
  // connection times for the uptime.
  SetRtpAudioCodecParams(audioCodecType, device.RtpAudioCodecParams);
  UpdateDeviceUptime();
}

// The codec and the object's actual class must agree: OPUS with a compressed PCM object fails the
// cast and changes nothing. From the constructor that leaves the variant at monostate; on a reused
// record the earlier codec's parameters stay. The audioCodecType member is not touched.
void DeviceConfig::SetRtpAudioCodecParams(AudioCodecType codec, const CodecParametersOpt& params) {
  if (!params || !*params) return;
  if (codec == AudioCodecType::OPUS) {
    if (const auto* opus = dynamic_cast<const media::OpusAudioCodecParameters*>(params->get()))
      codecParameters = OpusAudioCodecParameters(*opus);
  } else if (codec == AudioCodecType::CompressedPCM) {
    if (const auto* pcm = dynamic_cast<const media::CompressedPcmAudioCodecParameters*>(params->get()))
      codecParameters = CompressedPcmAudioCodecParameters(*pcm);
  }
}

void DeviceConfig::UpdateDeviceUptime() {
  const QDateTime local = QDateTime::currentDateTime();
  // Relabels the local clock reading as UTC instead of converting it. At 15:00 in a UTC+3 zone
  // this yields the milliseconds of 15:00 UTC, not 12:00. The connection times must be counted the
  // same way, or the uptime is off by the zone offset.
  const QDateTime asUtc(local.date(), local.time(), QTimeZone::utc());
  UpdateDeviceUptime(static_cast<std::uint64_t>(asUtc.toMSecsSinceEpoch()));
}

void DeviceConfig::UpdateDeviceUptime(std::uint64_t nowMs) {
  if (deviceConnectionTime == 0) {
    deviceUptime = QStringLiteral("---");
    return;
  }
  std::uint64_t duration = 0;
  // A disconnect later than the connect means a finished session of fixed length: 5000 and 65000
  // give 60000 ms. An earlier disconnect belongs to a previous session, so the time runs to now:
  // connect 5000, disconnect 3000 and now 10000 give 5000 ms. The comparisons also keep the
  // unsigned subtractions from wrapping; a connection time not yet reached leaves 0.
  if (deviceConnectionTime < deviceDisconnectTime) duration = deviceDisconnectTime - deviceConnectionTime;
  else if (deviceConnectionTime < nowMs) duration = nowMs - deviceConnectionTime;
  deviceUptime = DurationText(duration);
}

QString DeviceConfig::DurationText(std::uint64_t milliseconds) {
  if (milliseconds < 1000) return QStringLiteral("0");
  const std::uint64_t seconds = milliseconds / 1000;
  // For 93784000 ms there are 93784 seconds, which split into 1 day, 2 hours, 3 minutes and 4
  // seconds. Days are not wrapped, so long durations simply show a larger day count.
  const std::uint64_t parts[] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
  const CachedText* units[] = {&kDays, &kHours, &kMinutes, &kSeconds};
  QString text;
  // Parts and units are paired by index, so both arrays must keep the same order. Zero parts are
  // skipped, and 3605 seconds gives just hours and seconds. At least one part is non-zero here,
  // because durations under a second returned earlier.
  for (int i = 0; i < 4; ++i)
    if (parts[i] != 0) text += QString::number(parts[i]) + units[i]->Get() + QLatin1Char(' ');
  return text;
}

QString DeviceConfig::ConvertTotalMillisecondsTimeToDateTimeStr(std::uint64_t milliseconds) {
  if (milliseconds == 0) return QStringLiteral("---");
  // Past what a signed count holds the date is meaningless; it is shown as the latest one.
  const qint64 ms =
      milliseconds > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<qint64>(milliseconds);
  // Formatting in UTC leaves the stored clock reading unshifted: 86400000 gives "1970/01/02
  // 00:00:00.000".
  return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss.zzz"));
}

// Written by hand so that deviceUptime can be left out; it moves with the clock and would make two
// readings of an unchanged device differ. A new configuration field must be added here as well.
// Opus parameters compare their remembered server frame size too, so configurations that look
// alike on screen can still be unequal.
bool DeviceConfig::operator==(const DeviceConfig& o) const {
  return title == o.title && comment == o.comment && enabled == o.enabled && errorMsg == o.errorMsg &&
         specific == o.specific && rtpQueueParams == o.rtpQueueParams && rtpAudioDataLength == o.rtpAudioDataLength &&
         voxThresholds == o.voxThresholds && useOwnRtpQueueParams == o.useOwnRtpQueueParams &&
         streamingProtocol == o.streamingProtocol && protocolVersion == o.protocolVersion &&
         audioCodecType == o.audioCodecType && rtpSyncProtocolVersion == o.rtpSyncProtocolVersion &&
         deviceConnectionTime == o.deviceConnectionTime && deviceDisconnectTime == o.deviceDisconnectTime &&
         kp4xxBoardRevision == o.kp4xxBoardRevision && syncEnabled == o.syncEnabled &&
         syncPtpEnabled == o.syncPtpEnabled && syncResamplerType == o.syncResamplerType &&
         codecParameters == o.codecParameters && enableDBLoggingGpio == o.enableDBLoggingGpio;
}

// Id is named through the REST record's DeviceConfig base, and the REST device itself serves as
// the version record. The indicator fields keep their header defaults.
Device::Device(const RestApi::Device& device)
    : DeviceConfig(device),
      deviceId(stdWToQString(device.DeviceConfig::Id)),
      deviceType(DeviceTypeConv.Forward(device.Type.value_or(Tolvane::Core::DeviceType::None))),
      version(device),
      audioIoCount(device.AudioIoCount) {}

bool Device::operator==(const Device& o) const {
  // The cast selects the base comparison; without it this operator would call itself endlessly.
  return static_cast<const DeviceConfig&>(*this) == o && deviceId == o.deviceId && deviceType == o.deviceType &&
         version == o.version && audioIoCount == o.audioIoCount;
}

DeviceState::DeviceState(const RestApi::DeviceState& state)
    : rtpStreamStateClientSide(state.ClientSide ? RtpStreamStateConv.Forward(*state.ClientSide) : RtpStreamState::None),
      rtpStreamStateServerSide(state.ServerSide ? RtpStreamStateConv.Forward(*state.ServerSide)
                                                : RtpStreamState::None) {}

// The cast picks the overload for stream states; passing the device uncast would make this
// constructor delegate to itself. A delegating constructor cannot initialise members, so the rest
// is assigned in the body.
DeviceState::DeviceState(const RestApi::Device& device)
    : DeviceState(static_cast<const RestApi::DeviceState&>(device)) {
  connectionState = DeviceConnectionStateConv.Forward(device.State);
  connectionStateA1 = DeviceConnectionStateConv.Forward(device.ConnectionStateA1);
  connectionStateA2 = DeviceConnectionStateConv.Forward(device.ConnectionStateA2);
  connectionStateB1 = DeviceConnectionStateConv.Forward(device.ConnectionStateB1);
  connectionStateB2 = DeviceConnectionStateConv.Forward(device.ConnectionStateB2);
  ipAddr = stdWToQString(device.IpAddr);
  ipAddr2 = stdWToQString(device.IpAddr2);
  clientRtpAddr = stdWToQString(device.ClientRtpAddr);
  clientRtpAddr2 = stdWToQString(device.ClientRtpAddr2);
  // A port past the signed range is no port.
  serverRtpPort = device.ServerRtpPort > static_cast<std::uint32_t>(INT32_MAX)
                      ? 0
                      : static_cast<std::int32_t>(device.ServerRtpPort);
  macAddr = Text(device.MacAddr);
  macAddr2 = Text(device.MacAddr2);
}

// Null means no list was given and leaves the same result as an empty one. Pins are converted into
// the record's own vectors, so the pointers are not kept.
DeviceGPIOInfo::DeviceGPIOInfo(const Device& device, const std::vector<RestApi::GPOData>* gpos_,
                               const std::vector<RestApi::GPIData>* gpis_)
    : deviceId(device.deviceId), deviceType(device.deviceType), title(device.title) {
  if (gpos_)
    for (const auto& pin : *gpos_) gpos.emplace_back(pin);
  if (gpis_)
    for (const auto& pin : *gpis_) gpis.emplace_back(pin);
}

DeviceGPIOInfo::DeviceGPIOInfo(const RestApi::Device& device)
    : deviceId(stdWToQString(device.DeviceConfig::Id)),
      deviceType(DeviceTypeConv.Forward(device.Type.value_or(Tolvane::Core::DeviceType::None))),
      title(Text(device.Title)) {
  // The input list is optional and has to be tested before iterating; the output list is a plain
  // member and may simply be empty.
  if (device.GPI)
    for (const auto& pin : *device.GPI) gpis.emplace_back(pin);
  for (const auto& pin : device.GPO) gpos.emplace_back(pin);
}

}  // namespace TolVoder::Ui
