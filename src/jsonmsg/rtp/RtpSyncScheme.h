// How an RTP stream keeps its clocks in step: the transport's sync scheme with its resampler,
// the sync protocol version and the transport's own numbering of stretch-buffer kinds. Peers
// exchange these in messages and stored records, so they sit below the RTP library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/AudioResamplerType.h"

namespace Network {

enum class RtpSyncScheme : std::int32_t {
  NoSync = 0,
  Channels = 1,
  PtpOff = 2,
  PtpOn = 6,
  PtpOff_KP4XX = 10,
};

enum class RtpSyncProtocolVersion : std::int32_t {
  Legacy = 0,
  Ver1 = 1,  // and every later version
};

// The transport's kinds of receive stretch buffer (peers number them differently).
enum class StretchBufferType : std::int32_t {
  DD = 0,
  Soxr = 1,
  Bypass = 2,
  Channels = 3,
};

struct RtpIoStreamSyncScheme {
  RtpSyncScheme Scheme = RtpSyncScheme::NoSync;
  dsp::AudioResamplerType ResamplerType = dsp::AudioResamplerType::Bez6;

  bool operator==(const RtpIoStreamSyncScheme&) const = default;

  // Soxr for PtpOff and PtpOn, Channels for Channels, Bypass otherwise.
  static StretchBufferType ResolveClientStretchBufferType(RtpSyncScheme scheme);
  // Soxr for PtpOff, PtpOn and PtpOff_KP4XX, Bypass otherwise.
  static StretchBufferType ResolveServerStretchBufferType(RtpSyncScheme scheme);
};

// Exact texts; a value outside a table gives the empty text, a text outside it the value 0
// (NoSync, Lin, Legacy).
std::wstring RtpIoStreamSyncScheme2Str(RtpSyncScheme scheme);
RtpSyncScheme Str2RtpIoStreamSyncScheme(std::wstring_view text);
std::wstring AudioResamplerType2Str(dsp::AudioResamplerType type);
dsp::AudioResamplerType Str2AudioResamplerType(std::wstring_view text);
std::wstring RtpSyncProtocolVersion2Str(RtpSyncProtocolVersion version);
RtpSyncProtocolVersion Str2RtpSyncProtocolVersion(std::wstring_view text);

}  // namespace Network
