// The points between the steps of a batch write and of a recovery at which a test may stop the
// process (or damage the file just written, as a power cut would), to show that a restart reads
// back either the old or the new state. Inert unless a hook is set.
#pragma once

#include <cstddef>
#include <string>

namespace Storage {

enum class FilerStep {
  StateOnWritten,     // the marker says a batch writes the main files, and it is durable
  MainWritten,        // main file `index` of the batch is written in place or deleted (`path`)
  MainSynced,         // every change of the main files is durable
  StateOffWritten,    // the marker says the main files are complete, and it is durable
  CopyWritten,        // copy `index` is written in place or deleted (`path`), not yet durable
  CopiesSynced,       // the copies of the batches so far are durable (before the next marker)
  RecoveryCommitted,  // repair `index` of a read-back is in place
  RecoverySynced,     // every repair of a read-back is in place, before the marker is cleared
  StateRead,          // a read-back has parsed the transaction marker (a test may throw here)
};

// `path` names the file of the step, or is empty.
using FilerFaultHook = void (*)(FilerStep step, std::size_t index, const std::wstring& path);

// Process-wide; null switches the hook off.
void SetFilerFaultHook(FilerFaultHook hook);
// Called by the filer at each point; does nothing without a hook.
void FilerFaultPoint(FilerStep step, std::size_t index = 0, const std::wstring& path = std::wstring());

}  // namespace Storage
