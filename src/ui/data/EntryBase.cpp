#include "ui/data/EntryBase.h"

#include <QJSEngine>
#include <QSet>
#include <utility>

#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/MatrixEntries.h"

namespace TolVoder::Ui {

namespace {

// Every live entry; the address QML holds is looked up here before it is used. Never freed, so
// that entries of static lifetime may leave it at exit.
QSet<const EntryBase*>& Registry() {
  static auto* registry = new QSet<const EntryBase*>();
  return *registry;
}

// The entry as class T when it is of that kind.
template <class T>
const T* As(const EntryBase* entry, EntryType type) {
  if (entry == nullptr || entry->GetEntryType() != type) return nullptr;
  return dynamic_cast<const T*>(entry);
}

template <class T>
T* Mutable(const T* entry) {
  return const_cast<T*>(entry);
}

}  // namespace

EntryBase::EntryBase(EntryType type) : m_type(type) { Registry().insert(this); }

EntryBase::~EntryBase() { Registry().remove(this); }

EntryBase* EntryBase::FromHandle(quint64 handle) {
  if (handle == 0) return nullptr;
  const auto* entry = reinterpret_cast<const EntryBase*>(static_cast<quintptr>(handle));
  return Registry().contains(entry) ? const_cast<EntryBase*>(entry) : nullptr;
}

bool EntryBase::IsLive(const EntryBase* entry) { return entry != nullptr && Registry().contains(entry); }

std::size_t EntryBase::LiveCount() { return static_cast<std::size_t>(Registry().size()); }

const DeviceEntry* EntryBase::GetDevice(bool through) const {
  if (const auto* device = As<DeviceEntry>(this, EntryType::Device)) return device;
  if (!through) return nullptr;
  if (const AbonentEntry* abonent = GetAbonent(false)) return abonent->device;
  if (const SlotEntry* slot = GetSlot(true)) return slot->abonent->device;
  return nullptr;
}

const AbonentEntry* EntryBase::GetAbonent(bool through) const {
  if (const auto* abonent = As<AbonentEntry>(this, EntryType::Abonent)) return abonent;
  if (!through) return nullptr;
  if (const DeviceEntry* device = GetDevice(false))
    return device->abonents.size() == 1 ? &device->abonents.front() : nullptr;
  if (const SlotEntry* slot = GetSlot(true)) return slot->abonent;
  return nullptr;
}

const SlotEntry* EntryBase::GetSlot(bool through) const {
  if (const auto* slot = As<SlotEntry>(this, EntryType::Slot)) return slot;
  if (!through) return nullptr;
  if (const SlotIoNodeEntry* node = GetSlotIoNode(false)) return node->slot;
  if (const SlotInConnectionEntry* inConnection = GetSlotInConnection(false)) return inConnection->node->slot;
  return nullptr;
}

const SlotIoNodeEntry* EntryBase::GetSlotIoNode(bool through) const {
  if (const auto* node = As<SlotIoNodeEntry>(this, EntryType::SlotIoNode)) return node;
  if (!through) return nullptr;
  if (const SlotEntry* slot = GetSlot(false)) return slot->CheckGetOnlyOneIoNode();
  if (const SlotInConnectionEntry* inConnection = GetSlotInConnection(false)) return inConnection->node;
  return nullptr;
}

const SlotInConnectionEntry* EntryBase::GetSlotInConnection(bool through) const {
  if (const auto* inConnection = As<SlotInConnectionEntry>(this, EntryType::SlotInConnection)) return inConnection;
  if (!through) return nullptr;
  if (const SlotEntry* slot = GetSlot(false)) return slot->CheckGetOnlyOneSlotInConnection();
  if (const SlotIoNodeEntry* node = GetSlotIoNode(false)) return node->CheckGetOnlyOneSlotInConnection();
  return nullptr;
}

const IcomAbonentEntry* EntryBase::GetIcomAbonent(bool through) const {
  if (const auto* member = As<IcomAbonentEntry>(this, EntryType::IcomAbonent)) return member;
  if (!through) return nullptr;
  if (const SlotEntry* slot = GetSlot(false)) return slot->CheckGetOnlyOneSelfInConnection();
  if (const SlotIoNodeEntry* node = GetSlotIoNode(false)) return node->CheckGetOnlyOneSelfInConnection();
  if (const SlotInConnectionEntry* inConnection = GetSlotInConnection(false))
    return inConnection->GetSelfInConnection();
  return nullptr;
}

const MatrixButtonEntry* EntryBase::GetMatrixButton() const {
  return As<MatrixButtonEntry>(this, EntryType::MatrixButton);
}

DeviceEntry* EntryBase::GetDevice(bool through) { return Mutable(std::as_const(*this).GetDevice(through)); }
AbonentEntry* EntryBase::GetAbonent(bool through) { return Mutable(std::as_const(*this).GetAbonent(through)); }
SlotEntry* EntryBase::GetSlot(bool through) { return Mutable(std::as_const(*this).GetSlot(through)); }
SlotIoNodeEntry* EntryBase::GetSlotIoNode(bool through) { return Mutable(std::as_const(*this).GetSlotIoNode(through)); }
SlotInConnectionEntry* EntryBase::GetSlotInConnection(bool through) {
  return Mutable(std::as_const(*this).GetSlotInConnection(through));
}
IcomAbonentEntry* EntryBase::GetIcomAbonent(bool through) {
  return Mutable(std::as_const(*this).GetIcomAbonent(through));
}
MatrixButtonEntry* EntryBase::GetMatrixButton() { return Mutable(std::as_const(*this).GetMatrixButton()); }

namespace {

// A navigation from a handle: nothing for a handle the registry does not hold.
template <class Get>
auto ViaHandle(quint64 handle, Get get) -> decltype(get(std::declval<EntryBase&>())) {
  EntryBase* entry = EntryBase::FromHandle(handle);
  return entry ? get(*entry) : nullptr;
}

}  // namespace

DeviceEntry* EntryBase::GetDevice(quint64 handle, bool through) {
  return ViaHandle(handle, [&](EntryBase& e) { return e.GetDevice(through); });
}
AbonentEntry* EntryBase::GetAbonent(quint64 handle, bool through) {
  return ViaHandle(handle, [&](EntryBase& e) { return e.GetAbonent(through); });
}
SlotEntry* EntryBase::GetSlot(quint64 handle, bool through) {
  return ViaHandle(handle, [&](EntryBase& e) { return e.GetSlot(through); });
}
SlotIoNodeEntry* EntryBase::GetSlotIoNode(quint64 handle, bool through) {
  return ViaHandle(handle, [&](EntryBase& e) { return e.GetSlotIoNode(through); });
}
SlotInConnectionEntry* EntryBase::GetSlotInConnection(quint64 handle, bool through) {
  return ViaHandle(handle, [&](EntryBase& e) { return e.GetSlotInConnection(through); });
}
IcomAbonentEntry* EntryBase::GetIcomAbonent(quint64 handle, bool through) {
  return ViaHandle(handle, [&](EntryBase& e) { return e.GetIcomAbonent(through); });
}
MatrixButtonEntry* EntryBase::GetMatrixButton(quint64 handle) {
  return ViaHandle(handle, [](EntryBase& e) { return e.GetMatrixButton(); });
}

bool IsIntercomEntryType(EntryType type) {
  return static_cast<int>(type) >= static_cast<int>(EntryType::Device) &&
         static_cast<int>(type) <= static_cast<int>(EntryType::IcomConnection);
}

std::optional<TolvaneCommon::Ui::IntercomIoMode> IntercomBaseEntry::CheckGetTheOnlyAcceptablePartnerIoMode(
    TolvaneCommon::Ui::IntercomIoMode mode) {
  using TolvaneCommon::Ui::IntercomIoMode;
  if (mode == IntercomIoMode::In) return IntercomIoMode::Out;
  if (mode == IntercomIoMode::Out) return IntercomIoMode::In;
  return std::nullopt;
}

const IntercomBaseEntry* IntercomBaseEntry::FromPtr(const void* pointer) {
  if (pointer == nullptr) return nullptr;
  const auto* entry = static_cast<const EntryBase*>(pointer);
  if (!IsIntercomEntryType(entry->GetEntryType())) return nullptr;
  return dynamic_cast<const IntercomBaseEntry*>(entry);
}

IntercomBaseEntry* IntercomBaseEntry::FromPtr(void* pointer) {
  return const_cast<IntercomBaseEntry*>(FromPtr(static_cast<const void*>(pointer)));
}

IntercomBaseEntry* IntercomBaseEntry::FromHandle(quint64 handle) { return FromPtr(EntryBase::FromHandle(handle)); }

QVariant GetBoolValue(bool value, bool asText, bool emptyWhenFalse) {
  if (!asText) return value;
  if (!value && emptyWhenFalse) return {};
  static const CachedText kYes("TolVoder::Ui::QmlBridge", "Yes");
  static const CachedText kNo("TolVoder::Ui::QmlBridge", "No");
  return value ? kYes.Get() : kNo.Get();
}

bool CheckObjectOwnedByJavaScript(const QObject& object) { return qjsEngine(&object) != nullptr; }

}  // namespace TolVoder::Ui
