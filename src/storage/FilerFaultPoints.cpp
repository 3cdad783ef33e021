#include "storage/FilerFaultPoints.h"

#include <atomic>

namespace Storage {

namespace {
std::atomic<FilerFaultHook> g_hook{nullptr};
}

void SetFilerFaultHook(FilerFaultHook hook) { g_hook.store(hook, std::memory_order_release); }

void FilerFaultPoint(FilerStep step, std::size_t index, const std::wstring& path) {
  const FilerFaultHook hook = g_hook.load(std::memory_order_acquire);
  if (hook != nullptr) hook(step, index, path);
}

}  // namespace Storage
