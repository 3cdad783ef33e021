// Several whole files replaced or deleted as one step, each crash-safe: every new content goes to
// a temporary file beside its target, the temporaries are synced together, then each is renamed
// over its target and every folder touched is synced once. A crash leaves each target old or new.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileBatchSupport.h"

namespace fs {

// Prepare, then Commit items (in any order, each at most once), then SyncFolders. The owner
// drives the steps so that it can order them against other writes. Not locked.
class FileReplaceBatch {
 public:
  using Failure = FileBatchFailure;

  FileReplaceBatch() = default;
  FileReplaceBatch(const FileReplaceBatch&) = delete;
  FileReplaceBatch& operator=(const FileReplaceBatch&) = delete;
  // Removes the temporaries that were never put in place.
  ~FileReplaceBatch();

  // The bytes are not copied: they must stay valid until Prepare returns. Returns the item index.
  std::size_t AddWrite(const std::wstring& path, std::string_view data);
  std::size_t AddDelete(const std::wstring& path);
  std::size_t Size() const { return m_items.size(); }
  bool IsDelete(std::size_t index) const { return m_items[index].remove; }

  // Writes every new content to its temporary and, with `sync`, syncs them. A share path goes to
  // its mount point and a symbolic link to its file, whose permission bits the new file keeps.
  // Items that fail here are left out of Commit. A large batch is written by a few threads.
  void Prepare(bool sync);
  // Puts one item in place: its temporary renamed over the target, or the target deleted. False
  // when this fails or the item failed before.
  bool Commit(std::size_t index);
  // Syncs each folder in which an item was put in place since the last call; false when one
  // fails (the other folders are still synced), with the failure naming an item of that folder.
  bool SyncFolders();

  bool Failed(std::size_t index) const { return m_items[index].failed; }
  const Failure& GetFailure(std::size_t index) const { return m_items[index].failure; }
  const Failure& GetFolderFailure() const { return m_folderFailure; }

 private:
  struct Item {
    std::wstring path;   // as given, for texts
    std::string target;  // the local file that gets the content
    std::string temp;    // empty once renamed or removed
    std::string_view data;
    bool remove = false;
    bool failed = false;
    bool committed = false;
    Failure failure;
  };

  bool Fail(Item& item, const wchar_t* what, int code);
  // Opens a new temporary beside the target; -1 with the item failed.
  int OpenTemp(Item& item);
  bool WriteTemp(Item& item, int fd);
  void PrepareRange(std::size_t begin, std::size_t end, bool sync);
  void SyncAndClose(std::vector<std::pair<std::size_t, int>>& open, bool sync);

  std::vector<Item> m_items;
  std::map<std::string, std::size_t> m_dirtyFolders;  // folder to sync -> an item put in place there
  Failure m_folderFailure;
};

}  // namespace fs
