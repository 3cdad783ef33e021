#include "media/AudioPartitionerPcm.h"

#include <cstring>

namespace media {

namespace {

AudioBufferPtr MakePartition(const AudioFormat& format, const SampleCounter& partitionSize) {
  if (partitionSize.count <= 0) return {};
  return AudioBuffer::Allocate(format, partitionSize);
}

// Whether the source holds its samples exactly as the partition does, frame after frame, so that
// a copy between them is one run of bytes (what CopyAudio does then, without its checks per step).
bool LikeSamples(const AudioBuffer& source, const AudioBuffer& partition) {
  const AudioFormat* const from = source.GetAudioFormat();
  const AudioFormat* const to = partition.GetAudioFormat();
  if (!from || !from->IsValidAudioFormat() || from->GetCodecType() != to->GetCodecType() ||
      from->GetNumberOfChannels() != to->GetNumberOfChannels()) {
    return false;
  }
  const PcmFormatInfo& info = GetPcmFormatInfo(from->GetCodecType());
  return info.bytesPerSample != 0 && !info.isMsbFirst && (!info.isPlanar || from->GetNumberOfChannels() == 1) &&
         source.GetMemoryPtr() != nullptr && source.GetMemoryPtr() != partition.GetMemoryPtr();
}

}  // namespace

AudioPartitionerPcm::AudioPartitionerPcm(const AudioFormat& format, const SampleCounter& partitionSize)
    : m_partitionSize(partitionSize), m_partition(MakePartition(format, partitionSize)) {}

AudioPartitionerPcm::~AudioPartitionerPcm() {
  std::lock_guard lock(m_lock);
  m_partition.reset();
  m_fill = 0;
  m_partitionSize = 0;
}

void AudioPartitionerPcm::Setup(const AudioFormat& format, const SampleCounter& partitionSize) {
  AudioBufferPtr partition = MakePartition(format, partitionSize);
  std::lock_guard lock(m_lock);
  m_partition = std::move(partition);
  m_fill = 0;
  m_partitionSize = partitionSize;
}

template <class CopyStep>
void AudioPartitionerPcm::Append(const CopyStep& step, const SampleCounter& total) {
  if (!m_partition || m_partitionSize.count <= 0 || total.count <= 0) return;
  SampleCounter consumed = 0;
  for (;;) {
    const SampleCounter room = m_partitionSize - m_fill;
    const SampleCounter n = total - consumed < room ? total - consumed : room;
    if (n.count <= 0) return;
    const SampleCounter got = step(m_fill, consumed, n);
    if (got.count <= 0) return;
    m_fill += got;
    consumed += got;
    if (m_fill < m_partitionSize) return;
    // The partition buffer holds exactly one partition: it is full now.
    m_fill = 0;
    if (PartitionCallback) PartitionCallback(*m_partition, m_fill);
    const SampleCounter remaining = total - consumed;
    if (remaining.count == 0) return;
    if (remaining < m_partitionSize) {
      const SampleCounter left = step(0, consumed, remaining);
      m_fill = left.count > 0 ? left : SampleCounter(0);
      return;
    }
  }
}

void AudioPartitionerPcm::Push(const AudioBuffer& source) {
  std::lock_guard lock(m_lock);
  if (!m_partition) return;
  AudioBuffer& partition = *m_partition;
  if (LikeSamples(source, partition)) {
    unsigned char* const to = partition.GetMemoryPtr();
    const unsigned char* const from = source.GetMemoryPtr();
    const std::size_t frame = partition.GetAudioFormat()->GetPcmFrameSize();
    Append(
        [&](const SampleCounter& at, const SampleCounter& offset, const SampleCounter& count) {
          std::memcpy(to + static_cast<std::size_t>(at.count) * frame,
                      from + static_cast<std::size_t>(offset.count) * frame,
                      static_cast<std::size_t>(count.count) * frame);
          return count;
        },
        source.GetNumPcmSamples());
    return;
  }
  Append([&](const SampleCounter& at, const SampleCounter& offset,
             const SampleCounter& count) { return partition.CopyAudio(source, at, offset, count); },
         source.GetNumPcmSamples());
}

void AudioPartitionerPcm::Push(const float* const* channels, const SampleCounter& count) {
  std::lock_guard lock(m_lock);
  if (!m_partition || channels == nullptr) return;
  AudioBuffer& partition = *m_partition;
  Append(
      [&](const SampleCounter& at, const SampleCounter& from, const SampleCounter& n) {
        return partition.GatherAudioToBuffer(at, reinterpret_cast<const void* const*>(channels), 32, true, from, n);
      },
      count);
}

}  // namespace media
