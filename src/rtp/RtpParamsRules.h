// The rules for a device's RTP parameters: packet length and receive-buffer limits per device
// type, their validation with corrected values, default codecs and codec parameters, and the
// texts of the validation errors.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/ErrInfo.h"
#include "intercom/CallPageEnums.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "jsonmsg/CoreStreamParams.h"
#include "jsonmsg/rtp/RtpIoInfo.h"
#include "mediatypes/AudioFormat.h"

namespace TolvaneCommon {

// A set of validation errors held as bits in one integer. An empty set means the checked value was
// valid, and the validators return a set only alongside a corrected value.
class RtpParamsValidationErrors {
 public:
  // Each error owns a separate bit, so several can be held together and tested with a mask, as
  // ValidateRtpQueueParams does through Bits().
  enum RtpParamsValidationError : std::uint32_t {
    NoErrors = 0,
    RecvDelayLessThanPacketLength = 0x01,
    RecvDelayMaxLessThanRecvDelay = 0x02,
    RecvDelayMaxMoreThanQueueLength = 0x04,
    PacketLengthLessThanMin = 0x10,
    PacketLengthMoreThanMax = 0x20,
  };

  RtpParamsValidationErrors() = default;
  // Left implicit so that a bare enumerator can stand where a set is expected, as in errors +=
  // E::PacketLengthMoreThanMax.
  RtpParamsValidationErrors(RtpParamsValidationError error) : m_bits(error) {}  // NOLINT: a set of one

  bool IsOk() const { return m_bits == 0; }
  std::uint32_t Bits() const { return m_bits; }
  // Both change the left operand, as callers of this set expect.
  RtpParamsValidationErrors& operator+=(const RtpParamsValidationErrors& other);
  // Returns a reference to the left operand, not a new set. When that operand is a temporary, the
  // result must be copied within the same expression, as ValidateRtpAudioDataLength does by
  // building its pair.
  RtpParamsValidationErrors& operator+(const RtpParamsValidationErrors& other) { return *this += other; }
  bool operator==(const RtpParamsValidationErrors&) const = default;

  std::wstring GetErrorsString() const;
  // An empty set gives the ErrInfo without an error text.
  ErrInfo GetErrInfo() const;
  // Pass the same flag, initially false, for every item written to one stream.
  static std::wostringstream& AddSplitIfNeeded(std::wostringstream& os, bool& written);

 private:
  std::uint32_t m_bits = 0;
};

// The numbers are explicit and skip 1, so adding an enumerator does not shift the others.
enum class RtpIoImplType : std::int32_t {
  Default = 0,
  Dect = 2,
  Virtual = 3,
};

using Tolvane::Core::DeviceType;

// Lengths are in milliseconds of audio, and both limits are inclusive.
std::uint32_t GetMinRtpAudioDataLengthByDeviceType(DeviceType type);
std::uint32_t GetMaxRtpAudioDataLengthByDeviceType(DeviceType type);
std::uint32_t GetMaxRtpQueueLengthByDeviceType(DeviceType type);

// No result means that the data is valid. Otherwise the pair holds a corrected copy and the errors
// found; the input itself is not changed.
std::optional<std::pair<Tolvane::Core::RtpQueueData, RtpParamsValidationErrors>> ValidateRtpQueueParams(
    const Tolvane::Core::RtpQueueData& data, std::uint32_t dataLength, DeviceType type);
std::optional<std::pair<std::uint32_t, RtpParamsValidationErrors>> ValidateRtpAudioDataLength(std::uint32_t dataLength,
                                                                                              DeviceType type);
// True when one packet's payload would exceed the datagram room of the version (or for any
// compressed format).
bool ValidateRtpUdpPacketLength(const media::AudioFormat& format, std::uint32_t dataLength,
                                Network::RtpPayloadProtocolVersion version);

RtpIoImplType ResolveRtpIoImplType(DeviceType type);
// Empty for every compressed format and for device types without a default.
std::optional<std::uint32_t> GetDefaultRtpPacketLength(DeviceType type, const media::AudioFormat& format);
media::AudioCodecType GetDefaultAudioCodecType(DeviceType type, Network::RtpPayloadProtocolVersion version);
Tolvane::Core::RtpIoStreamSyncScheme GetDefaultRtpIoSyncScheme(DeviceType type,
                                                               Network::RtpSyncProtocolVersion version);
// May return null, for instance for a PCM codec or a version before compressed payloads.
std::shared_ptr<media::CodecParameters> CreateDefaultCompressedCodecParams(DeviceType type, media::AudioCodecType codec,
                                                                           std::uint32_t channels,
                                                                           Network::RtpPayloadProtocolVersion version,
                                                                           Tolvane::Core::ServiceType service,
                                                                           Kp4xxDeviceClass deviceClass);
// The first entry is PCM16Fixed for every device, so the list is never empty.
std::vector<media::AudioCodecType> GetAvailableRtpCodecs(DeviceType type, Network::RtpPayloadProtocolVersion version,
                                                         Kp4xxDeviceClass deviceClass);

}  // namespace TolvaneCommon
