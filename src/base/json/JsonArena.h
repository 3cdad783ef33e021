// The memory of one parsed document: its member tables, element arrays and string texts are
// carved out of a few large blocks instead of one heap block each, and freed together when the
// last of them goes, with the member names and the wide forms of strings that it holds.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace JSON::detail {

class SharedName;

// Every container and string placed in the arena holds one reference, so that a part of the
// document moved out of it keeps the whole arena alive; copies of such a part are made on the
// heap. Only the builder that made the arena allocates from it, and only while it parses;
// references may be dropped, and wide forms adopted, by any thread.
class Arena {
 public:
  // An arena reserved for the builder that makes it: the builder counts the containers it places
  // (without touching the count here, which the reservation keeps far above zero) and ends the
  // reservation with Settle().
  static Arena* Make();
  // The builder is done: one reference remains for each of the `placed` containers, dropped as
  // they go (those gone already have dropped theirs).
  void Settle(size_t placed) noexcept {
    intact_.store(true, std::memory_order_relaxed);
    const size_t drop = kReserved - placed;
    if (refs_.fetch_sub(drop, std::memory_order_acq_rel) == drop) Destroy(this);
  }

  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void AddRef() noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
  void Release() noexcept {
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) Destroy(this);
  }

  // Bytes aligned for any type; throws std::bad_alloc.
  void* Allocate(size_t bytes) {
    const size_t pad = (kAlign - reinterpret_cast<uintptr_t>(cur_) % kAlign) % kAlign;
    if (static_cast<size_t>(end_ - cur_) < pad + bytes) {
      NewBlock(bytes);
      return Take(bytes);
    }
    cur_ += pad;
    return Take(bytes);
  }
  // Bytes without alignment, for text.
  char* AllocateText(size_t bytes) {
    if (static_cast<size_t>(end_ - cur_) < bytes) NewBlock(bytes);
    return Take(bytes);
  }

  // Takes over one reference to each of these names: they live as long as the arena.
  void HoldNames(SharedName* const* names, size_t count);

  // Until a container of the document is changed (through any access that may change it or
  // what it holds), every reference still held is held by the one tree that the builder made,
  // and nothing in that tree owns other memory: its root ends the arena without a walk. Parts
  // that leave the document take a change of their container first.
  bool Intact() const noexcept { return intact_.load(std::memory_order_relaxed); }
  void Touch() noexcept {
    if (Intact()) intact_.store(false, std::memory_order_relaxed);
  }
  // The root of an intact document goes: everything goes with it.
  void DestroyIntact() noexcept { Destroy(this); }

  // The wide form of a string of the document, made by a read of it (possibly on several
  // threads at once); it lives as long as the arena.
  struct WideText {
    WideText* next = nullptr;
    std::wstring text;
  };
  void Adopt(WideText* wide) noexcept {
    wide->next = wides_.load(std::memory_order_relaxed);
    while (!wides_.compare_exchange_weak(wide->next, wide, std::memory_order_release, std::memory_order_relaxed)) {
    }
  }

 private:
  struct Block;
  static constexpr size_t kAlign = alignof(std::max_align_t);
  static constexpr size_t kReserved = ~size_t{0} / 2;
  struct SpareBlock;

  Arena() = default;
  char* Take(size_t bytes) noexcept {
    char* p = cur_;
    cur_ += bytes;
    return p;
  }
  ~Arena();
  static void Destroy(Arena* arena) noexcept;
  void NewBlock(size_t bytes);

  std::atomic<size_t> refs_{kReserved};
  std::atomic<bool> intact_{false};
  std::atomic<WideText*> wides_{nullptr};
  char* cur_ = nullptr;
  char* end_ = nullptr;
  Block* blocks_ = nullptr;  // newest first; the first block holds the arena itself
  size_t nextBlock_ = 0;
  SharedName* const* names_ = nullptr;
  size_t nameCount_ = 0;
};

}  // namespace JSON::detail
