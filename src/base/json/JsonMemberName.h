// Member names of JSON objects: one immutable, reference-counted text per distinct name, shared
// by every member that bears it, so that a document with thousands of records keeps each name once.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace JSON::detail {

// Names ordered element by element by numeric value, a prefix first: the same order as
// std::wstring_view's, inline for the short names that members have.
inline int CompareNames(std::wstring_view a, std::wstring_view b) noexcept {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

inline bool SameName(std::wstring_view a, std::wstring_view b) noexcept {
  return a.size() == b.size() && CompareNames(a, b) == 0;
}

class SharedName {
 public:
  // A name with one reference for the caller; recent names of the thread are handed out again.
  static SharedName* Make(std::wstring_view text);

  SharedName(const SharedName&) = delete;
  SharedName& operator=(const SharedName&) = delete;

  const std::wstring& Text() const noexcept { return text_; }
  size_t Hash() const noexcept { return hash_; }
  // References may be taken and dropped by any thread: a value may move between threads.
  void AddRef() noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
  void Release() noexcept {
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  static size_t HashOf(std::wstring_view text) noexcept;

 private:
  SharedName(std::wstring_view text, size_t hash) : refs_(1), hash_(hash), text_(text) {}
  ~SharedName() = default;

  std::atomic<size_t> refs_;
  size_t hash_;
  std::wstring text_;
};

// A handle of a shared name: owning, or borrowed from a document arena that holds the name for
// as long as the members using it (a copy of a borrowed handle owns its reference). Empty only
// when moved from.
class NameRef {
 public:
  NameRef() noexcept = default;
  explicit NameRef(std::wstring_view text) : bits_(reinterpret_cast<uintptr_t>(SharedName::Make(text))) {}
  // A handle that takes no reference: the caller keeps `name` alive longer than the handle.
  static NameRef Borrow(SharedName* name) noexcept {
    NameRef ref;
    ref.bits_ = reinterpret_cast<uintptr_t>(name) | kBorrowed;
    return ref;
  }
  NameRef(const NameRef& other) noexcept : bits_(other.bits_ & ~kBorrowed) {
    if (bits_ != 0) Name()->AddRef();
  }
  NameRef(NameRef&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
  NameRef& operator=(NameRef other) noexcept {
    std::swap(bits_, other.bits_);
    return *this;
  }
  ~NameRef() {
    if (bits_ != 0 && (bits_ & kBorrowed) == 0) Name()->Release();
  }

  const std::wstring& Text() const noexcept { return Name()->Text(); }
  std::wstring_view View() const noexcept { return Name()->Text(); }
  bool SameAs(const NameRef& other) const noexcept { return Name() == other.Name(); }

 private:
  static constexpr uintptr_t kBorrowed = 1;
  SharedName* Name() const noexcept { return reinterpret_cast<SharedName*>(bits_ & ~kBorrowed); }

  uintptr_t bits_ = 0;
};

}  // namespace JSON::detail
