/*
 * Writes the parameters of an MPEG audio stream as JSON and as a line of readable text, and reads
 * the JSON back. Enumeration values travel as names, looked up in dictionaries that the init hook
 * builds and the term hook destroys. Writer and reader share these dictionaries, so the init hook
 * has to run before JSON is exchanged. The frame size stands apart and depends on layer and sample
 * rate alone.
 */
#include "media/Mpeg1AudioCodecParameters.h"

#include "base/json/JsonValue.h"
#include "media/EnumDictionary.h"

namespace media {

namespace {

// constinit makes the compiler refuse any run-time construction here, so the dictionaries do not
// depend on the order in which translation units are initialised. Their rows come later, from
// Build.
constinit EnumDictionary<Mpeg1AudioVersion> Mpeg1AudioVersionEnumConvertor;
constinit EnumDictionary<Mpeg1AudioLayer> Mpeg1AudioLayerEnumConvertor;
constinit EnumDictionary<Mpeg1AudioMode> Mpeg1AudioModeEnumConvertor;
constinit EnumDictionary<Mpeg1AudioEmphasis> Mpeg1AudioEmphasisEnumConvertor;
constinit EnumDictionary<std::uint16_t> Mpeg1AudioFmtFlagsEnumConvertor;

// The order here is the order of the names in the "Flags" array of the JSON.
constexpr std::uint16_t kFlagBits[] = {Mpeg1FlagCopyright, Mpeg1FlagOriginal, Mpeg1FlagCrcProtected,
                                       Mpeg1FlagPrivate};

}  // namespace

namespace impl {

void init_mpeg1_audio_version_table() {
  using V = Mpeg1AudioVersion;
  Mpeg1AudioVersionEnumConvertor.Build(
      {{V::Undefined, L"Undefined"}, {V::V1, L"V1"}, {V::V2, L"V2"}, {V::V25, L"V25"}});
}

// Fills the dictionaries; a new one needs its Build here and its Destroy in the term hook.
void init_module_audio_format_mpeg1() {
  init_mpeg1_audio_version_table();
  using L = Mpeg1AudioLayer;
  Mpeg1AudioLayerEnumConvertor.Build(
      {{L::Undefined, L"Undefined"}, {L::MP1, L"MP1"}, {L::MP2, L"MP2"}, {L::MP3, L"MP3"}});
  using M = Mpeg1AudioMode;
  Mpeg1AudioModeEnumConvertor.Build({{M::Stereo, L"Stereo"},
                                     {M::JointStereo, L"JointStereo"},
                                     {M::DualChannel, L"DualChannel"},
                                     {M::SingleChannel, L"SingleChannel"}});
  // Rows are single bits, so a combination of flags has to be split before it is looked up.
  Mpeg1AudioFmtFlagsEnumConvertor.Build({{Mpeg1FlagCopyright, L"Copyright"},
                                         {Mpeg1FlagOriginal, L"Original"},
                                         {Mpeg1FlagCrcProtected, L"CrcProtected"},
                                         {Mpeg1FlagPrivate, L"Private"}});
  using E = Mpeg1AudioEmphasis;
  Mpeg1AudioEmphasisEnumConvertor.Build({{E::None, L"None"},
                                         {E::Ms50_15, L"50/15_ms"},
                                         {E::Reserved2, L"Reserved_2"},
                                         {E::CcittJ17, L"CCITT_J.17"}});
}

void term_module_audio_format_mpeg1() {
  Mpeg1AudioVersionEnumConvertor.Destroy();
  Mpeg1AudioLayerEnumConvertor.Destroy();
  Mpeg1AudioModeEnumConvertor.Destroy();
  Mpeg1AudioFmtFlagsEnumConvertor.Destroy();
  Mpeg1AudioEmphasisEnumConvertor.Destroy();
}

}  // namespace impl

const std::wstring& Mpeg1AudioVersionToName(Mpeg1AudioVersion version) {
  // Static because the function returns a reference: a local string would be gone by the time the
  // caller read it. The other name functions do the same.
  static const std::wstring fallback(L"Undefined");
  return Mpeg1AudioVersionEnumConvertor.ToName(version, fallback);
}
const std::wstring& Mpeg1AudioLayerToName(Mpeg1AudioLayer layer) {
  static const std::wstring fallback(L"Undefined");
  return Mpeg1AudioLayerEnumConvertor.ToName(layer, fallback);
}
const std::wstring& Mpeg1AudioModeToName(Mpeg1AudioMode mode) {
  static const std::wstring fallback(L"Stereo");
  return Mpeg1AudioModeEnumConvertor.ToName(mode, fallback);
}
const std::wstring& Mpeg1AudioEmphasisToName(Mpeg1AudioEmphasis emphasis) {
  static const std::wstring fallback(L"None");
  return Mpeg1AudioEmphasisEnumConvertor.ToName(emphasis, fallback);
}
const std::wstring& Mpeg1AudioFmtFlagToName(std::uint16_t flag) {
  static const std::wstring fallback;
  return Mpeg1AudioFmtFlagsEnumConvertor.ToName(flag, fallback);
}

Mpeg1AudioVersion Mpeg1AudioVersionNameToValue(const std::wstring& name) {
  return Mpeg1AudioVersionEnumConvertor.ToValue(name);
}
Mpeg1AudioLayer Mpeg1AudioLayerNameToValue(const std::wstring& name) {
  return Mpeg1AudioLayerEnumConvertor.ToValue(name);
}
Mpeg1AudioMode Mpeg1AudioModeNameToValue(const std::wstring& name) {
  return Mpeg1AudioModeEnumConvertor.ToValue(name);
}
Mpeg1AudioEmphasis Mpeg1AudioEmphasisNameToValue(const std::wstring& name) {
  return Mpeg1AudioEmphasisEnumConvertor.ToValue(name);
}
// SetFromJson takes a 0 from here as a name it does not know.
std::uint16_t Mpeg1AudioFmtFlagNameToValue(const std::wstring& name) {
  return Mpeg1AudioFmtFlagsEnumConvertor.ToValue(name);
}

// Samples per channel in one frame. Layer 3 halves its frame below 32000 Hz: 24000 gives 576,
// while 32000 itself and 44100 give 1152. Any other layer gives 0, so check before dividing by the
// result.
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
  // With none of the low four bits set the member is left out altogether, which SetFromJson reads
  // as no flags.
  if ((formatFlags & 0xF) == 0) return;
  JSON::Value& flags = value[L"Flags"];
  unsigned index = 0;
  for (const std::uint16_t bit : kFlagBits) {
    // The index moves on for set bits alone, so the array has no gaps: the second and fourth
    // entries of kFlagBits become elements 0 and 1.
    if ((formatFlags & bit) != 0) flags[index++] = Mpeg1AudioFmtFlagToName(bit);
  }
}

// False reports a wrong layer, a value that is not an object, or bad flags. An unknown version,
// mode or emphasis does not change the result, and fields may have been overwritten even when it
// is false.
bool Mpeg1AudioCodecParameters::SetFromJson(const JSON::Value& value) {
  // The layer is compared, not read: the object keeps its own, and a mismatch still lets the
  // remaining fields load.
  bool ok = value.TryGet<std::wstring>(L"Layer", L"") == Mpeg1AudioLayerToName(layer);
  // Read whole, so that every rate the writer emits reads back.
  bitRate = value.TryGet<unsigned int>(L"BitRate", 0u);
  paddingBytes = static_cast<std::uint16_t>(value.TryGet<unsigned int>(L"PaddingBytes", 0u));
  version = Mpeg1AudioVersionNameToValue(value.TryGet<std::wstring>(L"Version", L""));
  mode = Mpeg1AudioModeNameToValue(value.TryGet<std::wstring>(L"Mode", L""));
  emphasis = Mpeg1AudioEmphasisNameToValue(value.TryGet<std::wstring>(L"Emphasis", L""));
  // Cleared ahead of the early returns, so no path leaves flags from an earlier state behind.
  formatFlags = 0;
  if (value.Type() != JSON::Type_Object) return false;
  const JSON::Value* flags = value.Find(L"Flags");
  if (flags == nullptr) return ok;
  if (flags->Type() != JSON::Type_Array) return false;
  for (std::size_t i = 0; i < flags->ArraySize(); ++i) {
    const JSON::Value& element = (*flags)[static_cast<unsigned long>(i)];
    // The type is tested before the cast to a string; any other element counts as an unknown flag.
    const std::uint16_t bit =
        element.Type() == JSON::Type_String
            ? Mpeg1AudioFmtFlagNameToValue(static_cast<const std::wstring&>(element))
            : std::uint16_t{0};
    // A bad element spoils the result but not the loop: an array of "Original" and the number 5
    // still sets the Original flag and returns false. Repeated names are harmless, since bits are
    // combined with OR.
    if (bit == 0) ok = false;
    formatFlags = static_cast<std::uint16_t>(formatFlags | bit);
  }
  return ok;
}

// The layer appears as its enumerator's number, directly after the word "Layer"; version, mode and
// emphasis appear by name.
std::wstring Mpeg1AudioCodecParameters::GetDecriptionString() const {
  std::wstring text = L"MPEG " + Mpeg1AudioVersionToName(version) + L" Layer" +
                      std::to_wstring(static_cast<unsigned>(layer)) + L" " +
                      std::to_wstring(bitRate) + L"Kbps " + Mpeg1AudioModeToName(mode);
  text += paddingBytes != 0 ? L" padding " + std::to_wstring(paddingBytes)
                            : std::wstring(L" no padding");
  text += emphasis != Mpeg1AudioEmphasis::None ? L" emphasis " + Mpeg1AudioEmphasisToName(emphasis)
                                               : std::wstring(L" no emphasis");
  if (formatFlags != 0) {
    text += L" flags[ ";
    // Walks all 16 bits from the lowest up, so names follow bit value here and not the order of
    // kFlagBits.
    for (unsigned bit = 0; bit < 16; ++bit) {
      const auto flag = static_cast<std::uint16_t>(1u << bit);
      if ((formatFlags & flag) != 0) text += Mpeg1AudioFmtFlagToName(flag) + L" ";
    }
    text += L"]";
  }
  return text;
}

}  // namespace media
