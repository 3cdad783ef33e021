// The bare pipelines' playout buffer: it starts and restarts holding `target` frames of silence,
// pushes append, pulls take a block or play silence.
#pragma once

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <vector>

namespace bench {

class FixedBuffer {
 public:
  FixedBuffer(std::size_t targetFrames, std::size_t channels, std::size_t blockFrames)
      : m_target(targetFrames * channels), m_ring(4 * m_target + 4 * blockFrames * channels) {
    Refill();
  }
  void Push(const float* s, std::size_t n) {
    std::lock_guard lock(m_mutex);
    if (m_stored == 0) Refill();
    if (m_stored + n > m_ring.size()) m_stored = m_target;  // overflow: back to the target
    for (std::size_t i = 0; i < n; ++i) m_ring[(m_read + m_stored + i) % m_ring.size()] = s[i];
    m_stored += n;
  }
  void Pull(float* s, std::size_t n) {
    std::lock_guard lock(m_mutex);
    if (m_stored < n) {
      m_stored = 0;
      std::fill(s, s + n, 0.0f);
      return;
    }
    for (std::size_t i = 0; i < n; ++i) s[i] = m_ring[(m_read + i) % m_ring.size()];
    m_read = (m_read + n) % m_ring.size();
    m_stored -= n;
  }

 private:
  void Refill() {
    for (std::size_t i = 0; i < m_target; ++i) m_ring[(m_read + i) % m_ring.size()] = 0.0f;
    m_stored = m_target;
  }
  std::size_t m_target;
  std::vector<float> m_ring;
  std::size_t m_read = 0, m_stored = 0;
  std::mutex m_mutex;
};

}  // namespace bench
