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

// Two elements per step: names are hashed on every member a text has.
size_t SharedName::HashOf(std::wstring_view text) noexcept {
  constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
  const size_t n = text.size();
  uint64_t h = 0xcbf29ce484222325ull ^ n;
  size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    const uint64_t pair = static_cast<uint32_t>(text[i]) | uint64_t{static_cast<uint32_t>(text[i + 1])} << 32;
    h = (h ^ pair) * kMul;
  }
  if (i < n) h = (h ^ static_cast<uint32_t>(text[i])) * kMul;
  return static_cast<size_t>(h ^ (h >> 32));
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
