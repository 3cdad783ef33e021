/*
 * Maps audio device types, states and driver families to text and back, and stores a device
 * reference as JSON. One table per enumeration serves both directions. The text parsers share
 * ReadOrReport, which replaces an unknown text by a default and logs it, so a caller of
 * SetFromJson learns of a bad type or driver only from the log.
 */
#include "mediatypes/AudioDeviceRef.h"

#include <memory>

#include "base/EnumConvert.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace media {

const cmn::EnumConvert<AudioDeviceType>& AudioDeviceTypeConv() {
  // Built on the first call, with initialisation that the language makes thread-safe. These texts
  // are also the stored JSON form, so after a renaming, records holding the old text would read as
  // the default.
  static const cmn::EnumConvert<AudioDeviceType> t({{AudioDeviceType::Undefined, L"Undefined"},
                                                    {AudioDeviceType::Capture, L"Capture"},
                                                    {AudioDeviceType::Playback, L"Playback"}});
  return t;
}

const cmn::EnumConvert<AudioDeviceState>& AudioDeviceStateConv() {
  using S = AudioDeviceState;
  static const cmn::EnumConvert<AudioDeviceState> t({{S::Created, L"Created"},
                                                     {S::Initialized, L"Initialized"},
                                                     {S::Started, L"Started"},
                                                     {S::Draining, L"Draining"},
                                                     {S::Recovery, L"Recovery"}});
  return t;
}

const cmn::EnumConvert<AudioDriverType>& AudioDriverTypeConv() {
  using D = AudioDriverType;
  static const cmn::EnumConvert<AudioDriverType> t({{D::Platform, L"Platform"},
                                                    {D::ASIO, L"ASIO"},
                                                    {D::Quellink, L"Quellink"},
                                                    {D::Router, L"Router"},
                                                    {D::NullDevice, L"NullDevice"},
                                                    {D::Emulation, L"Emulation"},
                                                    {D::Internet, L"Internet"}});
  return t;
}

namespace {

template <class E>
E ReadOrReport(const cmn::EnumConvert<E>& table, std::wstring_view text, E def, const wchar_t* prefix) {
  // Find tells a missing row apart from a text that names the default itself: "Undefined" is found
  // and logs nothing, while "capture" has no row and is reported.
  if (const auto found = table.Find(text)) return *found;
  // Logging is optional: without a log the default is returned all the same. The record names the
  // default taken, not the text that failed.
  if (auto log = Environment()->DebugLog()) log->LogRecord(std::wstring(prefix) + table.ToStr(def));
  return def;
}

}  // namespace

const std::wstring& AudioDeviceTypeToStr(AudioDeviceType type) { return AudioDeviceTypeConv().ToStr(type); }
const std::wstring& AudioDeviceStateToStr(AudioDeviceState state) { return AudioDeviceStateConv().ToStr(state); }
const std::wstring& AudioDriverTypeToStr(AudioDriverType type) { return AudioDriverTypeConv().ToStr(type); }

AudioDeviceType StrToAudioDeviceType(std::wstring_view text, AudioDeviceType def) {
  return ReadOrReport(AudioDeviceTypeConv(), text, def, L"ERROR: Can't read JSON audio device type. Set def value ");
}

AudioDeviceState StrToAudioDeviceState(std::wstring_view text, AudioDeviceState def) {
  return ReadOrReport(AudioDeviceStateConv(), text, def, L"ERROR: Can't read JSON audio device state. Set def value ");
}

AudioDriverType StrToAudioDriverType(std::wstring_view text, AudioDriverType def) {
  return ReadOrReport(AudioDriverTypeConv(), text, def, L"ERROR: Can't read JSON audio driver type. Set def value ");
}

void AudioDeviceRef::GetToJson(JSON::Value& out) const {
  // Clearing first keeps members of an earlier value from remaining beside the three written here.
  out.Clear();
  out[L"Name"] = Name;
  out[L"Type"] = AudioDeviceTypeToStr(Type);
  out[L"DriverType"] = AudioDriverTypeToStr(DriverType);
}

bool AudioDeviceRef::SetFromJson(const JSON::Value& in) {
  Name = in.TryGet<std::wstring>(L"Name", {});
  // A missing member arrives as an empty text, which has no row, so it is logged like an unknown
  // one. The type then becomes Undefined and the driver Platform, whatever the object held before.
  Type = StrToAudioDeviceType(in.TryGet<std::wstring>(L"Type", {}));
  DriverType = StrToAudioDriverType(in.TryGet<std::wstring>(L"DriverType", {}));
  return true;
}

}  // namespace media
