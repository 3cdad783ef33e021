/*
 * Holds one frame each of near-end input, output and far-end reference as planar float, and moves
 * audio between them and a caller's buffers piece by piece. CopySamples stores new input and hands
 * out what the output already holds, so what Process or BypassInternal produces leaves with later
 * CopySamples calls. Positions are given in milliseconds and converted with each buffer's own
 * rate, so the three rates may differ. A format that cannot hold audio leaves an empty handle,
 * which the methods check for. Nothing here locks: the owner must keep two threads from using one
 * set at once.
 */
#include "audioproc/AudioProcessorBufferSet.h"

#include <algorithm>
#include <cstring>

#include "audioproc/ChannelAdapt.h"
#include "audioproc/IAudioProcessorEngine.h"

namespace Media::AudioProcessing {

namespace {

constexpr std::uint32_t kAllChannels = 0xFFFFFFFFu;

// Keeps rate and channel count and replaces only the sample layout. Format comparisons below go
// through it too, so two formats that differ in codec alone count as equal.
media::AudioFormat PlanarFloat(const media::AudioFormat& format) {
  return media::AudioFormat(media::AudioCodecType::PCM32FloatP, format.GetSampleFrequency(),
                            format.GetNumberOfChannels());
}

// The sample of a stream at a millisecond: cumulative, so that 44.1 kHz frames hold 441.
std::size_t SampleAt(std::uint32_t rate, std::uint64_t ms) {
  // Rounds down from the frame's start rather than per piece, so no samples are lost between
  // pieces. At 11025 Hz the marks at 10, 20, 30 and 40 ms are 110, 220, 330 and 441: the last
  // piece gets 111 samples. The product is formed in 64 bits, as 48000 times 90000 ms would
  // already exceed 32.
  return static_cast<std::size_t>(static_cast<std::uint64_t>(rate) * ms / 1000);
}

// The samples [start, end) of a frame buffer that the milliseconds [fromMs, toMs) cover.
struct Stretch {
  // Both ends are clamped to the buffer. For 480 samples at 48 kHz, 8 to 12 ms gives [384, 480),
  // and a position past the end gives an empty stretch.
  Stretch(const media::AudioBufferPtr& buffer, std::size_t frames, std::uint64_t fromMs, std::uint64_t toMs)
      : start(std::min(SampleAt(buffer->GetSampleFrequency(), fromMs), frames)),
        end(std::min(SampleAt(buffer->GetSampleFrequency(), toMs), frames)) {}
  std::size_t start;
  std::size_t end;
};

media::SampleCounter Samples(std::size_t n) { return media::SampleCounter(static_cast<std::int64_t>(n)); }

// A silent buffer of frames samples per channel and its channel pointers; an empty handle and
// no pointers when the format cannot hold audio.
media::AudioBufferPtr MakeFrameBuffer(const media::AudioFormat& format, std::size_t frames,
                                      std::vector<float*>& channels) {
  channels.clear();
  media::AudioBufferPtr buffer =
      media::AudioBuffer::Allocate(PlanarFloat(format), media::SampleCounter(static_cast<std::int64_t>(frames)));
  // The exact sample count matters because the channel pointers below are computed from it.
  if (!buffer || buffer->GetMemoryPtr() == nullptr ||
      buffer->GetNumPcmSamples() != media::SampleCounter(static_cast<std::int64_t>(frames))) {
    return {};
  }
  auto* base = reinterpret_cast<float*>(buffer->GetMemoryPtr());
  // Channels lie one after another: with 480 samples per channel, the second starts at float 480.
  // The pointers stay usable only as long as the buffer lives.
  for (std::uint32_t c = 0; c < buffer->GetNumChannels(); ++c) channels.push_back(base + c * frames);
  buffer->ClearAudioChannels(kAllChannels);
  return buffer;
}

bool SameFormat(const media::AudioBufferPtr& buffer, const media::AudioFormat& format) {
  // An empty handle matches a format that is itself invalid, so a set without, say, a far end is
  // not taken for changed each time.
  if (!buffer) return !PlanarFloat(format).IsValidAudioFormat();
  return *buffer->GetAudioFormat() == PlanarFloat(format);
}

bool SameFormat(const media::AudioBufferPtr& a, const media::AudioBufferPtr& b) {
  if (!a || !b) return !a && !b;
  return *a->GetAudioFormat() == *b->GetAudioFormat();
}

// Caller channels into a frame buffer's stretch [start, end); frame channels the caller does
// not supply get silence there.
void GatherStretch(const std::vector<float*>& frame, const float* const* source, unsigned sourceChannels,
                   std::size_t start, std::size_t end) {
  const std::size_t bytes = (end - start) * sizeof(float);
  for (std::size_t c = 0; c < frame.size(); ++c) {
    // The caller's pointers address the current piece, so reading begins at their first sample
    // while writing begins at `start`. Surplus caller channels are ignored.
    if (c < sourceChannels && source[c] != nullptr) {
      std::memcpy(frame[c] + start, source[c], bytes);
    } else {
      std::memset(frame[c] + start, 0, bytes);
    }
  }
}

// Moves [start, end) of a frame buffer from the caller's buffer at its cursor; the cursor
// advances by what moved.
void CopyIn(const media::AudioBufferPtr& frame, const media::AudioBufferPtr& source, std::size_t start,
            std::size_t end) {
  // With nothing to move, both cursors stay where they are.
  if (!frame || !source || end <= start) return;
  const media::SampleCounter cursor = source->GetAudioPositionCounter();
  const media::SampleCounter moved = frame->CopyAudio(*source, Samples(start), cursor, Samples(end - start));
  // Advances by the count CopyAudio reports, which need not be the count requested.
  source->SetAudioPositionCounter(cursor + moved);
  frame->SetAudioPositionCounter(Samples(start) + moved);
}

}  // namespace

AudioProcessorBufferSet::AudioProcessorBufferSet(std::uint32_t frameCount, std::uint32_t frameSizeMs,
                                                 const media::AudioFormat& nearEnd, const media::AudioFormat& output,
                                                 const media::AudioFormat& farEnd)
    : FrameCount(frameCount), FrameSizeMs(frameSizeMs) {
  m_inputFrames = SampleAt(nearEnd.GetSampleFrequency(), frameSizeMs);
  m_outputFrames = SampleAt(output.GetSampleFrequency(), frameSizeMs);
  m_referenceFrames = SampleAt(farEnd.GetSampleFrequency(), frameSizeMs);
  Input = MakeFrameBuffer(nearEnd, m_inputFrames, InputChannels);
  Output = MakeFrameBuffer(output, m_outputFrames, OutputChannels);
  Reference = MakeFrameBuffer(farEnd, m_referenceFrames, ReferenceChannels);
  // A missing buffer also gets length 0, so the stored lengths never promise samples that do not
  // exist.
  if (!Input) m_inputFrames = 0;
  if (!Output) m_outputFrames = 0;
  if (!Reference) m_referenceFrames = 0;
}

AudioProcessorBufferSet::AudioProcessorBufferSet(std::uint32_t frameCount, std::uint32_t frameSizeMs,
                                                 const media::AudioFormat& format)
    : AudioProcessorBufferSet(frameCount, frameSizeMs, format, format, format) {}

// Without channel counts, each array must have as many entries as this set has channels for that
// stream.
void AudioProcessorBufferSet::CopySamples(const float* const* nearEnd, const float* const* farEnd, float* const* out,
                                          std::uint32_t positionMs, std::uint32_t countMs) {
  CopySamples(nearEnd, static_cast<unsigned>(InputChannels.size()), farEnd,
              static_cast<unsigned>(ReferenceChannels.size()), out, static_cast<unsigned>(OutputChannels.size()),
              positionMs, countMs);
}

void AudioProcessorBufferSet::CopySamples(const float* const* nearEnd, unsigned nearChannels,
                                          const float* const* farEnd, unsigned farChannels, float* const* out,
                                          unsigned outChannels, std::uint32_t positionMs, std::uint32_t countMs) {
  const std::uint64_t endMs = std::uint64_t{positionMs} + countMs;
  // A null array leaves the stretch and its cursor untouched, whereas a null entry within the
  // array writes silence for that channel.
  if (Input && nearEnd != nullptr) {
    const Stretch s(Input, m_inputFrames, positionMs, endMs);
    GatherStretch(InputChannels, nearEnd, nearChannels, s.start, s.end);
    Input->SetAudioPositionCounter(Samples(s.end));
  }
  if (Reference && farEnd != nullptr) {
    const Stretch s(Reference, m_referenceFrames, positionMs, endMs);
    GatherStretch(ReferenceChannels, farEnd, farChannels, s.start, s.end);
    Reference->SetAudioPositionCounter(Samples(s.end));
  }
  // Comes after both inputs are stored, so `out` may point to the same memory as the near end.
  // Caller channels beyond the set's own count are left unwritten.
  if (Output && out != nullptr) {
    const Stretch s(Output, m_outputFrames, positionMs, endMs);
    const std::size_t channels = std::min<std::size_t>(outChannels, OutputChannels.size());
    for (std::size_t c = 0; c < channels; ++c) {
      if (out[c] != nullptr) {
        std::memcpy(out[c], OutputChannels[c] + s.start, (s.end - s.start) * sizeof(float));
      }
    }
    Output->SetAudioPositionCounter(Samples(s.end));
  }
}

void AudioProcessorBufferSet::CopySamples(const media::AudioBufferPtr& nearEnd, const media::AudioBufferPtr& farEnd,
                                          const media::AudioBufferPtr& out, std::uint32_t positionMs,
                                          std::uint32_t countMs) {
  const std::uint64_t endMs = std::uint64_t{positionMs} + countMs;
  // Read before CopyIn moves any cursor, since `out` may be the near-end buffer itself. With the
  // cursor at 960 and 480 samples taken in, it stands at 1440, yet the output still has to go to
  // 960.
  const media::SampleCounter outCursor = out ? out->GetAudioPositionCounter() : 0;
  if (Input) {
    const Stretch s(Input, m_inputFrames, positionMs, endMs);
    CopyIn(Input, nearEnd, s.start, s.end);
  }
  if (Reference) {
    const Stretch s(Reference, m_referenceFrames, positionMs, endMs);
    CopyIn(Reference, farEnd, s.start, s.end);
  }
  if (!out || !Output) return;
  // Processing in place: the output goes where the input was read.
  out->SetAudioPositionCounter(outCursor);
  const Stretch s(Output, m_outputFrames, positionMs, endMs);
  if (s.end <= s.start) return;
  const media::SampleCounter moved = out->CopyAudio(*Output, outCursor, Samples(s.start), Samples(s.end - s.start));
  out->SetAudioPositionCounter(outCursor + moved);
  Output->SetAudioPositionCounter(Samples(s.start) + moved);
}

void AudioProcessorBufferSet::Process(IAudioProcessorEngine* engine) {
  // Clearing first means that a null engine, or channels the engine does not write, give silence
  // instead of the set's earlier output.
  ClearOutput();
  if (engine != nullptr) engine->Process(InputChannels, ReferenceChannels, OutputChannels);
}

void AudioProcessorBufferSet::BypassInternal() {
  // Needs both buffers; otherwise the output keeps its content. The shorter frame limits the copy:
  // 480 input samples against 441 output samples copy 441.
  if (!Input || !Output) return;
  CopyFrameChannels(OutputChannels.data(), static_cast<unsigned>(OutputChannels.size()), InputChannels.data(),
                    static_cast<unsigned>(InputChannels.size()), std::min(m_inputFrames, m_outputFrames),
                    ChannelFan::Any);
}

// Rewinds the cursors only; the samples stay, so a finished frame can still be read out.
void AudioProcessorBufferSet::ResetAudioPosition() {
  for (const auto* buffer : {&Input, &Output, &Reference}) {
    if (*buffer) (*buffer)->SetAudioPositionCounter(0);
  }
}

void AudioProcessorBufferSet::SetAudioPosition(const media::AudioPosition& position) {
  for (const auto* buffer : {&Input, &Output, &Reference}) {
    if (*buffer) (*buffer)->SetAudioPosition(position);
  }
}

// Silences the inputs as well, unlike ClearOutput, and leaves the cursors alone.
void AudioProcessorBufferSet::ClearAll() {
  for (const auto* buffer : {&Input, &Output, &Reference}) {
    if (*buffer) (*buffer)->ClearAudioChannels(kAllChannels);
  }
}

void AudioProcessorBufferSet::ClearOutput() {
  if (Output) Output->ClearAudioChannels(kAllChannels);
}

// Compares formats only: frame count, frame length and the audio itself do not make two sets
// differ.
bool AudioProcessorBufferSet::operator!=(const AudioProcessorBufferSet& other) const {
  return !SameFormat(Input, other.Input) || !SameFormat(Output, other.Output) ||
         !SameFormat(Reference, other.Reference);
}

// Lets Configure keep its sets when the formats have not changed. The frame length is not part of
// the check.
bool AudioProcessorBufferSet::HasFormats(const media::AudioFormat& nearEnd, const media::AudioFormat& output,
                                         const media::AudioFormat& farEnd) const {
  return SameFormat(Input, nearEnd) && SameFormat(Output, output) && SameFormat(Reference, farEnd);
}

}  // namespace Media::AudioProcessing
