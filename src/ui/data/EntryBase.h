// The base of every model entry: its kind, its handle (the number QML holds and passes back), the
// registry of live entries every handle from QML is resolved in, and the navigation
// between related entries; the base of the entries of the device and connection trees with their
// role query; and the conventions of role values. GUI thread only.
#pragma once

#include <QObject>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "ui/data/CachedText.h"
#include "ui/data/UiEnums.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnums.h"

namespace TolVoder::Ui {

class DeviceEntry;
class AbonentEntry;
class SlotEntry;
class SlotIoNodeEntry;
class SlotInConnectionEntry;
class IcomAbonentEntry;
class MatrixButtonEntry;

class EntryBase {
 public:
  explicit EntryBase(EntryType type);
  EntryBase(const EntryBase&) = delete;
  EntryBase& operator=(const EntryBase&) = delete;
  virtual ~EntryBase();

  EntryType GetEntryType() const { return m_type; }
  // The number QML holds for the entry: its place in the registry above a stamp no other entry of
  // that place has had; never 0. It fits in 53 bits, so a JavaScript number holds it exactly.
  static constexpr int kStampBits = 26;
  static constexpr int kPlaceBits = 27;
  quint64 Handle() const { return (static_cast<quint64>(m_place) + 1) << kStampBits | m_stamp; }

  // The live entry a handle names: nothing for 0, for the handle of an entry that is gone and for
  // any number that never named an entry. One indexed read and a stamp comparison.
  static EntryBase* FromHandle(quint64 handle);
  // The same, converted to the class asked for; nothing for an entry of another class.
  template <class T>
  static T* FromHandleAs(quint64 handle) {
    return dynamic_cast<T*>(FromHandle(handle));
  }
  static std::size_t LiveCount();

  // Navigation: an entry of the asked kind gives itself; with `throughRelatives` an entry of
  // another kind may answer through its parents (and a device or slot through its only child).
  const DeviceEntry* GetDevice(bool throughRelatives) const;
  DeviceEntry* GetDevice(bool throughRelatives);
  const AbonentEntry* GetAbonent(bool throughRelatives) const;
  AbonentEntry* GetAbonent(bool throughRelatives);
  const SlotEntry* GetSlot(bool throughRelatives) const;
  SlotEntry* GetSlot(bool throughRelatives);
  const SlotIoNodeEntry* GetSlotIoNode(bool throughRelatives) const;
  SlotIoNodeEntry* GetSlotIoNode(bool throughRelatives);
  const SlotInConnectionEntry* GetSlotInConnection(bool throughRelatives) const;
  SlotInConnectionEntry* GetSlotInConnection(bool throughRelatives);
  const IcomAbonentEntry* GetIcomAbonent(bool throughRelatives) const;
  IcomAbonentEntry* GetIcomAbonent(bool throughRelatives);
  const MatrixButtonEntry* GetMatrixButton() const;
  MatrixButtonEntry* GetMatrixButton();

  // The same from a handle, resolved in the registry first.
  static DeviceEntry* GetDevice(quint64 handle, bool throughRelatives);
  static AbonentEntry* GetAbonent(quint64 handle, bool throughRelatives);
  static SlotEntry* GetSlot(quint64 handle, bool throughRelatives);
  static SlotIoNodeEntry* GetSlotIoNode(quint64 handle, bool throughRelatives);
  static SlotInConnectionEntry* GetSlotInConnection(quint64 handle, bool throughRelatives);
  static IcomAbonentEntry* GetIcomAbonent(quint64 handle, bool throughRelatives);
  static MatrixButtonEntry* GetMatrixButton(quint64 handle);

 private:
  const EntryType m_type;
  std::uint32_t m_place = 0;
  std::uint32_t m_stamp = 0;
};

// An entry shown in the device tree or the connections tree.
class IntercomBaseEntry : public EntryBase {
 public:
  using EntryBase::EntryBase;

  // One role of the row. `asText` asks for the text of a table cell; `parentLevels` is how many
  // levels up a role the entry does not answer may go (-1: no limit in practice). An unanswered
  // role gives an invalid value.
  virtual QVariant Data(Role role, int parentLevels, bool asText) const = 0;
  // The only I/O mode a partner of this entry may have in a connection; none when any will do.
  virtual std::optional<TolvaneCommon::Ui::IntercomIoMode> CheckGetTheOnlyAcceptablePartnerIoMode() const {
    return std::nullopt;
  }
  // Out for In, In for Out, none for Io (and any other value).
  static std::optional<TolvaneCommon::Ui::IntercomIoMode> CheckGetTheOnlyAcceptablePartnerIoMode(
      TolvaneCommon::Ui::IntercomIoMode mode);

  // A row's internal pointer as an intercom entry; nothing for null and for entries of the flat
  // lists (matrix, GPIO, automation, settings). The pointer must be an entry's: rows only.
  static const IntercomBaseEntry* FromPtr(const void* pointer);
  static IntercomBaseEntry* FromPtr(void* pointer);
  // A handle from QML as an intercom entry, resolved in the registry first.
  static IntercomBaseEntry* FromHandle(quint64 handle);
};

bool IsIntercomEntryType(EntryType type);

// A role value of an intercom enumeration: its display text, or the value under its own type.
template <class T>
QVariant GetEnumValue(T value, bool asText) {
  static_assert(std::is_enum_v<T>);
  if (asText) return TolvaneCommon::Ui::EnumConvert::toString(value);
  return QVariant::fromValue(value);
}

// A flag as a role value: the bool, or the translated "Yes" or "No"; with `emptyWhenFalse` a
// false flag leaves the cell empty.
QVariant GetBoolValue(bool value, bool asText, bool emptyWhenFalse);

// Whether QML has the object (it is attached to a JavaScript engine).
bool CheckObjectOwnedByJavaScript(const QObject& object);

}  // namespace TolVoder::Ui
