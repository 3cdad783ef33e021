// The stored diagnostic tests configuration written by the key storage and read back by a new
// storage, in a program that links only the key storage and the REST records.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/TempDir.h"
#include "base/json/JsonValue.h"
#include "base/utfconv.h"
#include "rest/DeviceDiagnosticTestsConfig.h"
#include "storage/KeyStorage.h"
#include "storage/KeyStorageFiler.h"

namespace {

using namespace RestApi;

// Flattens the record to its JSON text, so that one string comparison covers what GetToJson writes
// and a mismatch prints both sides.
std::wstring Text(const DeviceDiagnosticTestsConfig& config) {
  JSON::Value out;
  config.GetToJson(out);
  return out.GetString();
}

TEST(StoredDiagnosticTestsConfig, ReadBackAfterARestart) {
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  std::filesystem::create_directories(dir / "storage");
  const std::wstring folder = text::UTF8_UTF16(dir / "storage");
  // Builds a new storage and filer over the same folder at each call and hands both out through
  // the references. It returns the index, so it can't use ASSERT, which needs a void function;
  // EXPECT records a failed read and goes on.
  const auto open = [&](std::shared_ptr<Storage::IKeyStorage>& storage,
                        std::shared_ptr<Storage::KeyStorageFiler>& filer) {
    storage = Storage::CreateKeyStorage();
    filer = std::make_shared<Storage::KeyStorageFiler>(nullptr);
    const auto index = filer->AddKeyStorage(storage, folder.c_str(), text::UTF8_UTF16(dir / "backup").c_str(),
                                            text::UTF8_UTF16(dir / "storage-edit").c_str(), storage);
    EXPECT_TRUE(filer->ClearAndReadKeyStorage(index));
    return index;
  };

  auto stored = std::make_shared<DeviceDiagnosticTestsConfigValue>();
  stored->AudioFiles = {L"sine_1k.wav"};
  stored->Kp401ThdNTest.ThdNPercentTolerance = 0.02f;
  {
    // The first storage and filer end with this block, while stored outlives it for the
    // comparison. The storage opened below starts with no values of its own, so what it returns
    // has come from the folder.
    std::shared_ptr<Storage::IKeyStorage> storage;
    std::shared_ptr<Storage::KeyStorageFiler> filer;
    const auto index = open(storage, filer);
    storage->SetAnyTypeValue(DeviceDiagnosticTestsConfigKey, stored, nullptr);
    filer->RemoveKeyStorage(index);  // writes what is queued
  }
  std::shared_ptr<Storage::IKeyStorage> storage;
  std::shared_ptr<Storage::KeyStorageFiler> filer;
  const auto index = open(storage, filer);
  const auto back = storage->GetValue<DeviceDiagnosticTestsConfigValue>(DeviceDiagnosticTestsConfigKey);
  // Fatal, because the lines below dereference the value.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetTypeId(), L"DeviceDiagnosticTestsConfig");
  EXPECT_TRUE(back->IsPermanent());
  EXPECT_EQ(Text(*back), Text(*stored));
  filer->RemoveKeyStorage(index);

  // CreateNewValue gives a raw pointer, which the unique_ptr takes over. The cast shows that the
  // type name alone leads to the concrete class, as a read from the folder needs.
  std::unique_ptr<Storage::ValueBase> made(Storage::ValueBase::CreateNewValue(L"DeviceDiagnosticTestsConfig"));
  ASSERT_TRUE(made);
  EXPECT_NE(dynamic_cast<DeviceDiagnosticTestsConfigValue*>(made.get()), nullptr);
}

}  // namespace
