// One trunk in the trunks model: its state, its row (kept by the model) and its editable object,
// made on demand. GUI thread only.
#pragma once

#include <cstdint>

#include "ui/data/EntryBase.h"
#include "ui/data/ObjectEntry.h"
#include "ui/settings/TrunkObjects.h"
#include "ui/settings/TrunkRecords.h"

namespace RestApi {
class TrunkState;
}  // namespace RestApi

namespace TolVoder::Ui {

class TrunkStateEntry : public EntryBase, public ObjectEntry<TrunkStateEntry, TrunkStateObject> {
 public:
  explicit TrunkStateEntry(const RestApi::TrunkState& rest) : EntryBase(EntryType::TrunkState), state(rest) {}
  // The object's whole tree turns invalid before the entry goes.
  ~TrunkStateEntry() override {
    if (TrunkStateObject* object = GetHeldObject()) object->Detach();
  }

  TrunkStateObject* CreateObject(IUiDataEditor& editor) const { return new TrunkStateObject(editor, *this); }

  TrunkState state;
  std::uint64_t row = 0;
};

}  // namespace TolVoder::Ui
