/*
 * Reads and writes operator layouts, their list entries and their buttons. Reading a layout is
 * tolerant: a button that fails is logged and the rest goes on. Field sizes are held in two views:
 * the members keep what the server sent, so that it can be written back, and CheckedFieldSizes
 * derives from them the sizes fit to show. Code that sizes a display from a layout needs the
 * checked view.
 */
#include "rest/Layout.h"

#include <exception>
#include <string>

#include "base/utfconv.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "rest/RecordRules.h"

namespace RestApi {

// Serves both directions: GetToJson writes these texts and SetFromJson looks them up, so changing
// one changes the wire format.
const cmn::EnumConvert<Layout::EControlFieldMode> CONTROL_FIELD_CONV({
    {Layout::EControlFieldMode::Simple, L"Simple"},
    {Layout::EControlFieldMode::Extended, L"Extended"},
});

namespace {

void LogWarning(const std::string& line) {
  if (auto log = ::Environment()->DebugLog()) log->LogRecord(std::string_view(line), 1);
}

// The server's signed 32-bit size as the record holds it: widened bit for bit, 0 when unfit.
std::uint64_t ReadFieldSize(const JSON::Value& in, std::wstring_view key) {
  // The signed step in between extends the sign: -1 becomes 18446744073709551615, which is above
  // either maximum and so counts as 0 in CheckedFieldSizes.
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(in.TryGet<int>(key, 0)));
}

// The maximum itself passes: with 256, a size of 256 stays and 257 gives 0, not 256.
std::uint64_t Checked(std::uint64_t size, std::uint64_t maximum) { return size > maximum ? 0 : size; }

}  // namespace

void LayoutInfo::ToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  out[L"Title"] = Title;
}

bool LayoutInfo::FromJson(const JSON::Value& in) {
  Id = in.TryGet<std::wstring>(L"Id", L"");
  Title = in.TryGet<std::wstring>(L"Title", L"");
  return true;
}

void LayoutButton::GetToJson(JSON::Value& out) const {
  out[L"AbonentId"] = AbonentId;
  // The "Slot" key is created only inside the condition, so a button without a slot leaves no
  // empty member behind.
  if (Slot) Slot->GetToJson(out[L"Slot"]);
}

bool LayoutButton::SetFromJson(const JSON::Value& in) {
  AbonentId = in.TryGet<std::wstring>(L"AbonentId", L"");
  const JSON::Value* slot = Rules::FindDirect(in, L"Slot");
  if (slot == nullptr) return true;
  // Read into a local first, so that a refusal or an exception leaves the old slot whole.
  TolvaneCommon::IntercomSlot read;
  if (!read.SetFromJson(*slot)) return false;
  Slot = std::move(read);
  return true;
}

void Layout::GetToJson(JSON::Value& out) const {
  // These keys are written by hand but read through LayoutInfo::FromJson, so the two places must
  // agree.
  JSON::Value& info = out[L"Info"];
  info[L"Id"] = Id;
  info[L"Title"] = Title;
  Rules::WriteList(out, L"Buttons", Buttons, Rules::GetTo<LayoutButton>);
  out[L"BtnFieldColumns"] = static_cast<unsigned long>(BtnFieldColumns);
  out[L"BtnFieldRows"] = static_cast<unsigned long>(BtnFieldRows);
  out[L"VuFieldColumns"] = static_cast<unsigned long>(VuFieldColumns);
  out[L"VuFieldRows"] = static_cast<unsigned long>(VuFieldRows);
  out[L"VuFieldTotal"] = static_cast<unsigned long>(VuFieldTotal);
  out[L"EnableButtonField"] = EnableButtonField;
  out[L"EnableControlField"] = EnableControlField;
  out[L"CanControlEdit"] = CanControlEdit;
  out[L"ControlFieldMode"] = CONTROL_FIELD_CONV.ToStr(ControlFieldMode);
  out[L"ControlFieldName"] = ControlFieldName;
  Rules::WriteTexts(out, L"VuAbonentIds", VuAbonentIds);
}

bool Layout::SetFromJson(const JSON::Value& in) {
  LayoutInfo info;
  const JSON::Value* infoMember = in.FindEx(L"Info").second;
  info.FromJson(infoMember != nullptr ? *infoMember : JSON::Object());
  // Set before the buttons are read, because the warnings below name the layout by its id. Without
  // "Info" both texts become empty; the old ones are not kept.
  Id = std::move(info.Id);
  Title = std::move(info.Title);

  if (const JSON::Value* buttons = Rules::FindDirect(in, L"Buttons")) {
    // Clearing first makes the resize below create new buttons, so no slot of an earlier read
    // survives in them. A "Buttons" member that is no array ends here with an empty list.
    Buttons.clear();
    if (buttons->Type() == JSON::Type_Array) {
      Buttons.resize(buttons->ArraySize());
      for (std::size_t i = 0; i < Buttons.size(); ++i) {
        std::string failure;
        try {
          // The button takes its abonent id before its slot is tried. If the second of three slots
          // is refused, there are still three buttons, and the second has its abonent but no slot.
          if (!Buttons[i].SetFromJson((*buttons)[static_cast<unsigned long>(i)])) failure = "slot refused";
        } catch (const std::exception& e) {
          failure = e.what();
        }
        if (!failure.empty()) {
          LogWarning("Layout \"" + text::UTF16_UTF8(Id) + "\": \"Buttons\" element " + std::to_string(i) +
                     " kept without what failed: " + failure);
        }
      }
    }
  }

  // An absent size becomes 0, whereas the flags and the control field name below fall back on
  // their current values.
  BtnFieldColumns = ReadFieldSize(in, L"BtnFieldColumns");
  BtnFieldRows = ReadFieldSize(in, L"BtnFieldRows");
  VuFieldColumns = ReadFieldSize(in, L"VuFieldColumns");
  VuFieldRows = ReadFieldSize(in, L"VuFieldRows");
  VuFieldTotal = ReadFieldSize(in, L"VuFieldTotal");
  EnableButtonField = in.TryGet<bool>(L"EnableButtonField", EnableButtonField);
  EnableControlField = in.TryGet<bool>(L"EnableControlField", EnableControlField);
  CanControlEdit = in.TryGet<bool>(L"CanControlEdit", CanControlEdit);
  // An absent mode is turned into text and back, which keeps the current one; Simple is for text
  // that the table does not know.
  ControlFieldMode = CONTROL_FIELD_CONV.ToType(
      in.TryGet<std::wstring>(L"ControlFieldMode", CONTROL_FIELD_CONV.ToStr(ControlFieldMode)),
      EControlFieldMode::Simple);
  ControlFieldName = in.TryGet<std::wstring>(L"ControlFieldName", ControlFieldName);
  Rules::ReadTexts(in.FindEx(L"VuAbonentIds").second, VuAbonentIds);

  // The comparison only decides whether to warn and changes no member. A button field of 300x10
  // stays so in the record, is logged, and is offered as 0x10.
  const FieldSizes checked = CheckedFieldSizes();
  if (checked.BtnFieldColumns != BtnFieldColumns || checked.BtnFieldRows != BtnFieldRows ||
      checked.VuFieldColumns != VuFieldColumns || checked.VuFieldRows != VuFieldRows ||
      checked.VuFieldTotal != VuFieldTotal) {
    LogWarning("Layout \"" + text::UTF16_UTF8(Id) + "\": a field size above its maximum counts as 0 (button field " +
               std::to_string(BtnFieldColumns) + "x" + std::to_string(BtnFieldRows) + ", meter field " +
               std::to_string(VuFieldColumns) + "x" + std::to_string(VuFieldRows) + " of " +
               std::to_string(VuFieldTotal) + ")");
  }
  return true;
}

bool Layout::IsEmpty() const {
  // Tests the sizes as received: a layout with 300 button columns is not empty, although its
  // checked size is 0.
  return Id.empty() && Title.empty() && Buttons.empty() && BtnFieldColumns == 0 && BtnFieldRows == 0 &&
         VuFieldColumns == 0 && VuFieldRows == 0 && VuFieldTotal == 0 && VuAbonentIds.empty() &&
         ControlFieldName.empty();
}

Layout::FieldSizes Layout::CheckedFieldSizes() const {
  FieldSizes sizes;
  sizes.BtnFieldColumns = Checked(BtnFieldColumns, kMaxFieldSide);
  sizes.BtnFieldRows = Checked(BtnFieldRows, kMaxFieldSide);
  sizes.VuFieldColumns = Checked(VuFieldColumns, kMaxFieldSide);
  sizes.VuFieldRows = Checked(VuFieldRows, kMaxFieldSide);
  // The total may reach 256 * 256 = 65536. It is judged alone, not against the rows and columns.
  sizes.VuFieldTotal = Checked(VuFieldTotal, kMaxFieldSide * kMaxFieldSide);
  return sizes;
}

}  // namespace RestApi
