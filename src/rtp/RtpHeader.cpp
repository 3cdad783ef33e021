/*
 * Reads and writes the RTP header fields as single bytes in network order, whatever the host's
 * byte order, and maps payload-type numbers to audio formats and back. `kTable`, built at compile
 * time, answers the lookups by number through `Info`. The reverse lookup and the legacy conversion
 * have small tables of their own, so a new type must be entered consistently in each one it
 * concerns.
 */
#include "rtp/RtpHeader.h"

namespace Network {

namespace {

// All zeros means that the number has no fixed format; `bytes` is the field tested for that.
struct PayloadInfo {
  std::uint32_t rate = 0;
  std::uint32_t channels = 0;
  std::uint32_t bytes = 0;
};

// One entry for each value of the 7-bit payload-type field; numbers without a row stay zero.
constexpr std::array<PayloadInfo, 128> MakeTable() {
  std::array<PayloadInfo, 128> t{};
  struct Row {
    std::uint8_t type;
    PayloadInfo info;
  };
  constexpr Row rows[] = {
      {72, {48000, 2, 3}},   {74, {44100, 2, 3}},   {80, {0, 0, 0}},       {81, {0, 0, 0}},       {84, {16000, 17, 2}},
      {86, {16000, 1, 2}},   {88, {48000, 17, 2}},  {90, {16000, 64, 2}},  {91, {48000, 64, 2}},  {92, {16000, 128, 2}},
      {93, {48000, 128, 2}}, {94, {16000, 2, 2}},   {95, {48000, 2, 2}},   {96, {16000, 4, 2}},   {97, {48000, 4, 2}},
      {98, {16000, 6, 2}},   {99, {48000, 6, 2}},   {100, {48000, 2, 3}},  {101, {44100, 2, 3}},  {102, {16000, 5, 2}},
      {103, {16000, 9, 2}},  {104, {16000, 13, 2}}, {105, {16000, 16, 2}}, {106, {16000, 17, 2}}, {107, {16000, 1, 2}},
      {108, {48000, 17, 2}}, {109, {48000, 16, 2}}, {110, {48000, 1, 2}},  {111, {32000, 17, 2}}, {112, {32000, 16, 2}},
      {113, {32000, 1, 2}},  {114, {16000, 96, 2}}, {115, {32000, 96, 2}}, {116, {48000, 96, 2}}, {117, {16000, 8, 2}},
      {118, {32000, 8, 2}},  {119, {48000, 8, 2}},  {120, {16000, 24, 2}}, {121, {32000, 24, 2}}, {122, {48000, 24, 2}},
      {123, {16000, 32, 2}}, {124, {32000, 32, 2}}, {125, {48000, 32, 2}},
  };
  for (const auto& r : rows) t[r.type] = r.info;
  return t;
}

constexpr auto kTable = MakeTable();

const PayloadInfo& Info(RtpPayloadType type) {
  static constexpr PayloadInfo kNone{};
  const auto n = static_cast<std::uint8_t>(type);
  // Numbers from 128 up lie outside the table and get the zero entry. Both results are static, so
  // the reference stays valid.
  return n < kTable.size() ? kTable[n] : kNone;
}

// Legacy number, standard number.
constexpr std::pair<std::uint8_t, std::uint8_t> kLegacyPairs[] = {
    {72, 100}, {74, 101}, {84, 106}, {86, 107}, {88, 108}};

}  // namespace

// Sequence number, timestamp and SSRC are wiped too, so this comes before the other setters.
void RtpHeader::Clear(int version) {
  m_bytes.fill(0);
  SetVersion(version);
}

void RtpHeader::SetVersion(int version) {
  // The version takes the top two bits and the lower six are kept: version 2 on a cleared byte
  // gives 0x80.
  m_bytes[0] = static_cast<std::uint8_t>((m_bytes[0] & 0x3F) | ((static_cast<unsigned>(version) & 0x3u) << 6));
}

void RtpHeader::SetPayloadType(std::uint8_t type) {
  // The top bit belongs to the marker and survives; a type above 127 loses its high bit.
  m_bytes[1] = static_cast<std::uint8_t>((m_bytes[1] & 0x80) | (type & 0x7F));
}

void RtpHeader::SetMarkerBit(std::uint8_t marker) {
  // Only the lowest bit of `marker` counts, so 2 clears the bit just as 0 does.
  m_bytes[1] = static_cast<std::uint8_t>((m_bytes[1] & 0x7F) | ((marker & 1u) << 7));
}

void RtpHeader::SetExt(bool ext) {
  m_bytes[0] = static_cast<std::uint8_t>(ext ? (m_bytes[0] | 0x10) : (m_bytes[0] & ~0x10));
}

std::uint16_t RtpHeader::SeqNum() const { return static_cast<std::uint16_t>((m_bytes[2] << 8) | m_bytes[3]); }

void RtpHeader::SetSeqNum(std::uint16_t seq) {
  m_bytes[2] = static_cast<std::uint8_t>(seq >> 8);
  m_bytes[3] = static_cast<std::uint8_t>(seq & 0xFF);
}

std::uint32_t RtpHeader::ReadU32(std::size_t at) const {
  // Each byte is widened before the shift; as a signed int, a byte of 0x80 or more would not fit
  // after moving 24 bits.
  return (std::uint32_t{m_bytes[at]} << 24) | (std::uint32_t{m_bytes[at + 1]} << 16) |
         (std::uint32_t{m_bytes[at + 2]} << 8) | std::uint32_t{m_bytes[at + 3]};
}

void RtpHeader::WriteU32(std::size_t at, std::uint32_t value) {
  for (std::size_t k = 0; k < 4; ++k) m_bytes[at + k] = static_cast<std::uint8_t>(value >> (24 - 8 * k));
}

bool RtpHeader::IsAudioPayloadType(RtpPayloadType type) {
  const auto n = static_cast<std::uint8_t>(type);
  // 80 and 81 have all-zero table entries, so they are named here to count as audio.
  return n == 80 || n == 81 || Info(type).bytes != 0;
}

std::uint32_t RtpHeader::AudioSampleRateFromPayloadType(RtpPayloadType type) { return Info(type).rate; }
std::uint32_t RtpHeader::AudioNumChannelsFromPayloadType(RtpPayloadType type) { return Info(type).channels; }
std::uint32_t RtpHeader::AudioBytePerSampleFromPayloadType(RtpPayloadType type) { return Info(type).bytes; }

RtpPayloadType RtpHeader::AudioGetPayloadType(std::uint32_t rate, std::uint32_t channels) {
  struct Row {
    std::uint32_t channels;
    std::uint8_t at16k, at32k, at48k;
  };
  // A 0 marks a rate without a number, such as 2 channels at 32000. Counts of 5, 9 and 13 have no
  // row, so types 102 to 104 can be looked up by number but not found from their format.
  static constexpr Row kRows[] = {
      {1, 107, 113, 110},  {2, 94, 0, 95},      {4, 96, 0, 97},      {6, 98, 0, 99},
      {8, 117, 118, 119},  {16, 105, 112, 109}, {17, 106, 111, 108}, {24, 120, 121, 122},
      {32, 123, 124, 125}, {64, 90, 0, 91},     {96, 114, 115, 116}, {128, 92, 0, 93},
  };
  for (const auto& r : kRows) {
    if (r.channels != channels) continue;
    switch (rate) {
      case 16000: return static_cast<RtpPayloadType>(r.at16k);
      case 32000: return static_cast<RtpPayloadType>(r.at32k);
      case 48000: return static_cast<RtpPayloadType>(r.at48k);
      default: return RtpPayloadType::None;
    }
  }
  return RtpPayloadType::None;
}

RtpPayloadType RtpHeader::AudioGetDefaultPayloadTypeFromFreq(std::uint32_t rate, int) {
  if (rate == 44100) return RtpPayloadType::Pcm24Stereo44k;
  if (rate == 48000) return RtpPayloadType::Pcm24Stereo48k;
  return RtpPayloadType::None;
}

std::uint64_t RtpHeader::GetPacketSizeInBytes(RtpPayloadType type, std::uint64_t frames) {
  if (!IsAudioPayloadType(type)) return 0;
  const auto& i = Info(type);
  // Type 100 with 240 frames gives 12 + 2 * 240 * 3 = 1452 bytes. Types 80 and 81 give the bare
  // 12, as their entries are zero.
  return kSize + std::uint64_t{i.channels} * frames * i.bytes;
}

bool RtpHeader::IsStandardPayloadType(RtpPayloadType type) {
  const auto n = static_cast<std::uint8_t>(type);
  return n == 80 || n == 81 || (n >= 90 && n <= 125);
}

RtpPayloadType RtpHeader::ConvertToStandard(RtpPayloadType type) {
  // A number without a legacy partner, or one that is already standard, comes back unchanged.
  for (const auto& [legacy, standard] : kLegacyPairs) {
    if (static_cast<std::uint8_t>(type) == legacy) return static_cast<RtpPayloadType>(standard);
  }
  return type;
}

RtpPayloadType RtpHeader::ConvertToLegacy(RtpPayloadType type) {
  for (const auto& [legacy, standard] : kLegacyPairs) {
    if (static_cast<std::uint8_t>(type) == standard) return static_cast<RtpPayloadType>(legacy);
  }
  return type;
}

void SetLegacyPayloadType(RtpHeader& header, RtpPayloadType type) {
  const auto n = static_cast<std::uint8_t>(type);
  bool legacy = false;
  for (const auto& pair : kLegacyPairs) legacy = legacy || pair.first == n;
  // Both numbers of a pair yield the same byte: legacy 72 gives 128 + 72 = 200, and standard 100
  // gives 2 * 100 = 200. Either way the header then shows the marker set and type 72.
  const auto byte1 = static_cast<std::uint8_t>(legacy ? 0x80u + n : (2u * n) & 0xFFu);
  // The two setters together replace the whole byte, so a marker set earlier is lost.
  header.SetMarkerBit(static_cast<std::uint8_t>(byte1 >> 7));
  header.SetPayloadType(static_cast<std::uint8_t>(byte1 & 0x7F));
}

}  // namespace Network
