// Changing samples in place: add-mixing, mixing down to one channel, crossfades, gains and
// clearing. The buffer's own loops do the gains; the dsp routines the rest.
#include <cstring>
#include <type_traits>
#include <vector>

#include "dsp/ChannelMask.h"
#include "dsp/ConvertAdd.h"
#include "dsp/FrameCopy.h"
#include "dsp/MixDown.h"
#include "dsp/XFade.h"
#include "dsp/ZeroSamples.h"
#include "media/AudioBuffer.h"

namespace media {

namespace {

std::uint64_t U64(std::int64_t n) { return static_cast<std::uint64_t>(n); }

// One channel in one plane lies in memory just as it would interleaved, so planar mono counts as
// interleaved here and takes the simpler path.
bool SeveralPlanes(bool planar, std::uint32_t channels) { return planar && channels > 1; }

// Frames asked of a source from its offset: the count when it is not 0 and fits, else the rest.
std::int64_t FramesAsked(std::int64_t count, std::int64_t frames, std::int64_t offset) {
  // With 100 frames and offset 30, a count of 0 or 90 gives 70 and a count of 50 gives 50.
  // Comparing with frames - offset avoids forming offset + count, which could overflow. The offset
  // must lie below frames, or the result is not positive.
  return count != 0 && count < frames - offset ? count : frames - offset;
}

// Multiplies frames s to s + n - 1 of every channel by a constant or a linear ramp. Sample c of
// frame p lies at p * frameStride + c * channelStride. T is float or double; the ramp's ends
// are given in double.
template <class T>
void Ramp(T* data, std::size_t frameStride, std::size_t channelStride, std::uint32_t channels, std::int64_t s,
          std::int64_t n, double first, double last) {
  if (first == last) {
    const T gain = static_cast<T>(first);
    // A channel stride of 1 means the samples of the range lie in one unbroken run, so a single
    // loop covers them. In stereo, s = 10 and n = 5 touch samples 20 to 29.
    if (channelStride == 1) {
      T* run = data + U64(s) * frameStride;
      for (std::size_t i = 0, total = U64(n) * channels; i < total; ++i) run[i] *= gain;
    } else {
      for (std::uint32_t c = 0; c < channels; ++c) {
        T* run = data + c * channelStride + U64(s);
        for (std::int64_t k = 0; k < n; ++k) run[k] *= gain;
      }
    }
    return;
  }
  // Each frame's gain from the start, in double: summing steps in float drifts over long ramps.
  const double step = (last - first) / static_cast<double>(n);
  // The ramp is half open: from 0 to 1 over 4 frames the gains are 0, 0.25, 0.5 and 0.75. The
  // value of last belongs to the frame after the range, so a fade that goes on from there neither
  // repeats nor skips a step.
  for (std::int64_t k = 0; k < n; ++k) {
    const T gain = static_cast<T>(first + step * static_cast<double>(k));
    T* frame = data + U64(s + k) * frameStride;
    for (std::uint32_t c = 0; c < channels; ++c) frame[c * channelStride] *= gain;
  }
}

}  // namespace

// ---- add-mixing -----------------------------------------------------------------------------

SampleCounter AudioBuffer::MixAudioSamplesToBufferInterleaved(const void* memory, std::uint32_t bits, bool isFloat,
                                                              SampleCounter bufferOffset, SampleCounter count,
                                                              double dstGain, double srcGain) {
  if (memory == nullptr) return 0;
  // The lambda must use prepared.resultCount rather than count, because the preparation cuts the
  // range when the memory cannot grow, and the full count would then run past the end.
  return _WritePrepared(bufferOffset, count, true, false, [&](unsigned char* at, const CopyConvertInfo& prepared) {
    dsp::ConvertAddInterleavedChannels(at, prepared.bits, prepared.isFloat, memory, bits, isFloat,
                                       U64(prepared.resultCount.count), prepared.channels, dstGain, srcGain);
  });
}

SampleCounter AudioBuffer::MixAudioSamplesToBufferInterleavedByMask(const void* memory, std::uint32_t bits,
                                                                    bool isFloat, std::uint32_t mask,
                                                                    SampleCounter bufferOffset, SampleCounter count,
                                                                    double dstGain, double srcGain) {
  if (memory == nullptr) return 0;
  return _WritePrepared(bufferOffset, count, true, false, [&](unsigned char* at, const CopyConvertInfo& prepared) {
    dsp::ConvertAddInterleavedChannelsByMask(at, prepared.bits, prepared.isFloat, memory, bits, isFloat,
                                             U64(prepared.resultCount.count), prepared.channels, mask, dstGain,
                                             srcGain);
  });
}

SampleCounter AudioBuffer::MixAudioSamplesFromBufferPartInterleaved(const AudioBuffer& source,
                                                                    SampleCounter sourceOffset,
                                                                    SampleCounter bufferOffset, SampleCounter count,
                                                                    double dstGain, double srcGain) {
  const Layout layout = _ValueLayout();
  const Layout s = _SourceLayout(source);
  // A source in several planes is refused because the start is found by skipping whole frames of
  // frameSize bytes, which needs samples lying frame after frame.
  if (!layout.ok || !s.ok || s.channels != layout.channels || SeveralPlanes(s.planar, s.channels)) return 0;
  if (sourceOffset.count < 0 || sourceOffset.count >= s.frames || count.count < 0) return 0;
  // A count of 0 means the rest of the source. It is resolved here because
  // _PrepareCopyConvertToBuf refuses a count of 0.
  return MixAudioSamplesToBufferInterleaved(s.memory + U64(sourceOffset.count) * s.frameSize, s.bits, s.isFloat,
                                            bufferOffset, FramesAsked(count.count, s.frames, sourceOffset.count),
                                            dstGain, srcGain);
}

// Here the source is as wide as the number of channels the mask selects in this buffer, not as
// wide as the buffer: a mask that selects two channels of six needs a stereo source.
SampleCounter AudioBuffer::MixAudioSamplesByMaskFromBufferPartInterleaved(const AudioBuffer& source, std::uint32_t mask,
                                                                          SampleCounter sourceOffset,
                                                                          SampleCounter bufferOffset,
                                                                          SampleCounter count, double dstGain,
                                                                          double srcGain) {
  const Layout layout = _ValueLayout();
  const Layout s = _SourceLayout(source);
  if (!layout.ok || !s.ok || SeveralPlanes(s.planar, s.channels)) return 0;
  // Each source frame must hold exactly one sample per selected channel.
  if (s.channels != dsp::MaskToNumChannels(layout.channels, mask, nullptr)) return 0;
  if (sourceOffset.count < 0 || sourceOffset.count >= s.frames || count.count < 0) return 0;
  return MixAudioSamplesToBufferInterleavedByMask(
      s.memory + U64(sourceOffset.count) * s.frameSize, s.bits, s.isFloat, mask, bufferOffset,
      FramesAsked(count.count, s.frames, sourceOffset.count), dstGain, srcGain);
}

// ---- mixing down to one channel -------------------------------------------------------------

SampleCounter AudioBuffer::MixChannelsAndPutToMonoBuffer(const void* memory, std::uint32_t sourceChannels,
                                                         std::uint32_t bits, bool isFloat, SampleCounter bufferOffset,
                                                         SampleCounter count) {
  if (memory == nullptr || sourceChannels == 0) return 0;
  return _WritePrepared(bufferOffset, count, false, true, [&](unsigned char* at, const CopyConvertInfo& prepared) {
    dsp::MixConvertSamples(at, prepared.bits, prepared.isFloat, memory, bits, isFloat, U64(prepared.resultCount.count),
                           sourceChannels);
  });
}

SampleCounter AudioBuffer::MixChannelsAndPutToMonoBuffer(const void* const* channels, std::uint32_t sourceChannels,
                                                         std::uint32_t bits, bool isFloat, SampleCounter bufferOffset,
                                                         SampleCounter count) {
  if (channels == nullptr || sourceChannels == 0) return 0;
  // The pointers are tested before the buffer is prepared, so a gap in the list leaves it
  // unchanged. One output sample draws on all the channels, so none can be skipped.
  for (std::uint32_t c = 0; c < sourceChannels; ++c) {
    if (channels[c] == nullptr) return 0;
  }
  return _WritePrepared(bufferOffset, count, false, true, [&](unsigned char* at, const CopyConvertInfo& prepared) {
    dsp::ConvertMixScatteredChannels(at, prepared.bits, prepared.isFloat, channels, bits, isFloat,
                                     U64(prepared.resultCount.count), sourceChannels);
  });
}

SampleCounter AudioBuffer::MixChannelsFromBufferPartAndPutToMonoBuffer(const AudioBuffer& source,
                                                                       SampleCounter sourceOffset,
                                                                       SampleCounter bufferOffset,
                                                                       SampleCounter count) {
  const Layout layout = _ValueLayout();
  const Layout s = _SourceLayout(source);
  if (!layout.ok || layout.channels != 1 || !s.ok || SeveralPlanes(s.planar, s.channels)) return 0;
  if (sourceOffset.count < 0 || sourceOffset.count >= s.frames || count.count < 0) return 0;
  return MixChannelsAndPutToMonoBuffer(s.memory + U64(sourceOffset.count) * s.frameSize, s.channels, s.bits, s.isFloat,
                                       bufferOffset, FramesAsked(count.count, s.frames, sourceOffset.count));
}

// ---- crossfade ------------------------------------------------------------------------------

SampleCounter AudioBuffer::XFadeAudioSamplesBufferPartInterleaved(const AudioBuffer& source, double& weight,
                                                                  double step, SampleCounter bufferOffset,
                                                                  SampleCounter sourceOffset, SampleCounter count) {
  const Layout b = _ValueLayout();
  // A crossfade needs existing samples on both sides, so the buffer is not grown and a range that
  // does not fit is refused as a whole. The caller's weight is assigned at the very end, so a
  // refused call leaves it as it was and a finished one lets the next call go on from there.
  if (!b.ok || !b.isFloat || b.memory == nullptr || bufferOffset.count < 0) return 0;
  const Layout s = _SourceLayout(source);
  if (!s.ok || sourceOffset.count < 0) return 0;
  // The tests on weight and step are negated conditions so that NaN, which fails these
  // comparisons, is refused too. A weight of exactly 1 is accepted, 0 is not.
  if (!(weight > 0.0 && weight <= 1.0) || !(step > 0.0) || s.channels != b.channels || count.count < 0) return 0;
  if (bufferOffset.count > b.frames || sourceOffset.count > s.frames) return 0;
  std::int64_t n = count.count;
  // A count of 0 stands for the rest of both ranges, which must then be equal: 100 buffer frames
  // from 40 and 80 source frames from 20 both leave 60. Unequal rests are refused, not cut to the
  // shorter.
  if (n == 0) {
    n = b.frames - bufferOffset.count;
    if (n == 0 || n != s.frames - sourceOffset.count) return 0;
  }
  if (n > b.frames - bufferOffset.count || n > s.frames - sourceOffset.count) return 0;

  const bool planar = SeveralPlanes(b.planar, b.channels);
  const bool sourcePlanar = SeveralPlanes(s.planar, s.channels);
  // The source range in this buffer's layout: as it lies, or a copy when the layouts differ.
  std::vector<unsigned char> copy;
  const unsigned char* from = nullptr;
  std::int64_t fromFrames = s.frames, fromOffset = sourceOffset.count;
  if (planar == sourcePlanar) {
    from = s.memory;
  } else {
    // The copy keeps the source's bits and type and changes the placement alone; the crossfade
    // routine converts the samples. It holds just n frames, hence a plane length of n and an
    // offset of 0 afterwards.
    copy.resize(U64(n) * s.frameSize);
    dsp::CopyConvertAudio(copy.data(), s.bits, s.isFloat, 0, U64(n), s.channels,
                          planar ? dsp::AudioChannelPlacement::Planar : dsp::AudioChannelPlacement::Interleaved,
                          s.memory, s.bits, s.isFloat, U64(sourceOffset.count), U64(s.frames), s.channels,
                          sourcePlanar ? dsp::AudioChannelPlacement::Planar : dsp::AudioChannelPlacement::Interleaved,
                          U64(n));
    from = copy.data();
    fromFrames = n;
    fromOffset = 0;
  }
  double next = weight;
  if (!planar) {
    next = dsp::XFadeInterleavedChannels(b.memory + U64(bufferOffset.count) * b.frameSize, b.bits, b.isFloat,
                                         from + U64(fromOffset) * s.frameSize, s.bits, s.isFloat, U64(n), b.channels,
                                         weight, step);
  } else {
    // Plane by plane, every plane with the same weights.
    for (std::uint32_t c = 0; c < b.channels; ++c) {
      // Passing weight, not next, starts each plane at the same point of the fade; otherwise the
      // second channel would begin where the first ended. With b.frames 100, offset 10 and 4-byte
      // samples, plane 1 of the buffer starts at byte 440.
      next = dsp::XFadeInterleavedChannels(b.memory + (c * U64(b.frames) + U64(bufferOffset.count)) * b.bytes, b.bits,
                                           b.isFloat, from + (c * U64(fromFrames) + U64(fromOffset)) * s.bytes, s.bits,
                                           s.isFloat, U64(n), 1, weight, step);
    }
  }
  weight = next;
  return n;
}

// ---- gains ----------------------------------------------------------------------------------

void AudioBuffer::ApplyGain(double gain, SampleCounter offset, SampleCounter count) {
  ApplyGainFade(gain, gain, offset, count);
}

void AudioBuffer::ApplyGainFade(double startGain, double endGain, SampleCounter offset, SampleCounter count) {
  const Layout b = _ValueLayout();
  if (!b.ok || !b.isFloat || b.memory == nullptr || count.count < 0) return;
  // A count of 0 makes the fade as long as the whole buffer, not the rest from the offset. In 100
  // frames, a fade from 0 to 1 at offset 30 therefore reaches just 0.7 at the end.
  const std::int64_t length = count.count != 0 ? count.count : b.frames;
  if (length == 0) return;
  const std::int64_t s = offset.count > 0 ? offset.count : 0;
  std::int64_t fadeEnd = 0;
  // The length is positive here, so the sum can overflow upwards alone, which counts as past the
  // end. fadeEnd has wrapped in that case and is not used.
  const bool pastEnd = __builtin_add_overflow(offset.count, length, &fadeEnd) || fadeEnd > b.frames;
  if (s >= b.frames || (!pastEnd && fadeEnd < 0)) return;
  const std::int64_t e = pastEnd ? b.frames : fadeEnd;
  const std::int64_t n = e - s;
  if (n <= 0) return;
  // gain(p) = start + (p - offset) x (end - start) / length
  const double slope = (endGain - startGain) / static_cast<double>(length);
  // Clipping must not change the slope, so the ends of the part inside the buffer are computed
  // from the full fade. For 0 to 1 over 100 frames at offset -50 in a buffer of 200: slope 0.01, s
  // = 0, e = 50, first = 0.5 and last = 1.
  const double first = startGain + static_cast<double>(s - offset.count) * slope;
  const double last = pastEnd ? startGain + static_cast<double>(e - offset.count) * slope : endGain;
  const bool planar = SeveralPlanes(b.planar, b.channels);
  // The next frame is one sample further in a plane but a whole set of channels further when
  // interleaved. The next channel is a plane of b.frames samples away, or the neighbouring sample.
  // For mono both strides are 1.
  const std::size_t frameStride = planar ? 1 : b.channels;
  const std::size_t channelStride = planar ? U64(b.frames) : 1;
  if (b.bits == 64) {
    Ramp(reinterpret_cast<double*>(b.memory), frameStride, channelStride, b.channels, s, n, first, last);
  } else {
    Ramp(reinterpret_cast<float*>(b.memory), frameStride, channelStride, b.channels, s, n, first, last);
  }
}

// ---- clearing -------------------------------------------------------------------------------

void AudioBuffer::ClearAudioChannels(std::uint32_t mask) {
  const Layout b = _Layout();
  if (!b.ok || b.memory == nullptr || GetDataSize() == 0 || mask == 0) return;
  // With all channels selected the placement does not matter and one fill does it. The fill value
  // is asked of the layout because silence is not zero in every format: unsigned 8-bit PCM rests
  // at 128.
  if (dsp::isChannelMaskFull(b.channels, mask)) {
    std::memset(b.memory, b.SilenceByte(), GetDataSize());
  } else if (b.planar) {
    dsp::ZeroPlanarSamples(b.memory, b.bits, b.isFloat, U64(b.frames), b.channels, mask);
  } else {
    dsp::ZeroInterleavedSamples(b.memory, b.bits, b.isFloat, U64(b.frames), b.channels, mask);
  }
}

// Unlike in the gain methods, a count of 0 changes nothing here, and a negative offset is refused
// rather than clipped.
void AudioBuffer::ClearAudioSamples(SampleCounter offset, SampleCounter count) {
  const Layout b = _Layout();
  if (!b.ok || b.memory == nullptr || GetDataSize() == 0) return;
  if (offset.count < 0 || offset.count >= b.frames || count.count <= 0) return;
  const std::int64_t n = count.count < b.frames - offset.count ? count.count : b.frames - offset.count;
  if (offset.count == 0 && n == b.frames) {
    std::memset(b.memory, b.SilenceByte(), GetMemorySize());
  } else if (b.planar) {
    dsp::ZeroPlanarSamplesWithOffset(b.memory, b.bits, b.isFloat, U64(offset.count), U64(n), U64(b.frames), b.channels);
  } else {
    dsp::ZeroInterleavedSamplesWithOffset(b.memory, b.bits, b.isFloat, U64(offset.count), U64(n), U64(b.frames),
                                          b.channels);
  }
}

}  // namespace media
