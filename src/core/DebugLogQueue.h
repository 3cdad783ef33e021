// The record queue of a debug log and its per-minute counting window, both without locks:
// callers push records, the writer thread takes everything pushed so far in one step. Queue
// nodes are reused, texts' storage included, so that a steady flow of records allocates nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "core/IDebugLog.h"

class DebugLogQueue {
 public:
  struct Node {
    Node* next = nullptr;
    IDebugLog::LogItem item;
    bool marked = false;  // an empty record with the same time, thread and level follows it
  };

  DebugLogQueue() = default;
  DebugLogQueue(const DebugLogQueue&) = delete;
  DebugLogQueue& operator=(const DebugLogQueue&) = delete;
  ~DebugLogQueue();

  // A node with an empty text (which may keep the storage of an earlier record).
  static Node* NewNode();

  // Any thread; the queue owns the node from now on.
  void Push(Node* node) {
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
    // Handled nodes go back in small chains while they are still in the cache.
    Node* done = nullptr;
    unsigned doneCount = 0;
    while (oldest != nullptr) {
      Node* n = std::exchange(oldest, oldest->next);
      fn(n->item);
      if (n->marked) {
        n->item.text.clear();
        fn(n->item);
      }
      n->next = done;
      done = n;
      if (++doneCount == 256) {
        Recycle(std::exchange(done, nullptr));
        doneCount = 0;
      }
    }
    if (done != nullptr) Recycle(done);
    return true;
  }

  // Gives a chain of nodes (linked by next) back for reuse.
  static void Recycle(Node* chain);

 private:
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
