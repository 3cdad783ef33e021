// The ratio of input to output sample counts over a long sliding window of committed intervals:
// over a long window it shows the drift between the writer's and the reader's sample clock.
#pragma once

#include <cstdint>
#include <vector>

namespace dsp {

class IoRateMeter {
 public:
  struct Item {
    std::uint32_t input = 0;
    std::uint32_t output = 0;
  };

  // window: output samples spanned (0: everything since the start); minimumInterval: output
  // samples an interval holds before it is committed (0 is taken as 1).
  void Init(unsigned long sampleRate, unsigned long window, unsigned long minimumInterval);
  void Clear();
  // Input before the first output is not counted. Always false.
  bool OnIn(unsigned int samples);
  // True when an interval was committed, so the rate may have changed.
  bool OnOut(unsigned int samples);
  // input sum / output sum; 1.0 before the first commit.
  double GetRate() const;

 private:
  void _Commit();
  void _Trim();

  std::vector<Item> m_items;  // a ring
  std::uint64_t m_capacity = 0;
  std::uint64_t m_head = 0;
  std::uint64_t m_count = 0;
  std::uint64_t m_inputSum = 0;
  std::uint64_t m_outputSum = 0;
  std::uint64_t m_sampleRate = 0;
  std::uint64_t m_window = 0;
  std::uint64_t m_minimumInterval = 1;
  std::uint32_t m_pendingInput = 0;
  std::uint32_t m_pendingOutput = 0;  // 0 while no measurement has started
};

}  // namespace dsp
