#include "media/devices/AudioRoutingConfig.h"

#include <string>

namespace media {

namespace {

// Members of another kind count as missing. Any value that is not an object has no members.
template <class T>
T Read(const JSON::Value& json, std::wstring_view name, const T& def) {
  if (json.Type() != JSON::Type_Object) return def;
  return json.TryGet<T>(name, def);
}

const JSON::Value* Member(const JSON::Value& json, std::wstring_view name) {
  if (json.Type() != JSON::Type_Object) return nullptr;
  return json.FindEx(name).second;
}

// A size in samples, or else milliseconds at the rate; 0 when neither gives one.
std::uint32_t SamplesOrMs(const JSON::Value& json, std::wstring_view samplesKey, std::wstring_view msKey,
                          std::uint32_t rate) {
  const int samples = Read<int>(json, samplesKey, 0);
  if (samples != 0) return static_cast<std::uint32_t>(samples);
  const auto ms = static_cast<std::uint32_t>(Read<int>(json, msKey, 0));
  const std::uint32_t product = ms * rate;  // wraps as the stored sizes always have
  return product < 1000 ? 0 : product / 1000;
}

template <class Item>
ErrInfo ReadArray(const JSON::Value& array, std::vector<Item>& items, const wchar_t* prefix) {
  ErrInfo err = ERR_INFO();
  items.resize(array.ArraySize());
  for (std::size_t i = 0; i < items.size(); ++i) {
    ErrInfo inner = items[i].FromJson(array[static_cast<unsigned long>(i)]);
    if (!inner.IsOk()) return inner.AddError(std::wstring(prefix) + std::to_wstring(i));
  }
  return err;
}

}  // namespace

ErrInfo SinusGeneratorInfo::FromJson(const JSON::Value& json) {
  Frequency = Read<std::uint32_t>(json, L"Frequency", Frequency);
  GainDb = Read<double>(json, L"GainDb", GainDb);
  return ERR_INFO();
}

ErrInfo AudioRouterInfo::FromJson(const JSON::Value& json) {
  ErrInfo err = ERR_INFO();
  NumChannels = static_cast<std::uint32_t>(Read<int>(json, L"NumChannels", 0));
  if (NumChannels == 0) return err.StrError("NumChannels=0");
  SampleRate = static_cast<std::uint32_t>(Read<int>(json, L"SampleRate", 0));
  if (SampleRate == 0) return err.StrError("SampleRate=0");
  PeriodSizeSamples = SamplesOrMs(json, L"PeriodSizeSamples", L"PeriodSizeMs", SampleRate);
  if (PeriodSizeSamples == 0) return err.StrError("PeriodSizeSamples=0 and PeriodSizeMs=0");
  BufferSizeSamples = SamplesOrMs(json, L"BufferSizeSamples", L"BufferSizeMs", SampleRate);
  if (BufferSizeSamples == 0) return err.StrError("BufferSizeSamples=0 and BufferSizeMs=0");
  return err;
}

ErrInfo AudioRoutingPair::FromJson(const JSON::Value& json) {
  ErrInfo err = ERR_INFO();
  SrcChannel = Read<std::uint32_t>(json, L"SrcChannel", kUndefinedChannel);
  if (SrcChannel == kUndefinedChannel) return err.StrError("SrcChannel undefined");
  DstChannel = Read<std::uint32_t>(json, L"DstChannel", kUndefinedChannel);
  if (DstChannel == kUndefinedChannel) return err.StrError("DstChannel undefined");
  Mult = Read<float>(json, L"Mult", 1.0f);
  return err;
}

ErrInfo AudioRoutingDeviceInfo::FromJson(const JSON::Value& json) {
  ErrInfo err = ERR_INFO();
  DeviceName = Read<std::wstring>(json, L"DeviceName", {});
  if (DeviceName.empty()) return err.StrError("Device name is empty");
  NumChannels = static_cast<std::uint32_t>(Read<int>(json, L"NumChannels", 0));
  if (NumChannels == 0) return err.StrError("NumChannels=0");
  const JSON::Value* map = Member(json, L"RoutingMap");
  if (map == nullptr) return err.StrError(L"RoutingMap array not found");
  if (map->Type() != JSON::Type_Array) return err.StrError(L"RoutingMap node should be array type");
  return ReadArray(*map, RoutingMap, L"Can not load RoutingMap ");
}

ErrInfo AudioRoutingDevicesInfo::FromJson(const JSON::Value& json) {
  EnableBypassDevice = Read<bool>(json, L"EnableBypassDevice", true);
  EnableMonoDevices = Read<bool>(json, L"EnableMonoDevices", true);
  EnableStereoDevices = Read<bool>(json, L"EnableStereoDevices", true);
  const JSON::Value* devices = Member(json, L"Devices");
  if (devices == nullptr) return ERR_INFO();
  if (devices->Type() != JSON::Type_Array) return ERR_INFO().StrError(L"Devices node should be array type");
  return ReadArray(*devices, Devices, L"Can not load device ");
}

namespace {

ErrInfo ReadDeviceSet(const JSON::Value& json, const std::wstring& key, bool required, AudioRoutingDevicesInfo& set) {
  ErrInfo err = ERR_INFO();
  const JSON::Value* node = Member(json, key);
  if (node == nullptr) {
    if (required) return err.StrError(key + L" object not found");
    return err;
  }
  if (node->Type() != JSON::Type_Object) return err.StrError(key + L" node should be object type");
  ErrInfo inner = set.FromJson(*node);
  if (!inner.IsOk()) return inner.AddError(L"Can not load " + key);
  return err;
}

}  // namespace

ErrInfo AudioRoutingDriverInfo::FromJson(const JSON::Value& json) {
  ErrInfo err = ERR_INFO();
  DeviceType =
      AudioDeviceTypeConv().ToType(Read<std::wstring>(json, L"DeviceType", L"Undefined"), AudioDeviceType::Undefined);
  if (DeviceType == AudioDeviceType::Undefined) return err.StrError("DeviceType == AudioDeviceType::Undefined");
  TargetDeviceName = Read<std::wstring>(json, L"TargetDeviceName", {});
  if (TargetDeviceName.empty()) return err.StrError("TargetDeviceName is empty");
  RoutingDeviceName = Read<std::wstring>(json, L"RoutingDeviceName", {});
  if (RoutingDeviceName.empty()) return err.StrError("RoutingDeviceName is empty");
  I2s8x32Mode = Read<bool>(json, L"I2s8x32Mode", false);
  ErrInfo sets = ReadDeviceSet(json, L"PlaybackRoutingDevicesInfo", DeviceType == AudioDeviceType::Playback,
                               PlaybackRoutingDevicesInfo);
  if (!sets.IsOk()) return sets;
  sets = ReadDeviceSet(json, L"CaptureRoutingDevicesInfo", DeviceType == AudioDeviceType::Capture,
                       CaptureRoutingDevicesInfo);
  if (!sets.IsOk()) return sets;
  return AudioRouterInfo::FromJson(json);
}

ErrInfo AudioSystemInitInfo::FromJson(const JSON::Value& json) {
  ErrInfo err = ERR_INFO();
  if (const JSON::Value* routers = Member(json, L"Routers")) {
    if (routers->Type() != JSON::Type_Array) return err.StrError(L"Routers node should be array type");
    ErrInfo inner = ReadArray(*routers, Routers, L"Can not load router ");
    if (!inner.IsOk()) return inner;
  }
  if (const JSON::Value* sine = Member(json, L"SinusGeneratorInfo")) {
    ErrInfo inner = SinusGeneratorInfo.FromJson(*sine);
    if (!inner.IsOk()) return inner.AddError(L"Can not load SinusGeneratorInfo");
  }
  return err;
}

}  // namespace media
