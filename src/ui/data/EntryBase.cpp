#include "ui/data/EntryBase.h"

#include <QJSEngine>
#include <memory>
#include <utility>
#include <vector>

#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/MatrixEntries.h"

namespace TolVoder::Ui {

namespace {

// Every live entry by place; a handle from QML is looked up here before it is used. A place freed
// by a dead entry is given to the next one with a new stamp, so the dead entry's handle names
// nothing. Stamps are a counter through a bijective mix of 26 bits: no two entries of one place
// share a stamp until 2^26 entries have been made, and a handle a little off a live one (a forged
// number) misses its place's stamp. A table rather than a hash set of addresses: making and
// ending millions of entries stays a push and a pop.
class Registry {
 public:
  void Add(EntryBase& entry, std::uint32_t& place, std::uint32_t& stamp) {
    stamp = Mix(m_counter++);
    if (m_free.empty()) {
      // Past 2^27 places a handle would no longer fit in 53 bits; far beyond any intercom's
      // entries (and the memory they would take), so it is only checked.
      Q_ASSERT(m_size < (std::size_t{1} << EntryBase::kPlaceBits) - 1);
      if (m_size == m_blocks.size() * kBlockSize) m_blocks.push_back(std::make_unique<Place[]>(kBlockSize));
      place = static_cast<std::uint32_t>(m_size++);
    } else {
      place = m_free.back();
      m_free.pop_back();
    }
    At(place) = {&entry, stamp};
    ++m_live;
  }

  void Remove(std::uint32_t place) {
    At(place).entry = nullptr;
    m_free.push_back(place);
    --m_live;
  }

  EntryBase* Find(quint64 handle) const {
    const quint64 high = handle >> EntryBase::kStampBits;
    if (high == 0 || high > m_size) return nullptr;
    const Place& at = At(static_cast<std::size_t>(high - 1));
    return at.stamp == static_cast<std::uint32_t>(handle & kStampMask) ? at.entry : nullptr;
  }

  std::size_t Live() const { return m_live; }

 private:
  struct Place {
    EntryBase* entry;
    std::uint32_t stamp;
  };

  static constexpr std::uint32_t kStampMask = (1U << EntryBase::kStampBits) - 1;
  // Places live in fixed blocks: growing past millions of entries adds a block instead of
  // copying every place at once (a reset keeps two device lists alive for a moment).
  static constexpr int kBlockBits = 16;
  static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;

  Place& At(std::size_t place) { return m_blocks[place >> kBlockBits][place & (kBlockSize - 1)]; }
  const Place& At(std::size_t place) const { return m_blocks[place >> kBlockBits][place & (kBlockSize - 1)]; }

  // A bijection of 26-bit numbers that spreads neighbours apart: right shifts folded in by xor
  // and multiplications by odd numbers, each invertible modulo 2^26.
  static std::uint32_t Mix(std::uint32_t value) {
    value &= kStampMask;
    value ^= value >> 13;
    value = (value * 0x85ebca6bU) & kStampMask;
    value ^= value >> 11;
    value = (value * 0xc2b2ae35U) & kStampMask;
    value ^= value >> 13;
    return value;
  }

  std::vector<std::unique_ptr<Place[]>> m_blocks;
  std::size_t m_size = 0;  // places handed out so far
  std::vector<std::uint32_t> m_free;
  std::uint32_t m_counter = 1;
  std::size_t m_live = 0;
};

// Never freed, so that entries of static lifetime may leave it at exit.
Registry& TheRegistry() {
  static auto* registry = new Registry();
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

EntryBase::EntryBase(EntryType type) : m_type(type) { TheRegistry().Add(*this, m_place, m_stamp); }

EntryBase::~EntryBase() { TheRegistry().Remove(m_place); }

EntryBase* EntryBase::FromHandle(quint64 handle) { return TheRegistry().Find(handle); }

std::size_t EntryBase::LiveCount() { return TheRegistry().Live(); }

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
  static const CachedText kYes("TolVoder::Ui::QmlBridge", QT_TRANSLATE_NOOP("TolVoder::Ui::QmlBridge", "Yes"));
  static const CachedText kNo("TolVoder::Ui::QmlBridge", QT_TRANSLATE_NOOP("TolVoder::Ui::QmlBridge", "No"));
  return value ? kYes.Get() : kNo.Get();
}

bool CheckObjectOwnedByJavaScript(const QObject& object) { return qjsEngine(&object) != nullptr; }

}  // namespace TolVoder::Ui
