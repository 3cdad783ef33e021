#include "mediatypes/Mpeg1AudioCodecParameters.h"

#include "base/EnumConvert.h"
#include "base/json/JsonValue.h"

namespace media {

namespace {

constexpr std::uint16_t kFlagBits[] = {Mpeg1FlagCopyright, Mpeg1FlagOriginal, Mpeg1FlagCrcProtected, Mpeg1FlagPrivate};

const cmn::EnumConvert<Mpeg1AudioVersion>& VersionNames() {
  using V = Mpeg1AudioVersion;
  static const cmn::EnumConvert<Mpeg1AudioVersion> names(
      {{V::Undefined, L"Undefined"}, {V::V1, L"V1"}, {V::V2, L"V2"}, {V::V25, L"V25"}});
  return names;
}

const cmn::EnumConvert<Mpeg1AudioLayer>& LayerNames() {
  using L = Mpeg1AudioLayer;
  static const cmn::EnumConvert<Mpeg1AudioLayer> names(
      {{L::Undefined, L"Undefined"}, {L::MP1, L"MP1"}, {L::MP2, L"MP2"}, {L::MP3, L"MP3"}});
  return names;
}

const cmn::EnumConvert<Mpeg1AudioMode>& ModeNames() {
  using M = Mpeg1AudioMode;
  static const cmn::EnumConvert<Mpeg1AudioMode> names({{M::Stereo, L"Stereo"},
                                                       {M::JointStereo, L"JointStereo"},
                                                       {M::DualChannel, L"DualChannel"},
                                                       {M::SingleChannel, L"SingleChannel"}});
  return names;
}

const cmn::EnumConvert<Mpeg1AudioEmphasis>& EmphasisNames() {
  using E = Mpeg1AudioEmphasis;
  static const cmn::EnumConvert<Mpeg1AudioEmphasis> names(
      {{E::None, L"None"}, {E::Ms50_15, L"50/15_ms"}, {E::Reserved2, L"Reserved_2"}, {E::CcittJ17, L"CCITT_J.17"}});
  return names;
}

const cmn::EnumConvert<std::uint16_t>& FlagNames() {
  static const cmn::EnumConvert<std::uint16_t> names({{Mpeg1FlagCopyright, L"Copyright"},
                                                      {Mpeg1FlagOriginal, L"Original"},
                                                      {Mpeg1FlagCrcProtected, L"CrcProtected"},
                                                      {Mpeg1FlagPrivate, L"Private"}});
  return names;
}

}  // namespace

const std::wstring& Mpeg1AudioVersionToName(Mpeg1AudioVersion version) { return VersionNames().ToStr(version); }
const std::wstring& Mpeg1AudioLayerToName(Mpeg1AudioLayer layer) { return LayerNames().ToStr(layer); }
const std::wstring& Mpeg1AudioModeToName(Mpeg1AudioMode mode) { return ModeNames().ToStr(mode); }
const std::wstring& Mpeg1AudioEmphasisToName(Mpeg1AudioEmphasis emphasis) { return EmphasisNames().ToStr(emphasis); }
const std::wstring& Mpeg1AudioFmtFlagToName(std::uint16_t flag) { return FlagNames().ToStr(flag); }

Mpeg1AudioVersion Mpeg1AudioVersionNameToValue(const std::wstring& name) {
  return VersionNames().ToType(name, Mpeg1AudioVersion::Undefined);
}
Mpeg1AudioLayer Mpeg1AudioLayerNameToValue(const std::wstring& name) {
  return LayerNames().ToType(name, Mpeg1AudioLayer::Undefined);
}
Mpeg1AudioMode Mpeg1AudioModeNameToValue(const std::wstring& name) {
  return ModeNames().ToType(name, Mpeg1AudioMode::Stereo);
}
Mpeg1AudioEmphasis Mpeg1AudioEmphasisNameToValue(const std::wstring& name) {
  return EmphasisNames().ToType(name, Mpeg1AudioEmphasis::None);
}
std::uint16_t Mpeg1AudioFmtFlagNameToValue(const std::wstring& name) { return FlagNames().ToType(name, 0); }

std::uint32_t GetMpeg1AudioFrameSize(Mpeg1AudioLayer layer, std::uint32_t sampleRate) {
  switch (layer) {
    case Mpeg1AudioLayer::MP1: return 384;
    case Mpeg1AudioLayer::MP2: return 1152;
    case Mpeg1AudioLayer::MP3: return sampleRate < 32000 ? 576 : 1152;
    default: return 0;
  }
}

void Mpeg1AudioCodecParameters::GetToJson(JSON::Value& value) const {
  value[L"BitRate"] = bitRate;
  value[L"PaddingBytes"] = paddingBytes;
  value[L"Version"] = Mpeg1AudioVersionToName(version);
  value[L"Layer"] = Mpeg1AudioLayerToName(layer);
  value[L"Mode"] = Mpeg1AudioModeToName(mode);
  value[L"Emphasis"] = Mpeg1AudioEmphasisToName(emphasis);
  if ((formatFlags & 0xF) == 0) return;
  JSON::Value& flags = value[L"Flags"];
  unsigned index = 0;
  for (const std::uint16_t bit : kFlagBits) {
    if ((formatFlags & bit) != 0) flags[index++] = Mpeg1AudioFmtFlagToName(bit);
  }
}

bool Mpeg1AudioCodecParameters::SetFromJson(const JSON::Value& value) {
  bool ok = value.TryGet<std::wstring>(L"Layer", L"") == Mpeg1AudioLayerToName(layer);
  // Read whole, so that every rate the writer emits reads back.
  bitRate = value.TryGet<unsigned int>(L"BitRate", 0u);
  paddingBytes = static_cast<std::uint16_t>(value.TryGet<unsigned int>(L"PaddingBytes", 0u));
  version = Mpeg1AudioVersionNameToValue(value.TryGet<std::wstring>(L"Version", L""));
  mode = Mpeg1AudioModeNameToValue(value.TryGet<std::wstring>(L"Mode", L""));
  emphasis = Mpeg1AudioEmphasisNameToValue(value.TryGet<std::wstring>(L"Emphasis", L""));
  formatFlags = 0;
  if (value.Type() != JSON::Type_Object) return false;
  const JSON::Value* flags = value.Find(L"Flags");
  if (flags == nullptr) return ok;
  if (flags->Type() != JSON::Type_Array) return false;
  for (std::size_t i = 0; i < flags->ArraySize(); ++i) {
    const JSON::Value& element = (*flags)[static_cast<unsigned long>(i)];
    const std::uint16_t bit = element.Type() == JSON::Type_String
                                  ? Mpeg1AudioFmtFlagNameToValue(static_cast<const std::wstring&>(element))
                                  : std::uint16_t{0};
    if (bit == 0) ok = false;
    formatFlags = static_cast<std::uint16_t>(formatFlags | bit);
  }
  return ok;
}

std::wstring Mpeg1AudioCodecParameters::GetDecriptionString() const {
  std::wstring text = L"MPEG " + Mpeg1AudioVersionToName(version) + L" Layer" +
                      std::to_wstring(static_cast<unsigned>(layer)) + L" " + std::to_wstring(bitRate) + L"Kbps " +
                      Mpeg1AudioModeToName(mode);
  text += paddingBytes != 0 ? L" padding " + std::to_wstring(paddingBytes) : std::wstring(L" no padding");
  text += emphasis != Mpeg1AudioEmphasis::None ? L" emphasis " + Mpeg1AudioEmphasisToName(emphasis)
                                               : std::wstring(L" no emphasis");
  if (formatFlags != 0) {
    text += L" flags[ ";
    for (unsigned bit = 0; bit < 16; ++bit) {
      const auto flag = static_cast<std::uint16_t>(1u << bit);
      if ((formatFlags & flag) != 0) text += Mpeg1AudioFmtFlagToName(flag) + L" ";
    }
    text += L"]";
  }
  return text;
}

}  // namespace media
