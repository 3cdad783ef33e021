// A console brain whose key storage lives in a temporary folder, for the tests of the
// diagnostics that keep their values in the store.
#pragma once

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <memory>
#include <string>
#include <vector>

#include "base/TempDir.h"
#include "base/utfconv.h"
#include "console/VoderBrain.h"
#include "storage/OperationInfo.h"

namespace test {

// A brain over one storage folder, which outlives it: a new brain over the same folder is the
// console started again.
class Brain {
 public:
  Brain(const test::TempDir& dir, std::vector<Storage::SetValuesArgItem> seed) {
    Core::BaseBrainInfo info;
    info.storageRootPath = text::UTF8_UTF16(dir.path());
    info.noTimeEvents = true;
    info.initialValues = std::move(seed);
    brain = std::make_unique<TolVoder::VoderBrain>(info);
    EXPECT_TRUE(brain->Init().IsOk());
    EXPECT_TRUE(brain->Start().IsOk());
  }
  ~Brain() {
    brain->Stop();
    brain->Deinit();
  }
  std::shared_ptr<const Storage::ValueBase> Get(const std::wstring& key) {
    std::shared_ptr<const Storage::ValueBase> out;
    brain->DoVoidFuncSync([&] { out = brain->GetKeyStorage()->GetAnyTypeValue(key); });
    return out;
  }
  void Set(const std::wstring& key, std::shared_ptr<const Storage::ValueBase> value) {
    brain->DoVoidFuncSync([&] {
      brain->GetKeyStorage()->SetAnyTypeValue(key, std::move(value), Storage::OperationInfo::CreateSystem(L"test"));
    });
  }
  // Every job posted before has run, and what it handed to the GUI thread has arrived.
  void Settle() {
    brain->DoVoidFuncSync([] {});
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  std::unique_ptr<TolVoder::VoderBrain> brain;
};

}  // namespace test
