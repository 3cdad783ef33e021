// A stored value read from the text of its file (the brain's records, as the key storage files
// them): whatever reads as a value writes a text that reads back to a value of the same type and
// key, and writing that again gives the same text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "brain/BrainConfig.h"
#include "brain/RedundancyTypes.h"
#include "storage/ValueBase.h"

namespace {

// Referring to the value types links in the files that register them.
const Storage::ValueBase* (*const kKnownTypes[])() = {
    [] { return static_cast<const Storage::ValueBase*>(Core::BaseBrainConfigValue::UserValueBuilder()); },
    [] { return static_cast<const Storage::ValueBase*>(Core::NetworkStateValue::UserValueBuilder()); },
    [] { return static_cast<const Storage::ValueBase*>(Redundancy::ServerRedundancyConfigValue::UserValueBuilder()); },
    [] { return static_cast<const Storage::ValueBase*>(Redundancy::ServerOperationStateValue::UserValueBuilder()); },
};

}  // namespace

extern "C" void FuzzTargetInitialize() {
  for (const auto make : kKnownTypes) delete make();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1 << 16)) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::wstring key;
  const std::unique_ptr<Storage::ValueBase> read(Storage::ValueBase::CreateNewValueFromString(text, &key));
  if (!read) return 0;

  std::string written;
  ErrInfo err = read->Serialize(&key, written);
  err.Silent();
  if (!err.IsOk()) return 0;
  std::wstring keyAgain;
  const std::unique_ptr<Storage::ValueBase> again(Storage::ValueBase::CreateNewValueFromString(written, &keyAgain));
  FUZZ_CHECK(again != nullptr);
  FUZZ_CHECK(again->GetTypeId() == read->GetTypeId());
  FUZZ_CHECK(keyAgain == key);
  std::string rewritten;
  ErrInfo errAgain = again->Serialize(&keyAgain, rewritten);
  errAgain.Silent();
  FUZZ_CHECK(errAgain.IsOk());
  FUZZ_CHECK(rewritten == written);
  return 0;
}
