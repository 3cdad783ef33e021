#include "mediatypes/OpusAudioCodecParameters.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "base/json/JsonValue.h"
#include "mediatypes/AudioFormat.h"

namespace opus {

namespace {

struct FrameRow {
  FrameSize value;
  const wchar_t* name;
  std::uint32_t microseconds;
};

constexpr FrameRow kFrames[] = {
    {FrameSize::Default, L"Default", kNoFrameDuration},
    {FrameSize::Ms2_5, L"2_5", 2500},
    {FrameSize::Ms5, L"5", 5000},
    {FrameSize::Ms10, L"10", 10000},
    {FrameSize::Ms20, L"20", 20000},
    {FrameSize::Ms40, L"40", 40000},
    {FrameSize::Ms60, L"60", 60000},
    {FrameSize::Ms80, L"80", 80000},
    {FrameSize::Ms100, L"100", 100000},
    {FrameSize::Ms120, L"120", 120000},
};

}  // namespace

const cmn::EnumConvert<AppType>& OPUS_APP_TYPE_CONV() {
  static const cmn::EnumConvert<AppType> names(
      {{AppType::Voip, L"Voip"}, {AppType::Audio, L"Audio"}, {AppType::RestrictedDelay, L"RestrictedDelay"}});
  return names;
}

const cmn::EnumConvert<SignalType>& OPUS_SIGNAL_TYPE_CONV() {
  static const cmn::EnumConvert<SignalType> names(
      {{SignalType::Auto, L"Auto"}, {SignalType::Voice, L"Voice"}, {SignalType::Music, L"Music"}});
  return names;
}

const cmn::EnumConvert<FrameSize>& OPUS_FRAME_SIZE_CONV() {
  static const cmn::EnumConvert<FrameSize> names([] {
    std::map<FrameSize, std::wstring> rows;
    for (const FrameRow& row : kFrames) rows.emplace(row.value, row.name);
    return rows;
  }());
  return names;
}

const cmn::EnumConvert<Bandwidth>& OPUS_BANDWIDTH_CONV() {
  static const cmn::EnumConvert<Bandwidth> names({{Bandwidth::Narrow, L"Narrow"},
                                                  {Bandwidth::Medium, L"Medium"},
                                                  {Bandwidth::Wide, L"Wide"},
                                                  {Bandwidth::Super, L"Super"},
                                                  {Bandwidth::Full, L"Full"}});
  return names;
}

const std::wstring& AppTypeToName(AppType value) { return OPUS_APP_TYPE_CONV().ToStr(value); }
const std::wstring& SignalTypeToName(SignalType value) { return OPUS_SIGNAL_TYPE_CONV().ToStr(value); }
const std::wstring& FrameSizeToName(FrameSize value) { return OPUS_FRAME_SIZE_CONV().ToStr(value); }
const std::wstring& BandwithTypeToName(Bandwidth value) { return OPUS_BANDWIDTH_CONV().ToStr(value); }

AppType AppTypeNameToValue(const std::wstring& name) { return OPUS_APP_TYPE_CONV().ToType(name, AppType{}); }
SignalType SignalTypeNameToValue(const std::wstring& name) {
  return OPUS_SIGNAL_TYPE_CONV().ToType(name, SignalType{});
}
FrameSize FrameSizeNameToValue(const std::wstring& name) { return OPUS_FRAME_SIZE_CONV().ToType(name, FrameSize{}); }
Bandwidth BandwithNameToValue(const std::wstring& name) { return OPUS_BANDWIDTH_CONV().ToType(name, Bandwidth{}); }

std::uint32_t GetFrameSizeMks(FrameSize value) {
  for (const FrameRow& row : kFrames) {
    if (row.value == value) return row.microseconds;
  }
  return kNoFrameDuration;
}

std::wstring BitrateToString(int bitrate) {
  if (bitrate == kBitrateAuto) return L"Auto";
  if (bitrate == kBitrateMax) return L"Max";
  return std::to_wstring(bitrate);
}

int StringToBitrate(const std::wstring& text) {
  if (text == L"Auto") return kBitrateAuto;
  if (text == L"Max") return kBitrateMax;
  return std::stoi(text);
}

Bandwidth OpusMaxBandwidth(unsigned rate) {
  if (rate <= 8000) return Bandwidth::Narrow;
  if (rate <= 12000) return Bandwidth::Medium;
  if (rate <= 16000) return Bandwidth::Wide;
  if (rate <= 24000) return Bandwidth::Super;
  return Bandwidth::Full;
}

unsigned CalculateDefaultBitrate(unsigned rate, unsigned channels) {
  if (rate <= 8000) return channels * 12000;
  if (rate <= 16000) return channels * 20000;
  return channels * 32000;
}

unsigned CalculateBitrate(unsigned rate, unsigned channels, std::optional<unsigned> bitrate) {
  if (!bitrate) return CalculateDefaultBitrate(rate, channels);
  return std::clamp(*bitrate, 6000u, 510000u);
}

}  // namespace opus

namespace media {

namespace {

constexpr std::uint32_t kSupportedFrameSizesMs[] = {5, 10, 20, 40, 60, 80, 100, 120};

}  // namespace

std::vector<std::uint32_t> OpusAudioCodecParametersData::GetSupportedFrameSizes() const {
  return {std::begin(kSupportedFrameSizesMs), std::end(kSupportedFrameSizesMs)};
}

void OpusAudioCodecParametersData::DefaultSetup(unsigned channels) {
  *this = OpusAudioCodecParametersData{};
  if (channels < 3 || channels > 255) return;
  streams = channels;
  coupledStreams = 0;
  channelMapping.resize(channels);
  for (unsigned i = 0; i < channels; ++i) channelMapping[i] = static_cast<std::uint8_t>(i);
}

bool OpusAudioCodecParametersData::Validate(unsigned channels) const {
  if (bitrate != opus::kBitrateAuto && (bitrate < 6000 || bitrate > 510000)) return false;
  if (static_cast<std::uint32_t>(complexity) > 10) return false;
  if (channels <= 2) return true;
  if (channels > 254 || streams == 0 || streams < coupledStreams) return false;
  const std::uint64_t decoded = std::uint64_t{streams} + coupledStreams;
  if (decoded > 254 || channelMapping.size() != channels) return false;
  bool seen[254] = {};
  for (const std::uint8_t index : channelMapping) {
    if (index == 255) continue;
    if (index >= decoded || seen[index]) return false;
    seen[index] = true;
  }
  return std::all_of(seen, seen + decoded, [](bool s) { return s; });
}

void OpusAudioCodecParametersData::GetToJson(JSON::Value& value) const {
  value[L"Application"] = opus::AppTypeToName(application);
  value[L"FrameSize"] = opus::FrameSizeToName(frameSize);
  value[L"Bandwidth"] = opus::BandwithTypeToName(bandwidth);
  value[L"Complexity"] = complexity;
  value[L"FEC"] = fec;
  value[L"DTX"] = dtx;
  value[L"Bitrate"] = opus::BitrateToString(bitrate);
  value[L"VBR"] = vbr;
  value[L"VbrConstraint"] = vbrConstraint;
  value[L"PacketsLossPercents"] = packetsLossPercents;
  value[L"MaxEncodedLength"] = maxEncodedLength;
  JSON::Value& multistream = value[L"Multistream"];
  multistream.SetTypeObject();
  multistream[L"Streams"] = streams;
  multistream[L"CoupledStreams"] = coupledStreams;
  JSON::Value& mapping = multistream[L"ChannelMapping"];
  mapping.SetTypeArray();
  for (std::size_t i = 0; i < channelMapping.size(); ++i)
    mapping[static_cast<unsigned long>(i)] = static_cast<unsigned short>(channelMapping[i]);
}

bool OpusAudioCodecParametersData::SetFromJson(const JSON::Value& value) {
  *this = OpusAudioCodecParametersData{};
  const auto name = [&value](const wchar_t* key, const wchar_t* def) { return value.TryGet<std::wstring>(key, def); };
  application = opus::AppTypeNameToValue(name(L"Application", L"Voip"));
  frameSize = opus::FrameSizeNameToValue(name(L"FrameSize", L"Default"));
  bandwidth = opus::BandwithNameToValue(name(L"Bandwidth", L"Full"));
  complexity = value.TryGet<int>(L"Complexity", 9);
  fec = value.TryGet<bool>(L"FEC", false);
  dtx = value.TryGet<bool>(L"DTX", true);
  // A bit rate that does not read is automatic, as a missing one.
  try {
    bitrate = opus::StringToBitrate(name(L"Bitrate", L"Auto"));
  } catch (const std::exception&) {
    bitrate = opus::kBitrateAuto;
  }
  vbr = value.TryGet<bool>(L"VBR", false);
  vbrConstraint = value.TryGet<bool>(L"VbrConstraint", false);
  packetsLossPercents = value.TryGet<int>(L"PacketsLossPercents", 0);
  // Counts read as unsigned: a negative count is unreadable, not a huge one.
  maxEncodedLength = value.TryGet<unsigned int>(L"MaxEncodedLength", 1472u);
  if (value.Type() != JSON::Type_Object) return false;
  const JSON::Value* multistream = value.Find(L"Multistream");
  if (multistream == nullptr) return true;
  streams = multistream->TryGet<unsigned int>(L"Streams", 0u);
  coupledStreams = multistream->TryGet<unsigned int>(L"CoupledStreams", 0u);
  const JSON::Value* mapping = multistream->FindEx(L"ChannelMapping").second;
  if (mapping == nullptr || mapping->Type() != JSON::Type_Array) return true;
  for (std::size_t i = 0; i < mapping->ArraySize(); ++i) {
    try {
      const auto index = static_cast<unsigned short>((*mapping)[static_cast<unsigned long>(i)]);
      channelMapping.push_back(static_cast<std::uint8_t>(index & 0xFF));
    } catch (const std::exception&) {
      break;  // the elements before the first unreadable one stay
    }
  }
  return true;
}

std::wstring OpusAudioCodecParametersData::GetDecriptionString() const {
  return L"App=" + opus::AppTypeToName(application) + L", BandW=" + opus::BandwithTypeToName(bandwidth) + L", Frame=" +
         opus::FrameSizeToName(frameSize) + L"ms" + L", Loss=" + std::to_wstring(packetsLossPercents) + L"%" +
         L", Dtx=" + (dtx ? L"On" : L"Off") + L", Bitrate=" + opus::BitrateToString(bitrate) + L", Buffer=" +
         std::to_wstring(maxEncodedLength) + L", Complexity=" + std::to_wstring(complexity);
}

bool OpusAudioCodecParameters::IsEqualTo(const CodecParameters& other) const {
  if (!CodecParameters::IsEqualTo(other)) return false;
  const auto& o = static_cast<const OpusAudioCodecParameters&>(other);
  return application == o.application && complexity == o.complexity && streams == o.streams &&
         coupledStreams == o.coupledStreams && channelMapping == o.channelMapping &&
         packetsLossPercents == o.packetsLossPercents && fec == o.fec && dtx == o.dtx && frameSize == o.frameSize &&
         bitrate == o.bitrate && bandwidth == o.bandwidth && vbr == o.vbr && vbrConstraint == o.vbrConstraint &&
         maxEncodedLength == o.maxEncodedLength;
}

bool OpusAudioCodecParameters::IsValid(const AudioFormat& format) const {
  return Validate(format.GetNumberOfChannels());
}

std::optional<std::uint64_t> OpusAudioCodecParameters::GetFrameDurationMks() const {
  const std::uint32_t mks = GetFrameSizeMks();
  if (mks == opus::kNoFrameDuration) return std::nullopt;
  return mks;
}

}  // namespace media
