// The media library's lifetime: every holder keeps the library's tables, pools and factories
// alive; the first holder in the process runs the module init hooks once, the last one the
// term hooks in reverse. Every translation unit that includes this header holds one itself, so
// the library is initialised during static initialisation and lives until static destruction.
#pragma once

#include <cstddef>
#include <span>

#include "base/SyncPrimitives.h"

namespace media::impl {

// One numbered step of the start-up sequence: a module and its two hooks. A slot whose module is
// not part of the program yet has no hooks.
struct ModuleSlot {
  const char* module;
  void (*init)();
  void (*term)();
};

// The fifteen slots, in start-up order (media_format first, buffer_preloader last).
std::span<const ModuleSlot> LibraryModuleSlots();

// Runs a sequence of slots for the first user of a guard and its reverse for the last. When an
// init hook throws, the hooks that ran are terminated in reverse, nothing is marked initialised
// and the exception reaches the user that tried.
class LibraryLifetime {
 public:
  constexpr LibraryLifetime(os::sync::SingleInitAndSingleTerm& guard, std::span<const ModuleSlot> slots)
      : m_guard(guard), m_slots(slots) {}

  void Acquire() const {
    if (!m_guard.EnterUser()) FinishAcquire();
  }
  // True when this release ran the term hooks.
  bool Release() const { return !m_guard.LeaveUser() && FinishRelease(); }
  // The slow halves, for a user that the guard's inline half has already counted in or out.
  void FinishAcquire() const;
  bool FinishRelease() const;
  bool IsInitialized() const { return m_guard.IsInitialized(); }

 private:
  void _Init() const;
  void _TermFrom(std::size_t count) const;

  os::sync::SingleInitAndSingleTerm& m_guard;
  std::span<const ModuleSlot> m_slots;
};

// The process-wide counter of holders; constant-initialised, so holders made during any other
// static initialisation find it ready.
extern constinit os::sync::SingleInitAndSingleTerm singlecall_proxy;

class LibraryInitTerm {
 public:
  LibraryInitTerm() { LibraryInit(); }
  LibraryInitTerm(const LibraryInitTerm&) { LibraryInit(); }
  LibraryInitTerm& operator=(const LibraryInitTerm&) { return *this; }
  ~LibraryInitTerm() { LibraryTerm(); }

  // Every pooled buffer holds the library, so taking and giving back an already initialised
  // library stays inline: one atomic add.
  static void LibraryInit() {
    if (!singlecall_proxy.EnterUser()) _FinishInit();
  }
  static void LibraryTerm() noexcept {
    if (!singlecall_proxy.LeaveUser()) _FinishTerm();
  }
  static bool IsLibraryInitialized() { return singlecall_proxy.IsInitialized(); }

 private:
  static void _FinishInit();
  static void _FinishTerm() noexcept;
};

// This translation unit's own holder.
[[maybe_unused]] static LibraryInitTerm libmediaelem_library_static_initializer;

}  // namespace media::impl
