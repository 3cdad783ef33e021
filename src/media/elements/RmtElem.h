// Remote elements: remote commands attached to a media element or an element block (command
// bytes, a name and short name, an extra text, destinations, a preroll number and an at-start
// flag), with their JSON form and the counted text form in which elements exchange them with the
// media database, and the functions that read and write whole lists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/JsonValue.h"
#include "media/LibraryInitTerm.h"

namespace media {

class RmtElem : private impl::LibraryInitTerm {
 public:
  using Bytes = std::vector<std::uint8_t>;

  RmtElem() = default;
  RmtElem(const RmtElem&) = default;
  RmtElem& operator=(const RmtElem&) = default;
  virtual ~RmtElem() = default;

  std::uint32_t GetPreroll() const { return m_preroll; }
  void SetPreroll(std::uint32_t preroll) { m_preroll = preroll; }
  bool GetAtStart() const { return m_atStart; }
  void SetAtStart(bool atStart) { m_atStart = atStart; }
  const Bytes& GetCmd() const { return m_cmd; }
  void SetCmd(const Bytes& cmd) { m_cmd = cmd; }
  const std::wstring& GetExtStr() const { return m_extStr; }
  void SetExtStr(const std::wstring& text) { m_extStr = text; }
  const std::wstring& GetName() const { return m_name; }
  void SetName(const std::wstring& text) { m_name = text; }
  const std::wstring& GetShName() const { return m_shName; }
  void SetShName(const std::wstring& text) { m_shName = text; }
  const std::vector<std::wstring>& GetDst() const { return m_dst; }
  void SetDst(const std::vector<std::wstring>& dst) { m_dst = dst; }

  void Clear();
  RmtElem* Clone() const { return new RmtElem(*this); }

  // Two lower-case digits per byte, "0x" ahead with the prefix; nothing for no bytes.
  std::wstring BytesToHex(const Bytes& bytes, bool prefix) const;
  // Pairs of digits (after a leading "0x"), each read as strtol reads base 16, low 8 bits kept.
  Bytes HexToBytes(const std::wstring& text) const;

  // {"AtStart", "Preroll", "Cmd", "ExtStr", "Name", "ShName"}.
  void GetToJson(JSON::Value& value) const;
  // Resets, then reads what converts; true.
  bool SetFromJson(const JSON::Value& value);
  // Counted UTF-8 text: name part (name, "{DST=a,b}" with destinations), short name, command,
  // at-start digit, preroll as eight binary digits. Empty, with one log line, when a counted
  // part is longer than 999 bytes.
  std::string GetToString() const;
  // Reads one element from the start of the text; the characters used, 0 when a count or the
  // preroll cannot be read or the text is shorter than its counts.
  std::uint64_t SetFromString(std::string_view text);

 private:
  bool m_atStart = false;
  Bytes m_cmd;
  std::vector<std::wstring> m_dst;
  std::uint32_t m_preroll = 0;
  std::wstring m_extStr;
  std::wstring m_name;
  std::wstring m_shName;
};

using RmtElemPtr = std::shared_ptr<RmtElem>;
using RmtElemList = std::vector<RmtElemPtr>;

// Never empty.
RmtElemPtr CreateRmtElemObject(const JSON::Value& value);
// "RMT": {"ELEM": one element's object, or an array of the present entries}.
void RmtListToJson(JSON::Value& owner, const RmtElemList& list);
// Appends the elements of "RMT"."ELEM"; false when either is absent or "RMT" is not an object.
bool RmtListFromJson(const JSON::Value& owner, RmtElemList& list);
void RmtListToString(const RmtElemList& list, std::string& text);
// Appends elements while they read; a record that does not read ends the list.
void RmtListFromString(const std::string& text, RmtElemList& list);

}  // namespace media
