// The storage of an object's members: the members themselves in fixed slots that never move,
// and an index of pointers to them sorted by name. For the JSON value's own sources only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/json/JsonMemberName.h"
#include "base/json/JsonValue.h"

namespace JSON {

struct Value::Member {
  detail::NameRef name;
  Value value;
};

// One allocation holds the header, the first slots and an index with room for as many
// members; an object that outgrows them gets further chunks of slots and a larger index of
// its own. A removed member's slot is kept for the next member added. Members come and go
// without moving the others, so references to them stay valid.
class Value::MemberTable {
 public:
  // An empty table with room for `slots` members (at least one) without further allocation:
  // on the heap, or in a document's arena (holding a reference to it, which the arena's builder
  // counts; what the table grows by later comes from the heap).
  static MemberTable* Create(size_t slots, detail::Arena* arena = nullptr);
  // Destroys the members that are left and frees all storage.
  static void Destroy(MemberTable* table) noexcept;

  MemberTable(const MemberTable&) = delete;
  MemberTable& operator=(const MemberTable&) = delete;

  uint32_t Size() const noexcept { return size_; }
  detail::Arena* Arena() const noexcept { return arena_; }
  Member* At(size_t pos) const noexcept { return index_[pos]; }
  Member* const* begin() const noexcept { return index_; }
  Member* const* end() const noexcept { return index_ + size_; }

  // Where `name` is or would be inserted to keep the order.
  size_t LowerBound(std::wstring_view name) const noexcept;
  // A new member with an undefined value at `pos` of the order; the name is taken only when
  // nothing throws.
  Member* Insert(size_t pos, detail::NameRef&& name);
  // A new member placed last, for callers that add in name order into a table with room.
  Member* Append(detail::NameRef&& name, Value&& value) noexcept;
  void Erase(size_t pos) noexcept;

 private:
  struct Chunk;
  struct FreeSlot {
    FreeSlot* next;
  };

  MemberTable() = default;
  ~MemberTable() = default;

  Member* InlineSlots() noexcept;
  Member** InlineIndex() noexcept;
  void* TakeSlot() noexcept;  // null when every slot is in use
  void AddChunk();
  void GrowIndex();

  Member** index_ = nullptr;  // InlineIndex() or an array of its own
  uint32_t size_ = 0;
  uint32_t indexCapacity_ = 0;
  uint32_t inlineSlots_ = 0;
  uint32_t inlineUsed_ = 0;  // inline slots handed out so far
  FreeSlot* free_ = nullptr;
  Chunk* chunks_ = nullptr;  // newest first
  detail::Arena* arena_ = nullptr;
};

}  // namespace JSON
