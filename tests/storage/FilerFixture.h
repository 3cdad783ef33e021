// A storage folder in a fresh temporary folder, with a storage and its filer opened on it the
// way the service core does: register, then read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FilerTestSupport.h"
#include "storage/KeyStorageFiler.h"

namespace test {

class FilerFixture : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    std::filesystem::create_directories(folder);
    errors = ErrorRecords::Install();
  }
  void TearDown() override {
    Close();
    cmn::SetErrLogTarget(nullptr);
  }

  static std::wstring W(const std::string& path) { return text::UTF8_UTF16(path); }

  // Registers a new storage on the folder and reads it back; the result of the read.
  bool Open(std::shared_ptr<Storage::IKeyStorage> proxy = nullptr) {
    storage = Storage::CreateKeyStorage();
    filer = std::make_shared<Storage::KeyStorageFiler>(log);
    index = filer->AddKeyStorage(storage, W(folder).c_str(), W(folder + "/backup").c_str(), W(edit).c_str(),
                                 proxy ? proxy : storage);
    return filer->ClearAndReadKeyStorage(index);
  }
  // Removes the storage, which writes what is still queued.
  void Close() {
    if (filer) filer->RemoveKeyStorage(index);
    filer.reset();
    storage.reset();
  }
  bool Restart() {
    Close();
    return Open();
  }

  std::string Main(const std::string& name) const { return folder + "/" + name; }
  std::string Copy(const std::string& name) const { return folder + "/copy/" + name; }
  std::string State() const { return ReadFile(Copy("_transaction.state")); }

  TempDir dir;
  std::string folder = dir / "storage";
  std::string edit = dir / "storage-edit";
  std::shared_ptr<RecordingDebugLog> log = std::make_shared<RecordingDebugLog>();
  std::shared_ptr<ErrorRecords> errors;
  std::shared_ptr<Storage::IKeyStorage> storage;
  std::shared_ptr<Storage::KeyStorageFiler> filer;
  std::uint64_t index = 0;
};

}  // namespace test
