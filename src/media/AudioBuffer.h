// A block of audio as every audio component passes it around: a shared format, a shared byte
// store and the position of its first sample, handed out by shared handle. PCM samples lie
// interleaved (frame after frame) or planar (one plane per channel, planes back to back, each
// as long as the buffer's frame count); compressed data is an opaque payload.
//
// Sample operations (AudioBufferTransfer.cpp, AudioBufferMix.cpp) count in frames, 0 meaning
// "to the end" where stated. They refuse, returning 0 (or false, or an empty handle) and
// changing nothing, on a missing, invalid or non-PCM format, a frame size of 0, a null pointer,
// a negative offset or count, an offset past the end, channel counts that do not match, masks
// over more than 32 channels and sizes beyond 64 bits. Most-significant-byte-first buffers are
// sized, cleared, dropped from and reached raw, but their samples are never read or written as
// values. Caller blocks are read and written only within the frames and channels stated.
// Not synchronised: one thread uses a buffer at a time.
#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/UsageCounter.h"
#include "dsp/SampleTypes.h"
#include "media/AlignedMemoryBuffer.h"
#include "media/MediaPosition.h"
#include "media/PoolSharedPtr.h"
#include "media/SampleCounter.h"
#include "mediatypes/AudioFormat.h"

namespace media {

class AudioBuffer;
using AudioBufferPtr = pool_shared_ptr<AudioBuffer>;

// The process-wide pool of audio buffers, made by the module's init hook; nothing takes
// buffers from it, they are created and destroyed directly.
extern ObjectPool<AudioBuffer>* _AudioBufferPool;

class AudioBuffer {
  template <class T>
  static constexpr std::uint32_t kBits = dsp::SampleTraits<T>::kBits;
  template <class T>
  static constexpr bool kFloat = dsp::SampleTraits<T>::kIsFloat;

 public:
  // Buffers are made by Allocate; a bare buffer has no format and no memory.
  AudioBuffer();
  AudioBuffer(const AudioBuffer&) = delete;
  AudioBuffer& operator=(const AudioBuffer&) = delete;
  virtual ~AudioBuffer() = default;

  // ---- creation: an empty handle means failure ----------------------------------------------

  static AudioBufferPtr Allocate();
  // Shares the other buffer's format and memory object; copies its position.
  static AudioBufferPtr Allocate(const AudioBuffer& other);
  // A valid format (PCM or compressed), no data.
  static AudioBufferPtr Allocate(AudioFormatConstPtr format);
  static AudioBufferPtr Allocate(const AudioFormat& format);
  // A valid PCM format and that many frames.
  static AudioBufferPtr Allocate(AudioFormatConstPtr format, const SampleCounter& samples);
  static AudioBufferPtr Allocate(const AudioFormat& format, const SampleCounter& samples);
  // That many bytes: whole frames for PCM, anything for compressed formats.
  static AudioBufferPtr Allocate(AudioFormatConstPtr format, std::size_t bytes);
  static AudioBufferPtr Allocate(const AudioFormat& format, std::size_t bytes);
  // The caller's memory, kept alive by the caller for the buffer's life. A data size of 0
  // means the memory size; PCM memory holds whole frames; the data never exceeds the memory.
  static AudioBufferPtr AllocateAndAttachMemory(AudioFormatConstPtr format, void* memory, std::size_t memorySize,
                                                std::size_t dataSize);
  static AudioBufferPtr AllocateAndAttachMemory(const AudioFormat& format, void* memory, std::size_t memorySize,
                                                std::size_t dataSize);
  // PCM memory of capacity frames holding samples frames (0: the capacity); the format's bits
  // and float flag must be the given ones.
  static AudioBufferPtr AllocateAndAttachMemory(AudioFormatConstPtr format, void* memory, unsigned bitsPerSample,
                                                bool isFloat, const SampleCounter& capacity,
                                                const SampleCounter& samples);
  static AudioBufferPtr AllocateAndAttachMemory(const AudioFormat& format, void* memory, unsigned bitsPerSample,
                                                bool isFloat, const SampleCounter& capacity,
                                                const SampleCounter& samples);
  // The sample type is named, never deduced: AllocateAndAttachMemory<float>(format, p, 480, 0).
  template <dsp::SampleType T>
  static AudioBufferPtr AllocateAndAttachMemory(AudioFormatConstPtr format, std::type_identity_t<T>* memory,
                                                const SampleCounter& capacity, const SampleCounter& samples) {
    return AllocateAndAttachMemory(std::move(format), memory, kBits<T>, kFloat<T>, capacity, samples);
  }
  template <dsp::SampleType T>
  static AudioBufferPtr AllocateAndAttachMemory(const AudioFormat& format, std::type_identity_t<T>* memory,
                                                const SampleCounter& capacity, const SampleCounter& samples) {
    return AllocateAndAttachMemory(format, memory, kBits<T>, kFloat<T>, capacity, samples);
  }

  // ---- set-up and sizing --------------------------------------------------------------------

  // With a valid format: shares it, makes the memory object if missing and sets the position to
  // 0 at its rate. Otherwise the position becomes invalid, the data empty, the format stays.
  bool SetupAudioBuffer(AudioFormatConstPtr format);
  bool SetupAudioBuffer(AudioFormatConstPtr format, const SampleCounter& samples);
  bool SetupAudioBuffer(AudioFormatConstPtr format, std::size_t bytes);
  // Sets the data size; planes of a planar buffer move to their new length, each channel
  // keeping its first samples. exact as in AlignedMemoryBuffer::SetMemorySize.
  bool SetDataBufferSize(std::size_t bytes, bool exact);
  bool SetPcmSampleSize(SampleCounter samples, bool exact);
  // No format, default position, no data (the memory stays).
  void ResetAudioBuffer();
  // No format, default position, owned memory freed.
  void CleanupAudioBuffer();
  // Owned memory freed; format, position and attached memory stay.
  void ReleaseDataBuffer();

  // ---- accessors ----------------------------------------------------------------------------

  AudioFormatConstPtr GetAudioFormatPtr() const { return m_format; }
  // The format without a handle of its own, for looking at it during a call; null without one.
  const AudioFormat* GetAudioFormat() const { return m_format.get(); }
  std::shared_ptr<AlignedMemoryBuffer> GetBufferPtr() const { return m_memory; }
  unsigned char* GetMemoryPtr() const { return m_memory ? m_memory->GetMemoryPtr() : nullptr; }
  std::size_t GetDataSize() const { return m_memory ? m_memory->GetDataSize() : 0; }
  std::size_t GetMemorySize() const { return m_memory ? m_memory->GetMemorySize() : 0; }
  AudioCodecType GetAudioCodecType() const { return m_format ? m_format->GetCodecType() : AudioCodecType::Undefined; }
  std::uint32_t GetNumChannels() const { return m_format ? m_format->GetNumberOfChannels() : 0; }
  std::uint32_t GetSampleFrequency() const { return m_format ? m_format->GetSampleFrequency() : 0; }
  bool IsPcmAudioBuffer() const { return m_format && IsPcmAudioType(m_format->GetCodecType()); }
  bool IsCompressedAudioBuffer() const { return m_format && IsCompressedAudioType(m_format->GetCodecType()); }
  bool IsValidAudioBuffer() const;
  // Whole frames held; 0 without a PCM format or memory. Asked several times of every buffer on
  // its way: inline, and a shift for frames a power of two wide.
  SampleCounter GetNumPcmSamples() const {
    if (!m_format || !m_format->IsPcmAudioFormat() || !m_memory) return 0;
    return _FramesIn(m_memory->GetDataSize(), m_format->GetPcmFrameSize());
  }
  // The frame at n of a valid interleaved PCM buffer; null past the data and for planar buffers.
  unsigned char* GetSampleMemoryPtrByOffset(const SampleCounter& n) const;
  AudioPosition GetEndingAudioPosition() const {
    if (!m_format || !m_format->IsPcmAudioFormat() || !m_position.IsValid()) return {};
    return m_position + GetNumPcmSamples();
  }
  AudioPosition GetBufferDuration() const;
  const AudioPosition& GetAudioPosition() const { return m_position; }
  double GetAudioPositionSeconds() const { return m_position.GetSeconds(); }
  std::int64_t GetAudioPositionMillisecs() const { return m_position.GetMillisecs(); }
  std::int64_t GetAudioPositionMicrosecs() const { return m_position.GetMicrosecs(); }
  SampleCounter GetAudioPositionCounter() const { return m_position.GetCounter(); }
  void SetAudioPositionCounter(const SampleCounter& counter) { m_position.SetCounter(counter); }
  void AddAudioPositionCounter(const SampleCounter& counter) { m_position = m_position + counter; }
  bool SetAudioPosition(const AudioPosition& position) { return m_position.Set(position); }
  bool SetAudioPosition(const VideoPosition& position) { return m_position.Set(position); }
  bool SetAudioPosition(double seconds) { return m_position.SetSeconds(seconds); }
  void AddAudioPosition(const AudioPosition& position) { m_position += position; }
  void AddAudioPosition(const VideoPosition& position) { m_position += position; }
  void AddAudioPosition(double seconds) { m_position.AddSeconds(seconds); }

  // ---- reading from the buffer (AudioBufferTransfer.cpp) -----------------------------------

  // Frames from the buffer offset into a block of blockFrames frames at the memory offset,
  // converting type, layout and channel count (extra block channels get silence). count 0:
  // to the buffer's end. Both sides cut the count. Returns the frames copied.
  SampleCounter GetAudioFromBuffer(void* memory, std::uint32_t bits, bool isFloat, SampleCounter blockFrames,
                                   std::uint32_t blockChannels, bool blockPlanar, SampleCounter bufferOffset,
                                   SampleCounter memoryOffset, SampleCounter count) const;
  // Interleaved frames of the buffer's channel count from the offset (count 0: to the end).
  // Refuses planar buffers of several channels.
  SampleCounter GetAudioSamplesFromBufferInterleaved(void* memory, std::uint32_t bits, bool isFloat,
                                                     SampleCounter offset, SampleCounter count) const;
  // Every frame, into one block of the buffer's channel count in either layout.
  SampleCounter CopyAudioFromBufferToMemory(void* memory, std::uint32_t bits, bool isFloat, std::uint32_t channels,
                                            bool blockPlanar) const;
  // Every frame, channel i into pointer i (a null pointer skips its channel).
  SampleCounter CopyAudioFromBufferToMemory(void* const* channels, std::uint32_t bits, bool isFloat,
                                            std::uint32_t numChannels) const;
  // Frames from the buffer offset, channel i to pointer i from the memory offset.
  SampleCounter ScatterAudioFromBuffer(void* const* channels, std::uint32_t bits, bool isFloat,
                                       SampleCounter memoryOffset, SampleCounter count,
                                       SampleCounter bufferOffset) const;
  // The channels the mask selects, packed in ascending order into a block of blockChannels.
  SampleCounter SelectAudioChannelsFromBuffer(void* memory, std::uint32_t bits, bool isFloat,
                                              std::uint32_t blockChannels, std::uint32_t mask, bool blockPlanar) const;
  SampleCounter SelectAudioChannelsFromBuffer(void* const* channels, std::uint32_t bits, bool isFloat,
                                              std::uint32_t blockChannels, std::uint32_t mask) const;
  // The buffer's channels into the masked channels of a wider block; the others untouched.
  SampleCounter InsertAudioChannelsFromBuffer(void* memory, std::uint32_t bits, bool isFloat,
                                              std::uint32_t blockChannels, std::uint32_t mask, bool blockPlanar) const;

  // ---- writing into the buffer --------------------------------------------------------------

  // A block's frames from the memory offset (count 0: to the block's end) to the buffer
  // offset; the buffer grows when shorter. Returns the frames copied.
  SampleCounter PutAudioToBuffer(const void* memory, std::uint32_t bits, bool isFloat, SampleCounter blockFrames,
                                 std::uint32_t blockChannels, bool blockPlanar, SampleCounter bufferOffset,
                                 SampleCounter memoryOffset, SampleCounter count);
  // Interleaved frames of the buffer's channel count to the offset; grows the buffer. Refuses
  // planar buffers of several channels and count 0.
  SampleCounter PutAudioSamplesToBufferInterleaved(const void* memory, std::uint32_t bits, bool isFloat,
                                                   SampleCounter offset, SampleCounter count);
  // Replaces the data by count frames of one block of the buffer's channel count.
  SampleCounter CopyAudioFromMemoryToBuffer(const void* memory, std::uint32_t bits, bool isFloat, SampleCounter count,
                                            std::uint32_t channels, bool blockPlanar);
  SampleCounter CopyAudioFromMemoryToBuffer(const void* const* channels, std::uint32_t bits, bool isFloat,
                                            SampleCounter count, std::uint32_t numChannels);
  // Channel i from pointer i (from the memory offset) to the buffer offset; grows the buffer,
  // or cuts the count when it cannot.
  SampleCounter GatherAudioToBuffer(SampleCounter bufferOffset, const void* const* channels, std::uint32_t bits,
                                    bool isFloat, SampleCounter memoryOffset, SampleCounter count);
  // Replaces the data by count frames of the masked channels of a wider block.
  SampleCounter SelectAudioChannelsToBuffer(const void* memory, std::uint32_t bits, bool isFloat, SampleCounter count,
                                            std::uint32_t blockChannels, std::uint32_t mask, bool blockPlanar);
  // Sets the data to count frames and writes a packed block into the masked channels.
  SampleCounter InsertAudioChannelsToBuffer(const void* memory, std::uint32_t bits, bool isFloat, SampleCounter count,
                                            std::uint32_t blockChannels, std::uint32_t mask, bool blockPlanar);
  SampleCounter InsertAudioChannelsToBuffer(const void* const* channels, std::uint32_t bits, bool isFloat,
                                            SampleCounter count, std::uint32_t blockChannels, std::uint32_t mask);
  // Raw bytes for count frames at the offset of an interleaved (or one-channel) buffer, which
  // grows to hold them; (null, 0) on failure.
  std::pair<void*, std::uint32_t> GetBufferSpaceForWriting(const SampleCounter& offset, const SampleCounter& count);

  // ---- between buffers (the argument is the source) ----------------------------------------

  SampleCounter CopyAudio(const AudioBuffer& source, SampleCounter bufferOffset, SampleCounter sourceOffset,
                          SampleCounter count);
  // All the source's frames; same channel count and layout, any sample type.
  SampleCounter CopyAudioSamplesFrom(const AudioBuffer& source);
  SampleCounter CopyAudioSamplesFromBufferPartInterleaved(const AudioBuffer& source, SampleCounter sourceOffset,
                                                          SampleCounter bufferOffset, SampleCounter count);
  SampleCounter SelectAudioChannelsFrom(const AudioBuffer& source, std::uint32_t mask);
  SampleCounter InsertAudioChannelsFrom(const AudioBuffer& source, std::uint32_t mask);

  // Removes count frames from the front; the frames that remain.
  SampleCounter DropFrontAudioSamples(SampleCounter count);

  // ---- mixing, gain and clearing (AudioBufferMix.cpp) ---------------------------------------

  // destination = destination x dstGain + source x srcGain over the frames at the offset, into
  // float buffers (others are only prepared); the buffer grows with silence. Returns the frames
  // prepared.
  SampleCounter MixAudioSamplesToBufferInterleaved(const void* memory, std::uint32_t bits, bool isFloat,
                                                   SampleCounter bufferOffset, SampleCounter count, double dstGain,
                                                   double srcGain);
  SampleCounter MixAudioSamplesFromBufferPartInterleaved(const AudioBuffer& source, SampleCounter sourceOffset,
                                                         SampleCounter bufferOffset, SampleCounter count,
                                                         double dstGain, double srcGain);
  // Source frames carry one sample per masked channel.
  SampleCounter MixAudioSamplesToBufferInterleavedByMask(const void* memory, std::uint32_t bits, bool isFloat,
                                                         std::uint32_t mask, SampleCounter bufferOffset,
                                                         SampleCounter count, double dstGain, double srcGain);
  SampleCounter MixAudioSamplesByMaskFromBufferPartInterleaved(const AudioBuffer& source, std::uint32_t mask,
                                                               SampleCounter sourceOffset, SampleCounter bufferOffset,
                                                               SampleCounter count, double dstGain, double srcGain);
  // Into a one-channel float buffer: the mean of each interleaved frame, or the sum of the
  // per-channel blocks.
  SampleCounter MixChannelsAndPutToMonoBuffer(const void* memory, std::uint32_t sourceChannels, std::uint32_t bits,
                                              bool isFloat, SampleCounter bufferOffset, SampleCounter count);
  SampleCounter MixChannelsAndPutToMonoBuffer(const void* const* channels, std::uint32_t sourceChannels,
                                              std::uint32_t bits, bool isFloat, SampleCounter bufferOffset,
                                              SampleCounter count);
  SampleCounter MixChannelsFromBufferPartAndPutToMonoBuffer(const AudioBuffer& source, SampleCounter sourceOffset,
                                                            SampleCounter bufferOffset, SampleCounter count);
  // From this buffer's content toward the source: frame f weighs this by weight - step x f.
  // The weight comes back for the next call (0 once the fade is complete).
  SampleCounter XFadeAudioSamplesBufferPartInterleaved(const AudioBuffer& source, double& weight, double step,
                                                       SampleCounter bufferOffset, SampleCounter sourceOffset,
                                                       SampleCounter count);
  // Float buffers only. A ramp from startGain at frame offset to endGain at offset + count
  // (count 0: the buffer's length); the offset may be negative.
  void ApplyGain(double gain, SampleCounter offset, SampleCounter count);
  void ApplyGainFade(double startGain, double endGain, SampleCounter offset, SampleCounter count);
  // Silence (128 in 8-bit buffers, else byte 0) in the masked channels, or in frames.
  void ClearAudioChannels(std::uint32_t mask);
  void ClearAudioSamples(SampleCounter offset, SampleCounter count);

  // ---- typed forms: the caller's sample type gives the memory format ------------------------

  template <dsp::SampleType T>
  SampleCounter GetAudioFromBuffer(T* memory, SampleCounter blockFrames, std::uint32_t blockChannels, bool blockPlanar,
                                   SampleCounter bufferOffset, SampleCounter memoryOffset, SampleCounter count) const {
    return GetAudioFromBuffer(static_cast<void*>(memory), kBits<T>, kFloat<T>, blockFrames, blockChannels, blockPlanar,
                              bufferOffset, memoryOffset, count);
  }
  template <dsp::SampleType T>
  SampleCounter GetAudioSamplesFromBufferInterleaved(T* memory, SampleCounter offset, SampleCounter count) const {
    return GetAudioSamplesFromBufferInterleaved(static_cast<void*>(memory), kBits<T>, kFloat<T>, offset, count);
  }
  template <dsp::SampleType T>
  requires std::is_floating_point_v<T> SampleCounter CopyAudioFromBufferToMemory(T* memory, std::uint32_t channels,
                                                                                 bool blockPlanar)
  const { return CopyAudioFromBufferToMemory(static_cast<void*>(memory), kBits<T>, kFloat<T>, channels, blockPlanar); }
  template <dsp::SampleType T>
  SampleCounter CopyAudioFromBufferToMemory(T* const* channels, std::uint32_t numChannels) const {
    return CopyAudioFromBufferToMemory(reinterpret_cast<void* const*>(channels), kBits<T>, kFloat<T>, numChannels);
  }
  template <dsp::SampleType T>
  SampleCounter SelectAudioChannelsFromBuffer(T* memory, std::uint32_t blockChannels, std::uint32_t mask,
                                              bool blockPlanar) const {
    return SelectAudioChannelsFromBuffer(static_cast<void*>(memory), kBits<T>, kFloat<T>, blockChannels, mask,
                                         blockPlanar);
  }
  template <dsp::SampleType T>
  SampleCounter SelectAudioChannelsFromBuffer(T* const* channels, std::uint32_t blockChannels,
                                              std::uint32_t mask) const {
    return SelectAudioChannelsFromBuffer(reinterpret_cast<void* const*>(channels), kBits<T>, kFloat<T>, blockChannels,
                                         mask);
  }
  template <dsp::SampleType T>
  SampleCounter InsertAudioChannelsFromBuffer(T* memory, std::uint32_t blockChannels, std::uint32_t mask,
                                              bool blockPlanar) const {
    return InsertAudioChannelsFromBuffer(static_cast<void*>(memory), kBits<T>, kFloat<T>, blockChannels, mask,
                                         blockPlanar);
  }
  template <dsp::SampleType T>
  SampleCounter PutAudioToBuffer(const T* memory, SampleCounter blockFrames, std::uint32_t blockChannels,
                                 bool blockPlanar, SampleCounter bufferOffset, SampleCounter memoryOffset,
                                 SampleCounter count) {
    return PutAudioToBuffer(static_cast<const void*>(memory), kBits<T>, kFloat<T>, blockFrames, blockChannels,
                            blockPlanar, bufferOffset, memoryOffset, count);
  }
  template <dsp::SampleType T>
  SampleCounter PutAudioSamplesToBufferInterleaved(const T* memory, SampleCounter offset, SampleCounter count) {
    return PutAudioSamplesToBufferInterleaved(static_cast<const void*>(memory), kBits<T>, kFloat<T>, offset, count);
  }
  template <dsp::SampleType T>
  requires std::is_floating_point_v<T> SampleCounter CopyAudioFromMemoryToBuffer(const T* memory, SampleCounter count,
                                                                                 std::uint32_t channels,
                                                                                 bool blockPlanar) {
    return CopyAudioFromMemoryToBuffer(static_cast<const void*>(memory), kBits<T>, kFloat<T>, count, channels,
                                       blockPlanar);
  }
  template <dsp::SampleType T>
  SampleCounter CopyAudioFromMemoryToBuffer(const T* const* channels, SampleCounter count, std::uint32_t numChannels) {
    return CopyAudioFromMemoryToBuffer(reinterpret_cast<const void* const*>(channels), kBits<T>, kFloat<T>, count,
                                       numChannels);
  }
  template <dsp::SampleType T>
  SampleCounter SelectAudioChannelsToBuffer(const T* memory, SampleCounter count, std::uint32_t blockChannels,
                                            std::uint32_t mask, bool blockPlanar) {
    return SelectAudioChannelsToBuffer(static_cast<const void*>(memory), kBits<T>, kFloat<T>, count, blockChannels,
                                       mask, blockPlanar);
  }
  template <dsp::SampleType T>
  SampleCounter InsertAudioChannelsToBuffer(const T* memory, SampleCounter count, std::uint32_t blockChannels,
                                            std::uint32_t mask, bool blockPlanar) {
    return InsertAudioChannelsToBuffer(static_cast<const void*>(memory), kBits<T>, kFloat<T>, count, blockChannels,
                                       mask, blockPlanar);
  }
  template <dsp::SampleType T>
  SampleCounter InsertAudioChannelsToBuffer(const T* const* channels, SampleCounter count, std::uint32_t blockChannels,
                                            std::uint32_t mask) {
    return InsertAudioChannelsToBuffer(reinterpret_cast<const void* const*>(channels), kBits<T>, kFloat<T>, count,
                                       blockChannels, mask);
  }
  template <dsp::SampleType T>
  SampleCounter MixAudioSamplesToBufferInterleaved(const T* memory, SampleCounter bufferOffset, SampleCounter count,
                                                   double dstGain, double srcGain) {
    return MixAudioSamplesToBufferInterleaved(static_cast<const void*>(memory), kBits<T>, kFloat<T>, bufferOffset,
                                              count, dstGain, srcGain);
  }
  template <dsp::SampleType T>
  SampleCounter MixAudioSamplesToBufferInterleavedByMask(const T* memory, std::uint32_t mask,
                                                         SampleCounter bufferOffset, SampleCounter count,
                                                         double dstGain, double srcGain) {
    return MixAudioSamplesToBufferInterleavedByMask(static_cast<const void*>(memory), kBits<T>, kFloat<T>, mask,
                                                    bufferOffset, count, dstGain, srcGain);
  }
  template <dsp::SampleType T>
  SampleCounter MixChannelsAndPutToMonoBuffer(const T* memory, std::uint32_t sourceChannels, SampleCounter bufferOffset,
                                              SampleCounter count) {
    return MixChannelsAndPutToMonoBuffer(static_cast<const void*>(memory), sourceChannels, kBits<T>, kFloat<T>,
                                         bufferOffset, count);
  }
  template <dsp::SampleType T>
  SampleCounter MixChannelsAndPutToMonoBuffer(const T* const* channels, std::uint32_t sourceChannels,
                                              SampleCounter bufferOffset, SampleCounter count) {
    return MixChannelsAndPutToMonoBuffer(reinterpret_cast<const void* const*>(channels), sourceChannels, kBits<T>,
                                         kFloat<T>, bufferOffset, count);
  }

 private:
  // What a sample operation needs to know of this buffer; ok only for a usable PCM buffer.
  struct Layout {
    bool ok = false;
    bool msbFirst = false;
    std::uint32_t bits = 0;
    std::uint32_t bytes = 0;
    bool isFloat = false;
    bool planar = false;
    std::uint32_t channels = 0;
    std::size_t frameSize = 0;
    std::int64_t frames = 0;  // whole frames held (0 without memory)
    unsigned char* memory = nullptr;
    // Every byte of a silent sample: 128 is the zero level of unsigned 8-bit samples.
    int SilenceByte() const { return bits == 8 && !isFloat ? 0x80 : 0x00; }
  };
  // The write preparation's record.
  struct CopyConvertInfo {
    CopyConvertInfo(SampleCounter at, SampleCounter frames, bool zero, bool mono)
        : offset(at), count(frames), zeroFill(zero), monoOnly(mono) {}
    SampleCounter offset;
    SampleCounter count;
    bool zeroFill = false;
    bool monoOnly = false;
    SampleCounter bufferFrames;
    SampleCounter resultCount;
    std::uint32_t channels = 0;
    std::uint32_t bits = 0;
    bool isFloat = false;
    bool planar = false;
  };

  static AudioBufferPtr _Create();
  static AudioBufferPtr _Attach(AudioFormatConstPtr format, void* memory, std::size_t memorySize, std::size_t dataSize);
  // A valid PCM format with a frame size; sample values also need little-endian samples.
  Layout _Layout() const;
  Layout _ValueLayout() const;
  // Grows the buffer to hold that many frames when it holds fewer (planes move to their new
  // length); the layout then describes the grown buffer.
  bool _EnsureFrames(Layout& layout, std::int64_t frames);
  // Sets the data to exactly that many frames (planes are not moved), likewise.
  bool _SetFrames(Layout& layout, std::int64_t frames);
  bool _EnsureMemoryObject();
  void _RelocatePLanarPcmData(std::size_t oldBytes, std::size_t newBytes);
  // Returns the address to write at and fills the record's result count; null when refused.
  unsigned char* _PrepareCopyConvertToBuf(CopyConvertInfo& info);
  // Prepares the range and lets write(address, record) fill it; the frames prepared, or 0.
  template <class Write>
  SampleCounter _WritePrepared(SampleCounter offset, SampleCounter count, bool zeroFill, bool monoOnly, Write&& write) {
    CopyConvertInfo info(offset, count, zeroFill, monoOnly);
    unsigned char* const at = _PrepareCopyConvertToBuf(info);
    if (at == nullptr) return 0;
    write(at, info);
    return info.resultCount;
  }
  // Replaces the data by count frames selected from, or inserted into, the masked channels.
  SampleCounter _MaskCopyToBuffer(bool insert, const void* memory, std::uint32_t bits, bool isFloat,
                                  SampleCounter count, std::uint32_t blockChannels, std::uint32_t mask,
                                  bool blockPlanar);
  // A usable source for the buffer forms: value layout with memory, not this buffer's memory.
  Layout _SourceLayout(const AudioBuffer& source) const;

  // Whole frames in a byte count (0 for a frame size of 0). Most frames are a power of two
  // wide: a shift, and nothing to remember for a new buffer; others use m_frameDivider.
  std::int64_t _FramesIn(std::size_t bytes, std::size_t frameSize) const {
    if (frameSize != 0 && (frameSize & (frameSize - 1)) == 0)
      return static_cast<std::int64_t>(bytes >> std::countr_zero(frameSize));
    return _FramesInByDivider(bytes, frameSize);
  }
  std::int64_t _FramesInByDivider(std::size_t bytes, std::size_t frameSize) const;

  AudioPosition m_position;
  AudioFormatConstPtr m_format;
  std::shared_ptr<AlignedMemoryBuffer> m_memory;
  cmn::UsageCounter<AudioBuffer> m_usage{"AudioBuffer"};
  // The reciprocal of the last frame size divided by (multiplier, shift and the size, packed),
  // so that the frame count of every operation is a multiplication rather than a division.
  mutable std::atomic<std::uint64_t> m_frameDivider{0};
};

}  // namespace media
