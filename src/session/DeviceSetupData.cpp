#include "session/DeviceSetupData.h"

#include "jsonmsg/CoreDeviceTypes.h"
#include "session/SessionMsgBase.h"

namespace Network::Tolvane {

const std::int32_t DeviceSpecificSetupData::kMaxChannels = ::Tolvane::Core::MaxDeviceChannelCount;

namespace {

using TextList = DeviceSpecificSetupData::TextList;

void Put(JSON::Value& json, std::wstring_view key, const std::wstring& v) { json[key] = v; }
void Put(JSON::Value& json, std::wstring_view key, bool v) { json[key] = v; }
void Put(JSON::Value& json, std::wstring_view key, std::uint32_t v) { json[key] = static_cast<unsigned int>(v); }
void Put(JSON::Value& json, std::wstring_view key, std::uint64_t v) { json[key] = static_cast<unsigned long>(v); }
void Put(JSON::Value& json, std::wstring_view key, float v) { json[key] = static_cast<double>(v); }
void Put(JSON::Value& json, std::wstring_view key, const TextList& list) {
  JSON::Value& array = json[key];
  array.SetTypeArray();
  for (std::size_t i = 0; i < list.size(); ++i) array[static_cast<unsigned long>(i)] = list[i];
}

template <class T>
void PutOpt(JSON::Value& json, std::wstring_view key, const std::optional<T>& v) {
  if (v) Put(json, key, *v);
}

template <class R>
void PutRecords(JSON::Value& json, std::wstring_view key, const std::optional<std::vector<R>>& list) {
  if (list) WriteList(json, key, *list, [](const R& r, JSON::Value& element) { r.GetToJson(element); });
}

// Writes the set entries of one per-channel group; `highest` keeps the largest index written.
template <class T>
void PutChannels(JSON::Value& json, const wchar_t* prefix, const std::vector<std::optional<T>>& list,
                 std::int64_t& highest) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    Put(json, NameJ(prefix, i), *list[i]);
    highest = std::max(highest, static_cast<std::int64_t>(i));
  }
}

// Missing: absent. Otherwise present, with the leading string elements of an array.
std::optional<TextList> ReadTexts(const JSON::Value& json, std::wstring_view key) {
  const JSON::Value* value = json.FindEx(key).second;
  if (value == nullptr) return std::nullopt;
  TextList list;
  if (value->Type() != JSON::Type_Array) return list;
  for (std::size_t i = 0; i < value->ArraySize(); ++i) {
    const JSON::Value& element = (*value)[static_cast<unsigned long>(i)];
    if (element.Type() != JSON::Type_String) break;
    list.push_back(static_cast<const std::wstring&>(element));
  }
  return list;
}

// Missing: absent. Otherwise present, with the records read before the first that fails.
template <class R>
void ReadRecords(const JSON::Value& json, std::wstring_view key, std::optional<std::vector<R>>& list) {
  list.reset();
  const JSON::Value* value = json.FindEx(key).second;
  if (value == nullptr) return;
  list.emplace();
  if (value->Type() != JSON::Type_Array) return;
  for (std::size_t i = 0; i < value->ArraySize(); ++i) {
    R record;
    try {
      if (!record.SetFromJson((*value)[static_cast<unsigned long>(i)])) return;
    } catch (...) {
      return;
    }
    list->push_back(std::move(record));
  }
}

// Kept as it was when missing or not accepted.
void KeepOrRead(const JSON::Value& json, std::wstring_view key, std::optional<std::uint32_t>& member) {
  if (const auto v = json.TryGetOpt<std::uint32_t>(key)) member = v;
}

ErrInfo TextError(const wchar_t* text) {
  ErrInfo err = ERR_INFO();
  err.StrError(text);
  return err;
}

}  // namespace

ErrInfo DeviceSpecificSetupData::Serialize(JSON::Value& json) const {
  if (registrationMode) json[L"registration-mode"] = TolvaneCommon::ToWstring(*registrationMode);
  PutOpt(json, L"UseScreensaver", useScreensaver);
  PutOpt(json, L"ScreensaverOnTimeS", screensaverOnTimeS);
  PutOpt(json, L"ScreensaverText", screensaverText);
  PutRecords(json, L"sip-transport-list", sipTransportList);

  std::int64_t highest = -1;
  PutChannels(json, L"sip-dom-", sipDom, highest);
  PutChannels(json, L"sip-lgn-", sipLgn, highest);
  PutChannels(json, L"sip-usrn-", sipUsrn, highest);
  PutChannels(json, L"sip-pwd-", sipPwd, highest);
  PutChannels(json, L"sip-assist-nums-", sipAssistNums, highest);
  PutChannels(json, L"sip-assist-ids-", sipAssistIds, highest);
  PutChannels(json, L"sip-proxy-list-", sipProxyList, highest);
  PutChannels(json, L"sip-auto-join-enabled-", sipAutoJoinEnabled, highest);
  PutChannels(json, L"sip-abon-transport-", sipAbonTransport, highest);
  // Replaces a count the core message wrote: the per-channel keys of this record decide.
  if (highest >= 0) json[L"max-chans"] = static_cast<long>(highest + 1);

  PutOpt(json, L"use-headset", useHeadset);
  PutOpt(json, L"headset-speaker-gain", headsetSpeakerGain);
  PutOpt(json, L"headset-mic-gain", headsetMicGain);
  PutOpt(json, L"device-speaker-gain", deviceSpeakerGain);
  PutOpt(json, L"device-mic-gain", deviceMicGain);
  PutOpt(json, L"board-info", boardInfo);
  PutRecords(json, L"board-info-extended", boardInfoExtended);
  PutOpt(json, L"system", system);
  PutOpt(json, L"mobile-device-token", mobileDeviceToken);
  PutOpt(json, L"apns-is-production", apnsIsProduction);
  PutOpt(json, L"info-channel-view", infoChannelView);
  PutOpt(json, L"info-channel-top-view", infoChannelTopView);
  PutOpt(json, L"gpi", gpi);
  PutOpt(json, L"gpo", gpo);
  PutOpt(json, L"board-revision", boardRevision);
  PutOpt(json, L"rtp-buffer-stat-period", rtpBufferStatPeriod);
  PutOpt(json, L"AbonentPage", abonentPage);
  PutOpt(json, L"gpi-amount", gpiAmount);
  PutOpt(json, L"gpo-amount", gpoAmount);
  PutOpt(json, L"custom-slots-layout-columns", customSlotsLayoutColumns);
  PutOpt(json, L"custom-slots-layout-rows", customSlotsLayoutRows);
  PutOpt(json, L"ChanCtrlBlockingMode", chanCtrlBlockingMode);
  PutOpt(json, L"rtp-delay-ms", rtpDelayMs);
  PutOpt(json, L"rtp-delay-max-ms", rtpDelayMaxMs);
  return ERR_INFO();
}

ErrInfo DeviceSpecificSetupData::Deserialize(const JSON::Value& json) {
  registrationMode =
      TolvaneCommon::StrOptToDectRegistrationModeTypeOpt(json.TryGetOpt<std::wstring>(L"registration-mode"));
  useScreensaver = json.TryGetOpt<bool>(L"UseScreensaver");
  screensaverOnTimeS = json.TryGetOpt<std::uint32_t>(L"ScreensaverOnTimeS");
  screensaverText = json.TryGetOpt<std::wstring>(L"ScreensaverText");
  ReadRecords(json, L"sip-transport-list", sipTransportList);

  // A peer must not size our memory: the count is checked before any list grows.
  const std::int32_t channels = json.TryGet<std::int32_t>(L"max-chans", 0);
  if (channels < 0 || channels > kMaxChannels) return TextError(L"Cannot deserialize max-chans");
  if (channels > 0) {
    const auto count = static_cast<std::size_t>(channels);
    sipDom.resize(count);
    sipLgn.resize(count);
    sipUsrn.resize(count);
    sipPwd.resize(count);
    sipAbonTransport.resize(count);
    sipAutoJoinEnabled.resize(count);
    sipAssistNums.resize(count);
    sipAssistIds.resize(count);
    sipProxyList.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      sipDom[i] = json.TryGetOpt<std::wstring>(NameJ(L"sip-dom-", i));
      sipLgn[i] = json.TryGetOpt<std::wstring>(NameJ(L"sip-lgn-", i));
      sipUsrn[i] = json.TryGetOpt<std::wstring>(NameJ(L"sip-usrn-", i));
      sipPwd[i] = json.TryGetOpt<std::wstring>(NameJ(L"sip-pwd-", i));
      sipAbonTransport[i] = json.TryGetOpt<std::wstring>(NameJ(L"sip-abon-transport-", i));
      sipAutoJoinEnabled[i] = json.TryGetOpt<bool>(NameJ(L"sip-auto-join-enabled-", i));
      sipAssistNums[i] = ReadTexts(json, NameJ(L"sip-assist-nums-", i));
      sipAssistIds[i] = ReadTexts(json, NameJ(L"sip-assist-ids-", i));
      sipProxyList[i] = ReadTexts(json, NameJ(L"sip-proxy-list-", i));
    }
  }

  useHeadset = json.TryGetOpt<bool>(L"use-headset");
  headsetSpeakerGain = json.TryGetOpt<float>(L"headset-speaker-gain");
  headsetMicGain = json.TryGetOpt<float>(L"headset-mic-gain");
  deviceSpeakerGain = json.TryGetOpt<float>(L"device-speaker-gain");
  deviceMicGain = json.TryGetOpt<float>(L"device-mic-gain");
  boardInfo = json.TryGetOpt<std::wstring>(L"board-info");
  // Anything but an integer from 0 to 4294967295 reads as absent.
  boardRevision = json.TryGetOpt<std::uint32_t>(L"board-revision");
  ReadRecords(json, L"board-info-extended", boardInfoExtended);
  KeepOrRead(json, L"system", system);
  mobileDeviceToken = json.TryGetOpt<std::wstring>(L"mobile-device-token");
  apnsIsProduction = json.TryGetOpt<bool>(L"apns-is-production");
  KeepOrRead(json, L"info-channel-view", infoChannelView);
  KeepOrRead(json, L"info-channel-top-view", infoChannelTopView);
  gpi = json.TryGetOpt<std::uint64_t>(L"gpi");
  gpo = json.TryGetOpt<std::uint64_t>(L"gpo");
  rtpBufferStatPeriod = json.TryGetOpt<std::uint64_t>(L"rtp-buffer-stat-period");
  abonentPage = json.TryGetOpt<std::uint32_t>(L"AbonentPage");
  rtpDelayMaxMs = json.TryGetOpt<std::uint32_t>(L"rtp-delay-max-ms");
  rtpDelayMs = json.TryGetOpt<std::uint32_t>(L"rtp-delay-ms");
  gpiAmount = json.TryGetOpt<std::uint32_t>(L"gpi-amount");
  gpoAmount = json.TryGetOpt<std::uint32_t>(L"gpo-amount");
  customSlotsLayoutColumns = json.TryGetOpt<std::uint32_t>(L"custom-slots-layout-columns");
  customSlotsLayoutRows = json.TryGetOpt<std::uint32_t>(L"custom-slots-layout-rows");
  chanCtrlBlockingMode = json.TryGetOpt<bool>(L"ChanCtrlBlockingMode");

  // Entries are added to those already held; the first of a key stays.
  const JSON::Value* boards = json.FindEx(L"board-type-specific").second;
  if (boards == nullptr) return ERR_INFO();
  if (boards->Type() != JSON::Type_Array) return TextError(L"Cannot deserialize board-type-specific");
  for (std::size_t i = 0; i < boards->ArraySize(); ++i) {
    const JSON::Value& element = (*boards)[static_cast<unsigned long>(i)];
    if (element.Type() != JSON::Type_Object) continue;
    const JSON::Value* key = element.FindEx(L"map_key").second;
    if (key == nullptr || key->Type() != JSON::Type_Int) continue;
    const long whole = static_cast<long>(*key);
    if (whole < 0 || whole > INT32_MAX) return TextError(L"Cannot deserialize map_key of board-type-specific");
    if (ReadText(element, L"Name") != TolvaneCommon::Kp404MicBoardSpecificConfig::Name) continue;
    TolvaneCommon::Kp404MicBoardSpecificConfig config;
    try {
      config.SetFromJson(element);
    } catch (...) {
      // What the configuration read before failing stays.
    }
    boardTypeSpecific.emplace(static_cast<std::uint32_t>(whole), std::move(config));
  }
  return ERR_INFO();
}

}  // namespace Network::Tolvane
