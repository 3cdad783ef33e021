#include "intercom/IntercomSlot.h"

#include <algorithm>
#include <cwctype>
#include <limits>
#include <typeinfo>

#include "base/EnumConvert.h"
#include "base/utfconv.h"

namespace TolvaneCommon {

namespace {

using SlotType = IntercomSlot::EIntercomSlotType;

const cmn::EnumConvert<EFreeChannelSlotType>& FreeChannelConv() {
  using F = EFreeChannelSlotType;
  static const cmn::EnumConvert<EFreeChannelSlotType> t(
      {{F::Temporary, L"Temporary"}, {F::Permanent, L"Permanent"}, {F::Invisible, L"Invisible"}});
  return t;
}

const cmn::EnumConvert<SlotType>& SlotTypeConv() {
  static const cmn::EnumConvert<SlotType> t({{SlotType::Slot, L"Slot"},
                                             {SlotType::Temporary, L"Temporary"},
                                             {SlotType::Permanent, L"Permanent"},
                                             {SlotType::Invisible, L"Invisible"}});
  return t;
}

}  // namespace

const std::wstring& EFreeChannelSlotTypeToStr(EFreeChannelSlotType type) { return FreeChannelConv().ToStr(type); }

std::optional<EFreeChannelSlotType> EFreeChannelSlotTypeFromStr(std::wstring_view text) {
  return FreeChannelConv().Find(text);
}

const std::wstring& IntercomSlot::EChannelSlotTypeToStr(EIntercomSlotType type) { return SlotTypeConv().ToStr(type); }

std::optional<IntercomSlot::EIntercomSlotType> IntercomSlot::EChannelSlotTypeFromStr(std::wstring_view text) {
  return SlotTypeConv().Find(text);
}

IntercomSlot::EIntercomSlotType IntercomSlot::ChannelTypeToSlotType(EFreeChannelSlotType type) {
  switch (type) {
    case EFreeChannelSlotType::Temporary: return SlotType::Temporary;
    case EFreeChannelSlotType::Invisible: return SlotType::Invisible;
    default: return SlotType::Permanent;
  }
}

EFreeChannelSlotType IntercomSlot::SlotTypeToChannelType(EIntercomSlotType type) {
  switch (type) {
    case SlotType::Temporary: return EFreeChannelSlotType::Temporary;
    case SlotType::Permanent: return EFreeChannelSlotType::Permanent;
    case SlotType::Invisible: return EFreeChannelSlotType::Invisible;
    default: throw std::bad_cast();
  }
}

IntercomSlotDeserializationException::IntercomSlotDeserializationException(std::wstring message)
    : m_message(std::move(message)), m_utf8(text::UTF16_UTF8(m_message)) {}

namespace {

[[noreturn]] void ThrowBadPiece(const wchar_t* what, const std::wstring& piece) {
  throw IntercomSlotDeserializationException(L"IntercomSlot: slot number deserialization: " + std::wstring(what) +
                                             L": string '" + piece + L"'");
}

// Leading white space, one sign, the longest run of digits; the rest of the piece is ignored.
std::uint32_t ReadSlotNumber(const std::wstring& piece) {
  std::size_t i = 0;
  while (i < piece.size() && std::iswspace(static_cast<wint_t>(piece[i]))) ++i;
  bool negative = false;
  if (i < piece.size() && (piece[i] == L'+' || piece[i] == L'-')) negative = piece[i++] == L'-';
  std::uint64_t value = 0;
  bool digits = false;
  bool tooLarge = false;
  for (; i < piece.size() && piece[i] >= L'0' && piece[i] <= L'9'; ++i) {
    digits = true;
    const auto digit = static_cast<std::uint64_t>(piece[i] - L'0');
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) tooLarge = true;
    value = value * 10 + digit;
  }
  if (!digits) ThrowBadPiece(L"invalid argument", piece);
  // A slot number is 0 to 4294967295: larger and negative numbers do not wrap.
  if (tooLarge || value > std::numeric_limits<std::uint32_t>::max() || (negative && value != 0)) {
    ThrowBadPiece(L"out of range", piece);
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace

std::optional<EFreeChannelSlotType> IntercomSlot::FreeChannelSlotType() const {
  if (m_type == EIntercomSlotType::Slot) return std::nullopt;
  return SlotTypeToChannelType(m_type);
}

bool IntercomSlot::AddSlot(std::uint32_t slot) {
  if (std::find(m_slots.begin(), m_slots.end(), slot) != m_slots.end()) return false;
  m_slots.push_back(slot);
  return true;
}

bool IntercomSlot::RemoveSlot(std::uint32_t slot) {
  const auto it = std::find(m_slots.begin(), m_slots.end(), slot);
  if (it == m_slots.end()) return false;
  m_slots.erase(it);
  return true;
}

void IntercomSlot::Clear() {
  m_type = EIntercomSlotType::Permanent;
  m_slots.clear();
}

bool IntercomSlot::operator==(const IntercomSlot& other) const {
  if (m_type != other.m_type) return false;
  return m_type != EIntercomSlotType::Slot || m_slots == other.m_slots;
}

std::wstring IntercomSlot::Serialize() const {
  if (m_type != EIntercomSlotType::Slot) return EChannelSlotTypeToStr(m_type);
  std::wstring text;
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    if (i != 0) text += L' ';
    text += std::to_wstring(m_slots[i]);
  }
  return text;
}

IntercomSlot IntercomSlot::Deserialize(const std::wstring& text) {
  if (const std::optional<EIntercomSlotType> kind = EChannelSlotTypeFromStr(text)) {
    if (*kind == EIntercomSlotType::Slot) {
      throw IntercomSlotDeserializationException(L"IntercomSlot: cannot deserialize string: " + text);
    }
    IntercomSlot slot;
    slot.m_type = *kind;
    return slot;
  }
  IntercomSlot slot(std::vector<std::uint32_t>{});
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t space = text.find(L' ', start);
    const std::wstring piece = text.substr(start, space == std::wstring::npos ? std::wstring::npos : space - start);
    try {
      slot.m_slots.push_back(ReadSlotNumber(piece));
    } catch (const IntercomSlotDeserializationException&) {
      throw;
    } catch (const std::exception& e) {
      throw IntercomSlotDeserializationException(
          L"IntercomSlot: slot number deserialization: unknown exception: string '" + piece + L"'. What: " +
          text::UTF8_UTF16(e.what()));
    } catch (...) {
      ThrowBadPiece(L"unhandled exception", piece);
    }
    if (space == std::wstring::npos) break;
    start = space + 1;
  }
  return slot;
}

void IntercomSlot::GetToJson(JSON::Value& out) const {
  out.SetArray(L"Slots", m_slots);
  out[L"SlotType"] = EChannelSlotTypeToStr(m_type);
}

bool IntercomSlot::SetFromJson(const JSON::Value& in) {
  const std::optional<EIntercomSlotType> kind =
      EChannelSlotTypeFromStr(in.TryGet<std::wstring>(L"SlotType", L"Permanent"));
  if (!kind) return false;
  m_type = *kind;
  if (m_type != EIntercomSlotType::Slot) return true;
  const JSON::Value* slots = in.FindEx(L"Slots").second;
  if (slots == nullptr) return false;
  m_slots.clear();
  if (slots->Type() != JSON::Type_Array) return true;
  for (std::size_t i = 0; i < slots->ArraySize(); ++i) {
    const std::optional<std::uint32_t> n = [&]() -> std::optional<std::uint32_t> {
      try {
        return static_cast<std::uint32_t>((*slots)[static_cast<unsigned long>(i)]);
      } catch (const std::exception&) {
        return std::nullopt;
      }
    }();
    if (!n) break;
    m_slots.push_back(*n);
  }
  return true;
}

}  // namespace TolvaneCommon
