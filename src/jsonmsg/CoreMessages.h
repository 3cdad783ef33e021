// The messages every device and client exchanges with the server to log in and set up its audio
// session ("login", "connect", "setup"), the state of the four server paths
// ("connections_state") and a server's services control and role ("server_mode"), with the
// factory of this message set. The three basic messages are meant to be derived from: a derived
// message calls their Serialize and Deserialize first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brain/RedundancyTypes.h"
#include "jsonmsg/CoreConnectionInfo.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "jsonmsg/CoreStreamParams.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/media/AudioFormat.h"

namespace Network::Tolvane::Core {

namespace TC = ::Tolvane::Core;

// The prefix followed by the index in decimal ("gain-in-12").
std::wstring NameJHelper(const wchar_t* prefix, std::uint64_t index);

// A peer's audio and stream setup. Fields are named after their keys. The eight per-channel
// lists are indexed by channel from 0 and travel as "<prefix><channel>" keys with "max-chans";
// a message announcing more channels than any device has (TC::MaxDeviceChannelCount), or a
// negative count, is refused.
class JsonMsgBasicSetup : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"setup";
  JsonMsgBasicSetup() : JsonMsg(NameString) {}
  explicit JsonMsgBasicSetup(const std::wstring& msgName) : JsonMsg(msgName) {}

  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::uint32_t samplingRate = 0;                           // "sampling-rate"
  std::optional<bool> enabled;                              // "enabled"
  std::optional<TC::StreamingProtocol> streamingProtocol;   // "streaming-protocol"
  std::optional<bool> disablePacketPipe;                    // "disable-packet-pipe"
  std::optional<std::uint32_t> chanMask;                    // "chan-mask"
  std::wstring buildVer;                                    // "build-ver"
  std::wstring buildDate;                                   // "build-date"
  std::wstring hwFirmware;                                  // "hw-firmware"
  std::wstring fpFirmware;                                  // "fp-firmware"
  std::optional<media::AudioCodecType> rtpAudioCodecType;   // "rtp-audio-codec-type"
  media::CodecParametersPtr rtpAudioCodecParams;            // "rtp-audio-codec-params"
  std::optional<TC::RtpIoStreamSyncScheme> rtpIoSyncProfile;  // "rtp-io-sync-profile"
  std::optional<std::uint32_t> rtpAudioDataLength;          // "rtp-audio-data-length"
  std::vector<std::optional<float>> gainIn;                 // "gain-in-N"
  std::vector<std::optional<float>> gainOut;                // "gain-out-N"
  std::vector<bool> muteIn;                                 // "mute-in-N"
  std::vector<bool> muteOut;                                // "mute-out-N"
  std::vector<std::optional<std::wstring>> chanId;          // "chan-id-N"
  std::vector<std::optional<std::wstring>> chanName;        // "chan-name-N"
  std::vector<std::optional<TC::ETestMode>> testMode;       // "test-mode-N"
  std::vector<std::optional<bool>> chanEnabled;             // "chan-enabled-N"
  std::wstring deviceName;                                  // "device-name", written when set
  std::optional<float> nominalLevel;                        // "nominal-level"
  std::optional<float> levelOverflow;                       // "level-overflow"
  std::optional<float> silenceAudioThr;                     // "silence-audio-thr"
  std::optional<std::uint32_t> silenceCountThr;             // "silence-count-thr"
  std::optional<std::uint32_t> rtpDelayMax;                 // "rtp-delay-max"
  std::optional<std::uint32_t> rtpDelay;                    // "rtp-delay"
  std::optional<std::uint32_t> stretchBufferType;           // "stretch-buffer-type"
  std::wstring errors;                                      // "errors"
  std::optional<bool> useOwnRtpQueueParams;                 // "use-own-rtp-queue-params"
};

// A setup plus the peer's RTP port and redundancy role. Refused when "rtp-port" is not positive
// or "sampling-rate" is 0.
class JsonMsgBasicConnect : public JsonMsgBasicSetup {
 public:
  static constexpr std::wstring_view NameString = L"connect";
  JsonMsgBasicConnect() : JsonMsgBasicSetup(std::wstring(NameString)) {}

  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::int32_t rtpPort = 0;       // "rtp-port"; a negative port is not written
  std::uint32_t redundRole = 0;  // "redund-role", a Redundancy::RedundancyRole number
};

// A setup plus the peer's identity, addresses, ports, credentials and capabilities. Refused
// without "peer-id", with "peer-type" None (or missing, or unknown), with "num-chans" outside 1 to
// TC::MaxDeviceChannelCount or with a negative "rtp-port". Signed fields are written as signed
// numbers, so a value reads back as it was.
class JsonMsgBasicLogin : public JsonMsgBasicSetup {
 public:
  static constexpr std::wstring_view NameString = L"login";
  JsonMsgBasicLogin() : JsonMsgBasicSetup(std::wstring(NameString)) {}

  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::wstring peerId;                                   // "peer-id"
  std::wstring guid;                                     // "guid"
  std::wstring rtpAddr;                                  // "rtp-addr", network 1
  std::wstring rtpAddr2;                                 // "rtp-addr2", network 2
  std::int32_t rtpPort = 0;                              // "rtp-port"; a negative port is not written
  std::int32_t numChans = 0;                             // "num-chans"
  std::int32_t protocolVersion = 0;                      // "protocol-version"
  std::int32_t rtpSyncProtocolVersion = 0;               // "rtp-sync-protocol-version"
  std::wstring tcpAddrServerA;                           // "tcp-addr-server-a"
  std::wstring tcpAddrServerA2;                          // "tcp-addr-server-a2"
  std::int32_t tcpPortServerA = 0;                       // "tcp-port-server-a"
  std::wstring tcpAddrServerB;                           // "tcp-addr-server-b"
  std::wstring tcpAddrServerB2;                          // "tcp-addr-server-b2"
  std::int32_t tcpPortServerB = 0;                       // "tcp-port-server-b"
  std::optional<TC::TolDeviceCapabilities> capabilities;  // "capabilities"
  std::optional<std::wstring> macAddr;                   // "mac-addr"; present after reading
  std::optional<std::wstring> macAddr2;                  // "mac-addr2"; present after reading
  TC::DeviceType peerType = TC::DeviceType::None;        // "peer-type"
  std::wstring login;                                    // "login"
  std::wstring password;                                 // "password"
};

// The four server paths, each a TC::ClientConnectionState number; NotConfigured (2) when made,
// Disconnected (0) when missing from a received message. Written as signed numbers.
class JsonMsgConnectState : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"connections_state";
  JsonMsgConnectState() : JsonMsg(NameString) {}

  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::int32_t connectionStateA1 = 2;  // "ConnectionStateA1": server A, network 1
  std::int32_t connectionStateA2 = 2;  // "ConnectionStateA2"
  std::int32_t connectionStateB1 = 2;  // "ConnectionStateB1"
  std::int32_t connectionStateB2 = 2;  // "ConnectionStateB2"
};

class JsonMsgServerMode : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"server_mode";
  JsonMsgServerMode() : JsonMsg(NameString) {}
  JsonMsgServerMode(Redundancy::ServicesControl control, Redundancy::RedundancyRole role)
      : JsonMsg(NameString), mode(static_cast<std::uint32_t>(control)), redundancyRole(static_cast<std::uint32_t>(role)) {}

  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::uint32_t mode = 0;            // "Mode", a Redundancy::ServicesControl number
  std::uint32_t redundancyRole = 0;  // "RedundancyRole", a Redundancy::RedundancyRole number
};

// "login", "connect", "setup" and "server_mode" by exact name; null for every other name.
class JsonMsgFactoryTolvaneCore : public IJsonMsgFactory {
 public:
  JsonMsg* CreateJsonMsg(const std::wstring& msgName) override;
};

extern JsonMsgFactoryTolvaneCore _tolvaneCoreJsonMsgFactory;

}  // namespace Network::Tolvane::Core
