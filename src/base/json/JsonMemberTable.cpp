/*
 * Keeps one object's members in slots whose addresses stay fixed, while a separate array of
 * pointers to them carries the name order. A caller gets a position from LowerBound and hands it
 * to Insert or Erase, which shift pointers in the index and leave the other members where they
 * are. Slots are taken first from removed members, then from the block behind the header, then
 * from the newest chunk. Tables are built in raw memory that may belong to an arena, so they are
 * made by Create and ended by Destroy.
 */
#include "base/json/JsonMemberTable.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

#include "base/json/JsonArena.h"

namespace JSON {
namespace {

constexpr size_t kMinChunk = 8;

// Bytes of a header rounded up so that what follows it is aligned for anything.
template <class Header>
constexpr size_t HeadRoom() {
  // With an alignment of 16, a header of 24 bytes takes (24 + 15) / 16 * 16 = 32 bytes.
  constexpr size_t align = alignof(std::max_align_t);
  return (sizeof(Header) + align - 1) / align * align;
}

}  // namespace

struct Value::MemberTable::Chunk {
  Chunk* next;
  uint32_t count;
  uint32_t used;

  Member* Slots() noexcept {
    return reinterpret_cast<Member*>(reinterpret_cast<unsigned char*>(this) + HeadRoom<Chunk>());
  }
};

Value::MemberTable* Value::MemberTable::Create(size_t slots, detail::Arena* arena) {
  static_assert(alignof(Member) <= alignof(std::max_align_t) && sizeof(Member) % alignof(Member*) == 0);
  slots = std::max<size_t>(slots, 1);
  if (slots > UINT32_MAX) throw std::bad_alloc();
  // The order in the block is header, slots, index; the assertion on sizeof(Member) is what lets
  // the index follow the last slot without padding.
  const size_t bytes = HeadRoom<MemberTable>() + slots * (sizeof(Member) + sizeof(Member*));
  void* raw = arena != nullptr ? arena->Allocate(bytes) : ::operator new(bytes);
  auto* table = new (raw) MemberTable();
  table->arena_ = arena;
  table->inlineSlots_ = static_cast<uint32_t>(slots);
  table->indexCapacity_ = static_cast<uint32_t>(slots);
  table->index_ = table->InlineIndex();
  return table;
}

void Value::MemberTable::Destroy(MemberTable* table) noexcept {
  // Members go first, while the index that lists them still exists; members may lie in the chunks
  // freed below.
  for (Member* member : *table) member->~Member();
  if (table->index_ != table->InlineIndex()) delete[] table->index_;
  for (Chunk* chunk = table->chunks_; chunk != nullptr;) {
    Chunk* next = chunk->next;
    ::operator delete(chunk);
    chunk = next;
  }
  // Read before the destructor ends the table, and released last: the table itself lies in the
  // arena's memory.
  detail::Arena* arena = table->arena_;
  table->~MemberTable();
  if (arena != nullptr) {
    arena->Release();
  } else {
    ::operator delete(table);
  }
}

Value::Member* Value::MemberTable::InlineSlots() noexcept {
  return reinterpret_cast<Member*>(reinterpret_cast<unsigned char*>(this) + HeadRoom<MemberTable>());
}

Value::Member** Value::MemberTable::InlineIndex() noexcept {
  return reinterpret_cast<Member**>(InlineSlots() + inlineSlots_);
}

size_t Value::MemberTable::LowerBound(std::wstring_view name) const noexcept {
  // Members added in name order (as records and most texts have them) go to the end.
  if (size_ == 0 || detail::CompareNames(index_[size_ - 1]->name.View(), name) < 0) return size_;
  const auto it = std::lower_bound(begin(), end(), name, [](const Member* m, std::wstring_view n) {
    return detail::CompareNames(m->name.View(), n) < 0;
  });
  return static_cast<size_t>(it - begin());
}

void* Value::MemberTable::TakeSlot() noexcept {
  if (free_ != nullptr) {
    FreeSlot* slot = free_;
    // The link is read before the slot is given away, since the new member is built over the same
    // bytes.
    free_ = slot->next;
    slot->~FreeSlot();
    return slot;
  }
  if (inlineUsed_ < inlineSlots_) return InlineSlots() + inlineUsed_++;
  // Looking at the newest chunk is enough: Insert adds a chunk only after TakeSlot found the
  // earlier ones full.
  if (chunks_ != nullptr && chunks_->used < chunks_->count) return chunks_->Slots() + chunks_->used++;
  return nullptr;
}

// Each chunk as large as all slots before it, so that an object filled one member at a time
// allocates a logarithmic number of times.
void Value::MemberTable::AddChunk() {
  // With 4 inline slots the chunks get 8, then 12, then 24 slots.
  size_t total = inlineSlots_;
  for (const Chunk* c = chunks_; c != nullptr; c = c->next) total += c->count;
  const size_t count = std::max(kMinChunk, total);
  if (count > UINT32_MAX) throw std::bad_alloc();
  void* raw = ::operator new(HeadRoom<Chunk>() + count * sizeof(Member));
  chunks_ = new (raw) Chunk{chunks_, static_cast<uint32_t>(count), 0};
}

void Value::MemberTable::GrowIndex() {
  const size_t capacity = std::max<size_t>(2 * size_t{indexCapacity_}, kMinChunk);
  if (capacity > UINT32_MAX) throw std::bad_alloc();
  // Allocated before the old index is let go, so a throw leaves the table as it was.
  auto* bigger = new Member*[capacity];
  std::copy(begin(), end(), bigger);
  if (index_ != InlineIndex()) delete[] index_;
  index_ = bigger;
  indexCapacity_ = static_cast<uint32_t>(capacity);
}

Value::Member* Value::MemberTable::Insert(size_t pos, detail::NameRef&& name) {
  // Index and slots grow before the name is moved, so running out of memory in either leaves the
  // name with the caller and the order unchanged.
  if (size_ == indexCapacity_) GrowIndex();
  void* slot = TakeSlot();
  if (slot == nullptr) {
    AddChunk();
    slot = TakeSlot();
  }
  auto* member = new (slot) Member{std::move(name), Value()};
  std::memmove(index_ + pos + 1, index_ + pos, (size_ - pos) * sizeof(Member*));
  index_[pos] = member;
  ++size_;
  return member;
}

Value::Member* Value::MemberTable::Append(detail::NameRef&& name, Value&& value) noexcept {
  // Nothing is checked here: the caller guarantees a free slot, room in the index and a name that
  // sorts after the last one.
  auto* member = new (TakeSlot()) Member{std::move(name), std::move(value)};
  index_[size_++] = member;
  return member;
}

void Value::MemberTable::Erase(size_t pos) noexcept {
  Member* member = index_[pos];
  std::memmove(index_ + pos, index_ + pos + 1, (size_ - pos - 1) * sizeof(Member*));
  --size_;
  member->~Member();
  // The slot's own bytes become the list node, so removal allocates nothing; the memory goes back
  // in Destroy.
  free_ = new (member) FreeSlot{free_};
}

}  // namespace JSON
