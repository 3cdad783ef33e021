/*
 * Creates audio buffers and keeps their byte size, plane positions and frame counts consistent
 * with their format. The Allocate overloads that take a format check it, get an object from
 * _Create and size or attach its memory; a refusal or failure gives an empty handle. Sizing by
 * samples or bytes leads to SetDataBufferSize, which also moves the channel planes of planar PCM,
 * because they lie end to end and their offsets depend on the total size. _Layout takes a snapshot
 * of format and memory for sample work, and _EnsureFrames and _SetFrames refresh it after a
 * resize.
 */
#include "media/AudioBuffer.h"

#include <cstring>

#include "base/ThreadBlockCache.h"

namespace media {

ObjectPool<AudioBuffer>* _AudioBufferPool = nullptr;

namespace impl {

void init_module_audio_buffer() {
  delete _AudioBufferPool;
  _AudioBufferPool = new ObjectPool<AudioBuffer>();
}

void term_module_audio_buffer() {
  delete _AudioBufferPool;
  // Clearing the pointer makes a repeated call, or a later init, delete null, which does nothing.
  _AudioBufferPool = nullptr;
}

}  // namespace impl

namespace {

bool ValidFormat(const AudioFormatConstPtr& format) { return format && format->IsValidAudioFormat(); }

bool ValidPcmFormat(const AudioFormatConstPtr& format) { return ValidFormat(format) && format->IsPcmAudioFormat(); }

// The frame divider: for a divisor d below 2^16 with l = ceil(log2 d) and m = ceil(2^(32+l) / d),
// floor(n x m / 2^(32+l)) is exactly floor(n / d) for every n below 2^32.
constexpr std::uint64_t kDividerSizeBits = 16;
// Five bits hold l, which is at most 16. The 43 bits above are enough for m, which needs at most
// 33 because 2^l is below 2d.
constexpr std::uint64_t kDividerShiftBits = 5;

std::uint64_t MakeDivider(std::uint32_t d) {
  // d must be 1 to 65535; 1 is handled apart because __builtin_clz(0) is undefined. For d = 6,
  // clz(5) is 29, so l = 3 and m = ceil(2^35 / 6) = 5726623062; 1925 bytes then give 320 frames.
  const std::uint32_t l = d == 1 ? 0 : 32 - static_cast<std::uint32_t>(__builtin_clz(d - 1));
  const std::uint64_t m = ((std::uint64_t{1} << (32 + l)) + d - 1) / d;
  return m << (kDividerSizeBits + kDividerShiftBits) | std::uint64_t{l} << kDividerSizeBits | d;
}

// count x size in bytes, or false when negative or beyond 64 bits.
bool BytesOf(std::int64_t count, std::size_t size, std::size_t& bytes) {
  // The sign is tested before the cast, which would turn a negative count into a huge size.
  return count >= 0 && !__builtin_mul_overflow(static_cast<std::size_t>(count), size, &bytes);
}

}  // namespace

AudioBuffer::AudioBuffer() = default;

// ---- creation -------------------------------------------------------------------------------

// The Allocate functions return one local handle on every path, so it is built in the caller's
// place: a handle holds the media library, and moving one takes and gives back a reference.
AudioBufferPtr AudioBuffer::_Create() {
  return AudioBufferPtr(std::allocate_shared<AudioBuffer>(os::CachingAllocator<AudioBuffer>()));
}

AudioBufferPtr AudioBuffer::Allocate() { return _Create(); }

// The new buffer shares the sample memory object instead of copying samples, so writing or
// resizing through one shows in the other. The position is a separate copy.
AudioBufferPtr AudioBuffer::Allocate(const AudioBuffer& other) {
  AudioBufferPtr buffer = _Create();
  buffer->m_position = other.m_position;
  buffer->m_format = other.m_format;
  buffer->m_memory = other.m_memory;
  return buffer;
}

AudioBufferPtr AudioBuffer::Allocate(AudioFormatConstPtr format) {
  AudioBufferPtr buffer = ValidFormat(format) ? _Create() : AudioBufferPtr();
  if (buffer && !buffer->SetupAudioBuffer(std::move(format))) buffer.reset();
  return buffer;
}

AudioBufferPtr AudioBuffer::Allocate(const AudioFormat& format) { return Allocate(format.Clone()); }

// Every block of every stream is made here: what SetupAudioBuffer and SetPcmSampleSize would do
// for a fresh buffer, without asking again what is known.
AudioBufferPtr AudioBuffer::Allocate(AudioFormatConstPtr format, const SampleCounter& samples) {
  std::size_t bytes = 0;
  const bool usable = ValidPcmFormat(format) && format->GetPcmFrameSize() != 0 &&
                      BytesOf(samples.count, format->GetPcmFrameSize(), bytes);
  AudioBufferPtr buffer = usable ? _Create() : AudioBufferPtr();
  if (!buffer) return buffer;
  AudioBuffer& fresh = *buffer;
  // The rate must be read before the next line moves the format away.
  fresh.m_position = AudioPosition(0, format->GetSampleFrequency());
  fresh.m_format = std::move(format);
  fresh._EnsureMemoryObject();
  // 480 frames of interleaved 16-bit stereo take 480 x 4 = 1920 bytes. The samples are not
  // initialised, and a count of 0 succeeds without allocating a block.
  if (!fresh.m_memory->SetMemorySize(bytes, false) || !fresh.m_memory->SetDataSize(bytes)) buffer.reset();
  return buffer;
}

AudioBufferPtr AudioBuffer::Allocate(const AudioFormat& format, const SampleCounter& samples) {
  if (!format.IsValidAudioFormat() || !format.IsPcmAudioFormat()) return {};
  return Allocate(format.Clone(), samples);
}

AudioBufferPtr AudioBuffer::Allocate(AudioFormatConstPtr format, std::size_t bytes) {
  const bool usable =
      ValidFormat(format) && (!format->IsPcmAudioFormat() || CheckDataSizeForPcmFormat(*format, bytes) == 0);
  AudioBufferPtr buffer = usable ? _Create() : AudioBufferPtr();
  if (buffer && !buffer->SetupAudioBuffer(std::move(format), bytes)) buffer.reset();
  return buffer;
}

AudioBufferPtr AudioBuffer::Allocate(const AudioFormat& format, std::size_t bytes) {
  if (!format.IsValidAudioFormat()) return {};
  return Allocate(format.Clone(), bytes);
}

// The callers have already checked the arguments. The memory stays the caller's: it must outlive
// its use here, and a failure leaves it untouched.
AudioBufferPtr AudioBuffer::_Attach(AudioFormatConstPtr format, void* memory, std::size_t memorySize,
                                    std::size_t dataSize) {
  AudioBufferPtr buffer = _Create();
  if (!buffer->SetupAudioBuffer(std::move(format))) return {};
  if (!buffer->m_memory->AttachMemoryToBuffer(memory, memorySize, dataSize)) return {};
  return buffer;
}

AudioBufferPtr AudioBuffer::AllocateAndAttachMemory(AudioFormatConstPtr format, void* memory, std::size_t memorySize,
                                                    std::size_t dataSize) {
  // A data size of 0 means that the whole memory is filled, so an attached buffer cannot be
  // requested empty this way.
  if (dataSize == 0) dataSize = memorySize;
  if (memorySize == 0 || memory == nullptr || dataSize > memorySize || !ValidFormat(format)) return {};
  if (format->IsPcmAudioFormat() && CheckDataSizeForPcmFormat(*format, memorySize) != 0) return {};
  return _Attach(std::move(format), memory, memorySize, dataSize);
}

AudioBufferPtr AudioBuffer::AllocateAndAttachMemory(const AudioFormat& format, void* memory, std::size_t memorySize,
                                                    std::size_t dataSize) {
  if (!format.IsValidAudioFormat()) return {};
  return AllocateAndAttachMemory(format.Clone(), memory, memorySize, dataSize);
}

AudioBufferPtr AudioBuffer::AllocateAndAttachMemory(AudioFormatConstPtr format, void* memory, unsigned bitsPerSample,
                                                    bool isFloat, const SampleCounter& capacity,
                                                    const SampleCounter& samples) {
  // A sample count of 0 stands for the full capacity. For 16-bit stereo, capacity 960 and samples
  // 480 attach 3840 bytes, of which 1920 are data.
  const SampleCounter held = samples.count == 0 ? capacity : samples;
  if (capacity.count <= 0 || held.count < 0 || held > capacity || memory == nullptr) return {};
  if (!ValidPcmFormat(format)) return {};
  const PcmFormatInfo& info = GetPcmFormatInfo(format->GetCodecType());
  if (info.bitsPerSample != bitsPerSample || info.isFloat != isFloat) return {};
  std::size_t memorySize = 0, dataSize = 0;
  if (!BytesOf(capacity.count, format->GetPcmFrameSize(), memorySize) ||
      !BytesOf(held.count, format->GetPcmFrameSize(), dataSize)) {
    return {};
  }
  return _Attach(std::move(format), memory, memorySize, dataSize);
}

AudioBufferPtr AudioBuffer::AllocateAndAttachMemory(const AudioFormat& format, void* memory, unsigned bitsPerSample,
                                                    bool isFloat, const SampleCounter& capacity,
                                                    const SampleCounter& samples) {
  if (!format.IsValidAudioFormat() || !format.IsPcmAudioFormat()) return {};
  return AllocateAndAttachMemory(format.Clone(), memory, bitsPerSample, isFloat, capacity, samples);
}

// ---- set-up and sizing ----------------------------------------------------------------------

bool AudioBuffer::_EnsureMemoryObject() {
  if (!m_memory) m_memory = std::allocate_shared<AlignedMemoryBuffer>(os::CachingAllocator<AlignedMemoryBuffer>());
  return true;
}

// On success any memory already present keeps its bytes, now read under the new format. On failure
// the data is emptied and the position reset, while the earlier format stays.
bool AudioBuffer::SetupAudioBuffer(AudioFormatConstPtr format) {
  if (ValidFormat(format)) {
    m_position = AudioPosition(0, format->GetSampleFrequency());
    m_format = std::move(format);
    return _EnsureMemoryObject();
  }
  m_position = AudioPosition();
  if (m_memory) m_memory->SetDataSize(0);
  return false;
}

bool AudioBuffer::SetupAudioBuffer(AudioFormatConstPtr format, const SampleCounter& samples) {
  return SetupAudioBuffer(std::move(format)) && SetPcmSampleSize(samples, false);
}

bool AudioBuffer::SetupAudioBuffer(AudioFormatConstPtr format, std::size_t bytes) {
  return SetupAudioBuffer(std::move(format)) && SetDataBufferSize(bytes, false);
}

bool AudioBuffer::SetPcmSampleSize(SampleCounter samples, bool exact) {
  if (!ValidPcmFormat(m_format) || m_format->GetPcmFrameSize() == 0) return false;
  std::size_t bytes = 0;
  return BytesOf(samples.count, m_format->GetPcmFrameSize(), bytes) && SetDataBufferSize(bytes, exact);
}

// Without a valid format the bytes are resized as plain data. Single-channel planar data needs no
// moving either, having only one plane at offset 0.
bool AudioBuffer::SetDataBufferSize(std::size_t bytes, bool exact) {
  _EnsureMemoryObject();
  AlignedMemoryBuffer& memory = *m_memory;
  if (!ValidFormat(m_format)) return memory.SetMemorySize(bytes, exact) && memory.SetDataSize(bytes);
  const bool planar = m_format->IsPcmPlanarAudioFormat() && m_format->GetNumberOfChannels() > 1;
  const std::size_t old = memory.GetDataSize();
  if (planar && bytes < old && bytes != 0 && exact && !memory.IsMemoryAttached()) {
    // Shrinking into a new block: the planes are copied into place there, so a failed
    // allocation leaves every sample where it was.
    AlignedMemoryBuffer fresh;
    if (!fresh.SetMemorySize(bytes, true)) return false;
    const std::size_t b = GetPcmFormatInfo(m_format->GetCodecType()).bytesPerSample;
    const std::size_t c = m_format->GetNumberOfChannels();
    // Integer division counts whole frames only, so bytes of an incomplete last frame belong to no
    // plane.
    const std::size_t oldPlane = b * (old / (b * c)), newPlane = b * (bytes / (b * c));
    for (std::size_t k = 0; k < c && newPlane != 0; ++k) {
      std::memcpy(fresh.GetMemoryPtr() + k * newPlane, memory.GetMemoryPtr() + k * oldPlane, newPlane);
    }
    fresh.SetDataSize(bytes);
    // Only the block is exchanged, so buffers sharing this memory object see the new one; the old
    // block is freed with fresh.
    memory.SwapBuffersMemory(fresh);
    return true;
  }
  // Shrinking that reaches this point does not allocate: the memory is attached, the size is not
  // exact, or nothing is to be kept. Moving the planes first therefore cannot be followed by a
  // failed allocation.
  if (planar && bytes < old) _RelocatePLanarPcmData(old, bytes);
  if (!memory.SetMemorySize(bytes, exact)) return false;
  // The planes can spread only once the block is large enough. Reallocation kept the old bytes at
  // their old offsets, which the move relies on.
  if (planar && old < bytes && old != 0) _RelocatePLanarPcmData(old, bytes);
  return memory.SetDataSize(bytes);
}

// Plane 0 stays put, and the order keeps a plane from overwriting one not yet moved. With three
// 16-bit channels, 300 to 600 bytes changes the plane from 100 to 200: plane 2 moves from 200 to
// 400 first, then plane 1 from 100 to 200, where plane 2 began. Shrinking runs the other way, from
// plane 1 up.
void AudioBuffer::_RelocatePLanarPcmData(std::size_t oldBytes, std::size_t newBytes) {
  unsigned char* const base = GetMemoryPtr();
  if (base == nullptr || !m_format || m_format->GetNumberOfChannels() < 2) return;
  const std::size_t b = GetPcmFormatInfo(m_format->GetCodecType()).bytesPerSample;
  const std::size_t c = m_format->GetNumberOfChannels();
  if (b == 0) return;
  const std::size_t oldPlane = b * (oldBytes / (b * c)), newPlane = b * (newBytes / (b * c));
  if (oldPlane > newPlane) {
    for (std::size_t k = 1; k < c; ++k) std::memmove(base + k * newPlane, base + k * oldPlane, newPlane);
  } else if (oldPlane < newPlane) {
    for (std::size_t k = c - 1; k >= 1; --k) std::memmove(base + k * newPlane, base + k * oldPlane, oldPlane);
  }
}

void AudioBuffer::ResetAudioBuffer() {
  m_format.reset();
  m_position = AudioPosition();
  // Unlike CleanupAudioBuffer, this keeps the block, so the next set-up can reuse its capacity.
  if (m_memory) m_memory->SetDataSize(0);
}

void AudioBuffer::CleanupAudioBuffer() {
  m_format.reset();
  m_position = AudioPosition();
  if (m_memory) m_memory->SetMemorySize(0, true);
}

// Format and position survive, so the buffer can be sized again. Attached memory stays in place
// with its data size, because an exact SetMemorySize only compares sizes there.
void AudioBuffer::ReleaseDataBuffer() {
  if (m_memory) m_memory->SetMemorySize(0, true);
}

// ---- accessors ------------------------------------------------------------------------------

bool AudioBuffer::IsValidAudioBuffer() const { return m_position.IsValid() && ValidFormat(m_format); }

// Planar data is refused because one frame's samples are not adjacent there. The position just
// behind the data gives null too: with 1920 bytes of 4-byte frames, 479 gives offset 1916 and 480
// gives null.
unsigned char* AudioBuffer::GetSampleMemoryPtrByOffset(const SampleCounter& n) const {
  if (!m_memory || !ValidPcmFormat(m_format) || !m_format->IsPcmInterleavedAudioFormat() || n.count < 0) {
    return nullptr;
  }
  std::size_t offset = 0;
  if (!BytesOf(n.count, m_format->GetPcmFrameSize(), offset) || offset >= m_memory->GetDataSize()) return nullptr;
  return m_memory->GetMemoryPtr() + offset;
}

AudioPosition AudioBuffer::GetBufferDuration() const {
  if (!m_format || m_format->GetSampleFrequency() == 0) return {};
  return AudioPosition(GetNumPcmSamples(), m_format->GetSampleFrequency());
}

std::int64_t AudioBuffer::_FramesInByDivider(std::size_t bytes, std::size_t frameSize) const {
  if (frameSize == 0) return 0;
  // Outside the range for which the multiplication is exact, or whose divisor does not fit its 16
  // bits, plain division is used.
  if (bytes > UINT32_MAX || frameSize >= (std::size_t{1} << kDividerSizeBits)) {
    return static_cast<std::int64_t>(bytes / frameSize);
  }
  std::uint64_t divider = m_frameDivider.load(std::memory_order_relaxed);
  // The word carries its own divisor, so a value stored by another thread is either usable or
  // recognised and replaced. That is why relaxed order suffices.
  if ((divider & ((1u << kDividerSizeBits) - 1)) != frameSize) {
    divider = MakeDivider(static_cast<std::uint32_t>(frameSize));
    m_frameDivider.store(divider, std::memory_order_relaxed);
  }
  const std::uint64_t m = divider >> (kDividerSizeBits + kDividerShiftBits);
  const std::uint64_t l = (divider >> kDividerSizeBits) & ((1u << kDividerShiftBits) - 1);
  // A 32-bit byte count times a 33-bit m can need 65 bits, hence the 128-bit product.
  return static_cast<std::int64_t>((static_cast<unsigned __int128>(bytes) * m) >> (32 + l));
}

// ok is set only for PCM with a non-zero frame size, so callers must test it first. The memory
// pointer goes stale when the buffer is resized.
AudioBuffer::Layout AudioBuffer::_Layout() const {
  Layout layout;
  if (!ValidPcmFormat(m_format)) return layout;
  const PcmFormatInfo& info = GetPcmFormatInfo(m_format->GetCodecType());
  layout.channels = m_format->GetNumberOfChannels();
  layout.frameSize = static_cast<std::size_t>(info.bytesPerSample) * layout.channels;
  if (layout.frameSize == 0) return layout;
  layout.ok = true;
  layout.msbFirst = info.isMsbFirst;
  layout.bits = info.bitsPerSample;
  layout.bytes = info.bytesPerSample;
  layout.isFloat = info.isFloat;
  layout.planar = info.isPlanar;
  if (m_memory) {
    layout.memory = m_memory->GetMemoryPtr();
    layout.frames = _FramesIn(m_memory->GetDataSize(), layout.frameSize);
  }
  return layout;
}

AudioBuffer::Layout AudioBuffer::_ValueLayout() const {
  Layout layout = _Layout();
  if (layout.msbFirst) layout.ok = false;
  return layout;
}

AudioBuffer::Layout AudioBuffer::_SourceLayout(const AudioBuffer& source) const {
  Layout layout = source._ValueLayout();
  // A source on the same memory object is refused, since writing or resizing this buffer would
  // change the samples being read.
  if (!source.m_memory || source.m_memory == m_memory) layout.ok = false;
  return layout;
}

// Grows but does not shrink, and goes through SetDataBufferSize so that planar samples keep their
// channels. Even 0 frames continue when there is no memory object yet, which creates one.
bool AudioBuffer::_EnsureFrames(Layout& layout, std::int64_t frames) {
  if (frames <= layout.frames && m_memory) return true;
  std::size_t bytes = 0;
  if (!BytesOf(frames, layout.frameSize, bytes) || !SetDataBufferSize(bytes, false)) return false;
  layout.memory = m_memory->GetMemoryPtr();
  layout.frames = frames;
  return true;
}

// Sets the size in either direction without moving planes, so existing planar samples end up at
// the wrong offsets when the plane length changes. It suits callers that rewrite the samples; the
// others need SetDataBufferSize.
bool AudioBuffer::_SetFrames(Layout& layout, std::int64_t frames) {
  _EnsureMemoryObject();
  std::size_t bytes = 0;
  if (!BytesOf(frames, layout.frameSize, bytes) || !m_memory->SetDataSize(bytes)) return false;
  layout.memory = m_memory->GetMemoryPtr();
  layout.frames = frames;
  return true;
}

}  // namespace media
