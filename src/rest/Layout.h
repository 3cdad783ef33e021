// An operator layout: a field of buttons bound to abonents (and possibly their slots), a field of
// level meters and a control field. "/api/layouts" lists the `LayoutInfo` of each; "/api/layout"
// carries whole layouts; the stored value "LayoutConfig" keeps one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/EnumConvert.h"
#include "base/json/JsonValue.h"
#include "intercom/IntercomSlot.h"
#include "storage/Value.h"

namespace RestApi {

class LayoutInfo {
 public:
  void ToJson(JSON::Value& out) const;   // "Id" and "Title", always
  bool FromJson(const JSON::Value& in);  // unfit texts are empty; always true

  std::wstring Id;
  std::wstring Title;
};

class LayoutButton {
 public:
  // "AbonentId" always, "Slot" when set.
  void GetToJson(JSON::Value& out) const;
  // An absent "Slot" keeps the slot; a present one replaces it only when it reads. False when the
  // slot was refused; a value that is no object raises JSON::Exception.
  bool SetFromJson(const JSON::Value& in);

  std::wstring AbonentId;
  std::optional<TolvaneCommon::IntercomSlot> Slot;
};

class Layout {
 public:
  enum class EControlFieldMode : std::int32_t {
    Simple = 0,
    Extended = 1,
  };

  // A field size above this many rows or columns (or places of the level-meter field, this many
  // squared) cannot be shown: users get 0 for it.
  static constexpr std::uint64_t kMaxFieldSide = 256;

  // The sizes offered to users: each as read, or 0 when above its maximum.
  struct FieldSizes {
    std::uint64_t BtnFieldColumns = 0;
    std::uint64_t BtnFieldRows = 0;
    std::uint64_t VuFieldColumns = 0;
    std::uint64_t VuFieldRows = 0;
    std::uint64_t VuFieldTotal = 0;
  };

  void GetToJson(JSON::Value& out) const;
  void ToJson(JSON::Value& out) const { GetToJson(out); }
  // "Info" is read from a copy (an empty object when absent); a button that cannot be read, or
  // whose slot is refused, keeps its place without what failed (with a warning line) and the
  // later buttons are read; an absent "Buttons", flag or control field name keeps its value; the
  // field sizes keep their wire value, and one warning line tells when one is above its
  // maximum. Raises JSON::Exception for a value that is no object. Always true.
  bool SetFromJson(const JSON::Value& in);
  bool FromJson(const JSON::Value& in) { return SetFromJson(in); }

  // True when the identity, the buttons, the sizes, the meters and the control field name are
  // all empty; the flags and the control field mode do not count.
  bool IsEmpty() const;
  FieldSizes CheckedFieldSizes() const;

  std::wstring Id;
  std::wstring Title;
  std::vector<LayoutButton> Buttons;
  std::vector<std::wstring> VuAbonentIds;
  // As on the wire: the server's signed 32-bit number widened, so -1 travels back as -1.
  std::uint64_t BtnFieldColumns = 0;
  std::uint64_t BtnFieldRows = 0;
  std::uint64_t VuFieldColumns = 0;
  std::uint64_t VuFieldRows = 0;
  std::uint64_t VuFieldTotal = 0;
  bool EnableButtonField = true;
  bool EnableControlField = true;
  bool CanControlEdit = true;
  EControlFieldMode ControlFieldMode = EControlFieldMode::Simple;
  std::wstring ControlFieldName;
};

extern const cmn::EnumConvert<Layout::EControlFieldMode> CONTROL_FIELD_CONV;

inline constexpr wchar_t LayoutConfigTypeId[] = L"LayoutConfig";
using LayoutConfig = Storage::Value<Layout, &LayoutConfigTypeId, true>;
// In the header so that every program using the type registers it (see GroupConfig).
inline const LayoutConfig::AutoRegister LayoutConfigRegistration;

}  // namespace RestApi
