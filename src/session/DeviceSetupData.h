// The settings that depend on the kind of device, carried beside the core keys of "login",
// "connect" and "setup". Every member is optional and written only when set; which ones a device
// fills is the sender's affair.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/ErrInfo.h"
#include "base/json/JsonValue.h"
#include "intercom/CommonRecords.h"
#include "intercom/GatewayBoards.h"
#include "intercom/SipRecords.h"

namespace Network::Tolvane {

class DeviceSpecificSetupData {
 public:
  // The most channels a peer may announce in "max-chans": the core setup message's bound.
  static const std::int32_t kMaxChannels;

  DeviceSpecificSetupData() = default;
  // Virtual so that a record held through its own type is released whole.
  virtual ~DeviceSpecificSetupData() = default;

  // Adds the set members; never fails. "max-chans" is written when a per-channel key is.
  virtual ErrInfo Serialize(JSON::Value& json) const;
  // Fails only with "Cannot deserialize max-chans" (negative or above the bound, before anything
  // is sized), "Cannot deserialize board-type-specific" or "Cannot deserialize map_key of
  // board-type-specific"; what was read before stays.
  virtual ErrInfo Deserialize(const JSON::Value& json);

  using TextList = std::vector<std::wstring>;

  std::optional<TolvaneCommon::DectRegistrationModeType> registrationMode;  // "registration-mode"
  std::optional<bool> useScreensaver;                                       // "UseScreensaver"
  std::optional<std::uint32_t> screensaverOnTimeS;                          // "ScreensaverOnTimeS"
  std::optional<std::wstring> screensaverText;                              // "ScreensaverText"
  std::optional<std::uint32_t> gpiAmount;                                   // "gpi-amount"
  std::optional<std::uint32_t> gpoAmount;                                   // "gpo-amount"
  std::optional<std::uint32_t> customSlotsLayoutColumns;                    // "custom-slots-layout-columns"
  std::optional<std::uint32_t> customSlotsLayoutRows;                       // "custom-slots-layout-rows"
  std::optional<bool> chanCtrlBlockingMode;                                 // "ChanCtrlBlockingMode"
  // One entry per channel, keys "<prefix><channel>".
  std::vector<std::optional<std::wstring>> sipDom;                               // "sip-dom-"
  std::vector<std::optional<std::wstring>> sipLgn;                               // "sip-lgn-"
  std::vector<std::optional<std::wstring>> sipUsrn;                              // "sip-usrn-"
  std::vector<std::optional<std::wstring>> sipPwd;                               // "sip-pwd-"
  std::vector<std::optional<TextList>> sipAssistNums;                            // "sip-assist-nums-"
  std::vector<std::optional<TextList>> sipAssistIds;                             // "sip-assist-ids-"
  std::vector<std::optional<bool>> sipAutoJoinEnabled;                           // "sip-auto-join-enabled-"
  std::vector<std::optional<TextList>> sipProxyList;                             // "sip-proxy-list-"
  std::optional<std::vector<TolvaneCommon::SipTransportInfo>> sipTransportList;  // "sip-transport-list"
  std::vector<std::optional<std::wstring>> sipAbonTransport;                     // "sip-abon-transport-"
  std::optional<std::uint32_t> boardRevision;                                    // "board-revision"
  // Read only; a value holds nothing or the microphone board's configuration.
  std::map<std::uint32_t, std::optional<TolvaneCommon::Kp404MicBoardSpecificConfig>> boardTypeSpecific;
  std::optional<std::uint32_t> rtpDelayMs;                                       // "rtp-delay-ms"
  std::optional<std::uint32_t> rtpDelayMaxMs;                                    // "rtp-delay-max-ms"
  std::optional<bool> useHeadset;                                                // "use-headset"
  std::optional<float> headsetSpeakerGain;                                       // "headset-speaker-gain"
  std::optional<float> headsetMicGain;                                           // "headset-mic-gain"
  std::optional<float> deviceSpeakerGain;                                        // "device-speaker-gain"
  std::optional<float> deviceMicGain;                                            // "device-mic-gain"
  std::optional<std::uint32_t> infoChannelView;                                  // "info-channel-view"
  std::optional<std::uint32_t> infoChannelTopView;                               // "info-channel-top-view"
  std::optional<std::uint32_t> abonentPage;                                      // "AbonentPage"
  std::optional<std::uint64_t> gpi;                                              // "gpi"
  std::optional<std::uint64_t> gpo;                                              // "gpo"
  std::optional<std::uint64_t> rtpBufferStatPeriod;                              // "rtp-buffer-stat-period"
  std::optional<std::wstring> boardInfo;                                         // "board-info"
  std::optional<std::vector<TolvaneCommon::DeviceBoardInfo>> boardInfoExtended;  // "board-info-extended"
  std::optional<std::uint32_t> system;                                           // "system"
  std::optional<std::wstring> mobileDeviceToken;                                 // "mobile-device-token"
  std::optional<bool> apnsIsProduction;                                          // "apns-is-production"
};

}  // namespace Network::Tolvane
