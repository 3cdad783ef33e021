// Several whole files written in place, created or deleted as one step, without temporaries or
// renames: each new content goes over the file's old bytes, and the file is cut only when the
// new content is shorter, so the file keeps its blocks (a rename over it frees them, which costs
// dearly where the file system trims freed blocks at once). Nothing here is crash-safe by itself:
// a crash may leave a file torn. The owner orders the steps under a protocol of its own (a marker
// that says which files to trust) and uses Sync as the barrier between them; for a single file
// that stands alone, FileReplaceBatch or fs::WriteWholeFile is the crash-safe way.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileBatchSupport.h"

namespace fs {

// Apply, then Sync. Not locked.
class FileOverwriteBatch {
 public:
  using Failure = FileBatchFailure;

  // How Sync makes the applied changes durable.
  enum class Barrier {
    EachFile,    // every file written is synced (fdatasync, a few threads for many files), then
                 // the folders in which files were created or deleted
    FileSystem,  // every file system touched is synced once (syncfs); EachFile where that fails
  };

  FileOverwriteBatch() = default;
  FileOverwriteBatch(const FileOverwriteBatch&) = delete;
  FileOverwriteBatch& operator=(const FileOverwriteBatch&) = delete;

  // The bytes are not copied: they must stay valid until Apply returns. Returns the item index.
  std::size_t AddWrite(const std::wstring& path, std::string_view data);
  std::size_t AddDelete(const std::wstring& path);
  std::size_t Size() const { return m_items.size(); }
  bool IsDelete(std::size_t index) const { return m_items[index].remove; }

  // Writes or deletes every item. A share path goes to its mount point and a symbolic link to
  // its file; an entry that is no regular file (a FIFO, a link to nowhere) is replaced by a new
  // file. `done(index)`, when given, is called after each item on the thread that did it (a
  // large batch is written by a few threads).
  void Apply(const std::function<void(std::size_t index)>& done = {});
  // Apply starts each file's write-out as soon as the file is written (the default); off, the
  // barrier writes them all. For measurements.
  void SetStartWriteback(bool on) { m_startWriteback = on; }
  // Makes everything applied since the last successful Sync durable; false when something could not be
  // synced (GetSyncFailure names an item of it).
  bool Sync(Barrier barrier);

  bool Failed(std::size_t index) const { return m_items[index].failed; }
  const Failure& GetFailure(std::size_t index) const { return m_items[index].failure; }
  const Failure& GetSyncFailure() const { return m_syncFailure; }

 private:
  struct Item {
    std::wstring path;   // as given, for texts
    std::string target;  // the local file that is changed
    std::string_view data;
    bool remove = false;
    bool failed = false;
    bool applied = false;       // changed and not synced yet
    bool entryChanged = false;  // created or deleted: its folder needs a sync
    Failure failure;
  };

  void ApplyItem(Item& item);
  bool Fail(Item& item, const wchar_t* what, int code);
  bool SyncEachFile();
  bool SyncFileSystems();
  void NoteSyncFailure(const Item& item, int code);

  std::vector<Item> m_items;
  Failure m_syncFailure;
  bool m_startWriteback = true;
};

}  // namespace fs
