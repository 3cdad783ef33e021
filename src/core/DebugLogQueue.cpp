#include "core/DebugLogQueue.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

using Node = DebugLogQueue::Node;

// Nodes kept for reuse by all logs together, and the text storage a kept node may hold.
constexpr std::size_t kMaxPooled = 8192;
constexpr std::size_t kMaxKeptText = 1024;

// Free nodes: pushed by the writers in chains, taken whole by a caller's thread. Taking
// everything at once leaves no room for the ABA problem of popping single nodes.
constinit std::atomic<Node*> g_free{nullptr};
// Nodes in the pool and in the threads' caches.
constinit std::atomic<std::size_t> g_pooled{0};

void PushFree(Node* first, Node* last) {
  last->next = g_free.load(std::memory_order_relaxed);
  while (!g_free.compare_exchange_weak(last->next, first, std::memory_order_release, std::memory_order_relaxed)) {
  }
}

// The free nodes a thread has taken; given back when the thread ends.
struct ThreadCache {
  Node* head = nullptr;
  std::size_t taken = 0;  // taken from the count of pooled nodes but not yet subtracted

  ~ThreadCache() {
    Settle();
    if (head == nullptr) return;
    Node* last = head;
    std::size_t count = 1;
    while (last->next != nullptr) {
      last = last->next;
      ++count;
    }
    g_pooled.fetch_add(count, std::memory_order_relaxed);
    PushFree(std::exchange(head, nullptr), last);
  }
  void Settle() {
    if (taken != 0) g_pooled.fetch_sub(std::exchange(taken, 0), std::memory_order_relaxed);
  }
};

thread_local ThreadCache t_cache;

}  // namespace

DebugLogQueue::~DebugLogQueue() {
  Node* node = m_head.exchange(nullptr);
  while (node != nullptr) delete std::exchange(node, node->next);
}

DebugLogQueue::Node* DebugLogQueue::NewNode() {
  ThreadCache& cache = t_cache;
  if (cache.head == nullptr) {
    cache.head = g_free.exchange(nullptr, std::memory_order_acquire);
    if (cache.head == nullptr) return new Node;
  }
  Node* node = std::exchange(cache.head, cache.head->next);
  node->next = nullptr;
  node->marked = false;
  if (++cache.taken == 64) cache.Settle();
  return node;
}

void DebugLogQueue::Recycle(Node* chain) {
  Node* first = nullptr;
  Node* last = nullptr;
  std::size_t kept = 0;
  std::size_t room = kMaxPooled - std::min(kMaxPooled, g_pooled.load(std::memory_order_relaxed));
  while (chain != nullptr) {
    Node* node = std::exchange(chain, chain->next);
    if (kept == room) {
      delete node;
      continue;
    }
    std::wstring& text = node->item.text;
    if (text.capacity() > kMaxKeptText) {
      std::wstring().swap(text);
    } else {
      text.clear();
    }
    node->next = first;
    first = node;
    if (last == nullptr) last = node;
    ++kept;
  }
  if (first == nullptr) return;
  g_pooled.fetch_add(kept, std::memory_order_relaxed);
  PushFree(first, last);
}
