// A sliding-window average of weighted values over a fixed ring: the held items' total weight
// stays below the window plus the oldest item's weight, and the ring never grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dsp {

template <class T>
class AverageFilter {
 public:
  struct Item {
    T value{};
    std::uint64_t weight = 0;
  };

  void Init(std::size_t capacity, std::uint64_t window) {
    m_items.assign(capacity, Item{});
    m_window = window;
    Clear();
  }
  // Empty; the window stays.
  void Clear() {
    m_sum = T{};
    m_head = 0;
    m_count = 0;
    m_totalWeight = 0;
  }

  void Add(T value, std::uint64_t weight = 1) {
    const std::size_t capacity = m_items.size();
    if (capacity == 0) return;
    m_sum += value;
    m_totalWeight += weight;
    while (m_count != 0 && (m_count == capacity || m_totalWeight >= m_window + m_items[m_head].weight)) {
      m_sum -= m_items[m_head].value;
      m_totalWeight -= m_items[m_head].weight;
      m_head = (m_head + 1) % capacity;
      --m_count;
    }
    m_items[(m_head + m_count) % capacity] = Item{value, weight};
    ++m_count;
  }

  // sum / count; 0 while empty.
  double Average() const { return m_count == 0 ? 0.0 : static_cast<double>(m_sum) / static_cast<double>(m_count); }
  std::size_t Count() const { return m_count; }

 private:
  std::vector<Item> m_items;
  T m_sum{};
  std::size_t m_head = 0;
  std::size_t m_count = 0;
  std::uint64_t m_window = 0;
  std::uint64_t m_totalWeight = 0;
};

}  // namespace dsp
