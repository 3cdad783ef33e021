// What the two batch writers of whole files share: where a write of a path lands, the folder
// of a target, folder syncs, the failure record and the split of a large batch over a few
// threads. For FileReplaceBatch and FileOverwriteBatch only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fs {

// Why an item or a sync failed: the system code and a text that names the file, such as
// `write error: file "<path>"`.
struct FileBatchFailure {
  unsigned code = 0;
  std::wstring text;
};

namespace detail {

// Appends an item (a write of `data`, or a deletion) to a batch's items; returns its index.
template <class Item>
std::size_t AddItem(std::vector<Item>& items, const std::wstring& path, std::string_view data, bool remove) {
  Item item;
  item.path = path;
  item.data = data;
  item.remove = remove;
  items.push_back(std::move(item));
  return items.size() - 1;
}

// Marks an item failed with the code and a text that names its file.
template <class Item>
void MarkFailed(Item& item, const wchar_t* what, int code) {
  item.failed = true;
  item.failure.code = static_cast<unsigned>(code);
  item.failure.text = std::wstring(what) + L"\"" + item.path + L"\"";
}

// The local file that a write of `path` changes: share paths go to their mount point, and a
// symbolic link is followed, so that the link stays and its file gets the content.
std::string WriteTarget(const std::wstring& path);
std::string FolderOf(const std::string& target);
// Syncs a folder, so that the names changed in it reach the storage; the code on failure. A
// folder that cannot be opened for reading is left as it is.
int SyncFolder(const std::string& folder);
// Runs `body(begin, end)` over [0, count) in up to `threads` ranges of at least `perThread`
// items, the first range on the calling thread.
void SplitOverThreads(std::size_t count, std::size_t threads, std::size_t perThread,
                      const std::function<void(std::size_t begin, std::size_t end)>& body);

}  // namespace detail
}  // namespace fs
