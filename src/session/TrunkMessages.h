// The trunk messages of the shared catalogue: a trunk side's proxy connections (request, answer,
// update) and its configuration (request, answer).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "intercom/AbonentRef.h"
#include "intercom/TrunkTypes.h"
#include "jsonmsg/CoreStreamParams.h"
#include "jsonmsg/JsonMsg.h"
#include "mediatypes/AudioFormat.h"

namespace Network::Tolvane {

// The side of a trunk every trunk message names: "TrunkId" and "Role".
struct TrunkSide {
  std::wstring trunkId;
  TolvaneCommon::TrunkRole role = TolvaneCommon::TrunkRole::Unknown;

  void Write(JSON::Value& json) const;
  void Read(const JSON::Value& json);
};

class JsonMsgReqTrunkProxyConnections : public JsonMsg, public TrunkSide {
 public:
  static constexpr std::wstring_view NameString = L"req-trunk-prx-connections";
  JsonMsgReqTrunkProxyConnections() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;
};

class JsonMsgTrunkProxyConnections : public JsonMsg, public TrunkSide {
 public:
  static constexpr std::wstring_view NameString = L"trunk-prx-connections";

  struct ConnectionInfo {
    std::uint32_t trunkAboIoNum = 0;
    TolvaneCommon::TrunkProxyAbonentInfo proxyAbonentInfo;
    std::vector<TolvaneCommon::IntercomAbonentRef> partnerRefs;

    void ToJson(JSON::Value& out) const;
    // Raises the JSON access error for a value that is no object.
    bool FromJson(const JSON::Value& in);
  };

  JsonMsgTrunkProxyConnections() : JsonMsg(NameString) {}
  explicit JsonMsgTrunkProxyConnections(std::wstring_view msgName) : JsonMsg(msgName) {}
  JsonMsgTrunkProxyConnections(std::wstring_view msgName, std::vector<ConnectionInfo> list)
      : JsonMsg(msgName), connections(std::move(list)) {}
  explicit JsonMsgTrunkProxyConnections(std::vector<ConnectionInfo> list)
      : JsonMsg(NameString), connections(std::move(list)) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::vector<ConnectionInfo> connections;
};

class JsonMsgTrunkProxyConnectionsUpdate : public JsonMsgTrunkProxyConnections {
 public:
  static constexpr std::wstring_view NameString = L"trunk-prx-connections-update";

  struct DeletedConnectionInfo {
    std::uint32_t trunkAboIoNum = 0;
    TolvaneCommon::IntercomAbonentRef proxyAbonentRef;
    std::vector<TolvaneCommon::IntercomAbonentRef> partnerRefs;

    void ToJson(JSON::Value& out) const;
    bool FromJson(const JSON::Value& in);
  };

  JsonMsgTrunkProxyConnectionsUpdate() : JsonMsgTrunkProxyConnections(NameString) {}
  explicit JsonMsgTrunkProxyConnectionsUpdate(std::vector<ConnectionInfo> list)
      : JsonMsgTrunkProxyConnections(NameString, std::move(list)) {}
  JsonMsgTrunkProxyConnectionsUpdate(std::vector<ConnectionInfo> list, std::vector<DeletedConnectionInfo> deleted)
      : JsonMsgTrunkProxyConnections(NameString, std::move(list)), deletedConnections(std::move(deleted)) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::vector<DeletedConnectionInfo> deletedConnections;
};

class JsonMsgReqTrunkConfig : public JsonMsg, public TrunkSide {
 public:
  static constexpr std::wstring_view NameString = L"req-trunk-config";
  JsonMsgReqTrunkConfig() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;
};

class JsonMsgTrunkConfig : public JsonMsg, public TrunkSide {
 public:
  static constexpr std::wstring_view NameString = L"trunk-config";
  // The smallest RTP audio data length of the trunk device type.
  static constexpr std::uint32_t kMinRtpAudioDataLength = 1;

  struct AbonentConfig {
    std::uint32_t audioIoNum = 0;
    std::wstring title;
    TolvaneCommon::IntercomAbonentRef linkedAboRef;

    void ToJson(JSON::Value& out) const;
    bool FromJson(const JSON::Value& in);
  };

  JsonMsgTrunkConfig() : JsonMsg(NameString) {}
  explicit JsonMsgTrunkConfig(std::vector<AbonentConfig> list) : JsonMsg(NameString), abonents(std::move(list)) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::wstring title;
  media::AudioFormat rtpAudioFormat;
  ::Tolvane::Core::StreamingProtocol streamingProtocol = ::Tolvane::Core::StreamingProtocol::RtpOverUdp;
  std::uint32_t rtpAudioDataLength = kMinRtpAudioDataLength;
  ::Tolvane::Core::RtpIoStreamSyncScheme rtpIoSyncParams;
  std::vector<AbonentConfig> abonents;
};

}  // namespace Network::Tolvane
