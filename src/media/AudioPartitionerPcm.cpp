#include "media/AudioPartitionerPcm.h"

namespace media {

namespace {

AudioBufferPtr MakePartition(const AudioFormat& format, const SampleCounter& partitionSize) {
  if (partitionSize.count <= 0) return {};
  return AudioBuffer::Allocate(format, partitionSize);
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

void AudioPartitionerPcm::Push(const AudioBuffer& source) {
  std::lock_guard lock(m_lock);
  if (!m_partition) return;
  AudioBuffer& partition = *m_partition;
  Append(
      [&](const SampleCounter& at, const SampleCounter& from, const SampleCounter& count) {
        return partition.CopyAudio(source, at, from, count);
      },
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
    if (m_fill == m_partition->GetNumPcmSamples()) m_fill = 0;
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

}  // namespace media
