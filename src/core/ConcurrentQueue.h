// A first-in first-out queue guarded by its own mutex; while closed, added items are dropped.
// Users that need several steps under one lock take a Locked view of the items.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

template <class T>
class ConcurrentQueue {
 public:
  // The items with the queue's mutex held for the life of the view.
  class Locked {
   public:
    explicit Locked(ConcurrentQueue& q) : m_lock(q.m_mutex), m_items(q.m_items) {}
    std::deque<T>& operator*() { return m_items; }
    std::deque<T>* operator->() { return &m_items; }

   private:
    std::unique_lock<std::mutex> m_lock;
    std::deque<T>& m_items;
  };

  ConcurrentQueue() = default;
  ConcurrentQueue(const ConcurrentQueue&) = delete;
  ConcurrentQueue& operator=(const ConcurrentQueue&) = delete;
  virtual ~ConcurrentQueue() = default;

  Locked Lock() { return Locked(*this); }

  // False when the queue is closed and the item was dropped.
  bool PushBack(T item) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed) return false;
    m_items.push_back(std::move(item));
    return true;
  }

  // Takes the oldest item into `out`; false when there is none (out is left as it was).
  bool TryPopFront(T& out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_items.empty()) return false;
    out = std::move(m_items.front());
    m_items.pop_front();
    return true;
  }

  // The oldest item, or a default-made one when the queue is empty.
  T TryPopFront() {
    T out{};
    TryPopFront(out);
    return out;
  }

  void SetClosed(bool closed) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closed = closed;
  }
  bool IsClosed() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_closed;
  }

  // Drops every item. The items are destroyed after the mutex is released, so their
  // destructors may use the queue.
  void Clear() {
    std::deque<T> dropped;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      dropped.swap(m_items);
    }
  }

  bool Empty() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_items.empty();
  }
  std::size_t Size() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_items.size();
  }

 private:
  mutable std::mutex m_mutex;
  std::deque<T> m_items;
  bool m_closed = false;
};
