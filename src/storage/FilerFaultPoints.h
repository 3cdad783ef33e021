// The points between the steps of a batch write and of a recovery at which a test may stop the
// process, to show that a restart reads back either the old or the new state. Inert unless a
// hook is set.
#pragma once

#include <cstddef>

namespace Storage {

enum class FilerStep {
  StateOnWritten,   // the marker says a batch writes the main files
  MainPrepared,     // the new main files are written and synced beside their targets
  MainCommitted,    // main file `index` of the batch is in place (or deleted)
  MainSynced,       // the main folder holds every change of the batch
  StateOffWritten,  // the marker says the main files are complete
  CopyPrepared,
  CopyCommitted,  // copy `index` is in place (or deleted)
  CopySynced,
  RecoveryCommitted,  // repair `index` of a read-back is in place
  RecoverySynced,     // every repair of a read-back is in place, before the marker is cleared
  StateRead,          // a read-back has parsed the transaction marker (a test may throw here)
};

using FilerFaultHook = void (*)(FilerStep step, std::size_t index);

// Process-wide; null switches the hook off.
void SetFilerFaultHook(FilerFaultHook hook);
// Called by the filer at each point; does nothing without a hook.
void FilerFaultPoint(FilerStep step, std::size_t index = 0);

}  // namespace Storage
