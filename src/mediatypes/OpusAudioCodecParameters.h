// The Opus codec parameters an audio format of type OPUS carries: how the encoder and decoder
// are set up (application, frame duration, complexity, bit rate, VBR, DTX, loss tuning, packet
// size limit, multistream layout), their JSON form and their checks; with the Opus enumerations
// (libopus's own numbers) and their fixed names, the bit-rate text and the bit-rate rules.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/EnumConvert.h"
#include "mediatypes/CodecParameters.h"

namespace opus {

enum class AppType : std::int32_t { Voip = 2048, Audio = 2049, RestrictedDelay = 2051 };
enum class SignalType : std::int32_t { Auto = 0, Voice = 1, Music = 2 };
// Frame durations; Default names none.
enum class FrameSize : std::int32_t {
  Default = 5000,
  Ms2_5 = 5001,
  Ms5 = 5002,
  Ms10 = 5003,
  Ms20 = 5004,
  Ms40 = 5005,
  Ms60 = 5006,
  Ms80 = 5007,
  Ms100 = 5008,
  Ms120 = 5009,
};
enum class Bandwidth : std::int32_t { Narrow = 1101, Medium = 1102, Wide = 1103, Super = 1104, Full = 1105 };

// The bit rate values with a name of their own.
inline constexpr std::int32_t kBitrateAuto = -1000;
inline constexpr std::int32_t kBitrateMax = -1;
// A frame size without a duration.
inline constexpr std::uint32_t kNoFrameDuration = 0xFFFFFFFF;

// The name tables: built on first use, read-only after that.
const cmn::EnumConvert<AppType>& OPUS_APP_TYPE_CONV();
const cmn::EnumConvert<SignalType>& OPUS_SIGNAL_TYPE_CONV();
const cmn::EnumConvert<FrameSize>& OPUS_FRAME_SIZE_CONV();
const cmn::EnumConvert<Bandwidth>& OPUS_BANDWIDTH_CONV();

// Names; the empty name for a value outside the table.
const std::wstring& AppTypeToName(AppType value);
const std::wstring& SignalTypeToName(SignalType value);
const std::wstring& FrameSizeToName(FrameSize value);
const std::wstring& BandwithTypeToName(Bandwidth value);
// Exact, case-sensitive; the value 0 for any other text.
AppType AppTypeNameToValue(const std::wstring& name);
SignalType SignalTypeNameToValue(const std::wstring& name);
FrameSize FrameSizeNameToValue(const std::wstring& name);
Bandwidth BandwithNameToValue(const std::wstring& name);

// The frame's duration in microseconds; kNoFrameDuration for Default and unknown values.
std::uint32_t GetFrameSizeMks(FrameSize value);

// "Auto" for -1000, "Max" for -1, else the decimal text.
std::wstring BitrateToString(int bitrate);
// The inverse: "Auto", "Max", or a decimal int (leading blanks and a sign allowed, trailing
// text ignored). Throws std::invalid_argument without digits, std::out_of_range beyond int.
int StringToBitrate(const std::wstring& text);

// The widest band worth coding at the rate.
Bandwidth OpusMaxBandwidth(unsigned rate);
// channels x 12000 up to 8000 Hz, x 20000 up to 16000 Hz, x 32000 above.
unsigned CalculateDefaultBitrate(unsigned rate, unsigned channels);
// The default without a value; a value is clamped to 6000 .. 510000.
unsigned CalculateBitrate(unsigned rate, unsigned channels, std::optional<unsigned> bitrate);

}  // namespace opus

namespace media {

class OpusAudioCodecParametersData {
 public:
  OpusAudioCodecParametersData() = default;
  OpusAudioCodecParametersData(const OpusAudioCodecParametersData&) = default;
  OpusAudioCodecParametersData& operator=(const OpusAudioCodecParametersData&) = default;
  virtual ~OpusAudioCodecParametersData() = default;

  opus::AppType application = opus::AppType::Voip;
  std::int32_t complexity = 9;  // 0 .. 10
  // Multistream layout, used from 3 channels on: streams, stereo-coupled streams, and for each
  // output channel its decoded channel (255: silence).
  std::uint32_t streams = 0;
  std::uint32_t coupledStreams = 0;
  std::vector<std::uint8_t> channelMapping;
  std::int32_t packetsLossPercents = 0;
  bool fec = false;  // stored and exchanged; the encoder takes FEC from the loss percentage
  bool dtx = false;
  opus::FrameSize frameSize = opus::FrameSize::Ms10;
  std::int32_t bitrate = opus::kBitrateAuto;          // bit/s; -1000 automatic, -1 maximum
  opus::Bandwidth bandwidth = opus::Bandwidth::Full;  // stored and exchanged only
  bool vbr = true;
  bool vbrConstraint = false;
  std::uint32_t maxEncodedLength = 1472;  // bytes of one encoded packet at most

  // The frame duration in microseconds; kNoFrameDuration for a size without one.
  std::uint32_t GetFrameSizeMks() const { return opus::GetFrameSizeMks(frameSize); }
  // 5, 10, 20, 40, 60, 80, 100 and 120 ms.
  std::vector<std::uint32_t> GetSupportedFrameSizes() const;
  // The defaults; from 3 to 255 channels one uncoupled stream per channel in order.
  void DefaultSetup(unsigned channels);
  // Bit rate automatic or 6000 .. 510000, complexity 0 .. 10 and, above 2 channels, a layout
  // that decodes every stream channel and maps each output channel once.
  bool Validate(unsigned channels) const;

  void GetToJson(JSON::Value& value) const;
  // Every field from its member or the reading default ("FrameSize" Default, "DTX" true, "VBR"
  // false); no "Multistream" member gives no layout. Never throws; false when the value is not
  // an object.
  bool SetFromJson(const JSON::Value& value);
  // "App=Voip, BandW=Full, Frame=10ms, Loss=0%, Dtx=Off, Bitrate=Auto, Buffer=1472, Complexity=9".
  std::wstring GetDecriptionString() const;
};

class OpusAudioCodecParameters : public CodecParameters, public OpusAudioCodecParametersData {
 public:
  OpusAudioCodecParameters() = default;

  // Same class and every field equal.
  bool IsEqualTo(const CodecParameters& other) const override;
  bool IsValid(const AudioFormat& format) const override;
  std::shared_ptr<CodecParameters> Clone() const override { return std::make_shared<OpusAudioCodecParameters>(*this); }
  void GetToJson(JSON::Value& value) const override { OpusAudioCodecParametersData::GetToJson(value); }
  bool SetFromJson(const JSON::Value& value) override { return OpusAudioCodecParametersData::SetFromJson(value); }
  std::wstring GetCodecParamsDecriptionString() const override { return GetDecriptionString(); }
  operator OpusAudioCodecParameters*() override { return this; }

  std::optional<std::uint64_t> GetFrameDurationMks() const override;
  std::optional<std::uint32_t> GetMaxEncodedLength() const override { return maxEncodedLength; }
  bool SetMaxEncodedLength(std::uint32_t bytes) override {
    maxEncodedLength = bytes;
    return true;
  }
};

}  // namespace media
