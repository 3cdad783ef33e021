// Re-cuts PCM audio arriving in blocks of any length into partitions of one fixed length and
// format, handing each completed partition to a callback. Samples short of a partition wait
// for the next push. The callback receives the same buffer every time (copy what you keep) and
// runs on the pushing thread with the lock held: it must not push into this partitioner.
#pragma once

#include <functional>
#include <mutex>

#include "media/AudioBuffer.h"

namespace media {

class AudioPartitionerPcm {
 public:
  using Callback = std::function<void(const AudioBuffer&, const SampleCounter&)>;

  // A format that is not valid PCM, or a partition size of 0, makes every push do nothing.
  AudioPartitionerPcm(const AudioFormat& format, const SampleCounter& partitionSize);
  virtual ~AudioPartitionerPcm();
  AudioPartitionerPcm(const AudioPartitionerPcm&) = delete;
  AudioPartitionerPcm& operator=(const AudioPartitionerPcm&) = delete;

  // Starts over with a new partition buffer; a partial partition is dropped.
  void Setup(const AudioFormat& format, const SampleCounter& partitionSize);

  // Every PCM frame of the source, converted to the partitioner's format.
  void Push(const AudioBuffer& source);
  // count frames from one 32-bit float array per channel of the partitioner's format.
  void Push(const float* const* channels, const SampleCounter& count);

  // Set once by the owner after construction; empty drops completed partitions.
  Callback PartitionCallback;

 private:
  // The partitioning loop; step(offset in the partition, offset in the pushed data, count)
  // copies and returns the frames it wrote.
  template <class CopyStep>
  void Append(const CopyStep& step, const SampleCounter& total);

  SampleCounter m_fill;
  SampleCounter m_partitionSize;
  AudioBufferPtr m_partition;
  std::mutex m_lock;
};

}  // namespace media
