// The audio and level-meter logins with the server's RTP parameters, the notification signal and
// the service messages of the shared catalogue.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "jsonmsg/CoreStreamParams.h"
#include "jsonmsg/JsonMsg.h"

namespace Network::Tolvane {

// Console to server on the audio link: the REST session id and the console's audio wishes.
class JsonMsgAudioLogin : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"audio-login";
  JsonMsgAudioLogin() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::wstring StreamId;
  std::uint32_t Channels = 1;
  std::int32_t OverriddenRecvDelay = 0;  // 0: none
  std::int32_t OverriddenRecvDelayMax = 0;
};

// Server to console on the audio link: the parameters of the RTP audio stream.
class JsonMsgAudioConnect : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"audio-connect";
  JsonMsgAudioConnect() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::int32_t RecvDelayMax = 0;
  std::int32_t RecvDelay = 0;
  std::int32_t SamplingRate = 0;
  std::uint32_t Channels = 0;
  std::int32_t RtpAudioPacketLengthMs = 10;
  ::Tolvane::Core::StretchBufferParams StretchBufParams;
};

// Console to server on the level-meter link.
class JsonMsgVuLogin : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"vu-login";
  JsonMsgVuLogin() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::wstring StreamId;
};

// New REST notifications can be fetched; the envelope only.
class JsonMsgRestNotificationsReady : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"rest-notifications-ready";
  JsonMsgRestNotificationsReady() : JsonMsg(NameString) {}
};

// A request without keys of its own.
class JsonMsgReset : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"reset";
  JsonMsgReset() : JsonMsg(NameString) {}
};

// Fill levels of an RTP receive buffer.
class JsonMsgStatistics : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"statistics";
  JsonMsgStatistics() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::optional<std::uint64_t> MinRtpBufferFullness;
  std::optional<float> AvgRtpBufferFullness;
  std::optional<std::uint64_t> MaxRtpBufferFullness;
};

// A device's boot loader: ready or not, and where its firmware goes.
class JsonMsgBootloader : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"bootloader";
  JsonMsgBootloader() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::optional<bool> DeviceReady;
  std::optional<std::wstring> FlashAddr;
  std::optional<std::uint32_t> FlashPort;
};

class JsonMsgVoderControlState : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"voder-control-state";
  JsonMsgVoderControlState() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  bool Enabled = false;
};

class JsonMsgSelfSignalPresenceState : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"self-signal-presence-state";
  JsonMsgSelfSignalPresenceState() : JsonMsg(NameString) {}
  explicit JsonMsgSelfSignalPresenceState(bool hasSignal) : JsonMsg(NameString), HasSignal(hasSignal) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  bool HasSignal = false;
};

class JsonMsgPartnerSignalPresenceState : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"partner-signal-presence-state";
  JsonMsgPartnerSignalPresenceState() : JsonMsg(NameString) {}
  JsonMsgPartnerSignalPresenceState(std::wstring connectionId, std::wstring partnerAbonentId, bool hasSignal)
      : JsonMsg(NameString),
        ConnectionId(std::move(connectionId)),
        PartnerAbonentId(std::move(partnerAbonentId)),
        HasSignal(hasSignal) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::wstring ConnectionId;
  std::wstring PartnerAbonentId;
  bool HasSignal = false;
};

}  // namespace Network::Tolvane
