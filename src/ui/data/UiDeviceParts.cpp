/*
 * Translates small device records between the REST or shared intercom form and the form the
 * screens edit. Constructors and assignment operators read a record in; the CopyTo methods, where
 * a type has one, write it back. Enumerations go through converter tables, Forward on reading and
 * Backward on writing, and text changes between wide strings and QString. Optional REST fields
 * become plain defaults on reading and are written back as present, so a round trip does not
 * preserve absence. Codec parameters take an extra step: EmplaceCopyTo first finds or creates a
 * media object of the right class, then lets CopyTo fill it.
 */
#include "ui/data/UiDeviceParts.h"

#include "mediatypes/CompressedPcmAudioCodecParameters.h"
#include "mediatypes/OpusAudioCodecParameters.h"
#include "rest/Device.h"
#include "rest/EventLogRecords.h"
#include "rest/GPIO.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using QtCommon::qToStdWString;
using QtCommon::stdWToQString;
using namespace TolvaneCommon::Ui;

DeviceVersion::DeviceVersion(const RestApi::DeviceVersion& version)
    : buildVersion(stdWToQString(version.BuildVersion)),
      buildDate(stdWToQString(version.BuildDate)),
      hardwareFirmware(stdWToQString(version.HardwareFirmware)),
      frontPanelFirmware(stdWToQString(version.FrontPanelFirmware)) {}

// Assigns all six fields, so a reused record keeps nothing of the board it described before. The
// converting constructor in the header is built on this operator, so a new field has to be added
// here and in CopyTo.
DeviceBoardInfo& DeviceBoardInfo::operator=(const TolvaneCommon::DeviceBoardInfo& board) {
  serial = stdWToQString(board.Serial);
  type = Kp404BoardTypeConv.Forward(board.Type);
  presence = board.Presence;
  firmwareVersion = stdWToQString(board.FirmwareVersion);
  rfpi = stdWToQString(board.RFPI);
  dectRegMode = DectRegistrationModeConv.Forward(board.DectRegMode);
  return *this;
}

void DeviceBoardInfo::CopyTo(TolvaneCommon::DeviceBoardInfo& board) const {
  board.Serial = qToStdWString(serial);
  board.Type = Kp404BoardTypeConv.Backward(type);
  board.Presence = presence;
  board.FirmwareVersion = qToStdWString(firmwareVersion);
  board.RFPI = qToStdWString(rfpi);
  board.DectRegMode = DectRegistrationModeConv.Backward(dectRegMode);
}

// Overwrites the member initialisers as well: a REST record with nothing set turns useScreensaver
// from true to false and the time from 180 to 0.
void DeviceScreensaverConfig::SetFrom(const RestApi::DeviceScreensaverConfig& config) {
  useScreensaver = config.UseScreensaver.value_or(false);
  screensaverOnTimeS = config.ScreensaverOnTimeS.value_or(0);
  screensaverText = config.ScreensaverText ? stdWToQString(*config.ScreensaverText) : QString();
  forcedScreensaver = config.ForcedScreensaver.value_or(false);
}

// A field that was absent when read goes out as a present false, 0 or empty string, which a
// receiver can tell apart from a missing one.
void DeviceScreensaverConfig::CopyTo(RestApi::DeviceScreensaverConfig& config) const {
  config.UseScreensaver = useScreensaver;
  config.ScreensaverOnTimeS = screensaverOnTimeS;
  config.ScreensaverText = qToStdWString(screensaverText);
  config.ForcedScreensaver = forcedScreensaver;
}

namespace {

// The object of media class T that `target` holds, or a new default one put there.
template <class T>
T& HeldOrNew(CodecParametersOpt& target) {
  // The target can be empty in two ways, no optional value or a null pointer inside it, and both
  // are ruled out before the cast. Reusing the held object keeps whatever the caller's CopyTo does
  // not assign, and other owners of the same shared pointer see the change.
  if (target && *target)
    if (auto* held = dynamic_cast<T*>(target->get())) return *held;
  // The reference is taken before the move, because `made` is null afterwards. It stays valid
  // since the target now owns the object. A previously held object of another class is released,
  // not modified.
  auto made = std::make_shared<T>();
  T& ref = *made;
  target = std::shared_ptr<media::CodecParameters>(std::move(made));
  return ref;
}

}  // namespace

OpusAudioCodecParameters::OpusAudioCodecParameters(const media::OpusAudioCodecParameters& params)
    : application(OpusAppTypeConv.Forward(params.application)),
      complexity(params.complexity),
      streams(params.streams),
      coupledStreams(params.coupledStreams),
      channelMapping(params.channelMapping),
      packetsLossPercents(params.packetsLossPercents),
      fec(params.fec),
      dtx(params.dtx),
      frameSize(OpusFrameSizeConv.Forward(params.frameSize)),
      bitrate(params.bitrate),
      bandwidth(OpusBandwidthConv.Forward(params.bandwidth)),
      vbr(params.vbr),
      vbrConstraint(params.vbrConstraint),
      maxEncodedLength(params.maxEncodedLength) {
  // Detects a frame size the interface cannot express by converting it there and back. If the
  // result differs from the server's value, the original is remembered; otherwise the optional
  // stays empty and the converter alone is enough.
  if (OpusFrameSizeConv.Backward(frameSize) != params.frameSize) unshownFrameSize = params.frameSize;
}

void OpusAudioCodecParameters::CopyTo(media::OpusAudioCodecParameters& params) const {
  params.application = OpusAppTypeConv.Backward(application);
  params.complexity = complexity;
  params.streams = streams;
  params.coupledStreams = coupledStreams;
  params.channelMapping = channelMapping;
  params.packetsLossPercents = packetsLossPercents;
  params.fec = fec;
  params.dtx = dtx;
  // Suppose server value X reads as F, and F converts back to Y. While F is still selected, X is
  // sent, not Y; once the user picks G, the converted G is sent.
  params.frameSize = KeepsUnshownFrameSize() ? *unshownFrameSize : OpusFrameSizeConv.Backward(frameSize);
  params.bitrate = bitrate;
  params.bandwidth = OpusBandwidthConv.Backward(bandwidth);
  params.vbr = vbr;
  params.vbrConstraint = vbrConstraint;
  params.maxEncodedLength = maxEncodedLength;
}

// Compares with the current selection instead of keeping a flag, so editing frameSize needs no
// extra bookkeeping. Changing the selection away and back again makes the server's value apply
// once more.
bool OpusAudioCodecParameters::KeepsUnshownFrameSize() const {
  return unshownFrameSize && OpusFrameSizeConv.Forward(*unshownFrameSize) == frameSize;
}

// The codec argument is ignored; the class of this record decides which media object is written.
void OpusAudioCodecParameters::EmplaceCopyTo(AudioCodecType, CodecParametersOpt& target) const {
  CopyTo(HeldOrNew<media::OpusAudioCodecParameters>(target));
}

// Flattens the nested noise gate: its threshold and delay become thresholdDb and
// dialogIndicationDelayMs, and CopyTo puts them back in the same places.
CompressedPcmAudioCodecParameters::CompressedPcmAudioCodecParameters(
    const media::CompressedPcmAudioCodecParameters& params)
    : pcmCodecType(AudioCodecTypeConv.Forward(params.pcmCodecType)),
      frameLengthMs(params.frameLengthMs),
      maxEncodedLength(params.maxEncodedLength),
      thresholdDb(params.noiseGate.thresholdDb),
      dialogIndicationDelayMs(params.noiseGate.delayMs) {}

void CompressedPcmAudioCodecParameters::CopyTo(media::CompressedPcmAudioCodecParameters& params) const {
  params.pcmCodecType = AudioCodecTypeConv.Backward(pcmCodecType);
  params.frameLengthMs = frameLengthMs;
  params.maxEncodedLength = maxEncodedLength;
  params.noiseGate.thresholdDb = thresholdDb;
  params.noiseGate.delayMs = dialogIndicationDelayMs;
}

void CompressedPcmAudioCodecParameters::EmplaceCopyTo(AudioCodecType, CodecParametersOpt& target) const {
  CopyTo(HeldOrNew<media::CompressedPcmAudioCodecParameters>(target));
}

// The codec types are compared after conversion, so media types that map to one interface value
// count as equal. The two float fields are compared exactly, without a tolerance.
bool CompressedPcmAudioCodecParameters::operator==(const media::CompressedPcmAudioCodecParameters& params) const {
  return pcmCodecType == AudioCodecTypeConv.Forward(params.pcmCodecType) && frameLengthMs == params.frameLengthMs &&
         maxEncodedLength == params.maxEncodedLength && thresholdDb == params.noiseGate.thresholdDb &&
         dialogIndicationDelayMs == params.noiseGate.delayMs;
}

// An absent name becomes empty and an absent value false, while an absent user value is passed
// through the converter as Undefined.
template <class Rest>
GpioPin<Rest>::GpioPin(const Rest& pin)
    : index(pin.Index),
      dbName(pin.Name ? stdWToQString(*pin.Name) : QString()),
      value(pin.Value.value_or(false)),
      userValue(UserValueConv.Forward(pin.UserValue.value_or(RestApi::GPIO::UserValue::Undefined))) {}

template <class Rest>
void GpioPin<Rest>::CopyTo(Rest& pin) const {
  // The wire index is 32 bits wide; an index read from it always fits.
  pin.Index = static_cast<std::uint32_t>(index);
  pin.Name = qToStdWString(dbName);
  pin.Value = value;
  pin.UserValue = UserValueConv.Backward(userValue);
}

// The member bodies live in this source file, so other sources can link only to the instantiations
// named here. Another pin type would need its own line.
template struct GpioPin<RestApi::GPIData>;
template struct GpioPin<RestApi::GPOData>;

SipTransportInfo::SipTransportInfo(const TolvaneCommon::SipTransportInfo& transport)
    : internalKey(stdWToQString(transport.InternalKey)),
      internalId(transport.InternalId),
      userName(stdWToQString(transport.UserName)),
      port(transport.Port),
      bindAddress(stdWToQString(transport.BindAddress)),
      internalInfo(stdWToQString(transport.InternalInfo)) {}

SipNumberInfo::SipNumberInfo(const TolvaneCommon::SipNumberInfo& info)
    : number(stdWToQString(info.Number)), isDefault(info.IsDefault) {}

// Keeps order, duplicates and default marks exactly as given; nothing checks that a single number
// is the default. An empty list gives an empty list.
std::vector<TolvaneCommon::SipNumberInfo> GetTolCommonSipNumberInfoVector(const std::vector<SipNumberInfo>& numbers) {
  std::vector<TolvaneCommon::SipNumberInfo> out;
  out.reserve(numbers.size());
  for (const SipNumberInfo& n : numbers) {
    TolvaneCommon::SipNumberInfo one;
    one.Number = qToStdWString(n.number);
    one.IsDefault = n.isDefault;
    out.push_back(std::move(one));
  }
  return out;
}

std::vector<SipNumberInfo> GetTolVoderSipNumberInfoVector(const std::vector<TolvaneCommon::SipNumberInfo>& numbers) {
  std::vector<SipNumberInfo> out;
  out.reserve(numbers.size());
  // The converting constructor is explicit, so the element is built in place; push_back(n) would
  // not compile.
  for (const TolvaneCommon::SipNumberInfo& n : numbers) out.emplace_back(n);
  return out;
}

// The output list is replaced as a whole, not merged with the earlier one.
Kp404MicBoardSpecificConfig& Kp404MicBoardSpecificConfig::operator=(
    const TolvaneCommon::Kp404MicBoardSpecificConfig& config) {
  inGain = config.Gain;
  gainAdjustingMode = Kp404MicBoardGainAdjustingModeConv.Forward(config.GainAdjustingMode);
  gpoList = config.GpoList;
  return *this;
}

void Kp404MicBoardSpecificConfig::CopyTo(TolvaneCommon::Kp404MicBoardSpecificConfig& config) const {
  config.Gain = inGain;
  config.GainAdjustingMode = Kp404MicBoardGainAdjustingModeConv.Backward(gainAdjustingMode);
  config.GpoList = gpoList;
}

}  // namespace TolVoder::Ui
