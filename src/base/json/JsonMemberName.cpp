#include "base/json/JsonMemberName.h"

#include <cstdint>

#include "base/json/JsonThreadOwned.h"

namespace JSON::detail {
namespace {

// The names a thread made or found last, by hash: records and parsed texts use the same few
// names over and over. Each entry holds one reference, so a name lives while it is cached.
class RecentNames {
 public:
  RecentNames() = default;
  RecentNames(const RecentNames&) = delete;
  RecentNames& operator=(const RecentNames&) = delete;
  ~RecentNames() {
    for (SharedName* name : slots_)
      if (name != nullptr) name->Release();
  }

  // The cached name, or null; the slot of the hash in `slot`.
  SharedName* Find(std::wstring_view text, size_t hash, SharedName**& slot) noexcept {
    slot = &slots_[hash & (kSlots - 1)];
    SharedName* name = *slot;
    return name != nullptr && name->Hash() == hash && SameName(name->Text(), text) ? name : nullptr;
  }

 private:
  static constexpr size_t kSlots = 1024;
  SharedName* slots_[kSlots] = {};
};

// Longer names are rare and seldom repeat; they are not cached.
constexpr size_t kLongestCached = 64;

}  // namespace

size_t SharedName::HashOf(std::wstring_view text) noexcept {
  uint64_t h = 0xcbf29ce484222325ull ^ text.size();
  for (const wchar_t c : text) h = (h ^ static_cast<uint32_t>(c)) * 0x100000001b3ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

SharedName* SharedName::Make(std::wstring_view text) {
  const size_t hash = HashOf(text);
  RecentNames* cache = text.size() <= kLongestCached ? ThreadOwned<RecentNames>() : nullptr;
  if (cache == nullptr) return new SharedName(text, hash);
  SharedName** slot = nullptr;
  if (SharedName* found = cache->Find(text, hash, slot)) {
    found->AddRef();
    return found;
  }
  auto* made = new SharedName(text, hash);
  made->AddRef();  // the cache's reference
  if (*slot != nullptr) (*slot)->Release();
  *slot = made;
  return made;
}

}  // namespace JSON::detail
