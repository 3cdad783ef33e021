// The enumerations of the network interface records (address scope and family, interface type
// and state) with their text tables, and the Linux flag and state values the monitor compares.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "base/EnumConvert.h"
#include "base/json/JsonValue.h"

namespace Network {

enum AddressScope : std::int32_t {
  AddressScopeAbonent = 0,  // no scope
  AddressScopeHost = 1,
  AddressScopeLink = 2,
  AddressScopeGlobal = 3,  // any wider scope
};

enum AddressFamily : std::int32_t {
  AddressFamilyUnspecified = 0,
  AddressFamilyV4 = 1,
  AddressFamilyV6 = 2,
};

enum InterfaceType : std::int32_t {
  InterfaceTypeUndefined = -1,
  InterfaceTypeLoopback = 0,
  InterfaceTypeEthernet = 1,
};

enum InterfaceState : std::int32_t {
  InterfaceStateUndefined = -1,
  InterfaceStateDown = 0,
  InterfaceStateNoCarrier = 1,
  InterfaceStateDormant = 2,
  InterfaceStateRunning = 3,
};

// A value outside a table has the empty text; a text outside a table reads back as 0.
extern const cmn::EnumConvert<AddressScope> AddressScopeConv;
extern const cmn::EnumConvert<AddressFamily> AddressFamilyConv;
extern const cmn::EnumConvert<InterfaceType> IfaceTypeConv;
extern const cmn::EnumConvert<InterfaceState> IfaceStateConv;

const std::wstring& InterfaceType2Str(InterfaceType type);
const std::wstring& InterfaceState2Str(InterfaceState state);
InterfaceType Str2InterfaceType(const std::wstring& text);
InterfaceState Str2InterfaceState(const std::wstring& text);

// The value of the text member `key` of `in`; 0 when it is missing, not a text or not in the table.
template <class E>
E ReadEnumMember(const JSON::Value& in, const wchar_t* key, const cmn::EnumConvert<E>& table) {
  const std::optional<std::wstring> text = in.TryGetOpt<std::wstring>(key);
  return text ? table.ToType(*text, static_cast<E>(0)) : static_cast<E>(0);
}

// The texts as UTF-8.
std::ostream& operator<<(std::ostream& os, AddressScope scope);
std::ostream& operator<<(std::ostream& os, InterfaceType type);
std::ostream& operator<<(std::ostream& os, InterfaceState state);

// The kernel's values, beyond what the C headers name portably.
namespace linux_if {
inline constexpr std::uint32_t FLAG_LOWER_UP = 0x10000;
inline constexpr std::uint32_t FLAG_DORMANT = 0x20000;
inline constexpr std::uint32_t FLAG_ECHO = 0x40000;

inline constexpr std::uint8_t OPER_STATE_UNKNOWN = 0;
inline constexpr std::uint8_t OPER_STATE_NOTPRESENT = 1;
inline constexpr std::uint8_t OPER_STATE_DOWN = 2;
inline constexpr std::uint8_t OPER_STATE_LOWERLAYERDOWN = 3;
inline constexpr std::uint8_t OPER_STATE_TESTING = 4;
inline constexpr std::uint8_t OPER_STATE_DORMANT = 5;
inline constexpr std::uint8_t OPER_STATE_UP = 6;
}  // namespace linux_if

}  // namespace Network
