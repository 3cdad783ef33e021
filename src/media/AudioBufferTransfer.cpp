// Moving samples into, out of and between audio buffers: validation against the buffer's
// format, frame arithmetic and growth here; the per-sample work in the dsp routines.
#include <cstring>

#include "dsp/ChannelGather.h"
#include "dsp/ChannelMask.h"
#include "dsp/ChannelMaskCopy.h"
#include "dsp/ChannelScatter.h"
#include "dsp/FrameCopy.h"
#include "dsp/LayoutCopy.h"
#include "dsp/SampleConvert.h"
#include "media/AudioBuffer.h"

namespace media {

namespace {

using dsp::AudioChannelPlacement;

AudioChannelPlacement Placement(bool planar) {
  return planar ? AudioChannelPlacement::Planar : AudioChannelPlacement::Interleaved;
}

std::uint64_t U64(std::int64_t n) { return static_cast<std::uint64_t>(n); }

// A planar buffer of several channels cannot be read or written as interleaved frames.
bool SeveralPlanes(bool planar, std::uint32_t channels) { return planar && channels > 1; }

bool AnyNull(const void* const* pointers, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) {
    if (pointers[i] == nullptr) return true;
  }
  return false;
}

// Start of sample `offset` of plane c in a planar block of `frames` frames.
template <class Byte>
Byte* PlaneAt(Byte* base, std::uint32_t c, std::int64_t frames, std::int64_t offset, std::uint32_t bytes) {
  // The plane length is the frame count of the whole block, not of the range being moved. With 100
  // frames per plane and 2-byte samples, sample 10 of plane 2 lies at byte (200 + 10) * 2 = 420.
  // The channel is widened first so that the product is not formed in 32 bits.
  return base + (static_cast<std::size_t>(c) * U64(frames) + U64(offset)) * bytes;
}

// Which mask routine moves samples between a wide block and a packed block, by the layouts
// of the source and the destination.
using MaskRoutine = bool (*)(void*, std::uint32_t, bool, const void*, std::uint64_t, std::uint32_t, std::uint32_t,
                             std::uint32_t, bool);
// Selecting picks the masked channels out of a wide source and packs them in the destination. The
// arguments run destination and its format, source, frames, channel count of the wide side, mask,
// then the source's format, so the two formats are not next to each other.
MaskRoutine SelectRoutine(bool sourcePlanar, bool destinationPlanar) {
  if (sourcePlanar) {
    return destinationPlanar ? MaskRoutine(dsp::CopyConvertPlanarChannelsSelByMask)
                             : MaskRoutine(dsp::CopyConvertPlanarChannelsToInterleavedSelByMask);
  }
  return destinationPlanar ? MaskRoutine(dsp::CopyConvertInterleavedChannelsToPlanarSelByMask)
                           : MaskRoutine(dsp::CopyConvertInterleavedChannelsSelByMask);
}
// Inserting is the reverse: a packed source goes into the masked channels of a wide destination,
// so the channel count passed to these routines is the destination's.
MaskRoutine InsertRoutine(bool sourcePlanar, bool destinationPlanar) {
  if (sourcePlanar) {
    return destinationPlanar ? MaskRoutine(dsp::CopyConvertPlanarChannelsInsByMask)
                             : MaskRoutine(dsp::CopyConvertPlanarChannelsToInterleavedInsByMask);
  }
  return destinationPlanar ? MaskRoutine(dsp::CopyConvertInterleavedChannelsToPlanarInsByMask)
                           : MaskRoutine(dsp::CopyConvertInterleavedChannelsInsByMask);
}

// Converts a whole block between two layouts (or within one) of the same frames and channels.
bool CopyBlock(void* dst, std::uint32_t dstBits, bool dstFloat, bool dstPlanar, const void* src, std::uint32_t srcBits,
               bool srcFloat, bool srcPlanar, std::uint64_t frames, std::uint32_t channels) {
  // With equal placement both sides hold their samples in the same order, so planes and frames
  // alike are converted as one run. This needs the whole block: a shorter range of several planes
  // would not be contiguous.
  if (dstPlanar == srcPlanar) {
    return dsp::CopyConvertSamples(dst, dstBits, dstFloat, src, srcBits, srcFloat, frames, channels);
  }
  if (dstPlanar) {
    return dsp::CopyConvertInterleavedToPlanar(dst, dstBits, dstFloat, src, frames, channels, srcBits, srcFloat);
  }
  return dsp::CopyConvertPlanarToInterleaved(dst, dstBits, dstFloat, src, frames, channels, srcBits, srcFloat);
}

}  // namespace

// ---- reading --------------------------------------------------------------------------------

SampleCounter AudioBuffer::GetAudioFromBuffer(void* memory, std::uint32_t bits, bool isFloat, SampleCounter blockFrames,
                                              std::uint32_t blockChannels, bool blockPlanar, SampleCounter bufferOffset,
                                              SampleCounter memoryOffset, SampleCounter count) const {
  const Layout b = _ValueLayout();
  if (!b.ok || b.memory == nullptr || memory == nullptr || blockChannels == 0 || count.count < 0) return 0;
  if (memoryOffset.count < 0 || memoryOffset >= blockFrames || bufferOffset.count < 0 ||
      bufferOffset.count >= b.frames) {
    return 0;
  }
  // A count of 0 asks for the rest of the buffer. A count beyond that is passed on as it is, along
  // with both total lengths, and the result is the number the copy routine reports, not asked.
  const std::int64_t asked = count.count != 0 ? count.count : b.frames - bufferOffset.count;
  return static_cast<std::int64_t>(dsp::CopyConvertAudio(memory, bits, isFloat, U64(memoryOffset.count),
                                                         U64(blockFrames.count), blockChannels, Placement(blockPlanar),
                                                         b.memory, b.bits, b.isFloat, U64(bufferOffset.count),
                                                         U64(b.frames), b.channels, Placement(b.planar), U64(asked)));
}

// Copies whole frames without changing their placement, which is why a buffer of several planes is
// refused. The caller's memory must hold the returned number of frames at the buffer's channel
// count.
SampleCounter AudioBuffer::GetAudioSamplesFromBufferInterleaved(void* memory, std::uint32_t bits, bool isFloat,
                                                                SampleCounter offset, SampleCounter count) const {
  const Layout b = _ValueLayout();
  if (!b.ok || b.memory == nullptr || memory == nullptr || SeveralPlanes(b.planar, b.channels)) return 0;
  if (offset.count < 0 || count.count < 0 || offset.count >= b.frames) return 0;
  // The sum offset + count is formed just when count is below the remaining frames, so it cannot
  // overflow. With 100 frames and offset 80, a count of 0 or 50 ends at 100 and a count of 5 ends
  // at 85.
  const std::int64_t end =
      count.count != 0 && count.count < b.frames - offset.count ? offset.count + count.count : b.frames;
  dsp::CopyConvertSamples(memory, bits, isFloat, b.memory + U64(offset.count) * b.frameSize, b.bits, b.isFloat,
                          U64(end - offset.count), b.channels);
  return end - offset.count;
}

// Copies the whole buffer and takes no frame limit, so the caller must provide room for all of its
// frames beforehand.
SampleCounter AudioBuffer::CopyAudioFromBufferToMemory(void* memory, std::uint32_t bits, bool isFloat,
                                                       std::uint32_t channels, bool blockPlanar) const {
  const Layout b = _ValueLayout();
  if (!b.ok || b.memory == nullptr || b.frames < 1 || memory == nullptr || channels != b.channels) return 0;
  return CopyBlock(memory, bits, isFloat, blockPlanar, b.memory, b.bits, b.isFloat, b.planar, U64(b.frames), b.channels)
             ? b.frames
             : 0;
}

SampleCounter AudioBuffer::CopyAudioFromBufferToMemory(void* const* channels, std::uint32_t bits, bool isFloat,
                                                       std::uint32_t numChannels) const {
  const Layout b = _ValueLayout();
  if (!b.ok || b.memory == nullptr || b.frames < 1 || channels == nullptr || numChannels != b.channels) return 0;
  const bool done = b.planar ? dsp::ConvertScatterPlanarChannels(channels, bits, isFloat, 0, b.memory, b.bits,
                                                                 b.isFloat, 0, U64(b.frames), b.channels)
                             : dsp::ConvertScatterInterleavedChannels(channels, bits, isFloat, 0, b.memory, b.bits,
                                                                      b.isFloat, 0, U64(b.frames), b.channels);
  return done ? b.frames : 0;
}

// Here a count of 0 copies nothing; it is not shorthand for the rest. No channel count is passed,
// so channels must have an entry for each channel of the buffer.
SampleCounter AudioBuffer::ScatterAudioFromBuffer(void* const* channels, std::uint32_t bits, bool isFloat,
                                                  SampleCounter memoryOffset, SampleCounter count,
                                                  SampleCounter bufferOffset) const {
  const Layout b = _ValueLayout();
  if (!b.ok || b.memory == nullptr || b.frames < 1 || channels == nullptr) return 0;
  if (memoryOffset.count < 0 || count.count < 0 || bufferOffset.count < 0 || bufferOffset.count >= b.frames) {
    return 0;
  }
  const std::int64_t n = count.count < b.frames - bufferOffset.count ? count.count : b.frames - bufferOffset.count;
  if (n == 0) return 0;
  if (!b.planar) {
    return dsp::ConvertScatterInterleavedChannels(channels, bits, isFloat, U64(memoryOffset.count), b.memory, b.bits,
                                                  b.isFloat, U64(bufferOffset.count), U64(n), b.channels)
               ? n
               : 0;
  }
  // Plane by plane: each plane is as long as the buffer, the range lies inside every one.
  for (std::uint32_t c = 0; c < b.channels; ++c) {
    if (channels[c] == nullptr) continue;
    // Treating each plane as a block of one channel lets the range be shorter than the plane.
    // PlaneAt has already moved to the first sample, so the source offset is 0. A failure in a
    // later plane returns 0 although earlier planes have been written.
    if (!dsp::ConvertScatterPlanarChannels(&channels[c], bits, isFloat, U64(memoryOffset.count),
                                           PlaneAt(b.memory, c, b.frames, bufferOffset.count, b.bytes), b.bits,
                                           b.isFloat, 0, U64(n), 1)) {
      return 0;
    }
  }
  return n;
}

SampleCounter AudioBuffer::SelectAudioChannelsFromBuffer(void* memory, std::uint32_t bits, bool isFloat,
                                                         std::uint32_t blockChannels, std::uint32_t mask,
                                                         bool blockPlanar) const {
  const Layout b = _ValueLayout();
  if (!b.ok || b.memory == nullptr || memory == nullptr || blockChannels == 0 || mask == 0) return 0;
  // The routine is told the wide channel count and the mask, not blockChannels. This test is what
  // ties the caller's block to the number of channels written; a block sized for fewer would be
  // overrun.
  if (blockChannels != dsp::MaskToNumChannels(b.channels, mask, nullptr)) return 0;
  SelectRoutine(b.planar, blockPlanar)(memory, bits, isFloat, b.memory, U64(b.frames), b.channels, mask, b.bits,
                                       b.isFloat);
  return b.frames;
}

SampleCounter AudioBuffer::SelectAudioChannelsFromBuffer(void* const* channels, std::uint32_t bits, bool isFloat,
                                                         std::uint32_t blockChannels, std::uint32_t mask) const {
  const Layout b = _ValueLayout();
  if (!b.ok || b.memory == nullptr || channels == nullptr || blockChannels == 0 || mask == 0) return 0;
  if (blockChannels != dsp::MaskToNumChannels(b.channels, mask, nullptr)) return 0;
  // When the mask selects as many channels as the buffer has, nothing is left out and the plain
  // scatter copy does the work without a mask.
  if (blockChannels == b.channels) return CopyAudioFromBufferToMemory(channels, bits, isFloat, blockChannels);
  if (AnyNull(channels, blockChannels)) return 0;
  if (b.planar) {
    dsp::ConvertScatterPlanarChannelsSel(channels, bits, isFloat, b.memory, b.bits, b.isFloat, U64(b.frames),
                                         b.channels, mask);
  } else {
    dsp::ConvertScatterInterleavedChannelsSel(channels, bits, isFloat, b.memory, b.bits, b.isFloat, U64(b.frames),
                                              b.channels, mask);
  }
  return b.frames;
}

// The opposite of selecting: the block is the wide side and the buffer's channels go to the
// positions the mask names in it. A stereo buffer fits a six-channel block when the mask selects
// two of the six.
SampleCounter AudioBuffer::InsertAudioChannelsFromBuffer(void* memory, std::uint32_t bits, bool isFloat,
                                                         std::uint32_t blockChannels, std::uint32_t mask,
                                                         bool blockPlanar) const {
  const Layout b = _ValueLayout();
  if (!b.ok || b.memory == nullptr || memory == nullptr || blockChannels == 0 || mask == 0) return 0;
  if (b.channels != dsp::MaskToNumChannels(blockChannels, mask, nullptr)) return 0;
  InsertRoutine(b.planar, blockPlanar)(memory, bits, isFloat, b.memory, U64(b.frames), blockChannels, mask, b.bits,
                                       b.isFloat);
  return b.frames;
}

// ---- writing --------------------------------------------------------------------------------

SampleCounter AudioBuffer::PutAudioToBuffer(const void* memory, std::uint32_t bits, bool isFloat,
                                            SampleCounter blockFrames, std::uint32_t blockChannels, bool blockPlanar,
                                            SampleCounter bufferOffset, SampleCounter memoryOffset,
                                            SampleCounter count) {
  Layout b = _ValueLayout();
  if (!b.ok || memory == nullptr || blockChannels == 0 || count.count < 0 || bufferOffset.count < 0) return 0;
  if (memoryOffset.count < 0 || memoryOffset >= blockFrames) return 0;
  const std::int64_t available = blockFrames.count - memoryOffset.count;
  // A count that is 0 or too large becomes what the block holds after memoryOffset. With 100 block
  // frames, memory offset 40 and count 0, asked is 60; at buffer offset 10 the buffer then needs
  // 70 frames.
  const std::int64_t asked = count.count != 0 && count.count < available ? count.count : available;
  std::int64_t needed = 0;
  // Room is made before b.memory and b.frames are used below, because growing can move the memory
  // and, in a planar buffer, the start of each plane depends on the total frames.
  if (__builtin_add_overflow(bufferOffset.count, asked, &needed) || !_EnsureFrames(b, needed)) return 0;
  return static_cast<std::int64_t>(dsp::CopyConvertAudio(b.memory, b.bits, b.isFloat, U64(bufferOffset.count),
                                                         U64(b.frames), b.channels, Placement(b.planar), memory, bits,
                                                         isFloat, U64(memoryOffset.count), U64(blockFrames.count),
                                                         blockChannels, Placement(blockPlanar), U64(asked)));
}

// Checks a range of frames, makes room for it and returns where writing starts, leaving the
// buffer's format and the usable frame count in info. A null result goes with a resultCount of 0.
// The count must be positive: callers that use 0 for the rest have to resolve it first.
unsigned char* AudioBuffer::_PrepareCopyConvertToBuf(CopyConvertInfo& info) {
  info.resultCount = 0;
  Layout b = _ValueLayout();
  if (!b.ok || info.count.count <= 0 || info.offset.count < 0) return nullptr;
  // The result is a single pointer advanced by whole frames, which cannot describe several planes.
  // monoOnly also shuts out interleaved buffers of more than one channel.
  if (b.channels > 1 && (info.monoOnly || b.planar)) return nullptr;
  std::int64_t needed = 0;
  if (__builtin_add_overflow(info.offset.count, info.count.count, &needed)) return nullptr;
  std::size_t neededBytes = 0;
  // The frame sum and its size in bytes are both tested for overflow before the memory object is
  // created or resized, so a range refused up to here leaves the stored samples alone.
  if (__builtin_mul_overflow(U64(needed), b.frameSize, &neededBytes)) return nullptr;
  _EnsureMemoryObject();
  info.channels = b.channels;
  info.bits = b.bits;
  info.isFloat = b.isFloat;
  info.planar = b.planar;
  info.resultCount = info.count;
  const std::size_t held = m_memory->GetDataSize();
  // The data is extended but not shortened: a write inside the present range keeps the frames
  // behind it.
  if (held < neededBytes) {
    if (m_memory->SetDataSize(neededBytes)) {
      // New frames before and inside the range read as silence before anything is added.
      if (info.zeroFill) {
        std::memset(m_memory->GetMemoryPtr() + held, b.SilenceByte(), neededBytes - held);
      }
    } else {
      // When growth fails, the frames already held limit the write. With 4-byte frames and 400
      // bytes held, offset 90 and count 30 need 480 bytes; without them resultCount drops from 30
      // to 10. At offset 100 nothing remains and null is returned.
      const std::int64_t frames = static_cast<std::int64_t>(held / b.frameSize);
      info.resultCount = info.offset.count < frames ? frames - info.offset.count : 0;
    }
  }
  if (info.resultCount.count == 0) return nullptr;
  return m_memory->GetMemoryPtr() + U64(info.offset.count) * b.frameSize;
}

SampleCounter AudioBuffer::PutAudioSamplesToBufferInterleaved(const void* memory, std::uint32_t bits, bool isFloat,
                                                              SampleCounter offset, SampleCounter count) {
  if (memory == nullptr) return 0;
  // The source is read from its start, so when the preparation shortens resultCount it is the end
  // of the source that is left out.
  return _WritePrepared(offset, count, false, false, [&](unsigned char* at, const CopyConvertInfo& prepared) {
    dsp::CopyConvertSamples(at, prepared.bits, prepared.isFloat, memory, bits, isFloat, U64(prepared.resultCount.count),
                            prepared.channels);
  });
}

// Replaces the contents rather than writing into them: _SetFrames sizes the buffer to count frames
// before the block is converted. The size has therefore already changed if the conversion then
// fails and 0 is returned.
SampleCounter AudioBuffer::CopyAudioFromMemoryToBuffer(const void* memory, std::uint32_t bits, bool isFloat,
                                                       SampleCounter count, std::uint32_t channels, bool blockPlanar) {
  Layout b = _ValueLayout();
  if (!b.ok || memory == nullptr || count.count <= 0 || channels != b.channels) return 0;
  if (!_SetFrames(b, count.count)) return 0;
  return CopyBlock(b.memory, b.bits, b.isFloat, b.planar, memory, bits, isFloat, blockPlanar, U64(count.count),
                   b.channels)
             ? count
             : 0;
}

SampleCounter AudioBuffer::CopyAudioFromMemoryToBuffer(const void* const* channels, std::uint32_t bits, bool isFloat,
                                                       SampleCounter count, std::uint32_t numChannels) {
  Layout b = _ValueLayout();
  if (!b.ok || channels == nullptr || count.count <= 0 || numChannels != b.channels) return 0;
  if (!_SetFrames(b, count.count)) return 0;
  // Whole planes are filled here, so one call serves a planar buffer too. GatherAudioToBuffer
  // writes a range inside longer planes and has to go plane by plane.
  const bool done = b.planar ? dsp::ConvertGatherChannelsToPlanar(b.memory, b.bits, b.isFloat, 0, channels, bits,
                                                                  isFloat, 0, U64(count.count), b.channels)
                             : dsp::ConvertGatherChannelsToInterleave(b.memory, b.bits, b.isFloat, 0, channels, bits,
                                                                      isFloat, 0, U64(count.count), b.channels);
  return done ? count : 0;
}

SampleCounter AudioBuffer::GatherAudioToBuffer(SampleCounter bufferOffset, const void* const* channels,
                                               std::uint32_t bits, bool isFloat, SampleCounter memoryOffset,
                                               SampleCounter count) {
  Layout b = _ValueLayout();
  if (!b.ok || channels == nullptr || bufferOffset.count < 0 || memoryOffset.count < 0 || count.count <= 0) {
    return 0;
  }
  std::int64_t needed = 0;
  if (__builtin_add_overflow(bufferOffset.count, count.count, &needed)) return 0;
  std::int64_t n = count.count;
  // PutAudioToBuffer gives up when the buffer cannot grow, this method does not: with 100 frames
  // held, offset 90 and count 30 become a range of 10 frames, and 10 is returned.
  if (!_EnsureFrames(b, needed)) {
    // Memory that cannot grow takes what fits from the offset on.
    if (!m_memory || bufferOffset.count >= b.frames) return 0;
    n = b.frames - bufferOffset.count;
  }
  if (!b.planar) {
    return dsp::ConvertGatherChannelsToInterleave(b.memory, b.bits, b.isFloat, U64(bufferOffset.count), channels, bits,
                                                  isFloat, U64(memoryOffset.count), U64(n), b.channels)
               ? n
               : 0;
  }
  for (std::uint32_t c = 0; c < b.channels; ++c) {
    // A null entry leaves that plane's samples in the range as they are after any growth, and the
    // other planes are still written.
    if (channels[c] == nullptr) continue;
    if (!dsp::ConvertGatherChannelsToPlanar(PlaneAt(b.memory, c, b.frames, bufferOffset.count, b.bytes), b.bits,
                                            b.isFloat, 0, &channels[c], bits, isFloat, U64(memoryOffset.count), U64(n),
                                            1)) {
      return 0;
    }
  }
  return n;
}

// Shared by the selecting and inserting forms that fill the buffer from one block. The insert flag
// decides which side is the wide one; the mask test and the routine then work with wide and packed
// alone. The former contents give way to count frames.
SampleCounter AudioBuffer::_MaskCopyToBuffer(bool insert, const void* memory, std::uint32_t bits, bool isFloat,
                                             SampleCounter count, std::uint32_t blockChannels, std::uint32_t mask,
                                             bool blockPlanar) {
  Layout b = _ValueLayout();
  if (!b.ok || memory == nullptr || blockChannels == 0 || mask == 0 || count.count <= 0) return 0;
  // Selecting takes the masked channels of a wider block; inserting fills the buffer's.
  const std::uint32_t wide = insert ? b.channels : blockChannels;
  const std::uint32_t packed = insert ? blockChannels : b.channels;
  // The mask is checked first, so a mismatch returns before _SetFrames resizes the buffer. For a
  // six-channel block and a stereo buffer, selecting gives wide 6 and packed 2, so the mask must
  // select two channels.
  if (packed != dsp::MaskToNumChannels(wide, mask, nullptr) || !_SetFrames(b, count.count)) return 0;
  const MaskRoutine routine = insert ? InsertRoutine(blockPlanar, b.planar) : SelectRoutine(blockPlanar, b.planar);
  routine(b.memory, b.bits, b.isFloat, memory, U64(count.count), wide, mask, bits, isFloat);
  return count;
}

SampleCounter AudioBuffer::SelectAudioChannelsToBuffer(const void* memory, std::uint32_t bits, bool isFloat,
                                                       SampleCounter count, std::uint32_t blockChannels,
                                                       std::uint32_t mask, bool blockPlanar) {
  return _MaskCopyToBuffer(false, memory, bits, isFloat, count, blockChannels, mask, blockPlanar);
}

SampleCounter AudioBuffer::InsertAudioChannelsToBuffer(const void* memory, std::uint32_t bits, bool isFloat,
                                                       SampleCounter count, std::uint32_t blockChannels,
                                                       std::uint32_t mask, bool blockPlanar) {
  return _MaskCopyToBuffer(true, memory, bits, isFloat, count, blockChannels, mask, blockPlanar);
}

// The list has one pointer per channel the mask selects, not one per channel of the buffer, which
// is the wide side here.
SampleCounter AudioBuffer::InsertAudioChannelsToBuffer(const void* const* channels, std::uint32_t bits, bool isFloat,
                                                       SampleCounter count, std::uint32_t blockChannels,
                                                       std::uint32_t mask) {
  Layout b = _ValueLayout();
  if (!b.ok || channels == nullptr || blockChannels == 0 || mask == 0 || count.count <= 0) return 0;
  if (blockChannels != dsp::MaskToNumChannels(b.channels, mask, nullptr)) return 0;
  if (blockChannels == b.channels) return CopyAudioFromMemoryToBuffer(channels, bits, isFloat, count, blockChannels);
  // The pointers are checked before the size changes, so a null entry leaves the old contents in
  // place.
  if (AnyNull(channels, blockChannels) || !_SetFrames(b, count.count)) return 0;
  if (b.planar) {
    dsp::ConvertGatherChannelsToPlanarIns(b.memory, b.bits, b.isFloat, channels, bits, isFloat, U64(count.count),
                                          b.channels, mask);
  } else {
    dsp::ConvertGatherChannelsToInterleaveIns(b.memory, b.bits, b.isFloat, channels, bits, isFloat, U64(count.count),
                                              b.channels, mask);
  }
  return count;
}

// Lets the caller write frames straight into the buffer's own memory. The second value is the span
// in bytes, not frames: 256 frames of 4 bytes give 1024. The memory stays the buffer's, so the
// pointer must not be kept past the next resize.
std::pair<void*, std::uint32_t> AudioBuffer::GetBufferSpaceForWriting(const SampleCounter& offset,
                                                                      const SampleCounter& count) {
  const Layout b = _Layout();
  if (!b.ok || SeveralPlanes(b.planar, b.channels) || offset.count < 0 || count.count < 0) {
    return {nullptr, 0};
  }
  std::int64_t end = 0;
  std::size_t endBytes = 0;
  if (__builtin_add_overflow(offset.count, count.count, &end) ||
      __builtin_mul_overflow(U64(end), b.frameSize, &endBytes)) {
    return {nullptr, 0};
  }
  // The size is handed back in 32 bits: a larger span is refused rather than cut.
  const std::size_t countBytes = U64(count.count) * b.frameSize;
  if (countBytes > UINT32_MAX) return {nullptr, 0};
  _EnsureMemoryObject();
  // The data size is raised before the caller has written anything, so the buffer's length already
  // includes the span when this returns.
  if (m_memory->GetDataSize() < endBytes && !m_memory->SetDataSize(endBytes)) return {nullptr, 0};
  return {m_memory->GetMemoryPtr() + U64(offset.count) * b.frameSize, static_cast<std::uint32_t>(countBytes)};
}

// ---- between buffers ------------------------------------------------------------------------

SampleCounter AudioBuffer::CopyAudio(const AudioBuffer& source, SampleCounter bufferOffset, SampleCounter sourceOffset,
                                     SampleCounter count) {
  Layout b = _ValueLayout();
  const Layout s = _SourceLayout(source);
  if (!b.ok || !s.ok || bufferOffset.count < 0 || count.count < 0) return 0;
  if (sourceOffset.count < 0 || sourceOffset.count >= s.frames) return 0;
  const std::int64_t available = s.frames - sourceOffset.count;
  const std::int64_t asked = count.count != 0 && count.count < available ? count.count : available;
  std::int64_t needed = 0;
  if (__builtin_add_overflow(bufferOffset.count, asked, &needed) || !_EnsureFrames(b, needed)) return 0;
  // The test is for several planes rather than the planar flag, so planar mono still qualifies. A
  // difference in bits, type or channel count sends the copy to the converting routine below.
  if (b.bits == s.bits && b.isFloat == s.isFloat && b.channels == s.channels && !SeveralPlanes(b.planar, b.channels) &&
      !SeveralPlanes(s.planar, s.channels)) {
    // Like samples frame after frame on both sides: the copy is one run of bytes.
    std::memcpy(b.memory + U64(bufferOffset.count) * b.frameSize, s.memory + U64(sourceOffset.count) * s.frameSize,
                U64(asked) * b.frameSize);
    return asked;
  }
  return static_cast<std::int64_t>(dsp::CopyConvertAudio(
      b.memory, b.bits, b.isFloat, U64(bufferOffset.count), U64(b.frames), b.channels, Placement(b.planar), s.memory,
      s.bits, s.isFloat, U64(sourceOffset.count), U64(s.frames), s.channels, Placement(s.planar), U64(asked)));
}

// Makes this buffer as long as the source and converts the samples in one run. That works for
// planar data too, because both sides share the planar flag, the channel count and the frame
// count, and so their planes line up.
SampleCounter AudioBuffer::CopyAudioSamplesFrom(const AudioBuffer& source) {
  Layout b = _ValueLayout();
  const Layout s = _SourceLayout(source);
  if (!b.ok || !s.ok || s.channels != b.channels || s.planar != b.planar) return 0;
  if (!_SetFrames(b, s.frames)) return 0;
  dsp::CopyConvertSamples(b.memory, b.bits, b.isFloat, s.memory, s.bits, s.isFloat, U64(s.frames), s.channels);
  return s.frames;
}

SampleCounter AudioBuffer::CopyAudioSamplesFromBufferPartInterleaved(const AudioBuffer& source,
                                                                     SampleCounter sourceOffset,
                                                                     SampleCounter bufferOffset, SampleCounter count) {
  Layout b = _ValueLayout();
  const Layout s = _SourceLayout(source);
  if (!b.ok || !s.ok || s.channels != b.channels || SeveralPlanes(s.planar, s.channels)) return 0;
  if (sourceOffset.count < 0 || sourceOffset.count >= s.frames || count.count < 0) return 0;
  // A count of 0 is not widened to the rest of the source as in CopyAudio; it stays 0 and the
  // write then returns 0.
  const std::int64_t asked = count.count < s.frames - sourceOffset.count ? count.count : s.frames - sourceOffset.count;
  return PutAudioSamplesToBufferInterleaved(s.memory + U64(sourceOffset.count) * s.frameSize, s.bits, s.isFloat,
                                            bufferOffset, asked);
}

SampleCounter AudioBuffer::SelectAudioChannelsFrom(const AudioBuffer& source, std::uint32_t mask) {
  const Layout s = _SourceLayout(source);
  if (!s.ok) return 0;
  // The whole source goes over as one block, and its frame count becomes the length of this
  // buffer.
  return SelectAudioChannelsToBuffer(s.memory, s.bits, s.isFloat, s.frames, s.channels, mask, s.planar);
}

SampleCounter AudioBuffer::InsertAudioChannelsFrom(const AudioBuffer& source, std::uint32_t mask) {
  const Layout s = _SourceLayout(source);
  if (!s.ok) return 0;
  return InsertAudioChannelsToBuffer(s.memory, s.bits, s.isFloat, s.frames, s.channels, mask, s.planar);
}

// Removes frames from the start and returns how many remain, not how many were dropped. A result
// of 0 can thus mean an emptied buffer as well as a refused call.
SampleCounter AudioBuffer::DropFrontAudioSamples(SampleCounter count) {
  const Layout b = _Layout();
  if (!m_format || !m_format->IsPcmAudioFormat() || b.frameSize == 0 || b.memory == nullptr || b.frames < 1 ||
      count.count < 0) {
    return 0;
  }
  if (count.count >= b.frames) {
    m_memory->SetDataSize(0);
    return 0;
  }
  if (count.count == 0) return b.frames;
  const std::int64_t remaining = b.frames - count.count;
  if (!b.planar || b.channels == 1) {
    m_memory->PopFront(U64(count.count) * b.frameSize);
    return remaining;
  }
  // Each plane keeps its tail, packed from the start of the memory one after the other.
  const std::size_t plane = U64(remaining) * b.bytes;
  // The planes must be moved in rising order: each one ends before the tail of the next begins, so
  // nothing unread is overwritten. With two planes of 100 two-byte samples and count 30, plane is
  // 140 bytes: bytes 60 to 199 go to 0, then 260 to 399 go to 140. Source and target overlap,
  // hence memmove.
  for (std::uint32_t c = 0; c < b.channels; ++c) {
    std::memmove(b.memory + c * plane, PlaneAt(b.memory, c, b.frames, count.count, b.bytes), plane);
  }
  // Shrinking comes last, because until the loop is done the tail of the final plane lies at the
  // very end of the old data.
  m_memory->SetDataSize(plane * b.channels);
  return remaining;
}

}  // namespace media
