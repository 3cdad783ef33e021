/*
 * Hashes label sets by folding each name and then its value into a running 64-bit value, through a
 * text hash that can be swapped at run time. The order of labels matters, so equal sets must be
 * folded in the same order.
 */
#include "core/metrics/Labels.h"

#include <atomic>
#include <functional>

namespace metrics {

namespace {

std::uint64_t StandardTextHash(std::string_view text) { return std::hash<std::string_view>{}(text); }

std::atomic<LabelTextHash> g_textHash{&StandardTextHash};

// From h = 0 a part p gives p + 0x9e3779b9, so even a zero text hash changes h. Overflow wraps.
std::uint64_t Mix(std::uint64_t h, std::uint64_t part) { return h ^ (part + 0x9e3779b9ULL + (h << 6) + (h >> 2)); }

}  // namespace

// Null restores the standard hash, so the stored pointer can always be called.
LabelTextHash SetLabelTextHash(LabelTextHash hash) noexcept {
  return g_textHash.exchange(hash != nullptr ? hash : &StandardTextHash);
}

std::uint64_t HashLabelText(std::string_view text) noexcept { return g_textHash.load(std::memory_order_relaxed)(text); }

std::uint64_t CombineLabelHash(std::uint64_t h, std::string_view name, std::string_view value) noexcept {
  h = Mix(h, HashLabelText(name));
  return Mix(h, HashLabelText(value));
}

std::uint64_t HashLabelSet(const Labels& labels) noexcept {
  std::uint64_t h = 0;
  for (const auto& [name, value] : labels) h = CombineLabelHash(h, name, value);
  return h;
}

}  // namespace metrics
