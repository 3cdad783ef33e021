// The record queue of a debug log and its per-minute counting window, both without locks:
// callers push records, the writer thread takes everything pushed so far in one step.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "core/IDebugLog.h"

class DebugLogQueue {
 public:
  DebugLogQueue() = default;
  DebugLogQueue(const DebugLogQueue&) = delete;
  DebugLogQueue& operator=(const DebugLogQueue&) = delete;
  ~DebugLogQueue() { Release(m_head.exchange(nullptr)); }

  // Any thread. `marked`: an empty record with the same time, thread and level follows it.
  void Push(IDebugLog::LogItem&& item, bool marked) {
    Node* node = new Node{nullptr, std::move(item), marked};
    node->next = m_head.load(std::memory_order_relaxed);
    while (!m_head.compare_exchange_weak(node->next, node, std::memory_order_seq_cst, std::memory_order_relaxed)) {
    }
  }

  bool Empty() const { return m_head.load(std::memory_order_seq_cst) == nullptr; }

  // Takes every record pushed so far and hands them to fn oldest first; false when none.
  template <class Fn>
  bool Drain(Fn&& fn) {
    Node* node = m_head.exchange(nullptr, std::memory_order_acquire);
    if (node == nullptr) return false;
    // The stack holds the newest first.
    Node* oldest = nullptr;
    while (node != nullptr) oldest = std::exchange(node, std::exchange(node->next, oldest));
    while (oldest != nullptr) {
      Node* n = std::exchange(oldest, oldest->next);
      fn(n->item);
      if (n->marked) {
        n->item.text.clear();
        fn(n->item);
      }
      delete n;
    }
    return true;
  }

 private:
  struct Node {
    Node* next;
    IDebugLog::LogItem item;
    bool marked;
  };

  static void Release(Node* node) {
    while (node != nullptr) delete std::exchange(node, node->next);
  }

  std::atomic<Node*> m_head{nullptr};
};

// Counts records per calendar minute against a cap.
class DebugLogMinuteWindow {
 public:
  enum Verdict { Drop, Accept, AcceptLast };

  // The window that ends before `nextMinute` (minutes since the epoch).
  void Restart(std::uint64_t nextMinute) { m_word.store(nextMinute << 32); }

  // `limit` must not be 0. AcceptLast: this record reaches the limit.
  Verdict Count(std::uint64_t minute, std::uint32_t limit) {
    std::uint64_t word = m_word.load(std::memory_order_relaxed);
    for (;;) {
      std::uint64_t next = word >> 32;
      std::uint64_t count = word & 0xFFFFFFFFu;
      if (next <= minute) {
        next = minute + 1;
        count = 0;
      }
      if (count >= limit) return Drop;
      if (m_word.compare_exchange_weak(word, (next << 32) | (count + 1), std::memory_order_relaxed))
        return count + 1 == limit ? AcceptLast : Accept;
    }
  }

 private:
  std::atomic<std::uint64_t> m_word{0};  // next minute << 32 | records this minute
};
