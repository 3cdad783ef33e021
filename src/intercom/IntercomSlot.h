// The position of an abonent on a key panel: an explicit list of slot numbers, or one of the
// free-channel kinds (temporary, permanent, invisible).
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/JsonValue.h"

namespace TolvaneCommon {

enum class EFreeChannelSlotType : std::int32_t {
  Temporary = 0,
  Permanent = 1,
  Invisible = 2,
};

const std::wstring& EFreeChannelSlotTypeToStr(EFreeChannelSlotType type);
std::optional<EFreeChannelSlotType> EFreeChannelSlotTypeFromStr(std::wstring_view text);

// A text that is no slot: what() gives the message in UTF-8, What() as wide text.
class IntercomSlotDeserializationException : public std::exception {
 public:
  explicit IntercomSlotDeserializationException(std::wstring message);
  const char* what() const noexcept override { return m_utf8.c_str(); }
  const std::wstring& What() const { return m_message; }

 private:
  std::wstring m_message;
  std::string m_utf8;
};

// The numbers matter only for the kind Slot; equality and the text form ignore them otherwise.
class IntercomSlot {
 public:
  // The free-channel kinds shifted by one, with the explicit position in front.
  enum class EIntercomSlotType : std::int32_t {
    Slot = 0,
    Temporary = 1,
    Permanent = 2,
    Invisible = 3,
  };

  static const std::wstring& EChannelSlotTypeToStr(EIntercomSlotType type);
  static std::optional<EIntercomSlotType> EChannelSlotTypeFromStr(std::wstring_view text);
  // Any value outside the free-channel kinds gives Permanent.
  static EIntercomSlotType ChannelTypeToSlotType(EFreeChannelSlotType type);
  // Throws std::bad_cast for Slot and values outside the table.
  static EFreeChannelSlotType SlotTypeToChannelType(EIntercomSlotType type);

  IntercomSlot() = default;  // Permanent, no numbers
  // Not named "slots": Qt defines that word away in every file that includes it first.
  explicit IntercomSlot(const std::vector<std::uint32_t>& numbers)
      : m_type(EIntercomSlotType::Slot), m_slots(numbers) {}
  explicit IntercomSlot(std::uint32_t slot) : m_type(EIntercomSlotType::Slot), m_slots{slot} {}
  explicit IntercomSlot(EFreeChannelSlotType type) : m_type(ChannelTypeToSlotType(type)) {}

  EIntercomSlotType Type() const { return m_type; }
  const std::vector<std::uint32_t>& Slots() const { return m_slots; }
  // Empty for the kind Slot.
  std::optional<EFreeChannelSlotType> FreeChannelSlotType() const;
  bool AddSlot(std::uint32_t slot);     // false when it is there already
  bool RemoveSlot(std::uint32_t slot);  // false when it is not there
  void Clear();                         // Permanent, no numbers

  bool operator==(const IntercomSlot& other) const;
  bool operator!=(const IntercomSlot& other) const { return !(*this == other); }

  // The kind's text, or the numbers separated by single spaces.
  std::wstring Serialize() const;
  // Throws IntercomSlotDeserializationException for a text that is no slot, a number included
  // that does not fit 32 bits (a negative one too).
  static IntercomSlot Deserialize(const std::wstring& text);

  // "Slots" (always) and "SlotType"; other members stay.
  void GetToJson(JSON::Value& out) const;
  // False for the kind Slot without "Slots", and for a "SlotType" naming no kind (the slot is
  // then unchanged).
  bool SetFromJson(const JSON::Value& in);

 private:
  EIntercomSlotType m_type = EIntercomSlotType::Permanent;
  std::vector<std::uint32_t> m_slots;
};

}  // namespace TolvaneCommon
