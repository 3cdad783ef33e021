#include "base/json/JsonArena.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "base/json/JsonMemberName.h"
#include "base/json/JsonThreadOwned.h"

namespace JSON::detail {
namespace {

// A short message fits the first block; a large document grows by doubling up to the cap.
constexpr size_t kFirstBlock = 2048;
constexpr size_t kLargestBlock = size_t{1} << 20;

template <class T>
constexpr size_t Rounded(size_t align) {
  return (sizeof(T) + align - 1) / align * align;
}

}  // namespace

struct Arena::Block {
  Block* next;
};

// The first block of the last arena that went on this thread: short messages parsed one after
// another then take no fresh block each.
struct Arena::SpareBlock {
  SpareBlock() = default;
  SpareBlock(const SpareBlock&) = delete;
  SpareBlock& operator=(const SpareBlock&) = delete;
  ~SpareBlock() { ::operator delete(block); }
  void* block = nullptr;
};

Arena* Arena::Make() {
  // The arena lives at the start of its first block.
  SpareBlock* spare = ThreadOwned<SpareBlock>();
  void* block = spare != nullptr ? std::exchange(spare->block, nullptr) : nullptr;
  char* raw = static_cast<char*>(block != nullptr ? block : ::operator new(kFirstBlock));
  auto* arena = new (raw) Arena();
  arena->cur_ = raw + Rounded<Arena>(kAlign);
  arena->end_ = raw + kFirstBlock;
  arena->nextBlock_ = 4 * kFirstBlock;
  return arena;
}

Arena::~Arena() {
  for (WideText* w = wides_.load(std::memory_order_acquire); w != nullptr;) {
    WideText* next = w->next;
    delete w;
    w = next;
  }
  for (size_t i = 0; i < nameCount_; ++i) names_[i]->Release();
  for (Block* b = blocks_; b != nullptr;) {
    Block* next = b->next;
    ::operator delete(b);
    b = next;
  }
}

void Arena::Destroy(Arena* arena) noexcept {
  arena->~Arena();
  SpareBlock* spare = ThreadOwned<SpareBlock>();
  if (spare != nullptr && spare->block == nullptr) {
    spare->block = arena;
  } else {
    ::operator delete(static_cast<void*>(arena));
  }
}

void Arena::NewBlock(size_t bytes) {
  const size_t head = Rounded<Block>(kAlign);
  const size_t size = std::max(nextBlock_, head + bytes);
  char* raw = static_cast<char*>(::operator new(size));
  blocks_ = new (raw) Block{blocks_};
  cur_ = raw + head;
  end_ = raw + size;
  nextBlock_ = std::min(2 * nextBlock_, kLargestBlock);
}

void Arena::HoldNames(SharedName* const* names, size_t count) {
  if (count == 0) return;
  auto* copy = static_cast<SharedName**>(Allocate((nameCount_ + count) * sizeof(SharedName*)));
  if (nameCount_ != 0) std::memcpy(copy, names_, nameCount_ * sizeof(SharedName*));
  std::memcpy(copy + nameCount_, names, count * sizeof(SharedName*));
  names_ = copy;
  nameCount_ += count;
}

}  // namespace JSON::detail
