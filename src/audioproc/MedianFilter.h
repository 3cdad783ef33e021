// A sliding-window median over a fixed number of values, kept as two ordered halves (intrusive
// red-black trees over nodes made once), so that adding a value allocates nothing and costs
// O(log n). The lower half holds as many values as the upper one or one more, none larger.
#pragma once

#include <boost/intrusive/set.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dsp {

template <class T>
class MedianFilter {
 public:
  struct Item : boost::intrusive::set_base_hook<> {
    T value{};
    bool inLower = false;
    bool operator<(const Item& other) const { return value < other.value; }
  };

  explicit MedianFilter(std::size_t capacity = 0) { Init(capacity); }
  MedianFilter(const MedianFilter&) = delete;
  MedianFilter& operator=(const MedianFilter&) = delete;
  virtual ~MedianFilter() { _Unlink(); }

  // A window of that many values, empty.
  void Init(std::size_t capacity) {
    _Unlink();
    m_items.clear();
    m_items.resize(capacity);
    m_next = 0;
    m_count = 0;
    m_sum = T{};
  }

  // The window full of v.
  void Fill(T v) {
    _Unlink();
    m_count = m_items.size();
    m_next = 0;
    m_sum = static_cast<T>(m_items.size()) * v;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
      m_items[i].value = v;
      _Insert(m_items[i], i % 2 == 0);
    }
  }

  // Adds one value, replacing the oldest when the window is full.
  void AddValue(T x) {
    const std::size_t capacity = m_items.size();
    if (capacity == 0) return;
    if (m_count == capacity) {
      Item& oldest = m_items[m_next];
      _Remove(oldest);
      m_sum -= oldest.value;
      oldest.value = T{};
      --m_count;
      m_next = (m_next + 1) % capacity;
    }
    Item& item = m_items[(m_count + m_next) % capacity];
    item.value = x;
    bool lower;
    if (m_lower.empty() || x < _LowerMax()) {
      lower = true;
    } else if (m_upper.empty() || x > _UpperMin()) {
      lower = false;
    } else {
      lower = !(m_upperSize < m_lowerSize);
    }
    _Insert(item, lower);
    m_sum = m_count == 0 ? x : m_sum + x;
    ++m_count;
    if (m_lowerSize < m_upperSize) {
      Item& moved = *m_upper.begin();
      _Remove(moved);
      _Insert(moved, true);
    } else if (m_lowerSize > m_upperSize + 1) {
      Item& moved = *m_lower.rbegin();
      _Remove(moved);
      _Insert(moved, false);
    }
  }

  // 0 while empty.
  T Median() const {
    if (m_lower.empty()) return T{};
    if (m_lowerSize > m_upperSize) return _LowerMax();
    return (_LowerMax() + _UpperMin()) * static_cast<T>(0.5);
  }

  std::size_t Capacity() const { return m_items.size(); }
  std::size_t Count() const { return m_count; }
  T Sum() const { return m_sum; }

 private:
  using Tree = boost::intrusive::multiset<Item>;

  T _LowerMax() const { return m_lower.rbegin()->value; }
  T _UpperMin() const { return m_upper.begin()->value; }
  // Equal values go after those already there.
  void _Insert(Item& item, bool lower) {
    item.inLower = lower;
    (lower ? m_lower : m_upper).insert(item);
    ++(lower ? m_lowerSize : m_upperSize);
  }
  void _Remove(Item& item) {
    Tree& tree = item.inLower ? m_lower : m_upper;
    tree.erase(tree.iterator_to(item));
    --(item.inLower ? m_lowerSize : m_upperSize);
  }
  void _Unlink() {
    m_lower.clear();
    m_upper.clear();
    m_lowerSize = m_upperSize = 0;
  }

  std::uint64_t m_lowerSize = 0;
  Tree m_lower;
  std::uint64_t m_upperSize = 0;
  Tree m_upper;
  std::vector<Item> m_items;
  std::size_t m_next = 0;
  std::size_t m_count = 0;
  T m_sum{};
};

}  // namespace dsp
