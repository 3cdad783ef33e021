// How peers agree on an RTP audio stream: the streaming protocol, the sync scheme with its
// resampler and their per-device defaults and limits, the stretch-buffer kinds as peers number
// them (with the conversions to the transport's numbering), and the receive-queue parameters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/JsonValue.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "jsonmsg/rtp/RtpSyncScheme.h"

namespace Tolvane::Core {

enum class StreamingProtocol : std::int32_t {
  RtpOverUdp = 0,
  RtpOverTcp = 1,
};

// Peers' numbering; the transport's Network::StretchBufferType differs.
enum class StretchBufferType : std::int32_t {
  Default = 0,
  DD = 1,
  Soxr = 2,
  Bypass = 3,
  Channels = 4,
};

inline constexpr StretchBufferType DefaultStretchBufferType = StretchBufferType::Soxr;

const std::wstring& StreamingProtocolToStr(StreamingProtocol value);  // empty
StreamingProtocol StrToStreamingProtocol(std::wstring_view text);     // RtpOverUdp
std::optional<StreamingProtocol> StrToStreamingProtocolOpt(std::wstring_view text);
std::optional<StreamingProtocol> StrOptToStreamingProtocolOpt(const std::optional<std::wstring>& text);
std::wstring StretchBufferTypeToStr(StretchBufferType value);  // empty
StretchBufferType StrToStretchBufferType(std::wstring_view text);  // Default
std::optional<StretchBufferType> StrOptToStretchBufferTypeOpt(const std::optional<std::wstring>& text);

// Transport kind to peer kind: DD (and any unknown number) becomes Soxr.
StretchBufferType StretchBufferTypeDspToTolServer(Network::StretchBufferType type);
// Peer kind to transport kind; DD and unknown numbers by device type (none: Channels, Trunk:
// Bypass, Ingest: Soxr, others: Channels).
Network::StretchBufferType StretchBufferTypeTolServerToDsp(StretchBufferType type,
                                                           std::optional<DeviceType> device);
// Default becomes Soxr.
StretchBufferType StretchBufferTypeToConcreteType(StretchBufferType type);
// The peer kind's transport image against a transport kind.
bool operator==(StretchBufferType peer, Network::StretchBufferType transport);
bool operator!=(StretchBufferType peer, Network::StretchBufferType transport);

struct RtpIoStreamSyncScheme {
  Network::RtpSyncScheme Scheme = Network::RtpSyncScheme::NoSync;
  dsp::AudioResamplerType ResamplerType = dsp::AudioResamplerType::Bez6;

  RtpIoStreamSyncScheme() = default;
  // The transport's scheme; its resampler is kept only for a PTP scheme, else Bez6.
  explicit RtpIoStreamSyncScheme(const Network::RtpIoStreamSyncScheme& transport);
  explicit RtpIoStreamSyncScheme(DeviceType device) { InitToDefault(device); }

  void InitToDefault(DeviceType device);
  // The scheme a device gets from its flags (PTP wanted, PTP on) and a wanted resampler.
  static RtpIoStreamSyncScheme Create(DeviceType device, bool ptp, bool ptpOn, dsp::AudioResamplerType resampler);
  // As Create, with the service a PANDOR device runs.
  RtpIoStreamSyncScheme& Setup(DeviceType device, bool ptp, bool ptpOn, dsp::AudioResamplerType resampler,
                               ServiceType service);
  static bool IsSupportedByDevice(DeviceType device, Network::RtpSyncScheme scheme,
                                  dsp::AudioResamplerType resampler, Network::RtpSyncProtocolVersion version);

  StretchBufferType ResolveClientStretchBufferType(Network::RtpSyncProtocolVersion version) const;
  static StretchBufferType ResolveClientStretchBufferType(Network::RtpSyncScheme scheme);
  static StretchBufferType ResolveServerStretchBufferType(Network::RtpSyncScheme scheme);

  // "Scheme" and "ResamplerType" as texts; missing texts read as NoSync and None. Always true.
  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);

  bool operator==(const RtpIoStreamSyncScheme&) const = default;
};

// The resamplers offered for a device, in order.
std::vector<dsp::AudioResamplerType> GetSupportedResamplers(DeviceType device, Network::RtpSyncProtocolVersion version);

struct StretchBufferParams {
  StretchBufferType Type = StretchBufferType::Default;
  std::wstring Args;

  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);  // missing texts: Default, empty; always true
  bool operator==(const StretchBufferParams&) const = default;
};

// Receive-queue parameters of a stream, in milliseconds.
struct RtpQueueData {
  std::uint32_t RecvDelayMax = 9;
  std::uint32_t RecvDelay = 5;  // average buffer
  ::Tolvane::Core::StretchBufferParams StretchBufferParams;

  void GetToJson(JSON::Value& out) const;
  // A missing or unfit delay keeps its value; a missing "StretchBufferParams" resets them.
  bool SetFromJson(const JSON::Value& in);
  // minimum <= RecvDelay <= RecvDelayMax <= maximum
  bool IsValid(std::uint32_t minimum, std::uint32_t maximum) const;
  bool operator==(const RtpQueueData&) const = default;
};

}  // namespace Tolvane::Core
