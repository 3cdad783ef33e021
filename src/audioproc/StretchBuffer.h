// The stretch buffer interfaces: a buffer between a producer on one clock (the RTP receive
// path) and a consumer on another (an audio device), absorbing jitter and, in some kinds, the
// drift between the clocks. Also the kinds' texts and the buffers' parameter records.
//
// Counts are samples per channel (frames). Float-pointer blocks are planar: the count samples
// of channel 0, then channel 1, and so on. One thread pushes and one pulls, concurrently; each
// buffer guards its own storage. The callback setters are called before data flows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "base/EnumConvert.h"
#include "dsp/SampleTypes.h"
#include "jsonmsg/rtp/RtpSyncScheme.h"
#include "media/AudioBuffer.h"
#include "media/SampleCounter.h"

namespace Media {

// No buffer of this system raises an event; the callback is only stored.
enum class StretchBufEventTypes : std::int32_t {
  Overflow = 0,
  Underflow = 1,
};

// Asked to place count frames at the destination, taken from the pushed source starting offset
// frames in, in the layout of the placement; the channel is set when the destination takes one
// channel only. Called once or twice per push.
using StretchBufferWriter = std::function<void(float*, media::SampleCounter const&, media::SampleCounter const&,
                                               dsp::AudioChannelPlacement, std::optional<unsigned long>)>;
using StretchBufEventCallback = std::function<void(StretchBufEventTypes)>;
using StretchBufLogCallback = std::function<void(const std::wstring&)>;

class ISyncStretchBuffer {
 public:
  virtual ~ISyncStretchBuffer() = default;

  // True when the block was taken without a discontinuity.
  virtual bool PushData(const float* samples, const media::SampleCounter& count) = 0;
  virtual bool PushData(const StretchBufferWriter& writer, const media::SampleCounter& count) = 0;
  virtual bool PushData(const media::AudioBuffer& block) = 0;
  // True when the samples asked for came from real data. The audio buffer is filled with its
  // own frame count in its own layout and sample type.
  virtual bool PullData(media::AudioBuffer& block) = 0;
  virtual bool PullData(float* samples, const media::SampleCounter& count) = 0;
  virtual std::uint64_t GetNumElems() const = 0;
  virtual void SetBufferEventCallback(StretchBufEventCallback callback) = 0;
  virtual void SetBufferLogCallback(StretchBufLogCallback callback) = 0;
  // Input over output rate, as the buffer applies it now.
  virtual double GetIoRatio() const = 0;
  virtual double SetIoRatio(const double& ratio) = 0;
  // The owner lost the stream's synchronisation.
  virtual void OnSyncError() {}
  // Appends the periodic statistics text; true when it wrote something.
  virtual bool CollectStatistics(std::wostringstream& out);
};

// A buffer whose channels can also be pushed and pulled one by one. It applies no ratio.
class IAsyncStretchBuffer : public ISyncStretchBuffer {
 public:
  virtual bool PushChannelData(unsigned long channel, const float* samples, const media::SampleCounter& count) = 0;
  virtual bool PullChannelData(unsigned long channel, float* samples, const media::SampleCounter& count) = 0;
  // The smallest and the largest fill over the channels.
  virtual std::pair<std::uint64_t, std::uint64_t> GetMinMaxNumElems() const = 0;

  double GetIoRatio() const override { return 1.0; }
  double SetIoRatio(const double&) override { return 1.0; }
};

// "DD", "Soxr", "Bypass", "Channels".
extern const cmn::EnumConvert<Network::StretchBufferType>& STRETCH_BUFFER_TYPE_TO_STR_CONVERTER;

// The empty text for a value outside the table.
const std::wstring& StretchBufferTypeToStr(Network::StretchBufferType type);
// Exact match; any other text gives Channels.
Network::StretchBufferType StrToStretchBufferType(const std::wstring& text);

// Frames as the statistics' milliseconds: frames / (rate / 1000) in whole kilohertz, as the
// figures have always been counted (44100 Hz counts 44 frames a millisecond); frames x 1000 /
// rate below 1000 Hz; 0 at rate 0.
double FramesToStatMs(double frames, std::uint32_t rate);

// One parameter set in milliseconds and decibels (no component of this system reads it).
struct StretchBufParamsMs {
  std::uint64_t p1 = 5;
  std::uint64_t p2 = 50;
  std::uint64_t p3 = 1000;
  std::uint64_t p4 = 1000;
  std::uint64_t p5 = 20;
  std::uint64_t p6 = 4;
  std::uint64_t p7 = 8;
  std::uint64_t p8 = 10;
  float p9 = 0.5f;
  float p10 = 2.0f;
  float p11Db = -50.0f;
  float p12Db = -20.0f;
  std::int32_t p13 = 1;
};

// The same set in samples and linear levels for one sample rate; the defaults are samples at
// 16000 Hz. Fields 3 and 14 are not converted.
struct StretchBufParams {
  StretchBufParams(const StretchBufParamsMs& ms, std::uint32_t sampleRate);

  std::uint64_t p1 = 80;
  std::uint64_t p2 = 800;
  std::uint64_t p3 = 16000;
  std::uint64_t p4 = 16000;
  std::uint64_t p5 = 320;
  std::uint64_t p6 = 64;
  std::uint64_t p7 = 128;
  std::uint64_t p8 = 160;
  std::uint64_t p9 = 8;
  std::uint64_t p10 = 32;
  float p11 = 0.0031622777f;  // -50 dB
  float p12 = 0.1f;           // -20 dB
  std::int32_t p13 = 1;
  std::uint64_t p14 = 16;
};

}  // namespace Media
